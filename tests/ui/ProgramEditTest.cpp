/*
 * Checks the program editor ProgramEdit against the simulated instrument. Opening it asks for the
 * channel's edit buffer and shows the answer. Each cell's edit goes out as an addressed run and
 * lands in both the local edit buffer and the instrument's. The tests also cover undo and redo,
 * layer scrolling, short records and button requests. The fixture shows the page and waits for the
 * answer before a test edits, so the request and the answer never mix with what the edits send.
 * sent() hands over what went out since its previous call, which lets each check look at a single
 * step.
 */
#include "core/EditBufferDumps.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramLayout.h"
#include "support/ProgramEditing.h"
#include "ui/LayerSumCont.h"
#include "ui/ProgComm_CommonCont.h"
#include "ui/ProgComm_FXCont.h"
#include "ui/ProgramEdit.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"

#include <gtest/gtest.h>

using namespace toren::test;
using P = ProgramParameters;

namespace
{
// Command is the platform's shortcut modifier, so the undo and redo keys below work the same on
// each platform.
const auto cmd = juce::ModifierKeys::commandModifier;

// The program editor on a central state whose instrument is the simulator.
struct ProgramEditor : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    ProgramEdit* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::programEditor,
                     [this] { return std::make_unique<ProgramEdit>(*state, harness->session); });
    }
    void TearDown() override { harness.reset(); }

    TorenSimulator& instrument() { return harness->instrument(); }

    // Program `id` (the same record here and in the instrument) on a channel,
    // the editor open on it and the instrument's answer shown.
    ProgramEdit& open(int channel, int id, const Bytes& record)
    {
        storeProgram(*state, instrument(), id, record);
        selectProgram(*state, channel, id);
        // Drops the program select, so the only message the show adds is the edit-buffer request.
        harness->forget();
        page = dynamic_cast<ProgramEdit*>(&harness->show(PageCode::programEditor, {id, 11, channel}));
        answered();
        harness->forget(); // the edit-buffer request; the tests look at what their edits send
        return *page;
    }
    // Waits until the instrument's answer to the edit-buffer request arrived.
    void answered()
    {
        EXPECT_TRUE(waitFor([this] { return page->getDisplay().getLine(0).isNotEmpty(); }));
        pump(60);
    }
    QuelCont& cell(ProgramParameters::Id id)
    {
        // Common cells are searched first, then the effects section; an unknown id throws, so the
        // test fails instead of dereferencing null.
        auto* c = page->getCommon().cellFor(id);
        if (c == nullptr)
            c = page->getFx().cellFor(id);
        if (c == nullptr)
            throw std::runtime_error("no cell");
        return *c;
    }
    ObjProgramEditClass& edit(int channel) { return state->deviceModel().programEdit(channel); }
};
} // namespace

TEST_F(ProgramEditor, OpeningAsksForTheEditBufferAndShowsWhatTheInstrumentHolds)
{
    auto record = modeltest::programRecord(programPlan("Local Copy", 2));
    // The instrument gets a different version under the same id, so what the page shows proves it
    // came from the instrument's answer and not from the local bank.
    storeProgram(*state, instrument(), 1100, record);
    // The instrument holds another version of the program.
    auto theirs = record;
    std::copy_n("Instrument Copy     ", 20, theirs.begin());
    theirs[80] = static_cast<juce::uint8>(-7);
    // Byte 208 of the second layer is that layer's level, shown in row 1.
    theirs[toren::layerOffset(1) + 208] = static_cast<juce::uint8>(-30);
    instrument().setObject(138, 1100, theirs);
    selectProgram(*state, 1, 1100);
    harness->forget();

    page = dynamic_cast<ProgramEdit*>(&harness->show(PageCode::programEditor, {1100, 11, 1}));
    const auto sent = harness->sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F0 07 41 01 00 02 00 00 01 00 00 00 F7"), sent.end())
        << "the channel's edit buffer is asked for";
    ASSERT_TRUE(waitFor([&] { return page->getDisplay().getLine(0) == "Instrument Copy"; }));
    ASSERT_TRUE(waitFor([&] { return cell(P::outGain).getValue() == -7; }));
    ASSERT_TRUE(waitFor([&] { return page->getLayers().row(1).cellFor(P::layerLevel)->getValue() == -30; }));
    // Channel index 1 is shown one-based as Ch. 2.
    EXPECT_EQ(page->getDisplay().getLine(2), "Ch. 2");
    EXPECT_EQ(page->getDisplay().getLine(3), "MERA");
    EXPECT_EQ(page->getDisplay().getNumber(), 1100);

    // The answer is shown, not asked for again.
    pump(100);
    // The first sent() call already took the request, so anything counted here would be a second
    // request.
    const auto later = harness->sent();
    EXPECT_EQ(std::count(later.begin(), later.end(), "F0 07 41 01 00 02 00 00 01 00 00 00 F7"), 0);

    // A dump for another channel changes nothing here.
    const auto shown = page->getLayers().row(0).cellFor(P::layerLevel)->getValue();
    harness->port().sendFromInstrument(
        bytesOf(EditBufferDumps::dumpMessage(2, 5, 1, 0, juce::MemoryBlock(318, true))));
    pump(100);
    EXPECT_EQ(page->getLayers().row(0).cellFor(P::layerLevel)->getValue(), shown);
}

TEST_F(ProgramEditor, TurningOutGainSendsTheAddressedRunAndUndoSendsTheEarlierValue)
{
    open(1, 1100, modeltest::programRecord(programPlan("Gain", 1)));
    auto& gain = cell(P::outGain);
    const int before = gain.getValue();
    // An upward drag of 8 raises the value by 8, one step per pixel of drag.
    dragBy(gain, 0, -8);
    const int after = gain.getValue();
    ASSERT_EQ(after, before + 8);
    const auto sent = harness->sent();
    // find gives where the run starts; adding the run's 7 messages has to land on the end, so the
    // run for the final value is the last thing sent.
    EXPECT_EQ(find(sent, addressedRun(1, {1, 0, 1, 0, 20}, after)) + 7, static_cast<int>(sent.size()))
        << "the last message is the run of the value reached";
    EXPECT_EQ(sent.front(), "B1 6E 01");
    EXPECT_EQ(edit(1).outGain(), after) << "the buffer holds the edit";
    EXPECT_EQ(state->getHostParameter(HostParameterTable::channelIndex(1, HostParameterTable::level)), after)
        << "the mixer's level follows";
    // The simulated instrument's edit buffer for channel 1 holds the new value at byte 80, the out
    // gain byte.
    EXPECT_EQ(instrument().programEditBuffers().record(1)[80], static_cast<juce::uint8>(after));

    harness->forget();
    EXPECT_TRUE(page->keyPressed(juce::KeyPress('z', cmd, 0)));
    EXPECT_EQ(harness->sent(), addressedRun(1, {1, 0, 1, 0, 20}, before)) << "one step for the whole drag";
    EXPECT_EQ(gain.getValue(), before);
    EXPECT_EQ(edit(1).outGain(), before);
    // Command with shift redoes the step and resends the value reached.
    EXPECT_TRUE(page->keyPressed(
        juce::KeyPress('z', juce::ModifierKeys(cmd | juce::ModifierKeys::shiftModifier), 0)));
    EXPECT_EQ(harness->sent(), addressedRun(1, {1, 0, 1, 0, 20}, after));
    EXPECT_EQ(gain.getValue(), after);
    // Ctrl+Y redoes too.
    EXPECT_TRUE(page->keyPressed(juce::KeyPress('z', cmd, 0)));
    EXPECT_TRUE(page->keyPressed(juce::KeyPress('y', cmd, 0)));
    // Undo followed by Ctrl+Y gives the run for the earlier value and then the run for the later
    // one, both in one sent() batch.
    auto both = addressedRun(1, {1, 0, 1, 0, 20}, before);
    const auto again = addressedRun(1, {1, 0, 1, 0, 20}, after);
    both.insert(both.end(), again.begin(), again.end());
    EXPECT_EQ(harness->sent(), both);
}

TEST_F(ProgramEditor, EditsOfEveryKindAreSentAsTheirCellsAddressThem)
{
    auto plan = programPlan("Mono", 2);
    auto record = modeltest::programRecord(plan);
    // Byte 61 is the monophonic switch; clearing it starts the page with the legato, crossfade and
    // portamento switches hidden.
    record[61] = 0; // not monophonic
    open(2, 1101, record);
    auto& common = page->getCommon();

    // The legato, crossfade and portamento switches follow "Monophonic".
    EXPECT_FALSE(common.cellFor(P::legatoPlay)->isVisible());
    click(*common.cellFor(P::monophonic));
    // Each switch click sends one run with the switch's own address, 24 for Monophonic and 25 for
    // Portamento, carrying the new state 1.
    EXPECT_EQ(harness->sent(), addressedRun(2, {1, 0, 1, 0, 24}, 1));
    EXPECT_TRUE(common.cellFor(P::legatoPlay)->isVisible());
    EXPECT_FALSE(common.cellFor(P::portamentoRate)->isVisible());
    click(*common.cellFor(P::portamento));
    EXPECT_EQ(harness->sent(), addressedRun(2, {1, 0, 1, 0, 25}, 1));
    EXPECT_TRUE(common.cellFor(P::portamentoRate)->isVisible());

    // "Globals" composes the whole flags byte of the program.
    click(*common.cellFor(P::globals));
    // The three low flag bits set give 7.
    EXPECT_EQ(harness->sent(), addressedRun(2, {1, 0, 1, 0, 2}, 0b00000111));

    // A layer cell carries its layer in the address.
    auto& level = *page->getLayers().row(1).cellFor(P::layerLevel);
    dragBy(level, 0, -3);
    const auto sent = harness->sent();
    // Row 1 puts 1 in the second address field where common cells put 0; a result of 0 or more
    // means the run appears somewhere in the drag's traffic.
    EXPECT_GE(find(sent, addressedRun(2, {2, 1, 11, 0, 1}, level.getValue())), 0);

    // A send type switches its send to a percentage.
    auto& type = cell(P::send2Type);
    const int was = type.getValue();
    click(type);
    // From type 0 the send gets maximum 100 and descriptor 782; from any other type it gets
    // maximum 120 and descriptor 118.
    EXPECT_EQ(cell(P::send2).getMax(), was == 0 ? 100 : 120);
    EXPECT_EQ(cell(P::send2).getDescriptorId(), was == 0 ? 782 : 118);
}

TEST_F(ProgramEditor, LayerRowsScrollFromEightLayersOn)
{
    struct Case
    {
        int layers;
        bool scrolls;
        int range;
    } cases[] = {{1, false, 0}, {7, false, 0}, {8, true, 50}, {32, true, 1250}};
    int id = 1110;
    for (const auto& c : cases)
    {
        // Each case uses a new id, so every open stores and selects a fresh program on channel 0.
        open(0, ++id, modeltest::programRecord(programPlan("Layers", c.layers)));
        auto& layers = page->getLayers();
        EXPECT_EQ(layers.getShownRows(), c.layers);
        EXPECT_EQ(layers.isScrollerShown(), c.scrolls) << c.layers;
        if (c.scrolls)
        {
            EXPECT_EQ(layers.getScrollRange(), c.range);
        }
        EXPECT_EQ(page->getNotice(), "");
    }
    // The list moves in whole rows.
    auto& layers = page->getLayers();
    layers.getScroller().lastEventCode = 6;
    // 130 is 2.6 rows of 50, and the list settles on a whole row, here 150.
    layers.getScroller().setPosition(130);
    pump(30);
    EXPECT_EQ(layers.getScrollPosition(), 150);
}

TEST_F(ProgramEditor, AProgramCutShortIsShownWithWhatItHoldsAndSaysSo)
{
    auto record = modeltest::programRecord(programPlan("Cut Short", 8));
    // The record keeps the first three layers whole plus 40 bytes of the fourth, so only three
    // rows can be shown.
    record.resize(static_cast<size_t>(toren::layerOffset(3) + 40));
    // The instrument's edit buffer holds the same short record.
    open(3, 1120, record);
    EXPECT_EQ(page->getLayers().getShownRows(), 3);
    EXPECT_EQ(page->getNotice(),
              "This program's data ends after layer 3 of 8: the missing layers are not shown "
              "and nothing was changed. Receive the program again.");
    EXPECT_EQ(edit(3).record().getSize(), record.size()) << "nothing was added or cut";
}

TEST_F(ProgramEditor, ButtonsAskTheMainComponent)
{
    open(4, 1130, modeltest::programRecord(programPlan("Buttons", 3)));
    harness->requests();
    int chosen = 2;
    // With showMenu replaced, the import menu answers at once with chosen; the menu lists one item
    // per layer of this three-layer program.
    page->showMenu = [&](juce::PopupMenu menu, std::function<void(int)> done)
    {
        EXPECT_EQ(menu.getNumItems(), 3);
        done(chosen);
    };
    harness->pressId(ProgramEdit::writeButton);
    harness->pressId(ProgramEdit::infoButton);
    harness->pressId(ProgramEdit::arpButton);
    harness->pressId(ProgramEdit::importButton);
    // Item 2 above asked for a copy into layer index 1; 0 stands for a dismissed menu and raises
    // no request.
    chosen = 0; // dismissed
    harness->pressId(ProgramEdit::importButton);
    harness->pressId(ProgramEdit::closeButton);
    const std::vector<PageRequest> expected = {
        {PageRequest::write, 11, 4, 1130, 0},        {PageRequest::openInfo, 11, 4, 1130, 1130},
        {PageRequest::openArpEditor, 1, 4, 1130, 0}, {PageRequest::copy, 11, 4, 1130, 1},
        {PageRequest::close, 11, 4, 1130, 0},
    };
    EXPECT_EQ(harness->requests(), expected);

    // A value box with many values asks for the value list; the cell is kept.
    click(cell(P::song));
    const auto popup = harness->requests();
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_EQ(popup[0].code, PageRequest::valuePopup);
    EXPECT_EQ(page->getValueListCell(), &cell(P::song));
}

TEST_F(ProgramEditor, AnotherProgramOnTheChannelStartsAFreshHistory)
{
    open(5, 1140, modeltest::programRecord(programPlan("First", 1)));
    dragBy(cell(P::outPan), 0, -5);
    // The session keeps one history per channel and program.
    EXPECT_TRUE(harness->session.programHistory(5, 1140).canUndo());
    storeProgram(*state, instrument(), 1141, modeltest::programRecord(programPlan("Second", 1)));
    selectProgram(*state, 5, 1141);
    // The page is told that the channel's program changed, so it switches to 1141's history, which
    // is still empty.
    page->parameterChanged(HostParameterTable::programIndex(5), 1141);
    harness->forget();
    EXPECT_FALSE(page->undo()) << "nothing of the first program is undone on the second";
    const auto sent = harness->sent();
    // No run for address 22 with value 0 goes out after the failed undo.
    EXPECT_EQ(find(sent, addressedRun(5, {1, 0, 1, 0, 22}, 0)), -1);
}
