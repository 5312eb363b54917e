/*
 * Tests the receive dialog end to end against a simulated instrument reached through TransferLink.
 * Choosing an object kind opens a ProgBar, and START asks the instrument for every ID in the
 * range. The run stores the answers in the local banks, removes IDs the instrument has empty,
 * saves the bank files and ends with a result the user acknowledges with OK. Dialog wraps a
 * full-window RecTrn and drives it by calling button onClick handlers directly, and its wait
 * helpers poll for the panel and press OK once a result is up. Faults injected into the simulated
 * port add refusals, delays, wrong IDs, truncated, corrupted or split messages and silence.
 */
#include "app/PlugSEAudioProcessor.h"
#include "core/dialogs/MIDI_Setup.h"
#include "core/dialogs/ProgBar.h"
#include "core/dialogs/RecTrn.h"
#include "model/FIFO_Class.h"
#include "model/ObjMasterClass.h"
#include "model/ObjectBank.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"
#include "support/TransferLink.h"
#include "ui/MainComp.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace toren::test;

namespace
{
struct Dialog
{
    // A reference: the link must outlive the Dialog.
    TransferLink& link;
    RecTrn dialog;

    // Given the full window size, as the main component shows it.
    Dialog(TransferLink& l, int mode) : link(l), dialog(l.state(), mode) { dialog.setSize(1024, 768); }

    // Set only by waitClosedKeepingResult and kept after the panel is gone, so a test can read the
    // result text of a run that has already closed.
    juce::String lastResultText; // what the last run's result said

    ProgBar& choose(int kind)
    {
        // The handler is called directly, so the panel exists as soon as it returns; getProgBar is
        // dereferenced without a check.
        dialog.buttonFor(kind)->onClick();
        return *dialog.getProgBar();
    }

    // Kind click, range, START; a short answer time where given.
    ProgBar& run(int kind, int first, int last, int answerBaseMs = ProgBar::noAnswerMs)
    {
        auto& bar = choose(kind);
        // A small answer time makes the panel give up on a missing answer sooner, which keeps runs
        // with faults short.
        bar.setAnswerBaseMs(answerBaseMs);
        bar.firstEditor().setText(juce::String(first));
        bar.lastEditor().setText(juce::String(last));
        bar.startButton().onClick();
        return bar;
    }

    // Waits until the panel closes, pressing OK once the run's result is up.
    bool waitClosed(int timeoutMs = 20000)
    {
        ProgBar::Result ignored;
        // Only closing matters here, so the result is dropped.
        return waitClosedKeepingResult(ignored, timeoutMs);
    }

    // Waits until the panel closes, keeping the run's result while it is open.
    bool waitClosedKeepingResult(ProgBar::Result& result, int timeoutMs = 60000)
    {
        // Remembers the panel on which OK was already pressed, so that OK is pressed at most once
        // per panel although the predicate is polled many times.
        ProgBar* acknowledged = nullptr;
        return waitFor(
            [&]
            {
                if (auto* bar = dialog.getProgBar())
                {
                    // Copied on every poll while a panel exists, so after it closes the result
                    // holds the last value seen.
                    result = bar->getResult();
                    if (bar->isShowingResult() && acknowledged != bar)
                    {
                        lastResultText = bar->getResultText();
                        acknowledged = bar;
                        bar->okButton().onClick();
                    }
                }
                return dialog.getProgBar() == nullptr;
            },
            timeoutMs);
    }

    // Info requests the instrument got, by ID.
    std::map<int, int> infoRequests()
    {
        std::map<int, int> asked;
        for (const auto& m : link.instrument().received())
            if (m.size() == 13 && m[5] == 0x5A && m[6] == 0x20)
                ++asked[m[10] + 128 * m[11]];
        return asked;
    }
};
} // namespace

TEST(RecTrn, ReceivesARangeOfProgramsAndSavesTheBankAtOnce)
{
    TransferLink link;
    Dialog d(link, ProgBar::receiveMode);
    const auto stale = TorenSimulator::generatedRecord(138, 9);
    link.setLocal(138, 1025, stale); // the instrument has nothing at 1025
    link.setLocal(138, 1041, stale); // outside the range

    // Requests IDs 1024 to 1040 of kind 138, the programs.
    auto& bar = d.run(138, 1024, 1040);
    EXPECT_TRUE(link.state().isTransferMode());
    EXPECT_EQ(bar.getTitle(), "Receive Programs");
    ASSERT_TRUE(d.waitClosed());
    EXPECT_FALSE(link.state().isTransferMode());
    EXPECT_TRUE(d.dialog.buttonFor(138)->isVisible());

    // IDs the instrument has empty compare equal too, because both sides are empty.
    for (int id = 1024; id <= 1040; ++id)
        EXPECT_EQ(link.local(138, id), link.instrument().objectRecord(138, id)) << id;
    EXPECT_TRUE(link.local(138, 1025).empty()) << "refused: removed locally";
    EXPECT_EQ(link.local(138, 1041), stale) << "outside the range: untouched";

    // Saved at the end of the run: the next start finds the objects without
    // the instrument.
    ASSERT_TRUE(UserFiles::libraryFile("TRN_Program_Data.dat").existsAsFile());
    ObjectBank reloaded;
    // A fresh ObjectBank read only from the saved file, so nothing held in memory by the link can
    // make this pass.
    reloaded.load(138, UserFiles::readBankFile(138), 4095);
    const auto* data = reloaded.recordData(1030);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data, data + reloaded.recordLength(1030)), link.instrument().objectRecord(138, 1030));
    EXPECT_FALSE(reloaded.isOccupied(1025));
}

TEST(RecTrn, RefusalShowsCheckingAndTheNextIdIsAskedFor)
{
    SimulatedInstrumentPort::Faults faults;
    faults.refuseIds = {1500};
    // The reply delay holds the "Checking..." status long enough for the poll below to see it.
    faults.replyDelayMs = 150;
    TransferLink link(faults);
    link.instrument().addUserObjects(138, 1499, 1501, false);
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.run(138, 1499, 1501);
    ASSERT_TRUE(waitFor([&] { return bar.getStatus() == "Checking...  ID#: 1500"; }, 5000))
        << bar.getStatus();
    ASSERT_TRUE(d.waitClosed());

    std::vector<int> asked;
    for (const auto& m : link.instrument().received())
        if (m.size() == 13 && m[5] == 0x5A && m[6] == 0x20)
            asked.push_back(m[10] + 128 * m[11]);
    // Each ID is asked for exactly once and in order, so a refusal moves on to the next ID instead
    // of asking again, and 1501 is still stored.
    EXPECT_EQ(asked, (std::vector<int>{1499, 1500, 1501}));
    EXPECT_FALSE(link.local(138, 1501).empty());
}

TEST(RecTrn, ProgressDisplay)
{
    SimulatedInstrumentPort::Faults faults;
    faults.replyDelayMs = 100;
    TransferLink link(faults);
    link.instrument().addUserObjects(155, 2000, 2004, false);
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.run(155, 2000, 2004);
    // START sets the first status at once, before any answer arrives.
    EXPECT_EQ(bar.getStatus(), "Checking...  ID#: 2000");
    // While ID 2002 is read: 384 / 4 * 2 pixels.
    ASSERT_TRUE(
        waitFor([&] { return bar.getStatus().startsWith("Receiving ID#: 2002 User 155 2002"); }, 5000))
        << bar.getStatus();
    EXPECT_EQ(bar.getFillWidth(), 192);
    ASSERT_TRUE(d.waitClosed());
}

TEST(RecTrn, CancelClosesThePanelAndTheParserTakesOverAgain)
{
    SimulatedInstrumentPort::Faults faults;
    faults.replyDelayMs = 20;
    TransferLink link(faults);
    Dialog d(link, ProgBar::receiveMode);
    // A long range with quick replies, so the run is still going when CANCEL is pressed.
    auto& bar = d.run(138, 1024, 1099);
    ASSERT_TRUE(waitFor([&] { return link.objectRequests() > 6; }));
    const auto cancelledAt = juce::Time::getMillisecondCounter();
    bar.cancelButton().onClick();
    EXPECT_TRUE(link.state().isTransferMode()) << "the panel closes 200 ms later";
    ASSERT_TRUE(d.waitClosed(2000));
    // Framework timers may fire a little early; the point is that it is not at once.
    EXPECT_GE(juce::Time::getMillisecondCounter() - cancelledAt, 120u);
    EXPECT_FALSE(link.state().isTransferMode());
    // Closing also ends the mailbox's transfer.
    EXPECT_FALSE(link.state().deviceModel().mailbox().transfer().active);

    // Late answers change nothing; the last ID asked for keeps its old state.
    link.port().waitUntilIdle(2000);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    const int requests = link.objectRequests();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(link.objectRequests(), requests) << "nothing more is asked for";

    // Dumps are routed into the holders again.
    link.state().requestDump(4, 0, 0, 0);
    // The dump arriving as a tempo of 120 in the master holder shows the ordinary parser receives
    // again after the transfer.
    ASSERT_TRUE(waitFor([&] { return link.state().deviceModel().master().tempo() == 120; }));
}

TEST(RecTrn, AllObjectsRunsTheTenKindsInOrderWithOneRange)
{
    TransferLink link;
    link.instrument().addUserObjects(149, 1024, 1026, false);
    link.instrument().addUserObjects(112, 1024, 1026, false);
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.choose(ProgBar::allObjects);
    EXPECT_FALSE(bar.firstEditor().isVisible());
    EXPECT_EQ(bar.getTitle(), "Receive Programs");
    // The hidden editors hold the range every kind uses.
    bar.lastEditor().setText("1026");
    bar.startButton().onClick();
    ASSERT_TRUE(d.waitClosed());

    std::vector<int> kinds;
    // Kinds come from bytes 8 and 9 of each info request; repeated kinds are collapsed, so the
    // list holds the order in which kinds were run.
    for (const auto& m : link.instrument().received())
        if (m.size() == 13 && m[5] == 0x5A && m[6] == 0x20)
        {
            const int kind = m[8] + 128 * m[9];
            if (kinds.empty() || kinds.back() != kind)
                kinds.push_back(kind);
        }
    EXPECT_EQ(kinds, ProgBar::chain());
    EXPECT_EQ(link.local(149, 1026), link.instrument().objectRecord(149, 1026))
        << "algorithms: no name field";
    EXPECT_EQ(link.local(112, 1024), link.instrument().objectRecord(112, 1024));
    // Kind 133, the keymaps, is received at 1024 without being added here, because the chain
    // covers every kind.
    EXPECT_EQ(link.local(133, 1024), link.instrument().objectRecord(133, 1024));
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Song_Data.dat").existsAsFile());
    EXPECT_TRUE(UserFiles::libraryFile("TRN_KeyMap_Data.dat").existsAsFile());
}

TEST(RecTrn, FaultyAnswersAreAskedForAgainAndEveryRunCompletes)
{
    struct Case
    {
        const char* what;
        SimulatedInstrumentPort::Faults faults;
        bool contentExact; // false: a changed data byte cannot be told from a real one
    };
    std::vector<Case> cases;
    {
        SimulatedInstrumentPort::Faults f;
        f.wrongIdEvery = 9;
        cases.push_back({"wrong ID", f, true});
        // Each case starts from default faults, so settings of the previous case do not carry
        // over.
        f = {};
        f.truncateEvery = 4;
        f.seed = 7;
        cases.push_back({"truncated", f, true});
        f = {};
        f.refusalReasonFirst = true;
        f.wrongIdEvery = 5;
        cases.push_back({"refusals with their reason first, wrong ID", f, true});
        f = {};
        f.corruptEvery = 3;
        f.seed = 11;
        cases.push_back({"corrupted", f, false});
        f = {};
        f.splitSysEx = true;
        f.corruptEvery = 5;
        f.truncateEvery = 6;
        f.seed = 3;
        cases.push_back({"split, corrupted and truncated", f, false});
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh link and dialog for each case; 1023 and 1051 lie just outside the range and must
        // stay untouched.
        TransferLink link(c.faults);
        const auto outside = TorenSimulator::generatedRecord(138, 5);
        const auto stale = TorenSimulator::generatedRecord(138, 9);
        link.setLocal(138, 1023, outside);
        link.setLocal(138, 1051, outside);
        link.setLocal(138, 1032, stale); // the instrument has nothing at 1032
        Dialog d(link, ProgBar::receiveMode);
        // Requests 27 IDs, 1024 to 1050, with a 100 ms answer base so retries stay quick.
        d.run(138, 1024, 1050, 100);
        ProgBar::Result result;
        ASSERT_TRUE(d.waitClosedKeepingResult(result)) << "the run completes";

        EXPECT_EQ(link.local(138, 1023), outside);
        EXPECT_EQ(link.local(138, 1051), outside);
        std::set<int> failed;
        // Only the IDs are compared, since every failure in this run is of kind 138.
        for (const auto& [kind, id] : result.failed)
            failed.insert(id);
        int stored = 0;
        for (int id = 1024; id <= 1050; ++id)
        {
            const auto got = link.local(138, id);
            const auto expected = link.instrument().objectRecord(138, id);
            if (failed.count(id) > 0)
            {
                // A failed ID keeps its earlier local state: empty, or the stale record at 1032.
                EXPECT_TRUE(got.empty() || got == stale) << id << ": failed, the local copy is kept";
                continue;
            }
            if (expected.empty())
            {
                EXPECT_TRUE(got.empty()) << id << ": empty on the instrument, removed locally";
                continue;
            }
            ASSERT_FALSE(got.empty()) << id;
            ++stored;
            ASSERT_LE(got.size(), expected.size()) << id;
            // A stored record may be at most one byte short of the instrument's and never longer:
            // against 200 bytes, 199 passes and 198 fails.
            ASSERT_LE(expected.size() - got.size(), 1u) << id << ": complete within one byte";
            if (c.contentExact)
            {
                EXPECT_EQ(got, expected) << id;
            }
        }
        if (c.contentExact)
        {
            EXPECT_TRUE(failed.empty()) << "every fault here is cured by asking again";
        }
        // The count the run reports must equal the IDs found stored here, and at least 21 of the
        // 27 must be stored.
        EXPECT_EQ(result.received, stored);
        EXPECT_GT(stored, 20);
    }
}

TEST(RecTrn, SilentInstrumentIsAskedAgainThenTheIdsFailAndTheRunEnds)
{
    SimulatedInstrumentPort::Faults faults;
    faults.silentAfterMessages = 3; // info and two pieces of 1024: then nothing
    TransferLink link(faults);
    const auto kept = TorenSimulator::generatedRecord(138, 9);
    link.setLocal(138, 1026, kept);
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.run(138, 1024, 1026);
    // After 2.5 s four object requests have gone out and still no notice is shown.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(2500);
    EXPECT_EQ(bar.getNotice(), "") << "not before three seconds";
    EXPECT_EQ(link.objectRequests(), 4);
    ASSERT_TRUE(waitFor([&] { return bar.getNotice().isNotEmpty(); }, 2000));
    // The notice comes before 4.5 s and announces the second of three tries for 1025.
    EXPECT_EQ(bar.getNotice(), "No answer for ID# 1025 - asking again (2 of 3)");
    ASSERT_TRUE(waitFor([&] { return link.objectRequests() == 5; }, 2000)) << "the same request again";
    // The repeated request is the same info request for 1025, now sent twice.
    EXPECT_EQ(d.infoRequests()[1025], 2);

    // The rest quickly: each ID is asked three times, then skipped.
    bar.setAnswerBaseMs(50);
    ASSERT_TRUE(waitFor([&] { return bar.getNotice().startsWith("ID# 1025 could not be read"); }, 8000))
        << bar.getNotice();
    EXPECT_EQ(bar.getNotice(), "ID# 1025 could not be read - skipped, its local copy is kept");
    ProgBar::Result result;
    ASSERT_TRUE(d.waitClosedKeepingResult(result, 8000));
    // Only 1024 arrived; 1025 and 1026 each failed after three tries, and 1024 was asked for only
    // once.
    EXPECT_EQ(result.received, 1);
    EXPECT_EQ(result.failed, (std::vector<std::pair<int, int>>{{138, 1025}, {138, 1026}}));
    EXPECT_EQ(d.infoRequests(), (std::map<int, int>{{1024, 1}, {1025, 3}, {1026, 3}}));
    EXPECT_FALSE(link.local(138, 1024).empty());
    // The failed 1026 keeps the record set before the run.
    EXPECT_EQ(link.local(138, 1026), kept);
}

TEST(RecTrn, TheMidiPageOpensItInReceiveModeAndOffersNothingElse)
{
    EditorHarness editor;
    MainComp& main = *editor.main;
    // Two rounds, so opening the dialog again after closing it is checked as well.
    for (int round = 0; round < 2; ++round)
    {
        main.showMidiPage(true);
        auto* page = main.getMidiPage();
        ASSERT_NE(page, nullptr);
        juce::Button* button = nullptr;
        juce::StringArray captions;
        for (auto* child : page->getChildren())
            if (auto* b = dynamic_cast<juce::Button*>(child))
            {
                captions.add(b->getButtonText());
                if (b->getButtonText() == "RECEIVE DATA")
                    button = b;
            }
        // Objects are stored into the instrument only by the write dialog's
        // store command: there is no bulk transmit to offer.
        EXPECT_FALSE(captions.contains("TRANSMIT DATA")) << captions.joinIntoString(", ");
        ASSERT_NE(button, nullptr);
        button->triggerClick();
        ASSERT_TRUE(waitFor([&] { return main.getTransferDialog() != nullptr; }));
        EXPECT_EQ(main.getTransferDialog()->getMode(), ProgBar::receiveMode);
        // Opening the dialog removes the MIDI page.
        EXPECT_EQ(main.getMidiPage(), nullptr);
        EXPECT_EQ(main.getTransferDialog()->getBounds(), main.getLocalBounds()) << "full size";

        // Tabs are ignored while it is open.
        for (auto* child : main.getChildren())
            if (auto* b = dynamic_cast<juce::Button*>(child))
                if (b->getButtonText() == "MIDI")
                    b->onClick();
        EXPECT_EQ(main.getMidiPage(), nullptr);

        // Closes through the dialog's close action and waits until the main component has dropped
        // it.
        main.getTransferDialog()->buttonFor(RecTrn::closeAction)->onClick();
        ASSERT_TRUE(waitFor([&] { return main.getTransferDialog() == nullptr; }));
    }
}

TEST(RecTrn, EveryRunEndsWithAResultTheUserAcknowledges)
{
    TransferLink link; // 1025 is empty on the instrument
    link.setLocal(138, 1025, TorenSimulator::generatedRecord(138, 9));
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.run(138, 1024, 1027);
    ASSERT_TRUE(waitFor([&] { return bar.isShowingResult(); }, 20000));
    // 300 ms of the message loop show that the panel does not close by itself.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_NE(d.dialog.getProgBar(), nullptr) << "stays up until OK";
    EXPECT_EQ(bar.getTitle(), "Receive finished");
    EXPECT_EQ(bar.getFillWidth(), ProgBar::barWidth) << "the bar ends full";
    EXPECT_FALSE(bar.cancelButton().isVisible());
    // Three objects arrived (1024, 1026 and 1027), the removed ID is listed in the describeIds
    // form, and the line ends with the folder and the saved file.
    EXPECT_EQ(bar.getResultText(), "Received: 3 objects\n"
                                   "Empty on the instrument, so removed here: Programs 1025\n"
                                   "Saved in " +
                                       UserFiles::libraryFolder().getFullPathName() +
                                       ": TRN_Program_Data.dat");
    bar.okButton().onClick();
    ASSERT_TRUE(d.waitClosed(2000));
    EXPECT_FALSE(link.state().isTransferMode());
}

TEST(RecTrn, FailedSaveIsShownWithTheFileAndTheReasonAndTheOldFileStays)
{
    TransferLink link;
    // The bank file cannot be replaced: a folder has taken its name.
    const auto bankFile = UserFiles::libraryFile("TRN_Program_Data.dat");
    // Creating a file inside a folder at the bank file's path makes that path a folder, so the
    // bank file cannot be written.
    ASSERT_TRUE(bankFile.getChildFile("keep").create().wasOk());
    Dialog d(link, ProgBar::receiveMode);
    d.run(138, 1024, 1026);
    ASSERT_TRUE(d.waitClosed());
    EXPECT_TRUE(
        d.lastResultText.contains("Could not save TRN_Program_Data.dat: the file cannot be replaced: "))
        << d.lastResultText;
    EXPECT_TRUE(d.lastResultText.contains("make room on the disk or make the folder")) << d.lastResultText;
    // A failed save must not also report a success.
    EXPECT_FALSE(d.lastResultText.contains("Saved in")) << d.lastResultText;
    EXPECT_TRUE(bankFile.getChildFile("keep").existsAsFile());
    EXPECT_EQ(link.local(138, 1024), link.instrument().objectRecord(138, 1024)) << "kept in the application";

    // CANCEL closes at once when the save works, but not when it fails.
    auto& bar = d.run(138, 1024, 1099);
    ASSERT_TRUE(waitFor([&] { return link.objectRequests() > 12; }));
    bar.cancelButton().onClick();
    ASSERT_TRUE(waitFor([&] { return bar.isShowingResult(); }, 3000));
    EXPECT_TRUE(bar.getResultText().contains("Could not save TRN_Program_Data.dat")) << bar.getResultText();
    bar.okButton().onClick();
    ASSERT_TRUE(d.waitClosed(2000));
    // Removes the folder, so the bank path can hold a file again.
    bankFile.deleteRecursively();
}

TEST(RecTrn, ReceivedObjectsReachTheDiskDuringTheRunAndTheOldFileIsKeptOnce)
{
    SimulatedInstrumentPort::Faults faults;
    faults.replyDelayMs = 120; // a run of several seconds
    TransferLink link(faults);
    // The bank file as the user had it before the run.
    ASSERT_TRUE(link.state().deviceModel().writeBank(138));
    const auto before = UserFiles::readBankFile(138);
    ASSERT_FALSE(before.isEmpty());

    // Reads the backup file; if it cannot be loaded the block stays empty, so a missing backup
    // compares unequal to the old file.
    const auto backup = []
    {
        juce::MemoryBlock data;
        (void)UserFiles::libraryFile("TRN_Program_Data.dat.bak").loadFileAsData(data);
        return data;
    };
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.run(138, 1024, 1050);
    // Reloads the bank from disk on every call, so the wait sees what was really written.
    const auto onDisk = [](int id)
    {
        ObjectBank reloaded;
        reloaded.load(138, UserFiles::readBankFile(138), 4095);
        return reloaded.isOccupied(id);
    };
    // 1024 must reach the disk while the run is still going, with fewer than 20 objects received
    // by then.
    ASSERT_TRUE(waitFor([&] { return onDisk(1024); }, 15000));
    EXPECT_FALSE(bar.isShowingResult()) << "saved while the run goes on";
    EXPECT_LT(bar.getResult().received, 20);
    EXPECT_EQ(backup(), before) << "the file as it was before the run";
    ASSERT_TRUE(d.waitClosed(30000));
    EXPECT_TRUE(onDisk(1050));
    EXPECT_EQ(backup(), before) << "one generation: the run's own saves do not replace it";

    // The next run keeps the file as the last run left it.
    const auto afterFirst = UserFiles::readBankFile(138);
    d.run(138, 1051, 1052);
    ASSERT_TRUE(d.waitClosed());
    // The second run's backup is the file as the first run left it.
    EXPECT_EQ(backup(), afterFirst);
    // Deletes the backup.
    UserFiles::libraryFile("TRN_Program_Data.dat.bak").deleteFile();
}
