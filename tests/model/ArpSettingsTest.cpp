/*
 * Tests ArpSettings, which reads an arpeggiator record into indexed settings and, for
 * step-sequencer records, into per-step lanes. It also writes single settings or steps back in
 * place. readBytes gives every read an exactly sized heap copy, and stepBlock builds a step block
 * of n steps. The tests check the byte layout, signed and clamped values, the limits on step count
 * and block length, and that writes refuse what does not fit.
 */
#include "model/ArpSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// For empty input one byte is allocated, but the view is given size 0, so the reader still sees an
// empty block.
ArpSettings readBytes(const Bytes& b)
{
    // Read from a block of exactly this size, so a read past its end is one
    // the sanitizer run sees.
    auto* copy = new juce::uint8[b.empty() ? 1 : b.size()];
    std::copy(b.begin(), b.end(), copy);
    const auto s = ArpSettings::read(toren::RecordView(copy, b.size()));
    delete[] copy;
    return s;
}

// A step-sequencer block of n steps with every list filled.
Bytes stepBlock(int n)
{
    // The block is zero-filled at the size bytesForSteps(n) gives, and its mode byte is 1; mode
    // byte 0 reads as a classic arpeggiator with no steps.
    Bytes b(static_cast<size_t>(ArpSettings::bytesForSteps(n)), 0);
    b[ArpSettings::modeOffset] = 1;
    b[ArpSettings::stepCountOffset] = static_cast<juce::uint8>(n);
    for (int k = 0; k < n; ++k)
    {
        // Step k gets note k, velocity 10, duration 50 and beat 2, all inside their lanes, so a
        // test can push one value out of range and see only that one change.
        b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::note, n, k))] =
            static_cast<juce::uint8>(k);
        b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::stepVelocity, n, k))] = 10;
        b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::stepDuration, n, k))] = 50;
        b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::beat, n, k))] = 2;
    }
    return b;
}
} // namespace

TEST(ArpSettings, SettingsComeFromTheirBytes)
{
    Bytes b(60, 0);
    b[4] = 36;
    b[5] = 96;
    b[6] = 1;
    b[13] = 200;
    // The big-endian 16-bit tempo 0x2EDF reads as tempo 119 with fraction 99, so the field holds
    // hundredths.
    b[16] = 0x2E;
    b[17] = 0xDF; // 11999
    // The amount is a signed byte.
    b[21] = 0xF6; // amount -10
    // Mode byte 0 reads as mode 0 with hasSteps false.
    b[41] = 0;
    b[45] = 77;
    const auto s = readBytes(b);
    EXPECT_EQ(s[ArpSettings::keyLow], 36);
    EXPECT_EQ(s[ArpSettings::keyHigh], 96);
    EXPECT_EQ(s[ArpSettings::state], 1);
    EXPECT_EQ(s[ArpSettings::beats], 200);
    EXPECT_EQ(s[ArpSettings::tempo], 119);
    EXPECT_EQ(s[ArpSettings::fraction], 99);
    EXPECT_EQ(s[ArpSettings::amount], -10);
    EXPECT_EQ(s[ArpSettings::shiftPattern], 77);
    EXPECT_EQ(s[ArpSettings::mode], 0);
    EXPECT_FALSE(s.hasSteps) << "a classic arpeggiator has no steps to show";

    // 1500 = 5 × 256 + 220, so the bytes are 5 and 220; 1500 reads as 15.00, and the floor raises
    // 15 to 19 with fraction 0.
    b[16] = 1500 / 256;
    b[17] = 1500 % 256;
    // Mode byte 0x80 reads as modeOff.
    b[41] = 0x80;
    const auto slow = readBytes(b);
    EXPECT_EQ(slow[ArpSettings::tempo], 19) << "below 20 shows as 19";
    EXPECT_EQ(slow[ArpSettings::fraction], 0);
    EXPECT_EQ(slow[ArpSettings::mode], ArpSettings::modeOff);
}

TEST(ArpSettings, StepsAreReadWithTheirSignsAndWithinTheirLanes)
{
    auto b = stepBlock(4);
    // Each replaced value pushes a lane past one end. The note goes from -128 to -127, the
    // velocity byte 0xF0 stays -16 as a signed value, the duration goes from 200 to 100 and the
    // beat from 0 to 1. Steps left untouched keep stepBlock's values: note 3 and beat 2.
    b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::note, 4, 1))] = 0x80; // -128: below -127
    b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::stepVelocity, 4, 2))] = 0xF0; // -16
    b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::stepDuration, 4, 3))] = 200;  // above 100
    b[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::beat, 4, 0))] = 0;            // below 1
    const auto s = readBytes(b);
    ASSERT_TRUE(s.hasSteps);
    EXPECT_EQ(s.steps, 4);
    EXPECT_EQ(s[ArpSettings::stepCount], 4);
    EXPECT_EQ(s.lanes[ArpSettings::note][0], 0);
    EXPECT_EQ(s.lanes[ArpSettings::note][1], -127);
    EXPECT_EQ(s.lanes[ArpSettings::note][3], 3);
    EXPECT_EQ(s.lanes[ArpSettings::stepVelocity][2], -16);
    EXPECT_EQ(s.lanes[ArpSettings::stepDuration][3], 100);
    EXPECT_EQ(s.lanes[ArpSettings::beat][0], 1);
    EXPECT_EQ(s.lanes[ArpSettings::beat][1], 2);
}

TEST(ArpSettings, DamagedOrShortBlocksShowNoSteps)
{
    struct Case
    {
        const char* what;
        Bytes block;
        bool steps;
    };
    // The count says 48, but the block is one byte short of the 48 steps, so no steps are read.
    auto cut = stepBlock(48);
    cut.pop_back();
    auto zero = stepBlock(4);
    zero[ArpSettings::stepCountOffset] = 0;
    // The block is padded to 2000 bytes, so room is not the reason for refusal: a count of 49 is
    // refused by itself, which makes 48 the largest count accepted.
    auto tooMany = stepBlock(48);
    tooMany.resize(2000, 0);
    tooMany[ArpSettings::stepCountOffset] = 49;
    auto huge = stepBlock(4);
    huge[ArpSettings::stepCountOffset] = 255;
    // The 0x55 bytes past 8 steps are ignored, and the steps still read.
    auto longer = stepBlock(8);
    longer.resize(4096, 0x55);
    // 51 bytes with mode 1 end before the step count.
    Bytes head(51, 0);
    head[ArpSettings::modeOffset] = 1;
    const Case cases[] = {
        {"empty", {}, false},
        {"up to the mode only", Bytes(42, 1), false},
        {"no step count", head, false},
        {"one byte short of 48 steps", cut, false},
        {"a count of 0", zero, false},
        {"a count of 49", tooMany, false},
        {"a count of 255", huge, false},
        {"longer than its steps", longer, true},
        {"exactly 48 steps", stepBlock(48), true},
    };
    for (const auto& c : cases)
    {
        const auto s = readBytes(c.block);
        EXPECT_EQ(s.hasSteps, c.steps) << c.what;
        if (!c.steps)
        {
            // When steps are refused, stepCount reads 0 rather than the stored byte, for example
            // 49 or 255.
            EXPECT_EQ(s[ArpSettings::stepCount], 0) << c.what;
        }
    }
}

TEST(ArpSettings, WritesKeepTheInstrumentsLayout)
{
    auto bytes = stepBlock(8);
    juce::MemoryBlock b(bytes.data(), bytes.size());
    // Tempo and fraction share the 16-bit field, so writing tempo 125 after fraction 99 must store
    // 12599.
    ASSERT_TRUE(ArpSettings::write(b, ArpSettings::tempo, 119));
    ASSERT_TRUE(ArpSettings::write(b, ArpSettings::fraction, 99));
    ASSERT_TRUE(ArpSettings::write(b, ArpSettings::tempo, 125));
    EXPECT_EQ(ArpSettings::read(b)[ArpSettings::tempo], 125);
    EXPECT_EQ(ArpSettings::read(b)[ArpSettings::fraction], 99) << "a new tempo keeps its fraction";
    ASSERT_TRUE(ArpSettings::write(b, ArpSettings::amount, -40));
    EXPECT_EQ(ArpSettings::read(b)[ArpSettings::amount], -40);
    // Step 7 is the last of 8; step 8 lies past the count, so that write returns false.
    ASSERT_TRUE(ArpSettings::writeStep(b, ArpSettings::beat, 7, 16));
    EXPECT_EQ(ArpSettings::read(b).lanes[ArpSettings::beat][7], 16);
    EXPECT_FALSE(ArpSettings::writeStep(b, ArpSettings::beat, 8, 16)) << "beyond the step count";
    // syncType has no byte in the block, so the write returns false.
    EXPECT_FALSE(ArpSettings::write(b, ArpSettings::syncType, 1)) << "kept nowhere";
    // A mode of -1 is stored so that it reads back as modeOff.
    ASSERT_TRUE(ArpSettings::write(b, ArpSettings::mode, -1));
    EXPECT_EQ(ArpSettings::read(b)[ArpSettings::mode], ArpSettings::modeOff);

    // Ten zero bytes are too short for any field, so every write returns false and leaves the size
    // at 10.
    juce::MemoryBlock shortBlock(10, true);
    EXPECT_FALSE(ArpSettings::write(shortBlock, ArpSettings::mode, 1));
    EXPECT_FALSE(ArpSettings::write(shortBlock, ArpSettings::tempo, 120));
    EXPECT_FALSE(ArpSettings::writeStep(shortBlock, ArpSettings::note, 0, 1));
    EXPECT_EQ(shortBlock.getSize(), 10u) << "a write never grows the block";
}

// A tempo far beyond the field clamps to its ends instead of wrapping.
TEST(ArpSettings, TemposOutOfRangeClampToTheField)
{
    struct Case
    {
        int value;
        int stored;
    } cases[] = {{INT_MAX, 0xFFFF}, {INT_MIN, 0}, {21474837, 0xFFFF}, {-21474837, 0}, {655, 65500}};
    for (const auto& c : cases)
    {
        // A fresh zeroed 64-byte block for each case, long enough for the tempo field.
        juce::MemoryBlock b(64, true);
        ASSERT_TRUE(ArpSettings::write(b, ArpSettings::tempo, c.value)) << c.value;
        EXPECT_EQ(toren::RecordView(b.getData(), b.getSize()).u16(ArpSettings::tempoOffset), c.stored)
            << c.value;
    }
}
