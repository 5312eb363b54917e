/*
 * Checks PlugBank, a bank of 64 program blocks of 300 bytes each that can be read, overwritten in
 * whole or in part, and renamed. Most tests build a bank from three named presets and a blank
 * block filled with 9, whose names the local helper writes into each block's first 24 bytes.
 */
#include "core/PlugBank.h"
#include "model/FactoryData.h"

#include <gtest/gtest.h>

namespace
{
// Makes a full-size block of one fill value with a name over its start, so a test can see which
// bytes a later call touched.
juce::MemoryBlock block(const char* name, juce::uint8 fill)
{
    juce::MemoryBlock b(PlugBank::blockSize);
    b.fillWith(fill);
    PlugBank::writeName(static_cast<juce::uint8*>(b.getData()), name);
    return b;
}
} // namespace

TEST(PlugBank, BuiltInPresetsFillTheBank)
{
    PlugBank bank;
    // 64 × 300 = 19200 bytes; the slots past the factory presets hold the blank preset, as the
    // checks up to 63 show.
    EXPECT_EQ(bank.bankData().getSize(), 64u * 300u);
    EXPECT_EQ(bank.programName(0).trimEnd(), "EDM");
    EXPECT_EQ(bank.programName(1).trimEnd(), "Hip Hop");
    EXPECT_EQ(bank.programName(2).trimEnd(), "Rock");
    for (int i = 3; i < 64; ++i)
        EXPECT_EQ(bank.programName(i), "------------------------") << i;
    EXPECT_EQ(bank.program(0), FactoryData::hostPreset(0));
    EXPECT_EQ(bank.program(63), FactoryData::blankHostPreset());
    // Out-of-range indexes give an empty block and an empty name.
    EXPECT_EQ(bank.program(64).getSize(), 0u);
    EXPECT_EQ(bank.programName(-1), "");
}

TEST(PlugBank, NamesAreCutPaddedAndFiltered)
{
    PlugBank bank({block("A", 1), block("B", 2), block("C", 3)}, block("-", 9));
    struct Case
    {
        juce::String name;
        juce::String stored;
    } cases[] = {
        {"", juce::String::repeatedString(" ", 24)},
        {"Live Set", "Live Set" + juce::String::repeatedString(" ", 16)},
        {"123456789012345678901234567890", "123456789012345678901234"},
        {juce::String("Tab\there"), "Tab here" + juce::String::repeatedString(" ", 16)},
        {juce::String::fromUTF8("Caf\xc3\xa9 \xe2\x82\xac"), "Caf  " + juce::String::repeatedString(" ", 19)},
        {juce::String::charToString(0x9F) + juce::String::charToString(0xA0),
         juce::String::charToString(0x9F) + juce::String::repeatedString(" ", 23)},
    };
    // As the cases show, the stored name is always 24 characters: longer names are cut, shorter
    // ones padded, and tabs and characters outside 20 to 159 become spaces.
    for (const auto& c : cases)
    {
        bank.setProgramName(5, c.name);
        EXPECT_EQ(bank.programName(5), c.stored) << c.name;
        EXPECT_EQ(bank.programName(5).length(), 24);
    }
    // The rest of the block and the neighbours are untouched.
    EXPECT_EQ(static_cast<const juce::uint8*>(bank.bankData().getData())[5 * 300 + 24], 9);
    EXPECT_EQ(bank.programName(4).trimEnd(), "-");
    EXPECT_EQ(bank.programName(6).trimEnd(), "-");
    // Index 64 is past the last program, so the call neither writes nor grows the bank.
    bank.setProgramName(64, "nowhere");
    EXPECT_EQ(bank.bankData().getSize(), 64u * 300u);
}

TEST(PlugBank, NamesFromAHostBankKeepTheirLength)
{
    PlugBank bank({block("A", 1), block("B", 2), block("C", 3)}, block("-", 9));
    juce::MemoryBlock data(300, true);
    // As a host bank may hold them: the zero, the line feed and 19 read back as spaces, 20 and 159
    // are kept, and 160, 255 and the zeros after the array read as spaces.
    const juce::uint8 name[] = {'L', 'i', 'v', 'e', 0, 'S', 0x0A, 19, 20, 159, 160, 255};
    data.copyFrom(name, 0, sizeof(name));
    bank.overwriteFromStart(data.getData(), data.getSize());
    const auto read = bank.programName(0);
    EXPECT_EQ(read.length(), 24);
    EXPECT_EQ(read.substring(0, 8), "Live S  ");
    EXPECT_EQ((int)read[8], 20);
    EXPECT_EQ((int)read[9], 159);
    EXPECT_EQ(read.substring(10), juce::String::repeatedString(" ", 14));
}

TEST(PlugBank, OverwriteFromStart)
{
    PlugBank bank({block("A", 1), block("B", 2), block("C", 3)}, block("-", 9));
    const auto original = bank.bankData();

    // A shorter block changes only what it covers.
    juce::MemoryBlock part(450);
    part.fillWith(7);
    // 450 bytes cover program 0 and the first 150 bytes of program 1.
    bank.overwriteFromStart(part.getData(), part.getSize());
    auto* bytes = static_cast<const juce::uint8*>(bank.bankData().getData());
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[449], 7);
    EXPECT_EQ(bytes[450], static_cast<const juce::uint8*>(original.getData())[450]);
    EXPECT_EQ(bank.bankData().getSize(), original.getSize());

    // A longer one grows the bank and is kept whole.
    juce::MemoryBlock longer(64 * 300 + 17);
    longer.fillWith(5);
    bank.overwriteFromStart(longer.getData(), longer.getSize());
    EXPECT_EQ(bank.bankData(), longer);
    // The extra 17 bytes sit past program 63, which still reads as a full 300-byte block.
    EXPECT_EQ(bank.program(63).getSize(), 300u);

    // A null pointer or a zero size leaves the bank as it was.
    bank.overwriteFromStart(nullptr, 100);
    bank.overwriteFromStart(longer.getData(), 0);
    EXPECT_EQ(bank.bankData(), longer);

    // A normal bank after a longer one brings it back to 64 programs: what
    // the longer one carried does not stay held.
    juce::MemoryBlock normal(64 * 300);
    normal.fillWith(2);
    bank.overwriteFromStart(normal.getData(), normal.getSize());
    EXPECT_EQ(bank.bankData(), normal);
    bank.overwriteFromStart(longer.getData(), longer.getSize());
    // A partial overwrite after the longer bank trims it back to 19200 bytes, yet byte 450 keeps
    // the 5 the longer bank wrote.
    bank.overwriteFromStart(part.getData(), part.getSize());
    ASSERT_EQ(bank.bankData().getSize(), 64u * 300u);
    EXPECT_EQ(static_cast<const juce::uint8*>(bank.bankData().getData())[449], 7);
    EXPECT_EQ(static_cast<const juce::uint8*>(bank.bankData().getData())[450], 5)
        << "a shorter block still leaves the programs behind it as they were";
}

TEST(PlugBank, SetProgramCopiesAtMostOneBlock)
{
    PlugBank bank({}, block("-", 9));
    juce::MemoryBlock big(400);
    big.fillWith(3);
    bank.setProgram(1, big.getData(), big.getSize());
    EXPECT_EQ(bank.program(1), juce::MemoryBlock(big.getData(), 300));
    EXPECT_EQ(bank.programName(2).trimEnd(), "-");
    juce::MemoryBlock small(10);
    small.fillWith(4);
    bank.setProgram(2, small.getData(), small.getSize());
    EXPECT_EQ(static_cast<const juce::uint8*>(bank.program(2).getData())[9], 4);
    // Byte 10, just past the 10 bytes copied, reads as a space rather than the blank block's 9.
    EXPECT_EQ(static_cast<const juce::uint8*>(bank.program(2).getData())[10], ' ');
}
