/*
 * Checks the channel panel page PrgSelClass on a page harness. It covers which cells the panel
 * shows for a program's controller assignments or for an organ layout. It covers how a cell
 * changes a host parameter or sends a controller, and how undo takes that back. It also covers
 * which page requests the buttons raise. The fixture builds the page from a factory registered
 * under PageCode::channelPanel. open() stores a record in both the state and the simulated
 * instrument, selects it on a channel, shows the page and drops the traffic so far, so each check
 * sees only what the test itself causes.
 */
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "support/ProgramEditing.h"
#include "ui/PrgSelClass.h"
#include "ui/ProgPanel.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;
using T = HostParameterTable;

namespace
{
struct ChannelPanel : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    PrgSelClass* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::channelPanel,
                     [this] { return std::make_unique<PrgSelClass>(*state, harness->session); });
    }
    void TearDown() override { harness.reset(); }

    PrgSelClass& open(int channel, int id, const Bytes& record)
    {
        storeProgram(*state, harness->instrument(), id, record);
        selectProgram(*state, channel, id);
        page = dynamic_cast<PrgSelClass*>(&harness->show(PageCode::channelPanel, {id, 11, channel}));
        harness->forget();
        return *page;
    }
};

Bytes withControllers(int count)
{
    auto plan = programPlan("Many Controls", 1);
    plan.parameters.clear();
    plan.assignments.clear();
    for (int i = 0; i < count; ++i)
    {
        // Controllers run upward from 2 and jump by three from the 31st entry on: i = 29 gives 31
        // and i = 30 gives 35.
        const int controller = 2 + i + (i >= 30 ? 3 : 0); // leaves out 32
        plan.parameters.push_back({i + 1, controller, "Control " + std::to_string(i + 1)});
        // The third field is the controller's stored value, so controller i starts at i and the
        // first controller starts at 0, which the wheel and undo checks below rely on.
        plan.assignments.push_back({1, i + 1, i, controller});
    }
    return modeltest::programRecord(plan);
}
} // namespace

TEST_F(ChannelPanel, OneCellPerAssignedControllerAsManyAsFit)
{
    // Four at least: a shorter assignment table is not read at all.
    open(2, 1300, withControllers(4));
    // Seven fixed channel cells come first, then one cell per assigned controller: 7 + 4 = 11.
    EXPECT_EQ(page->getShownCells(), 7 + 4);
    EXPECT_EQ(page->cellIndex(0), T::channelIndex(2, T::level));
    EXPECT_EQ(page->cellIndex(7), T::controllerIndex(2, 2));
    EXPECT_EQ(page->cell(7).getLabel(), "Control 1");
    EXPECT_EQ(page->cell(7).getStyle(), 3) << "a knob";

    open(2, 1301, withControllers(36));
    // With 36 controllers only 33 fit after the seven fixed cells, so the count stops at
    // cellCount.
    EXPECT_EQ(page->getShownCells(), PrgSelClass::cellCount) << "40 cells in all";

    // The style is chosen from the controller number: 7 gives 3, a knob, and 64 gives 11, the
    // style the organ's Brake cell also gets.
    EXPECT_EQ(PrgSelClass::controllerStyle(64), 11);
    EXPECT_EQ(PrgSelClass::controllerStyle(7), 3);
}

TEST_F(ChannelPanel, ACellSetsItsHostParameterAndUndoSetsItBack)
{
    open(3, 1310, withControllers(4));
    auto* level = page->cellFor(T::channelIndex(3, T::level));
    ASSERT_NE(level, nullptr);
    const int before = state->getHostParameter(T::channelIndex(3, T::level));
    // A downward drag of 40 moves the level; the page writes it to the host parameter, and the
    // cell shows the same value.
    dragBy(*level, 0, 40);
    const int after = state->getHostParameter(T::channelIndex(3, T::level));
    ASSERT_NE(after, before);
    EXPECT_EQ(level->getValue(), after);
    auto sent = harness->sent();
    // The level goes out on channel 3 as the same addressed run that the program editor's Out Gain
    // cell sends.
    EXPECT_GE(find(sent, addressedRun(3, {1, 0, 1, 0, 20}, after)), 0);

    // A controller cell sends its controller.
    auto* cutoff = page->cellFor(T::controllerIndex(3, 2));
    ASSERT_NE(cutoff, nullptr);
    // One wheel notch raises controller 2 from its stored 0 to 1; pump lets the message reach the
    // harness.
    Mouse(*cutoff).wheel(1.0f);
    pump(30);
    sent = harness->sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "B3 02 01");

    // Undo works backwards: first the wheel step, resending 0 on the controller, then the level
    // drag.
    EXPECT_TRUE(page->undo());
    EXPECT_EQ(harness->sent(), std::vector<juce::String>{"B3 02 00"});
    EXPECT_TRUE(page->undo());
    EXPECT_EQ(state->getHostParameter(T::channelIndex(3, T::level)), before);
}

TEST_F(ChannelPanel, AnOrganProgramShowsDrawbarsAndSwitches)
{
    open(4, 1320, modeltest::programRecord(programPlan("Organ", 1, true)));
    EXPECT_EQ(page->getLayout(), PrgSelClass::organLayout);
    EXPECT_EQ(page->getShownCells(), 7 + 9 + 9);
    EXPECT_EQ(page->cellIndex(7), T::controllerIndex(4, 12)) << "the first drawbar";
    EXPECT_EQ(page->cellIndex(16), T::controllerIndex(4, 80));
    EXPECT_EQ(page->cell(16).getLabel(), "Brake");
    EXPECT_EQ(page->cell(16).getStyle(), 11);
}

TEST_F(ChannelPanel, EditAndInfoOnlyForAProgramTheBankHolds)
{
    open(5, 1330, withControllers(1));
    // Called only to empty the request queue, so the comparison below sees just the two presses.
    harness->requests();
    harness->pressId(PrgSelClass::editButton);
    harness->pressId(PrgSelClass::infoButton);
    const std::vector<PageRequest> expected = {{PageRequest::openEditor, 11, 5, 1330, 0},
                                               {PageRequest::openInfo, 11, 5, 1330, 1330}};
    EXPECT_EQ(harness->requests(), expected);

    selectProgram(*state, 5, 3999); // an empty slot
    // The page learns of the new program through parameterChanged; for an empty slot neither
    // button raises a request.
    page->parameterChanged(T::programIndex(5), 3999);
    harness->pressId(PrgSelClass::editButton);
    harness->pressId(PrgSelClass::infoButton);
    EXPECT_TRUE(harness->requests().empty());

    // The program chooser's picks go on as they are.
    harness->pressId(PrgSelClass::programsButton);
    auto& chooser = page->getProgramChooser();
    ASSERT_TRUE(chooser.isVisible());
    // A pick in the chooser's grid raises one pickedByPage request for the panel's channel once
    // the event loop has run.
    chooser.getGrid().selectIndex(0);
    pump(30);
    const auto picks = harness->requests();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].code, PageRequest::pickedByPage);
    EXPECT_EQ(picks[0].channel, 5);
}
