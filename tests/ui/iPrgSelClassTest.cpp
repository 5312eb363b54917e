/*
 * Exercises the program selection page on its own, through a page harness over a central state
 * with the factory banks, and once through the whole editor. Fixture helpers press buttons by
 * caption, read the grid's ids and the lit buttons, and decode each posted request into an
 * EventWord so tests can check its type, value, kind, source and sub-number. Each test shows the
 * page for a channel and program, forgets what showing posted, then drives keypad, filter, step
 * and keyboard actions and checks the list, the highlight and the display. The page posts requests
 * to the main component and sends nothing itself; the last test follows a pick to the single
 * message sent.
 */
#include "app/PlugSEAudioProcessor.h"
#include "core/MidiCntrState.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "core/dialogs/PageCode.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainComp.h"
#include "ui/iPrgSelClass.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
const juce::Rectangle<int> contentArea{16, 64, 992, 684};
// Host parameter the tests read as channel 0's program, the one the fixture shows.
constexpr int programParameter = 11;

// Stores a program into a framed slot of the bank (user slots are framed empty).
void storeProgram(ObjectBank& bank, int id, const std::string& name, int category)
{
    modeltest::ProgramPlan plan;
    plan.name = name;
    plan.category = category;
    const auto record = modeltest::programRecord(plan);
    bank.replaceRecord(id, modeltest::toBlock(modeltest::Bytes(record.begin(), record.begin() + 20)),
                       modeltest::toBlock(modeltest::Bytes(record.begin() + 20, record.end())));
    // The result of replaceRecord is not checked; occupancy of the slot afterwards is, and a
    // failure only returns from this helper.
    ASSERT_TRUE(bank.isOccupied(id)) << id;
}

// Grid ids in row order, kept as a vector so tests can check order and repeats.
std::vector<int> items(const StsGrid& grid)
{
    std::vector<int> out;
    for (int row = 0; row < grid.getRows(); ++row)
        out.push_back(grid.itemAt(row));
    return out;
}

// Presses a button as the user does (the harness's click).
void press(StsBut& button)
{
    click(button);
}

StsBut* findButton(juce::Component& page, const juce::String& caption)
{
    // Direct children only; the first button with the caption wins, and null comes back if there
    // is none.
    for (auto* child : page.getChildren())
        if (auto* b = dynamic_cast<StsBut*>(child))
            if (b->caption == caption)
                return b;
    return nullptr;
}

// Program selection on a central state with the factory banks, whose
// output goes to the simulated instrument.
struct ProgramSelection : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    iPrgSelClass* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::programSelection, [this] { return std::make_unique<iPrgSelClass>(*state); });
        // The page opens on channel 0 at its current program, and forget drops what showing
        // posted.
        show(0, state->getHostParameter(programParameter));
        forget();
    }

    void TearDown() override { harness.reset(); }

    void show(int channel, int programId)
    {
        page = dynamic_cast<iPrgSelClass*>(
            &harness->show(PageCode::programSelection, {programId, PageRequest::program, channel}));
    }
    void hide() { harness->close(PageCode::programSelection); }

    ObjectBank& bank() { return state->deviceModel().programBank().bank(); }
    StsGrid& grid() { return page->getGrid(); }

    void forget() { harness->forget(); }

    StsBut& button(const juce::String& caption)
    {
        auto* b = findButton(*page, caption);
        // Throws instead of FAIL because a reference must be returned; a missing button ends the
        // whole test.
        if (b == nullptr)
            throw std::runtime_error(("no button " + caption).toStdString());
        return *b;
    }

    void press(const juce::String& caption) { ::press(button(caption)); }

    void type(const juce::StringArray& keys)
    {
        for (const auto& k : keys)
            press(k);
    }

    void typeNumber(int n)
    {
        // One keypad press per decimal digit, e.g. 1024 presses "1", "0", "2", "4"; no Enter.
        for (auto c : juce::String(n))
            press(juce::String::charToString(c));
    }

    // What the page has asked of the main component since the last call.
    std::vector<EventWord> requests()
    {
        std::vector<EventWord> words;
        // Each request is encoded and decoded again, so tests see the fields as the encoded word
        // carries them.
        for (const auto& r : harness->requests())
            words.push_back(EventWord::decode(r.encode()));
        return words;
    }

    std::vector<juce::String> lit()
    {
        std::vector<juce::String> out;
        // Captions of every direct-child button whose on flag is set, in child order.
        for (auto* child : page->getChildren())
            if (auto* b = dynamic_cast<StsBut*>(child))
                if (b->on)
                    out.push_back(b->caption);
        return out;
    }

    int occupiedBetween(int first, int last)
    {
        int n = 0;
        // Counts occupied ids from first to last inclusive, the size a listing of that range
        // should have.
        for (int id = first; id <= last; ++id)
            n += bank().isOccupied(id) ? 1 : 0;
        return n;
    }

    void setChannelProgram(int channel, int id)
    {
        // Sets the channel's program host parameter through the quiet setter, before the page is
        // shown for that channel.
        state->setHostParameterQuiet(HostParameterTable::programIndex(channel), id, false);
    }
};
} // namespace

TEST_F(ProgramSelection, KeypadDigitRules)
{
    struct Case
    {
        juce::StringArray keys;
        int typed;
    };
    // Leading zeros are dropped ("0 0 5" gives 5), at most four digits are kept ("1 0 2 4 7" gives
    // 1024, six digits give 9876), and Clear returns to 0, after which typing starts again.
    const Case cases[] = {
        {{"0"}, 0},
        {{"0", "0", "5"}, 5},
        {{"1", "0", "2", "4", "7"}, 1024},
        {{"9", "8", "7", "6", "5", "4"}, 9876},
        {{"1", "0", "0"}, 100},
        {{"4", "2", "Clear"}, 0},
        {{"4", "2", "Clear", "0", "3"}, 3},
    };
    for (const auto& c : cases)
    {
        // Clear before each case so every sequence starts from 0.
        press("Clear");
        type(c.keys);
        const auto keys = c.keys.joinIntoString(" ");
        EXPECT_EQ(page->getTypedNumber(), c.typed) << keys;
        // With nothing typed (0) the display falls back to the channel's program.
        EXPECT_EQ(page->getDisplay().getShownNumber(),
                  c.typed > 0 ? juce::String(c.typed) : juce::String(state->getHostParameter(11)))
            << keys << ": the display shows the typed number, else the channel's program";
    }
    EXPECT_TRUE(requests().empty()) << "typing asks nothing of the main component";
    EXPECT_TRUE(harness->sent().empty());

    // The typed number survives hiding and showing the page.
    type({"Clear", "7", "7"});
    hide();
    // Shown again for another program, yet the typed 77 is kept.
    show(0, 1);
    EXPECT_EQ(page->getTypedNumber(), 77);
}

TEST_F(ProgramSelection, EnterSelectsTheTypedProgramUnderAll)
{
    // The eleventh factory program; if it is a piano, ORGAN replaces PIANO so the active category
    // filter never lists it.
    const int id = bank().listIds(1, 0)[10];
    press("PIANO");
    if (bank().category(id) == 1)
        press("ORGAN"); // a filter that does not hold the program
    typeNumber(id);
    press("Enter");

    // Enter switches the filter to ALL so the typed program is listed and highlighted.
    EXPECT_EQ(page->getFilterMode(), iPrgSelClass::filterAll);
    EXPECT_EQ(lit(), std::vector<juce::String>{"ALL"});
    EXPECT_EQ(grid().getSelectedValue(), id);
    const auto r = requests();
    // Exactly one request: selecting the typed program must not add a second one beside the pick.
    ASSERT_EQ(r.size(), 1u) << "one pick, not a selection by program and a pick";
    EXPECT_EQ(r.back().type, 7) << "Enter is the user's pick";
    EXPECT_EQ(r.back().value, id);
    EXPECT_EQ(r.back().kind, 11);
    EXPECT_EQ(r.back().subNumber, 0);
    EXPECT_TRUE(harness->sent().empty()) << "the page itself sends nothing";
}

TEST_F(ProgramSelection, ReselectAfterAWriteRefillsAndAnnouncesOnePick)
{
    press("USER");
    storeProgram(bank(), 1050, "Written", 3);
    // USER was read while empty, so 1050 appearing shows reselect reads the list again under USER.
    page->reselect(1050);
    EXPECT_EQ(items(grid()), std::vector<int>{1050}) << "the list is read again under its filter";
    EXPECT_EQ(grid().getSelectedValue(), 1050);
    const auto r = requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, 7);
    EXPECT_EQ(r[0].value, 1050);

    // An id that is not occupied gives no pick.
    page->reselect(1500); // not in the bank
    EXPECT_TRUE(requests().empty());
}

TEST_F(ProgramSelection, EnterWithANumberNotInTheListDoesNothing)
{
    ASSERT_FALSE(bank().isOccupied(1500));
    // An empty slot and a typed 0 both leave Enter with nothing to pick.
    for (const auto& keys : {juce::StringArray{"1", "5", "0", "0"}, juce::StringArray{"0"}})
    {
        press("Clear");
        type(keys);
        press("Enter");
        EXPECT_TRUE(requests().empty()) << keys.joinIntoString(" ");
        EXPECT_EQ(harness->requestCount, 0);
        EXPECT_TRUE(harness->sent().empty());
    }
}

TEST_F(ProgramSelection, BankButtonsFilterByIdRange)
{
    // The factory set has no user programs.
    press("USER");
    // The factory set has no user programs, so USER lists nothing.
    EXPECT_EQ(grid().getRows(), 0);
    EXPECT_EQ(lit(), std::vector<juce::String>{"USER"});
    press(">");
    press("<");
    EXPECT_TRUE(requests().empty()) << "stepping an empty list picks nothing";

    // Stored out of id order; USER must still list 1030 before 1100.
    storeProgram(bank(), 1100, "Mine B", 4);
    storeProgram(bank(), 1030, "Mine A", 1);

    struct Case
    {
        const char* caption;
        int mode;
    };
    for (const auto& c : {Case{"USER", iPrgSelClass::filterBank}, Case{"FACTORY", iPrgSelClass::filterBank},
                          Case{"ALL", iPrgSelClass::filterAll}})
    {
        // PIANO first, so each bank button is checked for replacing a category filter, darkening
        // it and clearing the highlight (row -1).
        press("PIANO"); // any earlier filter
        press(c.caption);
        const auto ids = items(grid());
        EXPECT_EQ(page->getFilterMode(), c.mode) << c.caption;
        EXPECT_EQ(lit(), std::vector<juce::String>{c.caption}) << "only the pressed button is lit";
        EXPECT_EQ(grid().getSelectedRow(), -1) << c.caption;
        const juce::String which(c.caption);
        if (which == "USER")
        {
            EXPECT_EQ(ids, (std::vector<int>{1030, 1100}));
            continue;
        }
        ASSERT_FALSE(ids.empty());
        // Listing starts at id 1, never at 0.
        EXPECT_EQ(ids.front(), 1) << c.caption;
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        for (int id : ids)
            EXPECT_TRUE(bank().isOccupied(id)) << c.caption << " lists the empty slot " << id;
        if (which == "FACTORY")
        {
            EXPECT_LT(ids.back(), 1024);
            // FACTORY lists the occupied slots 1 to 1023; ALL adds the two user programs and ends
            // at 1100.
            EXPECT_EQ((int)ids.size(), occupiedBetween(1, 1023));
        }
        else
        {
            EXPECT_EQ(ids.back(), 1100);
            EXPECT_EQ((int)ids.size(), occupiedBetween(1, 1023) + 2);
        }
    }
    EXPECT_TRUE(requests().empty()) << "filtering picks nothing";
    EXPECT_TRUE(harness->sent().empty());
}

TEST_F(ProgramSelection, CategoryButtonsListOnlyTheirCategoryAndLightOnlyThemselves)
{
    // 1040 has category 0, the dashed button's; 1041 is an organ in the user range, so it comes
    // last in the ORGAN list.
    storeProgram(bank(), 1040, "Plain", 0);
    storeProgram(bank(), 1041, "My Organ", 4);

    struct Case
    {
        const char* caption;
        int category;
    };
    for (const auto& c : {Case{"PIANO", 1}, Case{"ORGAN", 4}, Case{"MISC", 20}, Case{"-----------", 0}})
    {
        // FACTORY just before the category, yet the count below spans the whole bank, user slots
        // included: a category button replaces the bank filter.
        press("FACTORY");
        press(c.caption);
        const auto ids = items(grid());
        EXPECT_EQ(page->getFilterMode(), iPrgSelClass::filterCategory);
        EXPECT_EQ(page->getFilterArgument(), c.category);
        EXPECT_EQ(lit(), std::vector<juce::String>{c.caption}) << "the bank row goes dark too";
        int expected = 0;
        for (int id = 0; id <= bank().slots(); ++id)
            expected += bank().isOccupied(id) && bank().category(id) == c.category ? 1 : 0;
        EXPECT_EQ((int)ids.size(), expected) << c.caption;
        std::vector<int> empty, other;
        for (int id : ids)
        {
            if (!bank().isOccupied(id))
                empty.push_back(id);
            else if (bank().category(id) != c.category)
                other.push_back(id);
        }
        EXPECT_TRUE(empty.empty()) << c.caption << " lists " << empty.size() << " empty slots";
        EXPECT_TRUE(other.empty()) << c.caption << " lists " << other.size()
                                   << " programs of other categories";
    }
    // Uncategorised programs are listed, empty slots never.
    press("-----------");
    EXPECT_EQ(items(grid()), std::vector<int>{1040});
    press("ORGAN");
    EXPECT_EQ(items(grid()).back(), 1041);
    EXPECT_TRUE(requests().empty());
}

TEST_F(ProgramSelection, ShowResetsTheFilterAndPreselectsWithoutAPick)
{
    // The twenty-first factory program becomes the program of channel index 2, which the display
    // names "Ch. 3".
    const int id = bank().listIds(1, 0)[20];
    setChannelProgram(2, id);
    press("STRINGS");
    hide();
    EXPECT_FALSE(page->isVisible());
    forget();

    show(2, id);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->getFilterMode(), iPrgSelClass::filterAll);
    EXPECT_EQ(lit(), std::vector<juce::String>{"ALL"});
    // After a show the filter is ALL, which lists every occupied slot from 1 up.
    EXPECT_EQ(grid().getRows(), occupiedBetween(1, bank().slots()));
    EXPECT_EQ(grid().getSelectedValue(), id);
    EXPECT_EQ(grid().itemAt(grid().getSelectedRow()), id);
    EXPECT_EQ(page->getChannel(), 2);
    EXPECT_EQ(page->getDisplay().getLine(2), "Ch. 3");
    EXPECT_EQ(page->getDisplay().getNumber(), id);
    EXPECT_EQ(harness->session.currentPageCode, 122);

    EXPECT_TRUE(requests().empty()) << "the preselection is not a pick";
    EXPECT_EQ(harness->requestCount, 0) << "nothing reaches the main component";
    // The grid's queue is empty too, so the preselection cannot later be handled as a pick.
    EXPECT_TRUE(grid().eventQueue.isEmpty());
    EXPECT_TRUE(harness->sent().empty());
}

TEST_F(ProgramSelection, StepsMoveOneRowAndAnnounceEveryStep)
{
    const auto all = items(grid());
    ASSERT_GT(all.size(), 3u);
    const int last = (int)all.size() - 1;
    struct Case
    {
        int fromRow;
        const char* key;
        int toRow;
    };
    // Stepping past either end keeps the row and still posts a pick of it.
    const Case cases[] = {
        {last - 1, ">", last}, {last, ">", last}, // past the last row: stays, still announces
        {1, "<", 0},           {0, "<", 0},       {5, ">", 6}, {5, "<", 4},
    };
    for (const auto& c : cases)
    {
        // Showing the page at the from-row's program puts the highlight there before the step.
        show(0, all[(size_t)c.fromRow]);
        forget();
        press(c.key);
        EXPECT_EQ(grid().getSelectedRow(), c.toRow) << c.fromRow << c.key;
        const auto r = requests();
        ASSERT_EQ(r.size(), 1u) << c.fromRow << c.key;
        EXPECT_EQ(r[0].type, 7);
        EXPECT_EQ(r[0].value, all[(size_t)c.toRow]);
        EXPECT_EQ(r[0].kind, 11);
        EXPECT_EQ(r[0].subNumber, 0);
    }
}

// The computer keyboard on program selection: the list keys only move the
// highlight, Enter picks once, digits type, and any move ends the typing.
TEST_F(ProgramSelection, KeysMoveTheHighlightAndEnterPicksOnce)
{
    const auto all = items(grid());
    ASSERT_GT(all.size(), 40u);
    const int last = (int)all.size() - 1;
    // Page keys move one row less than the visible rows, e.g. with 20 rows visible Page Down from
    // row 5 lands on row 24.
    const int pageRows = grid().visibleRows() - 1;
    ASSERT_GT(pageRows, 1);
    using K = juce::KeyPress;
    struct Case
    {
        int fromRow;
        int key;
        int toRow;
    };
    const Case cases[] = {
        {5, K::downKey, 6},
        {5, K::upKey, 4},
        {0, K::upKey, 0},
        {last, K::downKey, last},
        {5, K::pageDownKey, 5 + pageRows},
        {5 + pageRows, K::pageUpKey, 5},
        {2, K::pageUpKey, 0},
        {last - 1, K::pageDownKey, last},
        {20, K::homeKey, 0},
        {3, K::endKey, last},
    };
    for (const auto& c : cases)
    {
        show(0, all[(size_t)c.fromRow]);
        forget();
        EXPECT_TRUE(page->handleKey(K(c.key)));
        EXPECT_EQ(grid().getSelectedRow(), c.toRow) << c.fromRow << " key " << c.key;
        const int top = grid().getTopRow();
        // After every move the highlighted row lies between the top row and the last visible one.
        EXPECT_TRUE(c.toRow >= top && c.toRow < top + grid().visibleRows()) << "the highlight is in view";
        EXPECT_TRUE(requests().empty()) << "a move is not a pick";

        EXPECT_TRUE(page->handleKey(K(K::returnKey)));
        const auto r = requests();
        ASSERT_EQ(r.size(), 1u) << c.fromRow << " key " << c.key;
        EXPECT_EQ(r[0].type, 7);
        EXPECT_EQ(r[0].value, all[(size_t)c.toRow]);
        EXPECT_EQ(r[0].kind, 11);
    }
    EXPECT_TRUE(harness->sent().empty()) << "the page itself sends nothing";
    // Keys the page does not handle return false so they go on to other handlers.
    EXPECT_FALSE(page->handleKey(K('x', juce::ModifierKeys(), 'x'))) << "other keys go on";
}

TEST_F(ProgramSelection, TypedDigitsShowOnlyWhileTyping)
{
    using K = juce::KeyPress;
    const auto all = items(grid());
    const int id = all[12];
    const auto typeKeys = [this](const juce::String& digits)
    {
        for (auto c : digits)
            EXPECT_TRUE(page->handleKey(K(c, juce::ModifierKeys(), c)));
    };
    const auto shown = [this] { return page->getDisplay().getShownNumber(); };
    // What the display shows whenever nothing is being typed.
    const juce::String program(state->getHostParameter(programParameter));

    // Digits from the keyboard are the keypad's; a move or a row click ends
    // the typing and the display shows the channel's program again.
    typeKeys("12");
    EXPECT_EQ(page->getTypedNumber(), 12);
    EXPECT_EQ(shown(), "12");
    page->handleKey(K(K::downKey));
    EXPECT_EQ(page->getTypedNumber(), 0);
    EXPECT_EQ(shown(), program);

    typeKeys("5");
    EXPECT_EQ(shown(), "5");
    // Centre of the second visible row; runPosted lets the click's posted handling run.
    const auto row = grid().rowBounds(grid().getTopRow() + 1).getCentre().toFloat();
    Mouse(grid()).click(row.x, row.y);
    runPosted();
    EXPECT_EQ(page->getTypedNumber(), 0) << "a row click ends the typing";
    // Drops whatever the row click posted, so the check below sees only Enter.
    forget();

    typeKeys("7");
    // Backspace on the single digit 7 brings the typed number back to 0.
    page->handleKey(K(K::backspaceKey));
    EXPECT_EQ(page->getTypedNumber(), 0);
    typeKeys("7");
    page->handleKey(K(K::escapeKey));
    EXPECT_EQ(page->getTypedNumber(), 0) << "Esc first clears what is being typed";
    EXPECT_FALSE(page->handleKey(K(K::escapeKey))) << "then the page has nothing to close";

    // Enter picks the typed program once and ends the typing.
    typeKeys(juce::String(id));
    page->handleKey(K(K::returnKey));
    EXPECT_EQ(page->getTypedNumber(), 0);
    const auto r = requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, 7);
    EXPECT_EQ(r[0].value, id);
}

TEST_F(ProgramSelection, EnterOnAnEmptyIdKeepsThePickAndSaysSo)
{
    ASSERT_FALSE(bank().isOccupied(1500));
    press("STRINGS");
    // End highlights the last STRINGS row, the state Enter must leave untouched.
    ASSERT_TRUE(grid().highlightByKey(juce::KeyPress(juce::KeyPress::endKey)));
    const auto before = items(grid());
    const int selected = grid().getSelectedRow();
    ASSERT_GE(selected, 0);
    forget();

    type({"1", "5", "0", "0"});
    press("Enter");
    EXPECT_EQ(items(grid()), before) << "the list keeps its filter";
    EXPECT_EQ(lit(), std::vector<juce::String>{"STRINGS"});
    EXPECT_EQ(grid().getSelectedRow(), selected);
    EXPECT_EQ(page->getTypedNumber(), 0);
    EXPECT_EQ(page->getDisplay().getLine(4), "ID 1500 is empty");
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(harness->sent().empty());
}

TEST_F(ProgramSelection, EditAndInfoOnlyForAProgramInTheBank)
{
    const int id = bank().listIds(1, 0)[3];
    ASSERT_FALSE(bank().isOccupied(1500));
    struct Case
    {
        int program;
        bool exists;
    };
    // Program 0, the empty 1500 and an occupied factory program; only the last lets EDIT and INFO
    // post.
    for (const auto& c : {Case{0, false}, Case{1500, false}, Case{id, true}})
    {
        setChannelProgram(6, c.program);
        show(6, c.program);
        forget();

        press("EDIT");
        auto r = requests();
        if (!c.exists)
            EXPECT_TRUE(r.empty()) << c.program;
        else
        {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].type, 15);
            EXPECT_EQ(r[0].kind, 11);
            // The sub-number carries the channel index the page was shown for.
            EXPECT_EQ(r[0].subNumber, 6);
        }

        press("INFO");
        r = requests();
        if (!c.exists)
            EXPECT_TRUE(r.empty()) << c.program;
        else
        {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].type, 16);
            EXPECT_EQ(r[0].source, id) << "the extra value is the program ID";
            EXPECT_EQ(r[0].subNumber, 6);
        }
        EXPECT_TRUE(harness->sent().empty());
    }
}

TEST_F(ProgramSelection, CloseAndParametersPostTheirRequests)
{
    // Shown for channel index 9 at that channel's current program.
    show(9, state->getHostParameter(HostParameterTable::programIndex(9)));
    forget();
    for (const auto& [caption, code] : {std::pair<const char*, int>{"CLOSE", 13}, {"PARAMETERS", 25}})
    {
        press(caption);
        const auto r = requests();
        ASSERT_EQ(r.size(), 1u) << caption;
        EXPECT_EQ(r[0].type, code);
        EXPECT_EQ(r[0].kind, 11);
        EXPECT_EQ(r[0].subNumber, 9);
        EXPECT_GE(harness->requestCount, 1);
    }
    // The page creates CLOSE hidden, yet pressing it above still posted its request.
    EXPECT_FALSE(button("CLOSE").isVisible()) << "created hidden";
}

// The whole road of a pick: program selection for MIDI channel 5 reaches
// the main component, which makes the program the channel's program, loads
// it into the channel's edit buffer and tells the instrument once, whichever
// way the user picked it.
TEST(ProgramSelectionPick, APickBecomesTheChannelsProgramAndIsSentOnce)
{
    enum class Way
    {
        clickRow,
        typeAndEnter,
        stepToIt
    };
    for (const auto way : {Way::clickRow, Way::typeAndEnter, Way::stepToIt})
    {
        SCOPED_TRACE(static_cast<int>(way));
        // Bank files are removed before and after each way, and the editor lives in the inner
        // block, so each way starts afresh.
        removeBankFiles();
        {
            // An instrument that answers nothing: its answers are not under test.
            EditorHarness e(SimulatedLink::silent());
            auto& state = e.state();
            auto& bank = state.deviceModel().programBank().bank();
            storeProgram(bank, 1234, "Picked", 6);
            const auto all = bank.listIds(4, 0);
            // The id just before 1234 in the full list; for stepping it becomes channel index 4's
            // program so one ">" lands on 1234.
            const int before = all[all.indexOf(1234) - 1];
            if (way == Way::stepToIt)
                state.setHostParameterQuiet(HostParameterTable::programIndex(4), before, false);

            e.main->closeConnectionPanel(); // its identity polls are not under test
            // MIDI channel 5 is channel index 4 on the page.
            state.setCurrentChannel(5);
            e.main->setMode(1);
            auto* selection = e.main->getProgramSelection();
            ASSERT_NE(selection, nullptr);
            ASSERT_TRUE(selection->isShown());
            EXPECT_EQ(selection->getChannel(), 4);
            e.forget();

            auto& grid = selection->getGrid();
            switch (way)
            {
                case Way::clickRow:
                {
                    const int row = all.indexOf(1234);
                    // Scrolls the grid so the row is in view; its top must not be above the grid
                    // before the click 40 pixels in.
                    grid.scrollBy(row);
                    const auto box = grid.rowBounds(row);
                    ASSERT_GE(box.getY(), 0);
                    Mouse(grid).click(40.0f, (float)box.getCentreY());
                    break;
                }
                case Way::typeAndEnter:
                    for (const char* key : {"1", "2", "3", "4", "Enter"})
                        click(*findControl(*selection, key));
                    break;
                case Way::stepToIt:
                    ASSERT_EQ(grid.getSelectedValue(), before);
                    click(*findControl(*selection, ">"));
                    break;
            }
            const auto sent = e.sent(1);

            EXPECT_EQ(grid.getSelectedValue(), 1234);
            // The pick reaches the host parameter, the channel's program and its edit buffer.
            EXPECT_EQ(state.getHostParameter(HostParameterTable::programIndex(4)), 1234);
            EXPECT_EQ(state.getChannelProgram(4), 1234);
            EXPECT_EQ(state.deviceModel().programEdit(4).record(), bank.recordBytes(1234))
                << "channel 5's edit buffer holds the program";
            // Only the picked channel's edit buffer is loaded; index 3 stays as it was.
            EXPECT_NE(state.deviceModel().programEdit(3).record(), bank.recordBytes(1234));
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], "F0 07 41 01 00 20 04 09 52 F7");
            EXPECT_EQ(selection->getDisplay().getNumber(), 1234);
            EXPECT_EQ(selection->getDisplay().getLine(0), "Picked");
        }
        removeBankFiles();
    }
}
