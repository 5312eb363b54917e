/*
 * Checks the store message StoreCommand builds: a fixed-length SysEx with a type, a two-group id,
 * a channel and a 16-character name kept to 7-bit bytes.
 */
#include "core/StoreCommand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

TEST(StoreCommand, WarmPadAt1030FromChannel2)
{
    const auto m = StoreCommand::build(StoreCommand::programType, 1030, 1, "Warm Pad");
    // 1030 is 8 × 128 + 6, so the id goes out high group first as 08 06; channel argument 1
    // appears as 01, then the name padded to 16 characters.
    EXPECT_EQ(toHex(bytesOf(m)), "F0 07 41 01 00 02 08 06 01 00 00 11 "
                                 "57 61 72 6D 20 50 61 64 20 20 20 20 20 20 20 20 00 00 F7");
    EXPECT_EQ(m.getSize(), static_cast<size_t>(StoreCommand::length));
}

TEST(StoreCommand, NamesAreCutPaddedAndKeptToSevenBits)
{
    struct Case
    {
        juce::String name;
        const char* stored;
    } cases[] = {
        {"A Name Much Longer Than Sixteen", "A Name Much Long"},
        {"", "                "},
        {juce::String::fromUTF8("Caf\xc3\xa9 \xc3\x9c"
                                "ber"),
         "Caf   ber       "},
        {juce::String("Tab\there"), "Tab here        "},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(StoreCommand::storedName(c.name), c.stored) << c.name;
        const auto bytes = bytesOf(StoreCommand::build(StoreCommand::programType, 1025, 0, c.name));
        for (size_t i = 1; i + 1 < bytes.size(); ++i)
            EXPECT_LT(bytes[i], 0x80) << "a data byte of 128 or more would end the message";
    }
}

TEST(StoreCommand, MultisCarryNoChannelAndBadIdsSendNothing)
{
    const auto multi = bytesOf(StoreCommand::build(StoreCommand::multiType, 300, 9, "Gig"));
    // 300 = 2 × 128 + 44, again high group first.
    EXPECT_EQ(multi[5], 11);
    EXPECT_EQ(multi[6], 2);
    EXPECT_EQ(multi[7], 44);
    EXPECT_EQ(multi[8], 0) << "no channel byte for multis";

    EXPECT_TRUE(StoreCommand::build(StoreCommand::programType, 0, 0, "x").isEmpty());
    EXPECT_TRUE(StoreCommand::build(StoreCommand::programType, -5, 0, "x").isEmpty());
    // 16384 is 128 × 128, one past the largest two-group id of 16383.
    EXPECT_TRUE(StoreCommand::build(StoreCommand::programType, 16384, 0, "x").isEmpty());
    EXPECT_TRUE(StoreCommand::build(5, 1030, 0, "x").isEmpty());
}
