/*
 * Drives the write dialog through a page harness connected to a simulated instrument. Each test
 * stores an edited program at slot 1500, selects it, opens the dialog and presses its buttons. It
 * then checks the phase, the status text, the messages sent, the local program bank and the page
 * requests posted. The tests cover storing with read-back, a refused store, destination and name
 * rules, the send mode that only fills an edit buffer, and an instrument reporting another
 * version.
 */
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/KeyPad.h"
#include "core/dialogs/PageCode.h"
#include "core/dialogs/WriteSnd.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/UserFiles.h"
#include "support/ProgramEditing.h"
#include "ui/widgets/RenameCnt.h"

#include <gtest/gtest.h>

using namespace toren::test;
using Phase = WriteSnd::Phase;

namespace
{
constexpr const char* warmPadStore =
    "F0 07 41 01 00 02 08 06 01 00 00 11 57 61 72 6D 20 50 61 64 20 20 20 20 20 20 20 20 00 00 F7";
constexpr const char* infoRequest1030 = "F0 07 41 01 00 5A 20 00 0A 01 06 08 F7";

struct WriteDialog : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    WriteSnd* dialog = nullptr;
    // Read by the page factory when the dialog is built, so a test sets it before open(); sendMode
    // is the other value used.
    int mode = WriteSnd::writeMode;

    void start(const PageHarness::Options& options = SimulatedLink::defaults())
    {
        harness = std::make_unique<PageHarness>(options);
        state = &harness->state();
        harness->add(
            PageCode::writeDialog, [this] { return std::make_unique<WriteSnd>(*state, mode, 11, 1, 1500); },
            PageHost::Area::window);
        storeProgram(*state, harness->instrument(), 1500,
                     modeltest::programRecord(programPlan("Being Edited", 2)));
        selectProgram(*state, 1, 1500);
        pump(50);
    }
    void TearDown() override { harness.reset(); }

    WriteSnd& open()
    {
        dialog = dynamic_cast<WriteSnd*>(&harness->show(PageCode::writeDialog));
        // Called right after showing, so later sent() and requests() checks see only what follows
        // the open; the refusal test relies on this when it reopens the dialog after a store.
        harness->forget();
        return *dialog;
    }
    ObjectBank& bank() { return state->deviceModel().programBank().bank(); }
    bool settled()
    {
        // True once the dialog has left both the storing and readingBack phases, whatever the
        // outcome; waitFor gives up after 5000 ms.
        return waitFor(
            [this]
            { return dialog->getPhase() != Phase::storing && dialog->getPhase() != Phase::readingBack; },
            5000);
    }
};
} // namespace

TEST_F(WriteDialog, WarmPadIsStoredAt1030AndReadBack200MillisecondsLater)
{
    start();
    open();
    EXPECT_EQ(dialog->getWriteName(), "Being Edited");
    dialog->setWriteName("Warm Pad");
    dialog->setDestination(1030);
    ASSERT_FALSE(bank().isOccupied(1030));

    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    harness->pressId(WriteSnd::writeButton);
    EXPECT_EQ(dialog->getPhase(), Phase::storing);
    ASSERT_TRUE(waitFor(
        [&]
        {
            const auto all = harness->link.sim->instrument().received();
            return std::any_of(all.begin(), all.end(),
                               [](const Bytes& m) { return toHex(m) == infoRequest1030; });
        }));
    // The read-back is due 200 ms after the store; 195 leaves slack for timer granularity.
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - t0, 195.0) << "the read-back waits for the store";
    ASSERT_TRUE(settled());
    EXPECT_EQ(dialog->getPhase(), Phase::done) << dialog->getStatus();

    const auto sent = harness->sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], warmPadStore);
    EXPECT_EQ(sent[1], infoRequest1030);
    // The bank keeps names 20 characters wide: "Warm Pad" is 8 characters, padded with 12 spaces.
    EXPECT_EQ(bank().name(1030), "Warm Pad            ");
    EXPECT_EQ(bytesOf(bank().recordBytes(1030)), harness->instrument().objectRecord(138, 1030));
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Program_Data.dat").existsAsFile()) << "kept at once";
    const auto requests = harness->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), (PageRequest{PageRequest::written, 11, 1, 1030, 0}));
}

TEST_F(WriteDialog, AStoreTheInstrumentRefusesLeavesTheLocalBankAsItWas)
{
    SimulatedLink::Options options;
    options.faults.refuseStores = true;
    start(options);
    // 1030 holds the instrument's own object; 1025 is empty there.
    const auto mine = modeltest::programRecord(programPlan("Mine", 1));
    for (const int id : {1030, 1025})
        ASSERT_TRUE(bank().replaceRecord(id, modeltest::toBlock(Bytes(mine.begin(), mine.begin() + 20)),
                                         modeltest::toBlock(Bytes(mine.begin() + 20, mine.end()))));
    const auto before1030 = bank().recordBytes(1030), before1025 = bank().recordBytes(1025);

    for (const int id : {1030, 1025})
    {
        open();
        dialog->setWriteName("Never Stored");
        dialog->setDestination(id);
        harness->pressId(WriteSnd::writeButton);
        EXPECT_EQ(dialog->getPhase(), Phase::confirming) << "the slot holds a program here";
        EXPECT_TRUE(harness->sent().empty()) << "nothing before the second press";
        // The second press confirms the overwrite; with refuseStores the simulated instrument
        // rejects it, and the phase ends in refused.
        harness->pressId(WriteSnd::writeButton);
        ASSERT_TRUE(settled());
        EXPECT_EQ(dialog->getPhase(), Phase::refused) << id;
        EXPECT_TRUE(dialog->getStatus().startsWith("The instrument did not store the program at " +
                                                   juce::String(id) + ": the local bank is unchanged."))
            << dialog->getStatus();
        harness->close(PageCode::writeDialog);
    }
    EXPECT_EQ(bank().recordBytes(1030), before1030) << "the instrument's other object did not replace it";
    EXPECT_EQ(bank().recordBytes(1025), before1025) << "a refused read-back removes nothing";
    // A refused write must post no written request, for either slot.
    for (const auto& r : harness->requests())
        EXPECT_NE(r.code, PageRequest::written);
}

TEST_F(WriteDialog, DestinationsAndNames)
{
    start();
    // The first empty user slot from 1025 on; 1025 when all are taken.
    EXPECT_EQ(WriteSnd::defaultDestination(bank()), 1025);
    const auto record = modeltest::programRecord(programPlan("Taken", 1));
    for (int id = 1025; id <= 1027; ++id)
        (void)bank().replaceRecord(id, modeltest::toBlock(Bytes(record.begin(), record.begin() + 20)),
                                   modeltest::toBlock(Bytes(record.begin() + 20, record.end())));
    EXPECT_EQ(WriteSnd::defaultDestination(bank()), 1028);
    // Filling 1028 to 2048 leaves no empty user slot, so the search falls back to 1025.
    for (int id = 1028; id <= 2048; ++id)
        (void)bank().replaceRecord(id, modeltest::toBlock(Bytes(record.begin(), record.begin() + 20)),
                                   modeltest::toBlock(Bytes(record.begin() + 20, record.end())));
    EXPECT_EQ(WriteSnd::defaultDestination(bank()), 1025);

    open();
    // Factory slots are not written.
    dialog->setDestination(12);
    harness->pressId(WriteSnd::writeButton);
    EXPECT_EQ(dialog->getPhase(), Phase::choosing);
    EXPECT_TRUE(dialog->getStatus().contains("below 1024"));
    EXPECT_TRUE(harness->sent().empty());

    // A name of more than 16 characters keeps its first 16.
    dialog->setWriteName("A Very Long Program Name");
    EXPECT_EQ(dialog->getWriteName(), "A Very Long Prog");

    // RENAME, the on-screen keyboard, OK.
    harness->pressId(WriteSnd::renameButton);
    auto* panel = dialog->getNamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getText(), "A Very Long Prog");
    panel->setText("Pad");
    panel->editor.setCaretPosition(3);
    click(panel->keyboardButton);
    auto& keys = dialog->getKeyPad();
    ASSERT_TRUE(keys.isVisible());
    // Traced from "Pad" with the caret at the end: Caps on, X types "X", Back removes it, Caps
    // off, Y types "y", giving "Pady".
    for (const char* key : {"Caps", "X", "Back", "Caps", "Y"})
    {
        keys.findKey(key)->triggerClick();
        pump(20);
    }
    EXPECT_EQ(panel->getText(), "Pady");
    keys.findKey("Enter")->triggerClick();
    pump(30);
    // Enter acts as OK: the name panel is gone and its text becomes the write name.
    EXPECT_EQ(dialog->getNamePanel(), nullptr);
    EXPECT_FALSE(keys.isVisible()) << "the keyboard goes with the panel";
    EXPECT_EQ(dialog->getWriteName(), "Pady");
}

TEST_F(WriteDialog, SendingAStoredProgramFillsTheChannelsEditBufferOnly)
{
    mode = WriteSnd::sendMode;
    start();
    open();
    dialog->setDestination(1500);
    harness->pressId(WriteSnd::writeButton);
    const auto sent = harness->sent();
    // In send mode the press sends three messages at once, with no store phase to wait for; only
    // their leading bytes are pinned.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].startsWith("F0 07 41 01 00 02 00 00 01 04 00 03"));
    EXPECT_TRUE(sent[1].startsWith("F0 07 41 01 00 02 00 00 01 05 00 03"));
    EXPECT_TRUE(sent[2].startsWith("F0 07 41 01 00 02 00 00 01 00 00 01"));
    // 300 ms is longer than write mode's 200 ms read-back delay, so a read-back would have shown
    // up.
    pump(300);
    EXPECT_TRUE(harness->sent().empty()) << "nothing is read back";
}

TEST_F(WriteDialog, NothingIsSentToAnInstrumentOfAnotherVersion)
{
    SimulatedLink::Options options;
    options.model = "mismatch";
    start(options);
    state->requestIdentity();
    // The mismatch flag is set only after the identity request is answered, hence the wait.
    ASSERT_TRUE(waitFor([&] { return state->isVersionMismatch(); }));
    open();
    dialog->setDestination(1030);
    harness->pressId(WriteSnd::writeButton);
    EXPECT_EQ(dialog->getPhase(), Phase::refused);
    pump(300);
    EXPECT_TRUE(harness->sent().empty());

    // Nor dump or object requests from anywhere else.
    state->requestDump(2, 1, 0, 0);
    state->readObject(2, 1030);
    state->sendAddressed(1, 1, 0, 1, 0, 20, 0);
    EXPECT_TRUE(harness->sent().empty());
}
