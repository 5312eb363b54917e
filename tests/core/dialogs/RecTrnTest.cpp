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

using namespace toren::test;

namespace
{
struct Dialog
{
    TransferLink& link;
    RecTrn dialog;

    Dialog(TransferLink& l, int mode) : link(l), dialog(l.state(), mode) { dialog.setSize(1024, 768); }

    ProgBar& choose(int kind)
    {
        dialog.buttonFor(kind)->onClick();
        return *dialog.getProgBar();
    }

    // Kind click, range, START.
    ProgBar& run(int kind, int first, int last)
    {
        auto& bar = choose(kind);
        bar.firstEditor().setText(juce::String(first));
        bar.lastEditor().setText(juce::String(last));
        bar.startButton().onClick();
        return bar;
    }

    bool waitClosed(int timeoutMs = 20000)
    {
        return waitFor([&] { return dialog.getProgBar() == nullptr; }, timeoutMs);
    }

    // Runs until the panel closes or nothing is asked for a while; a stalled
    // run is cancelled as a user would.
    void runOrCancelWhenStalled()
    {
        int lastCount = -1;
        while (dialog.getProgBar() != nullptr)
        {
            const int count = link.objectRequests();
            if (count == lastCount)
            {
                dialog.getProgBar()->cancelButton().onClick();
                ASSERT_TRUE(waitClosed(2000));
                return;
            }
            lastCount = count;
            waitFor([&] { return dialog.getProgBar() == nullptr; }, 400);
        }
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

    auto& bar = d.run(138, 1024, 1040);
    EXPECT_TRUE(link.state().isTransferMode());
    EXPECT_EQ(bar.getTitle(), "Receive Programs");
    ASSERT_TRUE(d.waitClosed());
    EXPECT_FALSE(link.state().isTransferMode());
    EXPECT_TRUE(d.dialog.buttonFor(138)->isVisible());

    for (int id = 1024; id <= 1040; ++id)
        EXPECT_EQ(link.local(138, id), link.instrument().objectRecord(138, id)) << id;
    EXPECT_TRUE(link.local(138, 1025).empty()) << "refused: removed locally";
    EXPECT_EQ(link.local(138, 1041), stale) << "outside the range: untouched";

    // Saved at the end of the run: the next start finds the objects without
    // the instrument.
    ASSERT_TRUE(UserFiles::libraryFile("TRN_Program_Data.dat").existsAsFile());
    ObjectBank reloaded;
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
    auto& bar = d.run(138, 1024, 1099);
    ASSERT_TRUE(waitFor([&] { return link.objectRequests() > 6; }));
    const auto cancelledAt = juce::Time::getMillisecondCounter();
    bar.cancelButton().onClick();
    EXPECT_TRUE(link.state().isTransferMode()) << "the panel closes 200 ms later";
    ASSERT_TRUE(d.waitClosed(2000));
    // Framework timers may fire a little early; the point is that it is not at once.
    EXPECT_GE(juce::Time::getMillisecondCounter() - cancelledAt, 120u);
    EXPECT_FALSE(link.state().isTransferMode());
    EXPECT_FALSE(link.state().deviceModel().mailbox().transfer().active);

    // Late answers change nothing; the last ID asked for keeps its old state.
    link.port().waitUntilIdle(2000);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    const int requests = link.objectRequests();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(link.objectRequests(), requests) << "nothing more is asked for";

    // Dumps are routed into the holders again.
    link.state().requestDump(4, 0, 0, 0);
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
    EXPECT_EQ(link.local(133, 1024), link.instrument().objectRecord(133, 1024));
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Song_Data.dat").existsAsFile());
    EXPECT_TRUE(UserFiles::libraryFile("TRN_KeyMap_Data.dat").existsAsFile());
}

TEST(RecTrn, FaultyAnswersNeverCorruptTheBank)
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
        f = {};
        f.truncateEvery = 4;
        f.seed = 7;
        cases.push_back({"truncated", f, true});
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
        TransferLink link(c.faults);
        const auto outside = TorenSimulator::generatedRecord(138, 5);
        link.setLocal(138, 1023, outside);
        link.setLocal(138, 1051, outside);
        Dialog d(link, ProgBar::receiveMode);
        d.run(138, 1024, 1050);
        d.runOrCancelWhenStalled();

        EXPECT_EQ(link.local(138, 1023), outside);
        EXPECT_EQ(link.local(138, 1051), outside);
        int stored = 0;
        for (int id = 1024; id <= 1050; ++id)
        {
            const auto got = link.local(138, id);
            if (got.empty())
                continue;
            ++stored;
            const auto expected = link.instrument().objectRecord(138, id);
            ASSERT_LE(expected.size() - got.size(), 1u) << id << ": complete within one byte";
            if (c.contentExact)
            {
                EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin())) << id;
            }
        }
        EXPECT_GT(stored, 0) << "the run got somewhere before any fault";
    }
}

TEST(RecTrn, SilentInstrumentIsReportedAfterThreeSeconds)
{
    SimulatedInstrumentPort::Faults faults;
    faults.silentAfterMessages = 3; // info, read, info: then nothing
    TransferLink link(faults);
    Dialog d(link, ProgBar::receiveMode);
    auto& bar = d.run(138, 1024, 1030);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(2500);
    EXPECT_EQ(bar.getNotice(), "") << "not before three seconds";
    ASSERT_TRUE(waitFor([&] { return bar.getNotice().isNotEmpty(); }, 2000));
    EXPECT_EQ(bar.getNotice(), "No answer from the instrument - waiting (CANCEL to stop)");
    EXPECT_EQ(link.objectRequests(), 4) << "one request outstanding, no retry";
    EXPECT_FALSE(link.local(138, 1024).empty());
    bar.cancelButton().onClick();
    ASSERT_TRUE(d.waitClosed(2000));
}

TEST(RecTrn, TheMidiPageOpensItInReceiveModeAndOffersNothingElse)
{
    EditorHarness editor;
    MainComp& main = *editor.main;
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
        EXPECT_EQ(main.getMidiPage(), nullptr);
        EXPECT_EQ(main.getTransferDialog()->getBounds(), main.getLocalBounds()) << "full size";

        // Tabs are ignored while it is open.
        for (auto* child : main.getChildren())
            if (auto* b = dynamic_cast<juce::Button*>(child))
                if (b->getButtonText() == "MIDI")
                    b->onClick();
        EXPECT_EQ(main.getMidiPage(), nullptr);

        main.getTransferDialog()->buttonFor(RecTrn::closeAction)->onClick();
        ASSERT_TRUE(waitFor([&] { return main.getTransferDialog() == nullptr; }));
    }
}
