/*
 * Tests the object selector pages, driven through a page harness or through the whole editor. One
 * test opens every selector kind under its page code and compares its listing with the bank for
 * that kind. KeyMapChooser binds a key map selector to a QuelCont cell. It checks that a grid pick
 * sets the cell, queues an edit, sends and asks for a pick request, and that CANCEL or Esc puts
 * things back. ChainFromTheEditor opens the FX chain selector from a program editor's insert cell
 * and checks the bytes a pick sends, SELECT NONE, EDIT and the way back to the editor.
 */
#include "core/CentralParameterLink.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjBankHolder.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/AlgSelClass.h"
#include "ui/FxcSelClass.h"
#include "ui/KmpSelClass.h"
#include "ui/MainComp.h"
#include "ui/PatInSelClass.h"
#include "ui/PatShSelClass.h"
#include "ui/PatVlSelClass.h"
#include "ui/ProgramEdit.h"
#include "ui/SngSelClass.h"
#include "ui/multi/FxEditClass.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Clicks at x 60 on the vertical centre of the row's bounds, then pumps and runs posted messages,
// so handlers deferred by the click have run before the caller checks anything.
void clickRow(StsGrid& grid, int row)
{
    Mouse(grid).click(60, static_cast<float>(grid.rowBounds(row).getCentreY()));
    pump(20);
    runPosted();
}

// Returns the values of the queued event words whose decoded type is 17, in queue order; an empty
// queue gives an empty vector.
std::vector<int> valuesQueued(QuelCont& cell)
{
    std::vector<int> values;
    for (const auto word : cell.eventQueue)
        if (EventWord::decode(word).type == 17)
            values.push_back(EventWord::decode(word).value);
    // Clearing the queue lets a second call see only what arrived after the first, which is how
    // the tests compare the pick and the cancel separately.
    cell.eventQueue.clearQuick();
    return values;
}
} // namespace

// Every page is cast to AlgSelClass&, so each selector class listed must have AlgSelClass as a
// base or the dynamic_cast throws std::bad_cast.
TEST(ObjectSelectors, EachListsItsKindUnderItsPageCode)
{
    PageHarness h;
    auto* s = &h.state();
    struct Case
    {
        int code, selectionKind, objectKind;
        std::function<std::unique_ptr<Page>()> make;
    };
    const Case cases[] = {
        {PageCode::algorithmSelector, PageRequest::algorithm, toren::kind::algorithm,
         [s] { return std::make_unique<AlgSelClass>(*s); }},
        {PageCode::keyMapSelector, PageRequest::keyMap, toren::kind::keyMap,
         [s] { return std::make_unique<KmpSelClass>(*s); }},
        {PageCode::intonationSelector, PageRequest::intonationTable, toren::kind::intonation,
         [s] { return std::make_unique<PatInSelClass>(*s); }},
        {PageCode::shiftPatternSelector, PageRequest::shiftPattern, toren::kind::shiftPattern,
         [s] { return std::make_unique<PatShSelClass>(*s); }},
        {PageCode::velocityPatternSelector, PageRequest::velocityPattern, toren::kind::velocityPattern,
         [s] { return std::make_unique<PatVlSelClass>(*s); }},
        {PageCode::songSelector, PageRequest::song, toren::kind::song,
         [s] { return std::make_unique<SngSelClass>(*s); }},
    };
    for (const auto& c : cases)
    {
        h.add(c.code, c.make);
        // The listing is compared with bank.listIds(4, 0), the same 4 that this request carries.
        auto& page = dynamic_cast<AlgSelClass&>(h.show(c.code, {0, c.selectionKind, 4}));
        const auto& bank = s->deviceModel().holderForKind(c.objectKind)->bank();
        EXPECT_EQ(page.getKind(), c.selectionKind) << c.code;
        EXPECT_EQ(page.listedIds(), bank.listIds(4, 0)) << c.code;
        EXPECT_EQ(h.session.currentPageCode, c.code);
        // After FACTORY every listed id must be below 1024; an empty listing would pass this loop.
        click(*findControl(page, "FACTORY"));
        for (const int id : page.listedIds())
            EXPECT_LT(id, 1024) << c.code;
        // Each page is closed before the next case is added and shown.
        h.close(c.code);
    }
    // Across all six cases nothing was requested or sent: opening, listing and switching to
    // FACTORY stay inside each page.
    EXPECT_TRUE(h.requests().empty());
    EXPECT_TRUE(h.sent().empty());
}

namespace
{
// The key map selector opened for a key map cell of channel 2's layer 0.
struct KeyMapChooser : ::testing::Test
{
    // The harness owns the page, so page is only a borrowed pointer that stays valid while h
    // lives.
    std::unique_ptr<PageHarness> h;
    std::unique_ptr<CentralParameterLink> link;
    // The cell reaches the central state through link; the selector edits the cell rather than the
    // state directly.
    std::unique_ptr<QuelCont> cell;
    KmpSelClass* page = nullptr;
    int start = 0;

    void SetUp() override
    {
        h = std::make_unique<PageHarness>();
        auto* s = &h->state();
        link = std::make_unique<CentralParameterLink>(*s);
        cell = std::make_unique<QuelCont>(*link);
        cell->setup(0, "Key Map 1", 5120, 2700);
        cell->setAddress(2, 355, 1, 0, 10, 0, 10);
        const auto ids = s->deviceModel().keyMaps().bank().listIds(4, 0);
        // At least six ids are needed because start takes ids[1] and the tests pick rows 3, 4 and
        // 5.
        ASSERT_GE(ids.size(), 6);
        start = ids[1];
        cell->setValue(start);
        h->add(PageCode::keyMapSelector, [s] { return std::make_unique<KmpSelClass>(*s); });
        open();
    }
    // The harness and its page go before the cell; the opposite order is what
    // TheCellGoingFirstLeavesTheSelectorHarmless exercises.
    void TearDown() override
    {
        h.reset();
        cell.reset();
    }
    // Shows the selector with the current start as its value; the 1 in the request comes back as
    // the channel of the pick request.
    void open()
    {
        page =
            &dynamic_cast<KmpSelClass&>(h->show(PageCode::keyMapSelector, {start, PageRequest::keyMap, 1}));
        page->setTargetCell(cell.get());
        // Clears what the harness has recorded so far, so each test sees only the requests and
        // messages that follow opening.
        h->forget();
    }
};
} // namespace

TEST_F(KeyMapChooser, APickSetsTheCellAndCancelPutsItBack)
{
    EXPECT_EQ(page->getGrid().getSelectedValue(), start) << "the cell's key map is highlighted";
    const int picked = page->getGrid().itemAt(4);
    // A single row click does several things at once: it sets the cell, queues one edit, sends,
    // and posts one pick request that carries kind, channel and value.
    clickRow(page->getGrid(), 4);
    EXPECT_EQ(cell->getValue(), picked);
    EXPECT_EQ(valuesQueued(*cell), std::vector<int>{picked}) << "the cell's page hears of it as an edit";
    EXPECT_FALSE(h->sent().empty()) << "and the cell sent it";
    auto requests = h->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::pick);
    EXPECT_EQ(requests[0].kind, PageRequest::keyMap);
    EXPECT_EQ(requests[0].channel, 1);
    EXPECT_EQ(requests[0].value, picked);

    // Cancel restores start and queues it as an edit again; the requests read here hold only the
    // close, so the pick read above is not counted twice.
    click(*findControl(*page, "CANCEL"));
    EXPECT_EQ(cell->getValue(), start);
    EXPECT_EQ(valuesQueued(*cell), std::vector<int>{start});
    requests = h->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::close);
}

TEST_F(KeyMapChooser, OkKeepsThePickAndEscCancels)
{
    const int picked = page->getGrid().itemAt(5);
    clickRow(page->getGrid(), 5);
    // OK after a pick gives two requests, the pick and then the close, and the cell keeps the
    // picked value.
    click(*findControl(*page, "OK"));
    EXPECT_EQ(cell->getValue(), picked);
    auto requests = h->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].code, PageRequest::close);
    // Drains the queue so that the reopened page starts with nothing queued.
    valuesQueued(*cell);

    // Cancelling without a pick sends nothing.
    start = picked;
    // Reopening with start set to the pick makes the new page's starting value the one the cell
    // now holds.
    open();
    // Esc is reported as handled. Without a pick it leaves the cell alone, queues and sends
    // nothing, and asks only to close.
    EXPECT_TRUE(page->handleKey(juce::KeyPress(juce::KeyPress::escapeKey)));
    runPosted();
    EXPECT_EQ(cell->getValue(), picked);
    EXPECT_TRUE(valuesQueued(*cell).empty());
    EXPECT_TRUE(h->sent().empty());
    requests = h->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::close);
}

TEST_F(KeyMapChooser, TheCellGoingFirstLeavesTheSelectorHarmless)
{
    // Destroying the cell clears the page's target, so the later pick and cancel run with no cell
    // and still post two requests.
    cell.reset();
    EXPECT_EQ(page->getTargetCell(), nullptr);
    clickRow(page->getGrid(), 3);
    click(*findControl(*page, "CANCEL"));
    EXPECT_EQ(h->requests().size(), 2u);
}

namespace
{
// The whole editor with channel 3's program editor open.
struct ChainFromTheEditor : ::testing::Test
{
    std::unique_ptr<EditorHarness> e;
    ProgramEdit* editor = nullptr;
    QuelCont* insertCell = nullptr;

    // Hides the about splash and opens the program editor for channel index 2, which its headings
    // call Ch. 3. It then finds the Insert FX cell and clears the recorded traffic.
    void SetUp() override
    {
        e = std::make_unique<EditorHarness>();
        e->main->showAbout(false);
        e->main->openProgramEditor(2);
        editor = e->main->getProgramEditor();
        ASSERT_NE(editor, nullptr);
        insertCell = dynamic_cast<QuelCont*>(findControl(*editor, "Insert FX"));
        ASSERT_NE(insertCell, nullptr);
        e->forget();
    }
    void TearDown() override { e.reset(); }

    // Returns null until the main component has created the FX chain selector page.
    FxcSelClass* selector() { return e->main->getPages().get<FxcSelClass>(PageCode::fxChainSelector); }
    // Clicks the insert cell and waits up to 2000 for the page to exist and be shown, throwing
    // otherwise so the test stops instead of dereferencing null.
    FxcSelClass& openSelector()
    {
        click(*insertCell);
        if (!waitFor([this] { return selector() != nullptr && selector()->isShown(); }, 2000))
            throw std::runtime_error("the FX chain selector did not open");
        return *selector();
    }
    int insertChain() { return e->state().deviceModel().programEdit(2).insertFx(); }
};

// The addressed run of channel 3's insert chain (address 1, 0, 5, 0, 1).
std::vector<juce::String> insertRun(int value)
{
    // The value goes out offset by 8192 as two 7-bit bytes, high then low: chain 0 gives 8192,
    // sent as 40 00; chain 5 gives 8197, sent as 40 05.
    const int v = value + 8192;
    const auto h2 = [](int x) { return juce::String::toHexString(x).paddedLeft('0', 2).toUpperCase(); };
    return {"B2 6E 01",
            "B2 6F 00",
            "B2 70 05",
            "B2 71 00",
            "B2 72 01",
            "B2 76 " + h2(v / 128),
            "B2 77 " + h2(v % 128)};
}
} // namespace

TEST_F(ChainFromTheEditor, TheInsertCellOpensTheSelectorWhosePickIsTheCellsEdit)
{
    auto& s = openSelector();
    // Opening the selector hides the program editor.
    EXPECT_FALSE(editor->isShown());
    EXPECT_EQ(s.heading(), "Ch. 3   Insert");
    EXPECT_EQ(s.getTargetCell(), insertCell);
    EXPECT_NE(findControl(s, "EDIT"), nullptr);
    EXPECT_EQ(s.getGrid().getSelectedValue(), insertChain());

    // A row beside the chain's own, which the list scrolled into view.
    const int row = juce::jmax(0, s.getGrid().getSelectedRow() - 1);
    const int chain = s.getGrid().itemAt(row);
    ASSERT_NE(chain, insertChain());
    clickRow(s.getGrid(), row);
    // A second pass runs whatever was posted while clickRow's own pass ran.
    runPosted();
    // One pick lands in three places: the program edit buffer, the host parameter for channel
    // index 2, and one run of messages, which must be the only thing sent.
    EXPECT_EQ(insertChain(), chain) << "written into the channel's program buffer";
    EXPECT_EQ(e->state().getHostParameter(HostParameterTable::channelIndex(2, 0)), chain);
    EXPECT_EQ(e->sent(), insertRun(chain));

    // SELECT NONE: chain 0, the list keeps its highlight.
    click(*findControl(s, "SELECT NONE"));
    runPosted();
    EXPECT_EQ(insertChain(), 0);
    EXPECT_EQ(s.getGrid().getSelectedValue(), chain);
    EXPECT_EQ(e->sent(), insertRun(0));

    // CLOSE goes back to the editor, which shows the chain.
    click(*findControl(s, "CLOSE"));
    runPosted();
    EXPECT_FALSE(s.isShown());
    EXPECT_TRUE(editor->isShown());
    EXPECT_EQ(insertCell->getValue(), 0);
}

TEST_F(ChainFromTheEditor, EditOpensTheFxEditorWhoseCloseReturnsToTheEditor)
{
    auto& s = openSelector();
    // The pick is two rows above the highlighted one, or row 0 near the top; unlike the first
    // test, it may be the current chain.
    const int row = juce::jmax(0, s.getGrid().getSelectedRow() - 2);
    const int chain = s.getGrid().itemAt(row);
    clickRow(s.getGrid(), row);
    // EDIT hands the picked chain, the channel and the insert chain kind to the FX editor and
    // makes it the current page.
    click(*findControl(s, "EDIT"));
    runPosted();
    auto* fx = e->main->getPages().get<FxEditClass>(PageCode::fxEditor);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->isShown());
    EXPECT_FALSE(s.isShown());
    EXPECT_EQ(e->session().currentPageCode, PageCode::fxEditor);
    EXPECT_EQ(fx->getChain(), chain);
    EXPECT_EQ(fx->getChannel(), 2);
    EXPECT_EQ(fx->getSelectionKind(), PageRequest::insertChain);
    EXPECT_FALSE(fx->effectLines().isEmpty()) << "a factory chain names its effects";

    // The FX editor's CLOSE leads back to the program editor rather than to the selector it came
    // from.
    click(*findControl(*fx, "CLOSE"));
    runPosted();
    EXPECT_FALSE(fx->isShown());
    EXPECT_TRUE(editor->isShown());
    EXPECT_EQ(e->session().currentPageCode, PageCode::programEditor);
}

TEST(FxEditor, CloseAsksOnceForTheSelectionItWasOpenedFor)
{
    PageHarness h;
    auto* s = &h.state();
    h.add(PageCode::fxEditor, [s] { return std::make_unique<FxEditClass>(*s); });
    // Channel 6 in the request shows as "Ch. 7" in the heading; chain 0 lists no effect lines.
    auto& page = dynamic_cast<FxEditClass&>(h.show(PageCode::fxEditor, {0, PageRequest::aux1Chain, 6}));
    EXPECT_TRUE(page.effectLines().isEmpty());
    EXPECT_EQ(page.getDisplay().getLine(2), "Ch. 7   AUX 1");
    h.forget();
    // CLOSE yields exactly one request, with every field other than the code equal to 0.
    click(*findControl(page, "CLOSE"));
    const auto requests = h.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (PageRequest{PageRequest::close, 0, 0, 0, 0}));
    (void)render(page);
}
