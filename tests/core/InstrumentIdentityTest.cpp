/*
 * Tests InstrumentIdentity against universal identity replies (F0 7E, any device ID, sub-IDs 06
 * 02). isReply decides which SysEx messages count as a reply. parseReply looks the family and
 * member bytes up in a model table, giving a device name, whether that name is known and whether
 * the version mismatches.
 */
#include "core/InstrumentIdentity.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

TEST(InstrumentIdentity, ModelTable)
{
    struct Case
    {
        const char* reply;
        bool known;
        const char* name;
        bool mismatch;
    } cases[] = {
        {"F0 7E 00 06 02 07 41 00 01 00 01 00 09 00 F7", true, "QUELLMAR TOREN", false},
        {"F0 7E 00 06 02 07 41 00 02 00 F7", true, "Connected - Device Unknown", true},
        {"F0 7E 00 06 02 07 42 00 01 00 F7", true, "QUELLMAR TOREN SE", false},
        {"F0 7E 00 06 02 07 42 00 03 00 F7", true, "Connected - Device Unknown", true},
        {"F0 7E 00 06 02 07 00 40 00 40 F7", true, "QUELLMAR ZP8", true},
        {"F0 7E 00 06 02 07 00 40 00 0A F7", true, "QUELLMAR ZP8LE", true},
        {"F0 7E 00 06 02 07 00 40 00 0B F7", true, "QUELLMAR RL4", true},
        {"F0 7E 00 06 02 07 00 40 00 0F F7", true, "QUELLMAR ZP8K", true},
        {"F0 7E 00 06 02 07 00 40 00 10 F7", true, "QUELLMAR RL5", true},
        {"F0 7E 00 06 02 07 00 40 00 13 F7", true, "QUELLMAR ORVAN", true},
        {"F0 7E 00 06 02 07 00 40 01 21 F7", true, "Connected - Device Unknown", false},
        // Both families: the family-low row wins.
        {"F0 7E 00 06 02 07 41 40 01 40 F7", true, "QUELLMAR TOREN", false},
        // No row: the name stays; member byte 8 is 0.
        {"F0 7E 00 06 02 07 10 00 00 00 F7", false, "", true},
        // Shorter than 10 bytes: missing bytes read as 0.
        {"F0 7E 00 06 02 07 41", true, "Connected - Device Unknown", true},
        {"F0 7E 00 06 02", false, "", true},
    };
    for (const auto& c : cases)
    {
        const auto b = hex(c.reply);
        // Every case, including the five-byte one without F7, must pass isReply first, so the
        // table exercises only parseReply's lookup.
        ASSERT_TRUE(InstrumentIdentity::isReply(b.data(), static_cast<int>(b.size()))) << c.reply;
        const auto r = InstrumentIdentity::parseReply(b.data(), static_cast<int>(b.size()));
        EXPECT_EQ(r.nameKnown, c.known) << c.reply;
        // The name is compared only when a row matched, because an unmatched reply leaves it
        // untouched.
        if (c.known)
        {
            EXPECT_EQ(r.deviceName, c.name) << c.reply;
        }
        EXPECT_EQ(r.versionMismatch, c.mismatch) << c.reply;
    }
}

TEST(InstrumentIdentity, WhatCountsAsAReply)
{
    // The byte after 06 separates a reply (02) from a request (01) or other codes. A message too
    // short to hold 06 02 is refused, as is one whose second byte is not 7E.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"F0 7E 00 06 02 F7", true},
        {"F0 7E 7F 06 02 07 41 00 01 00 F7", true}, // any device ID answers
        // Our own request handed back by a thru or loopback port.
        {"F0 7E 7F 06 01 F7", false},
        {"F0 7E 00 06 01 F7", false},
        {"F0 7E 00 06 03 F7", false},
        {"F0 7E 00 06", false},
        {"F0 7E 00", false},
        {"F0 7D 00 06 02 F7", false},
        {"F0 07 41 01 00 06 F7", false}};
    for (const auto& [text, isReply] : cases)
    {
        const auto b = hex(text);
        EXPECT_EQ(InstrumentIdentity::isReply(b.data(), static_cast<int>(b.size())), isReply) << text;
    }
}
