/*
 * Each test sends addressed runs of controller messages to the simulator on one MIDI channel. It
 * then reads that channel's arpeggiator edit block back through ArpSettings::read. The first test
 * checks that settings and step lanes follow the runs, that a new step count resizes the block and
 * keeps its values, and that out-of-range values and other channels are left alone. The second
 * test checks that a held preset replaces the block, that an unheld one is ignored, and that a
 * dump request is answered.
 */
#include "model/ArpSettings.h"
#include "sim/SimArpEditBuffers.h"
#include "sim/TorenSimulator.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// The seven controllers of an addressed parameter on a channel.
void sendRun(TorenSimulator& sim, int channel, std::initializer_list<int> address, int value)
{
    // The status byte is control change ORed with the channel, so channel 2 sends 0xB2.
    const auto status = static_cast<juce::uint8>(0xB0 | channel);
    // Each address part goes out on its own controller, counting up from 110, so a five-part
    // address uses 110 to 114.
    int cc = 110;
    for (int a : address)
        sim.handleMessage({status, static_cast<juce::uint8>(cc++), static_cast<juce::uint8>(a)});
    // The value is offset by 8192 so that signed values fit in two 7-bit bytes: -5 becomes 8187,
    // which sends 63 on controller 118 and 123 on 119.
    sim.handleMessage({status, 118, static_cast<juce::uint8>((value + 8192) / 128)});
    sim.handleMessage({status, 119, static_cast<juce::uint8>((value + 8192) % 128)});
}

ArpSettings settingsOf(TorenSimulator& sim, int channel)
{
    const auto b = sim.arpEditBuffers().block(channel);
    return ArpSettings::read(toren::RecordView(b.data(), b.size()));
}
} // namespace

TEST(SimArpEditBuffers, SettingsAndStepsFollowTheEditorsMessages)
{
    TorenSimulator sim;
    sendRun(sim, 2, {1, 0, 6, 0, 28}, 1);   // mode: step sequencer
    sendRun(sim, 2, {1, 0, 6, 3, 34}, -5);  // note of step 3
    sendRun(sim, 2, {1, 0, 6, 0, 24}, 133); // tempo
    sendRun(sim, 2, {1, 0, 6, 0, 25}, 7);   // fraction
    auto s = settingsOf(sim, 2);
    EXPECT_EQ(s[ArpSettings::mode], 1);
    EXPECT_EQ(s[ArpSettings::tempo], 133);
    EXPECT_EQ(s[ArpSettings::fraction], 7);
    ASSERT_TRUE(s.hasSteps);
    EXPECT_EQ(s.lanes[ArpSettings::note][3], -5);

    // A new step count lays the lists out again and keeps their values.
    sendRun(sim, 2, {1, 0, 6, 0, 33}, 8);
    s = settingsOf(sim, 2);
    EXPECT_EQ(s.steps, 8);
    EXPECT_EQ(s.lanes[ArpSettings::note][3], -5);
    // The block's length must match the layout for eight steps, so the step count resized the
    // buffer itself and not only a field in it.
    EXPECT_EQ(sim.arpEditBuffers().block(2).size(), static_cast<size_t>(ArpSettings::bytesForSteps(8)));

    // Values beyond what the instrument holds change nothing.
    sendRun(sim, 2, {1, 0, 6, 0, 33}, 49);
    // Step 48 and a count of 49 lie past the last step the block can hold.
    sendRun(sim, 2, {1, 0, 6, 48, 34}, 9);
    EXPECT_EQ(settingsOf(sim, 2).steps, 8);
    // Channel 5 never received a run, so its mode still reads zero.
    EXPECT_EQ(settingsOf(sim, 5)[ArpSettings::mode], 0) << "other channels are untouched";
}

TEST(SimArpEditBuffers, APresetReplacesTheSettingsAndTheRequestIsAnswered)
{
    TorenSimulator sim;
    // The stored object starts with a 20-byte header of spaces, and the settings body follows it.
    TorenSimulator::Bytes record(20, ' ');
    TorenSimulator::Bytes body(static_cast<size_t>(ArpSettings::bytesForSteps(5)), 0);
    body[ArpSettings::modeOffset] = 1;
    body[ArpSettings::stepCountOffset] = 5;
    // This sets step 4 of the beat lane for a five-step layout, which is checked after the preset
    // loads.
    body[static_cast<size_t>(ArpSettings::stepOffset(ArpSettings::beat, 5, 4))] = 3;
    record.insert(record.end(), body.begin(), body.end());
    sim.setObject(168, 1500, record);

    sendRun(sim, 4, {1, 0, 10, 0, 2}, 1500);
    EXPECT_EQ(sim.arpEditBuffers().presetOf(4), 1500);
    // No object 4000 was set, so the preset stays at 1500.
    sendRun(sim, 4, {1, 0, 10, 0, 2}, 4000); // not held: nothing changes
    EXPECT_EQ(sim.arpEditBuffers().presetOf(4), 1500);

    const auto answers = sim.handleMessage(hex("F0 07 41 01 00 02 00 00 04 06 00 00 F7"));
    ASSERT_EQ(answers.size(), 1u);
    const auto& dump = answers[0];
    ASSERT_GE(dump.size(), 13u);
    // The answer repeats the request's first eleven bytes, and its twelfth byte reads 01 where the
    // request had 00.
    EXPECT_EQ(toHex(Bytes(dump.begin(), dump.begin() + 12)), "F0 07 41 01 00 02 00 00 04 06 00 01");
    const auto b = sim.arpEditBuffers().block(4);
    const auto s = ArpSettings::read(toren::RecordView(b.data(), b.size()));
    ASSERT_TRUE(s.hasSteps);
    EXPECT_EQ(s.steps, 5);
    EXPECT_EQ(s.lanes[ArpSettings::beat][4], 3);
}
