/*
 * Tests the transfer progress panel. It checks how a requested ID range is clamped for each object
 * kind, and what setUp puts into the title and the range editors. It follows a one-object
 * read-back as it shows its status, and checks which characters the range editors keep. Finally it
 * checks how describeIds shortens a list of kind and ID pairs into text. clampRange and
 * describeIds are called as static functions. The other tests use a panel bound to a
 * MidiCntrState, or to the state of a TransferLink that joins it to a simulated instrument.
 */
#include "core/MidiCntrState.h"
#include "core/dialogs/ProgBar.h"
#include "model/FIFO_Class.h"
#include "support/TransferLink.h"

#include <gtest/gtest.h>

using namespace toren::test;

TEST(ProgBar, RangeClamps)
{
    struct Case
    {
        // Each row gives a kind, the requested first and last IDs, and the range expected back. A
        // first of 0 or below becomes 1, and a last below first is raised to first, as (20,10)
        // gives (20,20). For kind 138 a first of 4095 drops to 4094, while kind 156 stops first at
        // 8191 and last at 8192. Kind 133 is held only below 16383, the largest 14-bit value.
        int kind, first, last, wantFirst, wantLast;
    } cases[] = {
        {138, 0, 5, 1, 5},
        {138, 20, 10, 20, 20},
        {138, 4095, 5000, 4094, 4095},
        {155, -3, 4095, 1, 4095},
        {156, 9000, 10, 8191, 8191},
        {156, 1024, 9000, 1024, 8192},
        {133, 1024, 9000, 1024, 9000}, // no kind limit, but within the wire's 14 bits:
        {133, 20000, 30000, 16383, 16383},
    };
    for (const auto& c : cases)
    {
        const auto r = ProgBar::clampRange(c.kind, c.first, c.last);
        EXPECT_EQ(r.first, c.wantFirst) << c.kind << " " << c.first << " " << c.last;
        EXPECT_EQ(r.second, c.wantLast) << c.kind << " " << c.first << " " << c.last;
    }
}

TEST(ProgBar, SetUpTakesTheKindsDefaultsAndTitle)
{
    PortListGuard guard;
    MidiCntrState state;
    ProgBar bar(state);
    struct Case
    {
        int kind, mode;
        const char* title;
        const char* first;
        const char* last;
    } cases[] = {
        {156, ProgBar::receiveMode, "Receive FX Chains", "1024", "4088"},
        {149, ProgBar::receiveMode, "Receive Algs", "1", "2560"},
        {133, ProgBar::receiveMode, "Receive Keymaps", "1024", "4095"},
        {ProgBar::allObjects, ProgBar::receiveMode, "Receive Programs", "1024", "4095"},
    };
    for (const auto& c : cases)
    {
        // The same panel is set up again for each kind, so every case also checks that nothing
        // from the previous kind remains, such as a status text.
        bar.setUp(c.kind, c.mode);
        EXPECT_EQ(bar.getTitle(), c.title);
        EXPECT_EQ(bar.firstEditor().getText(), c.first);
        EXPECT_EQ(bar.lastEditor().getText(), c.last);
        EXPECT_EQ(bar.isAll(), c.kind == ProgBar::allObjects);
        // For all objects the first range editor is hidden, while the title names the first kind
        // run, programs.
        EXPECT_EQ(bar.firstEditor().isVisible(), c.kind != ProgBar::allObjects);
        EXPECT_TRUE(bar.startButton().isVisible());
        EXPECT_EQ(bar.getStatus(), "");
    }

    // START with text that is no number reads 0, which becomes 1.
    bar.setUp(155, ProgBar::receiveMode);
    bar.firstEditor().setText("abc");
    bar.lastEditor().setText("0");
    // "abc" reads as 0 and is raised to 1, and last "0" is then raised to first. START disables
    // the editor, hides itself and moves CANCEL to x 290 past the panel origin.
    bar.start();
    EXPECT_EQ(bar.firstEditor().getText(), "1");
    EXPECT_EQ(bar.lastEditor().getText(), "1");
    EXPECT_FALSE(bar.firstEditor().isEnabled());
    EXPECT_FALSE(bar.startButton().isVisible());
    EXPECT_EQ(bar.cancelButton().getX(), ProgBar::originX + 290) << "CANCEL takes START's place";
    // Ends the run START began before the panel and the state go out of scope.
    bar.finishTransfer();
}

TEST(ProgBar, ReadsOneObjectBackAndReportsTheEnd)
{
    TransferLink link;
    // The instrument holds this record at 1030 while the local copy is a different record, so a
    // successful read shows as the local copy becoming equal to it.
    const auto record = TorenSimulator::generatedRecord(138, 1030);
    link.instrument().setObject(138, 1030, record);
    link.setLocal(138, 1030, TorenSimulator::generatedRecord(138, 77));
    ProgBar bar(link.state());
    bar.setUpReadBack(138, 1030);
    link.state().setTransferMode(true);
    link.state().readObject(2, 1030);
    auto& mailbox = link.state().deviceModel().mailbox();
    ASSERT_TRUE(waitFor([&] { return mailbox.isFinished(); }));
    EXPECT_EQ(mailbox.getState(), FIFO_Class::readFinished);
    EXPECT_EQ(link.local(138, 1030), record);
    EXPECT_TRUE(bar.getStatus().startsWith("Receiving ID#: 1030 User 138 1030")) << bar.getStatus();
    // The bar shows no fill during a single-object read-back.
    EXPECT_EQ(bar.getFillWidth(), 0);
    EXPECT_FALSE(bar.startButton().isVisible());

    // Selectors other than programs and multis, and IDs below 1, read nothing.
    const int requests = link.objectRequests();
    // Neither of these reads may send anything; the 50 ms dispatch gives any request time to
    // appear in the count.
    link.state().readObject(3, 1030);
    link.state().readObject(11, 0);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(link.objectRequests(), requests);
    link.state().setTransferMode(false);
}

TEST(ProgBar, RangeFieldsTakeDigitsOnly)
{
    PortListGuard guard;
    MidiCntrState state;
    ProgBar bar(state);
    bar.setUp(138, ProgBar::receiveMode);
    // Pairs of typed text and what the editor keeps: every non-digit is dropped, so "-5" keeps "5"
    // and " 42 " keeps "42", and at most six digits stay.
    const std::pair<const char*, const char*> typed[] = {
        {"12a3", "123"}, {"-5", "5"}, {"1e3", "13"}, {" 42 ", "42"}, {"1234567", "123456"}};
    for (const auto& [text, kept] : typed)
    {
        bar.firstEditor().setText({});
        bar.firstEditor().insertTextAtCaret(text);
        EXPECT_EQ(bar.firstEditor().getText(), kept) << text;
    }
}

TEST(ProgBar, IdListsAreShortAndReadable)
{
    // One hundred Multi IDs, the odd numbers from 1 to 199.
    const std::vector<std::pair<int, int>> many = []
    {
        std::vector<std::pair<int, int>> ids;
        for (int id = 1; id < 200; id += 2)
            ids.push_back({155, id});
        return ids;
    }();
    // Consecutive IDs fold into a range such as 1025-1027, and kinds are joined by "; ". Beyond 24
    // IDs the rest is only counted, so 100 IDs show 1 to 47 and "and 76 more".
    const struct
    {
        std::vector<std::pair<int, int>> ids;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{138, 1025}}, "Programs 1025"},
        {{{138, 1025}, {138, 1026}, {138, 1027}, {138, 1030}}, "Programs 1025-1027, 1030"},
        {{{138, 1024}, {155, 1024}, {155, 1025}}, "Programs 1024; Multi 1024-1025"},
        {many,
         "Multi 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47 "
         "and 76 more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgBar::describeIds(c.ids), c.text);
}
