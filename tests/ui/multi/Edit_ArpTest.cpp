/*
 * Tests the program arpeggiator editor page against a simulated instrument on a page harness. The
 * page is built through the harness's factory, opened for channel 3, and shown once the first
 * answer has arrived. Edits are checked three ways: as the controller messages that run() and
 * joined() rebuild, as the values held by the simulator and by the central state's program edit
 * copy, and as cell visibility. Undo and redo go through the page's history. Value lists, closing
 * and the preset chooser go out as page requests.
 */
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ArpSettings.h"
#include "model/ObjProgramEditClass.h"
#include "model/ZP8Class.h"
#include "support/PageHarness.h"
#include "ui/multi/APC_Container.h"
#include "ui/multi/ArpPGrid.h"
#include "ui/multi/Arp_Cont.h"
#include "ui/multi/Edit_Arp.h"
#include "ui/multi/SeqArp_Cont.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

using namespace toren::test;
using F = ArpSettings;

namespace
{
// The single message the page sends to ask for channel 3's arpeggiator settings. The tests expect
// it after every change of mode, step count or preset, and after every press on the panel.
const char* const auxRequestChannel3 = "F0 07 41 01 00 02 00 00 02 06 00 00 F7";

// The seven controllers of an addressed parameter, as they reach the instrument.
std::vector<juce::String> run(int channel, std::initializer_list<int> address, int value)
{
    // 0xB0 | channel is a controller status on the zero-based channel, so channel 2 gives "B2".
    const auto status = juce::String::toHexString(0xB0 | channel).toUpperCase();
    std::vector<juce::String> out;
    // Address bytes go out on consecutive controllers from 0x6E. Five addresses use 0x6E to 0x72,
    // so the run is seven messages only when five are given.
    int cc = 0x6E;
    auto byte = [](int v) { return juce::String::toHexString(v).paddedLeft('0', 2).toUpperCase(); };
    for (int a : address)
        out.push_back(status + " " + byte(cc++) + " " + byte(a));
    // The value is offset by 8192 and split into seven-bit halves. -64 becomes 8128, sent as 3F on
    // controller 0x76 and 40 on 0x77; 127 becomes 8319, sent as 40 and 7F.
    out.push_back(status + " 76 " + byte((value + 8192) / 128));
    out.push_back(status + " 77 " + byte((value + 8192) % 128));
    return out;
}

// Concatenates the runs in the order given, which is the order the messages are expected to be
// sent.
std::vector<juce::String> joined(std::initializer_list<std::vector<juce::String>> parts)
{
    std::vector<juce::String> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct ArpEditor : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    Edit_Arp* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::arpEditor,
                     [this] { return std::make_unique<Edit_Arp>(*state, harness->session); });
    }
    void TearDown() override { harness.reset(); }

    Arp_Cont& panel() { return *page->getPanel(); }
    // panel() dereferences page, so openChannel3 must have run before any cell lookup.
    QuelCont& cell(F::Field f) { return *panel().cellFor(f); }

    // The editor of channel 3's program arpeggiator, with the instrument's
    // answer shown.
    void openChannel3()
    {
        // The settings request must be the only message sent on opening. The wait for tempo 120
        // shows that the simulator's answer has been read into the panel.
        page = dynamic_cast<Edit_Arp*>(&harness->show(PageCode::arpEditor, {1, 1, 2}));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(harness->sent(1), std::vector<juce::String>{auxRequestChannel3});
        ASSERT_TRUE(waitFor([this] { return cell(F::tempo).getValue() == 120; }));
    }
    // Step-sequencer mode by a click on "Mode", and the steps it brings.
    void stepMode()
    {
        // Clicking Mode moves it from 0 to 1, sent to address 1 0 6 0 28. The settings are then
        // asked for again, and the wait sees the sequencer appear with its 16 steps.
        click(cell(F::mode));
        EXPECT_EQ(harness->sent(8), joined({run(2, {1, 0, 6, 0, 28}, 1), {auxRequestChannel3}}));
        ASSERT_TRUE(waitFor(
            [this] { return panel().getSequencer().isVisible() && cell(F::stepCount).getValue() == 16; }));
        // Forgetting here leaves later sent() calls seeing only what the test itself causes.
        harness->forget();
    }
};
} // namespace

TEST_F(ArpEditor, OpensOnTheChannelsArpeggiatorAndShowsTheInstrumentsSettings)
{
    openChannel3();
    EXPECT_EQ(cell(F::keyHigh).getValue(), 127);
    EXPECT_TRUE(cell(F::keyLow).isVisible());
    EXPECT_TRUE(cell(F::keyHigh).isVisible());
    EXPECT_EQ(panel().getKeys().getHigh(), 127);
    EXPECT_EQ(cell(F::mode).getValue(), 0);
    EXPECT_TRUE(cell(F::beats).isVisible());
    // Mode 0 is the classic arpeggiator: beats is shown, while step count and the sequencer are
    // hidden.
    EXPECT_FALSE(cell(F::stepCount).isVisible());
    EXPECT_FALSE(panel().getSequencer().isVisible());
    EXPECT_FALSE(cell(F::syncType).isVisible()) << "a program's arpeggiator has no sync type";
    EXPECT_TRUE(cell(F::fraction).isVisible());

    // A press on the panel asks again.
    Mouse(panel()).click(900, 600);
    // Each press on the panel repeats the same request.
    EXPECT_EQ(harness->sent(1), std::vector<juce::String>{auxRequestChannel3});
}

TEST_F(ArpEditor, ModeAndDrawnStepsReachTheInstrumentAndUndoSendsTheEarlierValue)
{
    openChannel3();
    harness->forget();
    stepMode();
    EXPECT_FALSE(cell(F::beats).isVisible());
    EXPECT_TRUE(cell(F::stepCount).isVisible());

    auto& lane = panel().getSequencer().lane(F::note);
    ASSERT_EQ(lane.getHeight(), 294);
    // Starting at the lane's bottom and ending above it at step 3 draws -127, -64, 127 and 127.
    // Each step is sent as its own seven-message run at address 1 0 6 step 34.
    Mouse(lane).down(27, 294).drag(81, 226).drag(135, 20).drag(189, -40).up();
    pump(20);
    EXPECT_EQ(harness->sent(28), joined({run(2, {1, 0, 6, 0, 34}, -127), run(2, {1, 0, 6, 1, 34}, -64),
                                         run(2, {1, 0, 6, 2, 34}, 127), run(2, {1, 0, 6, 3, 34}, 127)}));

    // The instrument and the channel's copy hold them.
    const auto simBlock = harness->instrument().arpEditBuffers().block(2);
    const auto inSim = ArpSettings::read(toren::RecordView(simBlock.data(), simBlock.size()));
    const auto kept = ArpSettings::read(state->deviceModel().programEdit(2).auxiliary());
    for (const auto& s : {inSim, kept})
    {
        ASSERT_TRUE(s.hasSteps);
        EXPECT_EQ(s.lanes[F::note][0], -127);
        EXPECT_EQ(s.lanes[F::note][1], -64);
        EXPECT_EQ(s.lanes[F::note][2], 127);
        EXPECT_EQ(s.lanes[F::note][3], 127);
        EXPECT_EQ(s.lanes[F::note][4], 0);
    }

    // Ctrl+Z: the last step drawn goes back, sent with its earlier value;
    // Ctrl+Shift+Z brings it again.
    const auto cmd = juce::ModifierKeys::commandModifier;
    // Each drawn step is its own undo entry, so one Ctrl+Z reverts only step 3 to its value before
    // the stroke, 0, and sends that value.
    EXPECT_TRUE(page->handleKey(juce::KeyPress('z', cmd, 0)));
    EXPECT_EQ(harness->sent(7), run(2, {1, 0, 6, 3, 34}, 0));
    EXPECT_EQ(lane.getValue(3), 0);
    EXPECT_EQ(lane.getValue(2), 127);
    EXPECT_TRUE(page->handleKey(juce::KeyPress('z', cmd | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ(harness->sent(7), run(2, {1, 0, 6, 3, 34}, 127));
    EXPECT_EQ(lane.getValue(3), 127);

    // Undoing back to the mode: the classic arpeggiator again, asked for anew.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(page->undo());
    // After the redo, the history holds the mode and four steps. Four undos take back the steps,
    // and the fifth sends mode 0 followed by a new request.
    harness->forget();
    EXPECT_TRUE(page->undo());
    EXPECT_EQ(harness->sent(8), joined({run(2, {1, 0, 6, 0, 28}, 0), {auxRequestChannel3}}));
    EXPECT_EQ(cell(F::mode).getValue(), 0);
    EXPECT_FALSE(panel().getSequencer().isVisible());
    // undo returns false once the history is empty.
    EXPECT_FALSE(page->undo()) << "nothing before the mode";
}

TEST_F(ArpEditor, NumberOfStepsResizesTheLanesAndAsksForTheirSettings)
{
    openChannel3();
    harness->forget();
    stepMode();
    // Setting the step count to 8 sends it to address 1 0 6 0 33 and asks for the settings again.
    cell(F::stepCount).setValueWith(8, true, true);
    pump(30);
    EXPECT_EQ(harness->sent(8), joined({run(2, {1, 0, 6, 0, 33}, 8), {auxRequestChannel3}}));
    EXPECT_EQ(panel().getSequencer().getStepCount(), 8);
    // The central state's copy changes only once the instrument's answer arrives, hence the wait.
    EXPECT_TRUE(waitFor(
        [this] { return ArpSettings::read(state->deviceModel().programEdit(2).auxiliary()).steps == 8; }));
}

TEST_F(ArpEditor, AValueListCellAsksForThePanelAndCloseAsksToClose)
{
    openChannel3();
    harness->forget();
    click(cell(F::tempo));
    // Each requests() call returns what was posted since the previous call, which is why the close
    // check later finds exactly one.
    auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::valuePopup);
    EXPECT_EQ(requests[0].kind, 1);
    EXPECT_EQ(requests[0].channel, 2);
    // The page keeps the tempo cell as its value-list cell, and the request carries channel 2, the
    // zero-based channel 3.
    EXPECT_EQ(page->getValueListCell(), &cell(F::tempo));
    EXPECT_TRUE(harness->sent().empty());

    click(panel().getCloseButton());
    requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::close);
}

TEST_F(ArpEditor, WhatTheSettingsShowFollowsTheirValues)
{
    openChannel3();
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> bytes; // offset, value
        std::vector<std::pair<F::Field, bool>> visible;
        std::vector<std::pair<F::Field, int>> values;
    };
    // Bytes 16 and 17 hold the tempo in hundredths, high byte first: 0x2EDF is 11999, shown as
    // tempo 119 with fraction 99.
    const Case cases[] = {
        {"tempo 119.99",
         {{16, 0x2E}, {17, 0xDF}},
         {{F::fraction, true}},
         {{F::tempo, 119}, {F::fraction, 99}}},
        {"tempo 15.00", {{16, 1500 / 256}, {17, 1500 % 256}}, {{F::fraction, false}}, {{F::tempo, 19}}},
        {"no mode",
         {{41, 0x80}, {16, 0x2E}, {17, 0xDF}},
         {{F::mode, true}, {F::state, false}, {F::tempo, false}, {F::fraction, false}, {F::beats, false}},
         {{F::mode, -1}}},
        {"shift pattern",
         {{26, 1}},
         {{F::shiftPattern, true}, {F::amount, false}, {F::playOrder, false}},
         {{F::shiftMode, 1}}},
        {"fixed velocity",
         {{18, 5}},
         {{F::fixedVelocity, true}, {F::velocityPattern, false}, {F::amount, true}},
         {{F::velocity, 5}}},
        {"velocity pattern", {{18, 6}}, {{F::fixedVelocity, false}, {F::velocityPattern, true}}, {}},
        {"other velocity", {{18, 2}}, {{F::fixedVelocity, false}, {F::velocityPattern, false}}, {}},
        {"duration pattern", {{37, 1}}, {{F::duration, false}, {F::durationPattern, true}}, {}},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh zeroed 60-byte block, so bytes set by earlier cases never
        // carry over.
        juce::MemoryBlock block(60, true);
        for (const auto& [at, v] : c.bytes)
            static_cast<juce::uint8*>(block.getData())[at] = static_cast<juce::uint8>(v);
        page->readSettings(block);
        for (const auto& [f, shown] : c.visible)
            EXPECT_EQ(cell(f).isVisible(), shown) << c.what << ", cell " << cell(f).getLabel();
        for (const auto& [f, v] : c.values)
            EXPECT_EQ(cell(f).getValue(), v) << c.what << ", cell " << cell(f).getLabel();
        // Only the "no mode" case hides the key range. It is picked out by that case's exact name,
        // so renaming the case would change the expectation.
        const bool keysShown = juce::String(c.what) != "no mode";
        EXPECT_EQ(panel().getKeys().isVisible(), keysShown) << c.what;
        EXPECT_EQ(cell(F::keyLow).isVisible(), keysShown) << c.what;
    }
    EXPECT_TRUE(harness->sent().empty()) << "reading sends nothing";
}

TEST_F(ArpEditor, APresetPickedInTheChooserIsSentAndItsSettingsAsked)
{
    // The preset body is sized for five steps, with mode 1 and step count 5 at their offsets.
    // Picking this preset must therefore bring the sequencer with five steps.
    juce::MemoryBlock body(static_cast<size_t>(ArpSettings::bytesForSteps(5)), true);
    static_cast<juce::uint8*>(body.getData())[F::modeOffset] = 1;
    static_cast<juce::uint8*>(body.getData())[F::stepCountOffset] = 5;
    // The name is padded to 20 characters because exactly 20 bytes of it are copied into both the
    // local bank record and the simulator's record.
    const juce::String name = "Rising Fifths       ";
    state->deviceModel().arps().bank().replaceRecord(12, juce::MemoryBlock(name.toRawUTF8(), 20), body);
    TorenSimulator::Bytes record(name.toRawUTF8(), name.toRawUTF8() + 20);
    const auto* b = static_cast<const juce::uint8*>(body.getData());
    record.insert(record.end(), b, b + body.getSize());
    // The simulator gets the same name-plus-body record, so the settings it answers after the pick
    // match the local preset.
    harness->instrument().setObject(168, 12, record);

    openChannel3();
    harness->forget();
    click(panel().getPresetDisplay());
    pump(20);
    ASSERT_NE(page->getChooser(), nullptr);
    EXPECT_TRUE(harness->sent().empty()) << "opening the chooser sends nothing";

    page->getChooser()->getList().selectValue(12, true);
    pump(20);
    // Picking preset 12 sends it at address 1 0 10 0 2 and then asks for the settings. The
    // simulator's edit buffer at index 2 records the preset.
    EXPECT_EQ(harness->sent(8), joined({run(2, {1, 0, 10, 0, 2}, 12), {auxRequestChannel3}}));
    EXPECT_EQ(panel().getPresetDisplay().getValue(), 12);
    EXPECT_EQ(harness->instrument().arpEditBuffers().presetOf(2), 12);
    EXPECT_TRUE(
        waitFor([this] { return cell(F::stepCount).getValue() == 5 && panel().getSequencer().isVisible(); }));

    // A press beside the list closes the chooser; the choice stays.
    Mouse(*page->getChooser()).click(5, 5);
    // The chooser closes asynchronously, so the test waits for the page to drop it.
    ASSERT_TRUE(waitFor([this] { return page->getChooser() == nullptr; }));
    EXPECT_EQ(page->getPreset(), 12);
}
