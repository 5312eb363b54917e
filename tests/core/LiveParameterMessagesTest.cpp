/*
 * Tests LiveParameterMessages, which builds the MIDI that sets instrument parameters live. An
 * addressed run puts five address bytes on controllers 110 to 114 and a 14-bit value on 118 and
 * 119. Select bodies carry program and multi numbers as 7-bit pairs. channelParameterAddress maps
 * a channel parameter position to an address. compose turns a variant, address and value into the
 * value to send, plus an optional edit-buffer byte to write.
 */
#include "core/LiveParameterMessages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace toren::test;
using Address = LiveParameterMessages::Address;

namespace
{
// Collects each message as raw bytes and checks it was placed at sample position 0.
std::vector<Bytes> messagesOf(const juce::MidiBuffer& buffer)
{
    std::vector<Bytes> out;
    for (const auto metadata : buffer)
    {
        EXPECT_EQ(metadata.samplePosition, 0);
        out.push_back(bytesOf(metadata.getMessage()));
    }
    return out;
}

std::vector<Bytes> run(int channel, Address address, int value)
{
    juce::MidiBuffer buffer;
    LiveParameterMessages::appendAddressedRun(buffer, channel, address, value);
    return messagesOf(buffer);
}

// Builds expected three-byte controller messages sharing one status byte.
std::vector<Bytes> controllers(int status, std::initializer_list<std::pair<int, int>> pairs)
{
    std::vector<Bytes> out;
    for (auto [cc, v] : pairs)
        out.push_back({(juce::uint8)status, (juce::uint8)cc, (juce::uint8)v});
    return out;
}
} // namespace

// The value is offset by 8192 and split into 7-bit halves: -12 + 8192 = 8180 = 63 * 128 + 116, so
// 63 goes on controller 118 and 116 on 119. Status 0xB2 is channel index 2.
TEST(LiveParameterMessages, AddressedRun)
{
    // "Level" of channel 3 (index 2) at -12.
    EXPECT_EQ(run(2, {1, 0, 1, 0, 20}, -12),
              controllers(0xB2, {{110, 1}, {111, 0}, {112, 1}, {113, 0}, {114, 20}, {118, 63}, {119, 116}}));
    // Extremes of the 14-bit value, and clamping beyond them.
    EXPECT_EQ(run(0, {1, 2, 3, 4, 5}, -8192)[5], (Bytes{0xB0, 118, 0}));
    EXPECT_EQ(run(0, {1, 2, 3, 4, 5}, 8191)[6], (Bytes{0xB0, 119, 127}));
    // 9000 is clamped to 8191, so the high half is 127. -9000 clamps to -8192, so the low half is
    // 0.
    EXPECT_EQ(run(0, {1, 2, 3, 4, 5}, 9000)[5], (Bytes{0xB0, 118, 127}));
    EXPECT_EQ(run(0, {1, 2, 3, 4, 5}, -9000)[6], (Bytes{0xB0, 119, 0}));
    EXPECT_EQ(run(15, {1, 0, 1, 0, 22}, 0)[0], (Bytes{0xBF, 110, 1}));
}

TEST(LiveParameterMessages, SelectBodies)
{
    // A program select is 20, the channel, then the program as two 7-bit bytes: 1234 = 9 * 128 +
    // 82 gives 09 52. A multi select is 11 and a two-byte number: 300 = 2 * 128 + 44 gives 02 2C.
    EXPECT_EQ(toHex(bytesOf(LiveParameterMessages::programSelectBody(4, 1234))), "20 04 09 52");
    EXPECT_EQ(toHex(bytesOf(LiveParameterMessages::programSelectBody(15, 4095))), "20 0F 1F 7F");
    EXPECT_EQ(toHex(bytesOf(LiveParameterMessages::multiSelectBody(300))), "11 02 2C");
    EXPECT_EQ(toHex(bytesOf(LiveParameterMessages::multiSelectBody(1))), "11 00 01");
}

TEST(LiveParameterMessages, ChannelParameterAddresses)
{
    const std::map<int, Address> expected = {
        {0, {1, 0, 5, 0, 1}}, {1, {1, 0, 5, 0, 0}}, {3, {1, 0, 5, 1, 1}},  {4, {1, 0, 5, 0, 2}},
        {6, {1, 0, 5, 2, 1}}, {7, {1, 0, 5, 0, 3}}, {9, {1, 0, 1, 0, 22}}, {10, {1, 0, 1, 0, 20}}};
    // Only positions 0, 1, 3, 4, 6, 7, 9 and 10 have an address. Every other position must return
    // false.
    for (int k = 0; k < 16; ++k)
    {
        Address a;
        const bool sent = LiveParameterMessages::channelParameterAddress(k, a);
        EXPECT_EQ(sent, expected.count(k) == 1) << k;
        if (sent)
        {
            EXPECT_TRUE(a == expected.at(k)) << k;
        }
    }
}

TEST(LiveParameterMessages, CompositionRules)
{
    // Edit-buffer bytes the rules read.
    std::map<int, int> buffer = {{61, 0b10110}, {108, 0b010}, {111, 0x80 | 40}, {112, 25}};
    // Offsets missing from the map read as 0.
    const auto byteAt = [&](int k) { return buffer.count(k) ? buffer[k] : 0; };

    struct Case
    {
        const char* what;
        int variant;
        Address address;
        int v;
        int masterTempo;
        int value, editOffset, editByte;
    } cases[] = {
        {"no variant: unchanged", 0, {1, 0, 1, 0, 19}, 7, 0, 7, -1, 0},
        {"bend range down negated", 6, {1, 0, 1, 0, 19}, 7, 0, -7, -1, 0},
        {"other variant at bend down", 5, {1, 0, 1, 0, 19}, 7, 0, 7, -1, 0},
        {"set bit 0 of byte 61", 1, {1, 0, 1, 0, 2}, 1, 0, 0b10111, 61, 0b10111},
        {"set bit 4 of byte 61 (already set)", 5, {1, 0, 1, 0, 2}, 1, 0, 0b10110, 61, 0b10110},
        {"clear bit 2 of byte 61", 3, {1, 0, 1, 0, 2}, 0, 0, 0b10010, 61, 0b10010},
        {"variant 6 at byte 61: plain", 6, {1, 0, 1, 0, 2}, 1, 0, 1, -1, 0},
        {"set bit 2 of byte 108", 3, {1, 0, 5, 0, 0}, 1, 0, 0b110, 108, 0b110},
        {"clear bit 1 of byte 108", 2, {1, 0, 5, 0, 0}, 0, 0, 0, 108, 0},
        {"variant 4 at byte 108: plain", 4, {1, 0, 5, 0, 0}, 1, 0, 1, -1, 0},
        {"aux 1 level keeps post flag", 1, {1, 0, 5, 0, 2}, 100, 0, 0x80 | 100, 111, 0x80 | 100},
        {"aux 1 pre/post flag off", 2, {1, 0, 5, 0, 2}, 0, 0, 40, 111, 40},
        {"aux 2 level", 1, {1, 0, 5, 0, 3}, 90, 0, 90, 112, 90},
        {"aux 2 post flag on", 2, {1, 0, 5, 0, 3}, 1, 0, 0x80 | 25, 112, 0x80 | 25},
        {"tempo source external", 1, {5, 0, 5, 0, 24}, 1, 12000, 0, -1, 0},
        {"tempo source internal: master tempo", 1, {5, 0, 5, 0, 24}, 0, 9850, 98, -1, 0},
        {"tempo source internal: no master yet", 1, {5, 0, 5, 0, 24}, 0, 0, 120, -1, 0},
        {"any other address", 3, {1, 0, 1, 0, 24}, 1, 0, 1, -1, 0},
        {"a2 is part of the address", 6, {1, 1, 1, 0, 19}, 7, 0, 7, -1, 0},
    };
    for (const auto& c : cases)
    {
        // At address {1,0,1,0,2}, variant n sets or clears bit n - 1 of byte 61 and sends the
        // whole byte (variants 1, 3 and 5 here). Variants 2 and 3 do the same to byte 108. Variant
        // 6 at byte 61 and variant 4 at byte 108 send v unchanged. An editOffset of -1 means
        // nothing is written. The tempo address sends 0 for external, otherwise master tempo / 100
        // (9850 gives 98), or 120 while the master tempo is 0.
        const auto r = LiveParameterMessages::compose(c.variant, c.address, c.v, byteAt, c.masterTempo);
        EXPECT_EQ(r.value, c.value) << c.what;
        EXPECT_EQ(r.editOffset, c.editOffset) << c.what;
        if (c.editOffset >= 0)
        {
            EXPECT_EQ(r.editByte, c.editByte) << c.what;
        }
    }
}
