/*
 * Drives the program selection page's search field through a page harness, comparing the grid's
 * rows with sets built straight from the bank's names so the search is checked against a separate
 * reading. The fixture stores three user programs at 1024 to 1026 before the page is first shown,
 * so the user bank filter has known content. Tests type into the field or set its text, press
 * filter buttons by caption, then read the grid, the posted requests and what was sent to the
 * instrument. The harness forgets what showing the page produced, so only each test's own actions
 * count.
 */
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/ProgramLayout.h"
#include "model/ProgramSearch.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/WidgetTestSupport.h"
#include "ui/iPrgSelClass.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

#include <set>

using namespace toren::test;

namespace
{
// Program selection with its search field, on the factory banks plus a few
// user programs whose names the tests choose.
struct ProgramSearchField : ::testing::Test
{
    // state and page point into the harness and are only valid while it lives; TearDown resets it.
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    iPrgSelClass* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        // Stored before the page is added and shown, so the first list already holds them; 1024
        // and 1025 share category 5, and 1026's upper-case name matches "gra" only inside a word.
        storeUser(1024, "Grainy Pad", 5);
        storeUser(1025, "Plain Sine", 5);
        storeUser(1026, "TELEGRAPH", 1);
        harness->add(PageCode::programSelection, [this] { return std::make_unique<iPrgSelClass>(*state); });
        show(1);
    }
    void TearDown() override { harness.reset(); }

    void storeUser(int id, const std::string& name, int category)
    {
        modeltest::ProgramPlan plan;
        plan.name = name;
        plan.category = category;
        // The record is split after its first 20 bytes into the two blocks replaceRecord takes; a
        // failed ASSERT_TRUE here only returns from this helper, and SetUp goes on.
        const auto record = modeltest::programRecord(plan);
        ASSERT_TRUE(bank().replaceRecord(
            id, modeltest::toBlock(modeltest::Bytes(record.begin(), record.begin() + 20)),
            modeltest::toBlock(modeltest::Bytes(record.begin() + 20, record.end()))));
    }

    void show(int programId)
    {
        // The request carries the program to preselect, PageRequest::program and channel 0; the
        // cast gives null if the harness shows another page type.
        page = dynamic_cast<iPrgSelClass*>(
            &harness->show(PageCode::programSelection, {programId, PageRequest::program, 0}));
        // Drops what showing the page posted, so later checks see only what the test does.
        harness->forget();
    }

    ObjectBank& bank() { return state->deviceModel().programBank().bank(); }
    StsGrid& grid() { return page->getGrid(); }

    // Keys as the text field gets them, then what they posted runs.
    void typeInField(const juce::String& text)
    {
        // Each character is sent as a key press with no key code and the character as its text;
        // the field's reaction is posted, so runPosted must run before the grid is read.
        for (auto c : text)
            page->getSearchField().keyPressed(juce::KeyPress(0, {}, c));
        runPosted();
    }
    void keyInField(int keyCode)
    {
        page->getSearchField().keyPressed(juce::KeyPress(keyCode));
        runPosted();
    }

    std::set<int> listed()
    {
        std::set<int> ids;
        // Collected into a set, so row order and repeats are invisible here; tests compare the row
        // count separately.
        for (int row = 0; row < grid().getRows(); ++row)
            ids.insert(grid().itemAt(row));
        return ids;
    }

    // Read here from the bank's names, not through the search.
    std::set<int> containing(const juce::String& text, const juce::Array<int>& among)
    {
        std::set<int> ids;
        // Case-insensitive substring test over the given ids; with empty text every id matches,
        // giving the whole list.
        for (int id : among)
            if (bank().name(id).containsIgnoreCase(text))
                ids.insert(id);
        return ids;
    }

    void press(const juce::String& caption)
    {
        // Only direct children of the page are searched; on no match FAIL records a fatal failure
        // and returns from press, not from the test.
        for (auto* child : page->getChildren())
            if (auto* b = dynamic_cast<StsBut*>(child); b != nullptr && b->caption == caption)
            {
                click(*b);
                return;
            }
        FAIL() << "no button " << caption;
    }
};
} // namespace

TEST_F(ProgramSearchField, TypingNarrowsWhateverTheBankOrCategoryFilterLists)
{
    typeInField("gra");
    EXPECT_EQ(page->getSearchText(), "gra");
    // The unfiltered list the page starts on; more than three matches are required so the
    // narrowing is not trivial.
    const auto all = bank().listIds(4, 0);
    const auto expected = containing("gra", all);
    ASSERT_GT(expected.size(), 3u) << "the factory names hold \"gra\" a few times";
    EXPECT_EQ(listed(), expected);
    // listed() is a set, so equal sizes also show that no program appears on two rows.
    EXPECT_EQ(static_cast<size_t>(grid().getRows()), expected.size()) << "no program twice";

    // Word starts first: no name that holds "gra" only inside a word comes
    // before one where a word begins with it.
    bool insideSeen = false;
    for (int row = 0; row < grid().getRows(); ++row)
    {
        const auto name = bank().name(grid().itemAt(row));
        const bool atStart = ProgramSearch("gra").match(name) == ProgramSearch::Match::wordStart;
        EXPECT_FALSE(insideSeen && atStart) << name << " after a name with \"gra\" inside a word";
        // insideSeen turns true at the first row that is not a word-start match and stays true, so
        // any later word-start row fails the check.
        insideSeen = insideSeen || !atStart;
    }

    // Combined with the bank filter and with a category.
    press("USER");
    // Of the user programs, "Grainy Pad" (1024) and "TELEGRAPH" (1026) hold "gra"; "Plain Sine"
    // (1025) does not.
    EXPECT_EQ(listed(), (std::set<int>{1024, 1026}));
    press("FACTORY");
    EXPECT_EQ(listed(), containing("gra", bank().listIds(1, 0)));
    press(toren::programCategoryText(5));
    // The expected list is the bank's own list for the same category filter, narrowed by the
    // search; 1024 is in category 5, so it must stay.
    EXPECT_EQ(listed(), containing("gra", bank().listIds(2, 5)));
    EXPECT_EQ(listed().count(1024), 1u);

    // Each key narrows or widens at once.
    typeInField("i");
    // The field now reads "grai"; backspace restores "gra", and each list is compared right after
    // its key.
    EXPECT_EQ(listed(), containing("grai", bank().listIds(2, 5)));
    keyInField(juce::KeyPress::backspaceKey);
    EXPECT_EQ(listed(), containing("gra", bank().listIds(2, 5)));

    // Esc empties the field: the category's whole list again.
    keyInField(juce::KeyPress::escapeKey);
    EXPECT_EQ(page->getSearchText(), "");
    EXPECT_EQ(listed(), containing("", bank().listIds(2, 5)));

    // Requests were forgotten after the page was shown, so empty means nothing done in this test
    // posted one.
    EXPECT_TRUE(harness->requests().empty()) << "searching picks nothing";
    EXPECT_TRUE(harness->sent().empty()) << "and sends the instrument nothing";
}

TEST_F(ProgramSearchField, TheHighlightStaysWhileListedAndEnterPicksIt)
{
    grid().selectValue(1024, false);
    // Clearing the grid's queue drops the event the selection left, so nothing is handled as a
    // pick before Enter.
    grid().eventQueue.clearQuick();
    typeInField("grainy");
    EXPECT_EQ(grid().getSelectedValue(), 1024) << "still listed, still highlighted";
    EXPECT_TRUE(harness->requests().empty());

    keyInField(juce::KeyPress::returnKey);
    auto r = harness->requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, PageRequest::pick);
    EXPECT_EQ(r[0].value, 1024);

    // A search that drops the highlighted program: Enter picks the first row.
    page->setSearchText("plain s");
    // Only "Plain Sine" holds "plain s", so the highlighted 1024 drops out and Enter falls back to
    // the first and only row.
    EXPECT_EQ(listed(), (std::set<int>{1025}));
    keyInField(juce::KeyPress::returnKey);
    // Each requests() call returns only what came since the previous call, so r holds just this
    // Enter.
    r = harness->requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value, 1025);

    // Nothing listed: Enter picks nothing.
    page->setSearchText("no such name at all");
    EXPECT_EQ(grid().getRows(), 0);
    keyInField(juce::KeyPress::returnKey);
    EXPECT_TRUE(harness->requests().empty());
}

TEST_F(ProgramSearchField, ShowingThePageAndATypedNumberStartAfresh)
{
    page->setSearchText("plain");
    harness->close(PageCode::programSelection);
    show(1024);
    // Closing and showing again empties the search, so the preselected 1024 is found in the full
    // list.
    EXPECT_EQ(page->getSearchText(), "");
    EXPECT_EQ(grid().getSelectedValue(), 1024) << "the channel's program is preselected from the full list";

    // A number typed on the keypad is looked for in all programs.
    page->setSearchText("plain");
    // Keypad digits and Enter look in all programs, so 1026 is selected although "plain" would
    // hide it, and the field is emptied.
    for (auto digit : {"1", "0", "2", "6", "Enter"})
        press(digit);
    EXPECT_EQ(page->getSearchText(), "");
    EXPECT_EQ(grid().getSelectedValue(), 1026);

    // A favorite's program is picked even when the search hides it.
    page->setSearchText("plain");
    // Called only to discard what came before, so asked holds just what selectAndPick posts.
    harness->requests();
    page->selectAndPick(1024);
    EXPECT_EQ(page->getSearchText(), "");
    EXPECT_EQ(grid().getSelectedValue(), 1024);
    const auto asked = harness->requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().code, PageRequest::pick);
    EXPECT_EQ(asked.back().value, 1024);
}

TEST_F(ProgramSearchField, TheLibrarianButtonsAskTheMainComponent)
{
    page->setSearchText("gra");
    // 1026 "TELEGRAPH" is listed under "gra", so it can be highlighted.
    grid().selectValue(1026, false);
    grid().eventQueue.clearQuick();
    harness->forget();

    press("COMPARE");
    auto r = harness->requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, PageRequest::compare);
    EXPECT_EQ(r[0].value, 1026) << "the highlighted program, to compare with the channel's";

    // EXPORT offers the highlighted program and the listed ones.
    juce::StringArray offered;
    int answer = iPrgSelClass::exportListed;
    // The stub collects the menu's item texts and answers at once with answer, so no real popup
    // opens and the page's callback runs before press returns.
    page->showMenu = [&](juce::PopupMenu menu, juce::Component&, std::function<void(int)> done)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            offered.add(it.getItem().text);
        done(answer);
    };
    press("EXPORT");
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], "Export Program 1026 TELEGRAPH");
    // The count in the second item follows the grid's rows under the current search.
    EXPECT_EQ(offered[1], "Export the " + juce::String(grid().getRows()) + " Listed Programs");
    r = harness->requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, PageRequest::exportObjects);
    EXPECT_EQ(r[0].extra, iPrgSelClass::exportListed);
    EXPECT_EQ(page->listedIds().size(), grid().getRows());

    answer = 0; // dismissed
    press("EXPORT");
    // An answer of 0 from the stub must post no request.
    EXPECT_TRUE(harness->requests().empty());

    press("IMPORT");
    r = harness->requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, PageRequest::importObjects);
    // Import is asked of the main component; nothing goes to the instrument.
    EXPECT_TRUE(harness->sent().empty());
}
