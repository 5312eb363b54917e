/*
 * Drives the parameter-info page through a test harness. The fixture stores a program built from
 * programPlan("Table", 2) in the harness's instrument, selects it on a channel and opens the page
 * for it. The tests then edit, undo, write and close the page. After each step they check the
 * editor model, the messages sent and the page requests. Each sent message is matched by its fixed
 * 12-byte prefix, and the block that dataOf unpacks from the rest is compared with what the editor
 * and the instrument hold.
 */
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/Packing.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "library/VinfoPclass.h"
#include "model/ObjProgramEditClass.h"
#include "support/ProgramEditing.h"
#include "ui/widgets/QuelCont.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct ParameterWindow : ::testing::Test
{
    // The harness owns the state that state points into, so state is valid only while harness
    // lives; TearDown resets harness, so the page and its state go before the fixture does.
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    VinfoPclass* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        // The page factory captures this and reads state and harness->session only when the page
        // is made, so it is registered after state has been set.
        harness->add(PageCode::parameterInfo,
                     [this] { return std::make_unique<VinfoPclass>(*state, harness->session); });
    }
    void TearDown() override { harness.reset(); }

    // Shows the page with {id, 11, channel}; the same 11, the channel and the id come back as
    // fields of the close request in the Write test.
    VinfoPclass& open(int channel, int id)
    {
        storeProgram(*state, harness->instrument(), id, modeltest::programRecord(programPlan("Table", 2)));
        selectProgram(*state, channel, id);
        // dynamic_cast yields null if the page shown is of another type; the tests use page
        // directly afterwards.
        page = dynamic_cast<VinfoPclass*>(&harness->show(PageCode::parameterInfo, {id, 11, channel}));
        // Called after the page is shown and before any test reads harness->sent(); the Edit test
        // then expects exactly one message for its one edit.
        harness->forget();
        return *page;
    }
};

// The block of a data message the instrument received (wire bytes 12 on).
Bytes dataOf(const juce::String& hexLine)
{
    // The 12 skipped wire bytes are the same 12 that the tests match with startsWith, so the line
    // must hold at least that many.
    const auto m = hex(hexLine.toRawUTF8());
    const auto block = Packing::unpack(m.data() + 12, m.size() - 12);
    return Bytes(block.begin(), block.end());
}
} // namespace

TEST_F(ParameterWindow, EditingAMidiCcChangesTheTableAndSendsIt)
{
    open(2, 1400);
    // The table shows four rows, one per entry of the block checked below.
    EXPECT_EQ(page->getGrid().getRowCount(), 4);
    page->getGrid().selectRow(1);
    harness->pressId(VinfoPclass::editButton);
    ASSERT_TRUE(page->isEditPanelOpen());
    // Row 1 opens with controller 13 and value 20; the undo checks later expect that same 13 back.
    EXPECT_EQ(page->controllerCell().getValue(), 13);
    EXPECT_EQ(page->valueCell().getValue(), 20);

    // The new controller goes in through the cell, as a user edit would. The model, the controller
    // lists and the host parameter names are checked only after pump(30).
    page->controllerCell().setValueWith(22, true, true);
    pump(30);
    auto& edit = state->deviceModel().programEdit(2);
    EXPECT_EQ(edit.blockBEntryController(1), 22);
    // Channel 2's list goes from holding 13 to holding 22, next to the 12 it already had.
    EXPECT_EQ(state->getControllerList(2, 0), (juce::Array<int>{12, 22})) << "the controller lists follow";
    EXPECT_EQ(state->hostParameters().nameId(HostParameterTable::controllerIndex(2, 22)), "Resonance");

    const auto sent = harness->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].startsWith("F0 07 41 01 00 02 00 00 02 05 00 03")) << sent[0];
    const auto block = dataOf(sent[0]);
    // 24 bytes: a 4-byte big-endian length of 20, then those 20 bytes, a 4-byte head and four
    // 4-byte entries.
    ASSERT_EQ(block.size(), 4u + 4u + 4u * 4u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), (Bytes{0, 0, 0, 20})) << "the length first";
    // Index 15 = 4 (length) + 4 (head) + 4 (entry 0) + 3, the last byte of entry 1.
    EXPECT_EQ(block[4 + 4 + 4 + 3], 22) << "entry 1's controller";
    const auto theirs = harness->instrument().programEditBuffers().record(2);
    // The instrument's buffer must reach 20 bytes past the editor's blockBOffset, so the compare
    // below stays in range.
    ASSERT_GE(theirs.size(), static_cast<size_t>(edit.blockBOffset() + 20));
    EXPECT_EQ(Bytes(block.begin() + 4, block.end()),
              Bytes(theirs.begin() + edit.blockBOffset(), theirs.begin() + edit.blockBOffset() + 20))
        << "the instrument's table is the editor's";

    // Undo puts the controller back, and sends the table again.
    EXPECT_TRUE(page->undo());
    // Undo restores 13 in both the model and the open cell.
    EXPECT_EQ(edit.blockBEntryController(1), 13);
    EXPECT_EQ(page->controllerCell().getValue(), 13);
    // Only the message from the undo is counted here: one entry, whose entry 1 controller is 13
    // again.
    const auto undone = harness->sent();
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_EQ(dataOf(undone[0])[4 + 4 + 4 + 3], 13);
}

TEST_F(ParameterWindow, WriteSendsTheChannelsTablesAndCloseAsksTheMainComponent)
{
    open(6, 1401);
    // Its result is discarded; the later call must yield exactly the one close request.
    harness->requests();
    harness->pressId(VinfoPclass::writeButton);
    const auto sent = harness->sent();
    // Write sends two messages for channel 6; the first block must equal the editor's exported
    // block A.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].startsWith("F0 07 41 01 00 02 00 00 06 04 00 03"));
    EXPECT_TRUE(sent[1].startsWith("F0 07 41 01 00 02 00 00 06 05 00 03"));
    EXPECT_EQ(dataOf(sent[0]), modeltest::fromBlock(state->deviceModel().programEdit(6).exportBlockA()));
    harness->pressId(VinfoPclass::closeButton);
    // Fields: close, the 11 and channel 6 given to show, program 1401, then 0.
    const std::vector<PageRequest> expected = {{PageRequest::close, 11, 6, 1401, 0}};
    EXPECT_EQ(harness->requests(), expected);
}
