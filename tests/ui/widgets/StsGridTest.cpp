/*
 * Tests StsGrid over an ObjectBank loaded with 40 generated programs whose categories cycle
 * through 1 to 20. The grid shows bank items as rows. Presses, double clicks, right clicks, track
 * holds, thumb drags and the wheel move the selection or the top row and queue EventWords. The
 * owner selects rows from code with selectIndex and selectValue. The tests also check the setRows
 * filters and the static category menus.
 */
#include "model/ObjectBank.h"
#include "support/ModelBuilders.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/StsGrid.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using toren::test::drain;
using toren::test::Mouse;
using toren::test::pump;

namespace
{
struct StsGridTest : ::testing::Test
{
    ObjectBank bank;
    std::unique_ptr<StsGrid> grid;

    void SetUp() override
    {
        std::map<int, modeltest::Bytes> programs;
        for (int id = 1; id <= 40; ++id)
        {
            modeltest::ProgramPlan plan;
            plan.name = "Program " + std::to_string(id);
            // id % 20 + 1 uses each category twice; ids 2 and 22 both get category 3.
            plan.category = id % 20 + 1;
            programs[id] = modeltest::programRecord(plan);
        }
        const auto image = modeltest::bankImage(138, 60, programs);
        bank.load(138, image.data(), image.size(), 60);
        grid = std::make_unique<StsGrid>(bank);
        grid->setDefaults();
        grid->setColours();
        grid->setIds(3, 11);
        grid->place(0, 274, 340); // ten visible rows of 34
        grid->setRows(0, 4);      // all occupied programs
    }
};
} // namespace

TEST_F(StsGridTest, ListsTheBankAndSelectsByPress)
{
    ASSERT_EQ(grid->getRows(), 40);
    EXPECT_EQ(grid->itemAt(0), 1);
    // Rows are 34 high, so y 73 is row 2, item 3, and both trailing event values are 3.
    Mouse(*grid).click(100, 34 * 2 + 5);
    EXPECT_EQ(grid->getSelectedRow(), 2);
    const auto events = drain(grid->eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (EventWord{7, 11, 11, 3, 3}));
}

TEST_F(StsGridTest, DoubleClickQueuesSeventySecondThenThirteen)
{
    Mouse(*grid).doubleClick(100, 5);
    std::vector<int> types;
    for (const auto& e : drain(grid->eventQueue))
        types.push_back(e.type);
    // A double click queues a 7 for each press, then 72, then 13.
    EXPECT_EQ(types, std::vector<int>({7, 7, 72, 13}));
}

TEST_F(StsGridTest, RightButtonReportsTheColumn)
{
    grid->setColumns({50, 180, 40});
    Mouse(*grid).down(20, 5, true);
    Mouse(*grid).down(240, 5, true);
    std::vector<int> types;
    for (const auto& e : drain(grid->eventQueue))
        types.push_back(e.type);
    // With columns 50, 180 and 40, x 20 falls in the first and queues 7 then 91, and x 240 falls
    // in the third and queues 7 then 88.
    EXPECT_EQ(types, std::vector<int>({7, 91, 7, 88}));
}

TEST_F(StsGridTest, HoldingOnTheTrackPagesOnceThenEveryTwoHundredMilliseconds)
{
    Mouse mouse(*grid);
    // Ten rows show, so a page is 9.
    const int page = grid->visibleRows() - 1; // one row of the last screen stays in view
    ASSERT_GT(page, 1);
    // A press on the track below the thumb pages once at once; holding repeats it on a timer.
    mouse.down(260, 330);
    EXPECT_EQ(grid->getTopRow(), page);
    // The framework's timer may fire its first time early (its count can
    // start before it was set); from then on it keeps its period, so the
    // period is measured between two later repeats.
    ASSERT_TRUE(toren::test::waitFor([&] { return grid->getTopRow() >= 2 * page; }, 5000));
    const auto secondAt = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(toren::test::waitFor([&] { return grid->getTopRow() >= 3 * page; }, 5000));
    // The 170 ms bound leaves slack under the 200 ms period for timer jitter.
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - secondAt, 170.0) << "one page every 200 ms";
    mouse.up(260, 330);
    const int released = grid->getTopRow();
    pump(450);
    EXPECT_EQ(grid->getTopRow(), released) << "the repeat stops with the release";
}

TEST_F(StsGridTest, ThumbDragAndWheelClampTheTopRow)
{
    Mouse mouse(*grid);
    mouse.down(260, 10); // on the thumb at the top
    mouse.drag(260, 2000);
    // Forty rows with ten visible leave a top row of at most 30.
    EXPECT_EQ(grid->getTopRow(), 30) << "rows - visible rows";
    mouse.up(260, 2000);
    mouse.wheel(-1.0f);
    // Scrolling down at the bottom stays at 30, a notch up moves three rows, and a zero delta
    // moves nothing.
    EXPECT_EQ(grid->getTopRow(), 30);
    mouse.wheel(1.0f);
    EXPECT_EQ(grid->getTopRow(), 27) << "three rows a notch";
    mouse.wheel(0.0f);
    EXPECT_EQ(grid->getTopRow(), 27);
    mouse.wheel(0.2f); // a fine (touchpad) step is still a notch
    EXPECT_EQ(grid->getTopRow(), 24);
}

TEST_F(StsGridTest, OwnerSelectionScrollsIntoViewAndQueuesFourteen)
{
    // Row 25 holds value 26; selecting it scrolls it into view and queues one type-14 event.
    grid->selectIndex(25);
    EXPECT_EQ(grid->getSelectedValue(), 26);
    EXPECT_LE(grid->getTopRow(), 25);
    EXPECT_GT(grid->getTopRow() + grid->visibleRows(), 25);
    auto events = drain(grid->eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 14);

    grid->selectIndex(40);
    grid->selectIndex(-1);
    EXPECT_TRUE(drain(grid->eventQueue).empty()) << "rows outside the list are ignored";

    // A value not in the list queues nothing; a listed one queues 14, then 7 with the value.
    grid->selectValue(999, true);
    EXPECT_TRUE(drain(grid->eventQueue).empty());
    grid->selectValue(5, true);
    events = drain(grid->eventQueue);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, 14);
    EXPECT_EQ(events[1].type, 7);
    EXPECT_EQ(events[1].value, 5);
}

TEST_F(StsGridTest, FiltersAndEmptyLists)
{
    // Every listed row is then checked for category 3.
    grid->setRows(3, 2); // category 3
    for (int row = 0; row < grid->getRows(); ++row)
        EXPECT_EQ(bank.category(grid->itemAt(row)), 3);
    grid->setRows(1, 1); // user programs: none
    EXPECT_EQ(grid->getRows(), 0);
    Mouse(*grid).click(100, 5);
    EXPECT_TRUE(drain(grid->eventQueue).empty()) << "a list with no rows ignores presses";
}

TEST_F(StsGridTest, CategoryMenusListTheProgramCategories)
{
    // There are 20 categories; subcategory 4 has four items, 5 has none, and subcategoryChoice(5)
    // returns -999.
    EXPECT_EQ(StsGrid::categoryMenu().getNumItems(), 20);
    EXPECT_EQ(StsGrid::subcategoryMenu(4).getNumItems(), 4);
    EXPECT_EQ(StsGrid::subcategoryMenu(5).getNumItems(), 0);
    EXPECT_EQ(StsGrid::subcategoryChoice(5), -999);
}
