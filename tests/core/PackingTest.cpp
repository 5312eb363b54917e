/*
 * Checks the 7-bit packing used for SysEx data against fixed blocks and random round trips. pack
 * appends an F7 terminator after data bytes that are all below 0x80, and unpack takes the result
 * with or without that terminator.
 */
#include "core/Packing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

TEST(Packing, KnownBlocks)
{
    struct Case
    {
        Bytes input;
        const char* packed;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "7F 7F 7F 7F 7F 7F 7F 7F F7"},
        {{0x80}, "00 01 F7"},
        {{}, "F7"},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x80}, "01 04 0C 20 50 40 41 03 00 01 F7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toHex(Packing::pack(c.input.data(), c.input.size())), c.packed);
}

TEST(Packing, RoundTripsEveryLength)
{
    juce::Random random(7);
    for (size_t n = 0; n < 60; ++n)
    {
        Bytes block(n);
        for (auto& b : block)
            b = static_cast<juce::uint8>(random.nextInt(256));
        const auto packed = Packing::pack(block.data(), block.size());
        // The +1 is the F7; by the known cases packedSize gives 8 bytes for 7 input bytes, 2 for 1
        // and 10 for 8.
        EXPECT_EQ(packed.size(), Packing::packedSize(n) + 1);
        for (size_t i = 0; i + 1 < packed.size(); ++i)
            ASSERT_LT(packed[i], 0x80) << "byte " << i << " of a block of " << n;
        EXPECT_EQ(Packing::unpack(packed.data(), packed.size()), block) << n;
        // Without the terminator too.
        EXPECT_EQ(Packing::unpack(packed.data(), packed.size() - 1), block) << n;
    }
}

TEST(Packing, FinalGroupOfOneByteGivesNothing)
{
    const auto in = hex("01 02 03 04 05 06 07 08 09");
    // Of nine packed bytes, the first eight carry 7 bytes and the lone ninth holds too few bits
    // for another.
    EXPECT_EQ(Packing::unpack(in.data(), in.size()).size(), 7u);
}
