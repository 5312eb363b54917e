/*
 * Drives the value entry panel (i_Control) against a real QuelCont cell and checks what opening
 * copies from the cell and how each kind of input changes it. Opening shows the cell's rows,
 * selection, slider position and labels. Keypad buttons and keyboard keys build an entry string,
 * and Enter applies it. Stepping, paging, a double click and the slider write the value back to
 * the cell. Presses outside the side panel close it. The i_Grid list is also tested alone, for its
 * events and for how a held press repeats. Each input is followed by pump() so that queued
 * messages run before the checks.
 */
#include "core/CentralParameterLink.h"
#include "core/MidiCntrState.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/i_Control.h"

#include <gtest/gtest.h>

#include <memory>

using toren::test::drain;
using toren::test::Mouse;
using toren::test::pump;

namespace
{
// The members are built in the order they are declared, and each one takes a reference to the
// member before it: link needs state, and cell needs link. Reordering them would hand a
// constructor a reference to an object not yet built. panel is declared last, so it is destroyed
// first, before the cell it may still point at.
struct ValueEntryPanelTest : ::testing::Test
{
    toren::test::PortListGuard guard;
    MidiCntrState state;
    CentralParameterLink link{state};
    QuelCont cell{link};
    i_Control panel;

    void SetUp() override
    {
        // The first argument, 20, comes back as the second field of the event word checked in
        // EnterSelectsTheTypedValueAndNegativeMeansZero. With 127 as the top value, the list gets
        // 128 rows, 0 to 127.
        cell.setup(20, "Transpose", 127, 0, 0); // 128 values, shown in decimal
        cell.layout(0, 0, 0, 60, 24);
        cell.setValue(12);
    }

    // Button ids seen in these tests: 0 to 9 type digits, -1 adds the minus sign, 99 clears the
    // entry, 100 applies it, and 200 and 201 step the value down and up. If ASSERT_NE fails inside
    // this void helper, it leaves only the helper, and the calling test goes on.
    void press(int id)
    {
        auto* key = panel.findButton(id);
        ASSERT_NE(key, nullptr) << id;
        // triggerClick is asynchronous in JUCE, so the click only takes effect while pump() runs
        // the message loop.
        key->getInnerButton()->triggerClick();
        pump(20);
    }
};
} // namespace

TEST_F(ValueEntryPanelTest, OpensOverTheWindowWithTheCellsValues)
{
    panel.open(1024, 768, cell);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 0, 1024, 768));
    EXPECT_EQ(panel.getGrid().getNumRows(), 128);
    EXPECT_EQ(panel.getGrid().selectedIndex(), 12);
    // The grid scrolls so that the selected row sits eight rows below the top row: 12 gives a top
    // row of 4.
    EXPECT_EQ(panel.getGrid().getTopRow(), 12 - 8) << "the current value shows in the middle";
    EXPECT_EQ(panel.getSlider().max, 127);
    EXPECT_EQ(panel.getSlider().position(), 12);
    EXPECT_EQ(panel.getNameLabel().getText(), "Transpose");
    EXPECT_EQ(panel.getValueLabel().getText(), "12");
    EXPECT_TRUE(panel.getGrid().eventQueue.isEmpty()) << "opening selects silently";
}

TEST_F(ValueEntryPanelTest, KeypadDigitsRespectTheRowCount)
{
    panel.open(1024, 768, cell);
    for (int d : {7, 5, 4, 1, 9})
        press(d);
    // 7, 5, 4 and 1 fill the four digits allowed for 128 rows, so the fifth key, 9, is ignored.
    EXPECT_EQ(panel.getEntry(), "7541") << "128 rows: up to four digits";
    press(99);
    EXPECT_EQ(panel.getEntry(), "");
    press(0);
    press(5);
    EXPECT_EQ(panel.getEntry(), "5") << "a leading zero is replaced";
    // The sign key puts a minus in front of digits already typed: "5" becomes "-5".
    press(-1);
    EXPECT_EQ(panel.getEntry(), "-5");
    press(3);
    press(3);
    press(3);
    // With the sign, the entry holds five characters: "-" and four digits.
    EXPECT_EQ(panel.getEntry(), "-5333") << "a negative entry may hold one more";
}

TEST_F(ValueEntryPanelTest, EnterSelectsTheTypedValueAndNegativeMeansZero)
{
    panel.open(1024, 768, cell);
    press(6);
    press(4);
    press(100);
    EXPECT_EQ(cell.getValue(), 64);
    EXPECT_EQ(panel.getSlider().position(), 64);
    EXPECT_EQ(panel.getEntry(), "");
    // drain empties the cell's queue, and back() takes the newest event. That event carries the
    // applied value, 64, in its last field.
    EXPECT_EQ(drain(cell.eventQueue).back(), (EventWord{17, 20, 0, 0, 64}));

    press(5);
    press(-1);
    // Applying "-5" sets the cell to 0, and the list selection follows to row 0.
    press(100);
    EXPECT_EQ(cell.getValue(), 0);
    EXPECT_EQ(panel.getGrid().selectedIndex(), 0);
}

TEST_F(ValueEntryPanelTest, IncAndDecStepTheList)
{
    panel.open(1024, 768, cell);
    // 201 moves 12 to 13. Then 200 twice moves 13 to 12 and on to 11.
    press(201);
    EXPECT_EQ(cell.getValue(), 13);
    press(200);
    press(200);
    EXPECT_EQ(cell.getValue(), 11);
    EXPECT_EQ(panel.getSlider().position(), 11);
}

// The computer keyboard does what the keypad and the list do.
TEST_F(ValueEntryPanelTest, KeysTypeEnterAndMoveTheList)
{
    using K = juce::KeyPress;
    const auto key = [this](int code, juce::juce_wchar c = 0)
    {
        EXPECT_TRUE(panel.handleKey(K(code, juce::ModifierKeys(), c))) << code;
        pump(20);
    };
    EXPECT_FALSE(panel.handleKey(K(K::downKey))) << "a closed panel takes no keys";
    panel.open(1024, 768, cell);

    key('6', '6');
    key('4', '4');
    EXPECT_EQ(panel.getEntry(), "64");
    key(K::returnKey);
    EXPECT_EQ(cell.getValue(), 64);
    EXPECT_EQ(panel.getEntry(), "");

    key('7', '7');
    key(K::backspaceKey);
    EXPECT_EQ(panel.getEntry(), "");
    key('5', '5');
    key('-', '-');
    EXPECT_EQ(panel.getEntry(), "-5");
    key(K::backspaceKey);

    // Arrow keys step the list one row at a time: 64 down to 65, then up twice to 63. End and Home
    // jump to the last row (127) and the first (0).
    key(K::downKey);
    EXPECT_EQ(cell.getValue(), 65);
    key(K::upKey);
    key(K::upKey);
    EXPECT_EQ(cell.getValue(), 63);
    EXPECT_EQ(panel.getSlider().position(), 63);
    key(K::endKey);
    EXPECT_EQ(cell.getValue(), 127);
    key(K::homeKey);
    EXPECT_EQ(cell.getValue(), 0);
    key(K::pageDownKey);
    // From row 0, Page Down moves by one screen less one row, so the value lands on visibleRows()
    // - 1.
    EXPECT_EQ(cell.getValue(), panel.getGrid().visibleRows() - 1);
    EXPECT_FALSE(panel.handleKey(K('x', juce::ModifierKeys(), 'x')));
}

TEST_F(ValueEntryPanelTest, DoubleClickOnARowSetsTheCellAndCloses)
{
    panel.open(1024, 768, cell);
    auto& grid = panel.getGrid();
    const int row = grid.getTopRow() + 5; // a row on screen
    // y = 5 * rowHeight + 5 falls in the sixth visible row, which is topRow + 5.
    Mouse(grid).doubleClick(50, 5 * grid.rowHeight + 5);
    pump(30);
    EXPECT_EQ(cell.getValue(), row);
    EXPECT_FALSE(panel.isOpen());
    // A closed panel parks itself off screen at (-500, -500), 50 by 50 pixels.
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(-500, -500, 50, 50));
}

TEST_F(ValueEntryPanelTest, PressOutsideTheSidePanelCloses)
{
    panel.open(1024, 768, cell);
    // A click at x 800 lands inside the side panel and x 743 lands outside it. The panel's left
    // edge therefore lies between those two points.
    Mouse(panel).click(800, 300);
    EXPECT_TRUE(panel.isOpen());
    Mouse(panel).click(743, 300);
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(ValueEntryPanelTest, ViewToggleSwapsListAndSlider)
{
    panel.open(1024, 768, cell);
    auto& toggle = panel.getViewButton();
    // The caption names the view the button switches to, not the view on screen now.
    EXPECT_EQ(toggle.caption, "SLIDER");
    toggle.getInnerButton()->triggerClick();
    pump(20);
    EXPECT_TRUE(panel.isSliderShown());
    EXPECT_TRUE(panel.getSlider().isVisible());
    EXPECT_FALSE(panel.getGrid().isVisible());
    EXPECT_EQ(toggle.caption, "LIST");

    // The top of the slider is the last row.
    Mouse(panel.getSlider()).down(24, 0);
    pump(20);
    EXPECT_EQ(cell.getValue(), 127);
    toggle.getInnerButton()->triggerClick();
    pump(20);
    EXPECT_EQ(panel.getGrid().selectedIndex(), 127) << "the list follows the slider";
    EXPECT_EQ(toggle.caption, "SLIDER");
}

TEST(i_GridTest, EventsCarryNegativeValues)
{
    i_Grid grid;
    grid.setSize(234, 300);
    grid.setItems({"-2", "-1", "0"}, {-2, -1, 0}, 0);
    // With true as the second argument, the selection queues exactly one event of type 6, and that
    // event carries the row's value (-1), not its index (1).
    grid.selectIndex(1, true);
    const auto events = drain(grid.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 6);
    EXPECT_EQ(events[0].value, -1);
    // 7 is not among the item values, so selectValue returns false and leaves the queue empty.
    EXPECT_FALSE(grid.selectValue(7));
    EXPECT_TRUE(grid.eventQueue.isEmpty());
}

TEST(i_GridTest, TrackPressRepeatsEveryTwoHundredMilliseconds)
{
    i_Grid grid;
    grid.setSize(234, 300); // ten visible rows
    juce::StringArray texts;
    juce::Array<int> values;
    for (int i = 0; i < 100; ++i)
    {
        texts.add(juce::String(i));
        values.add(i);
    }
    grid.setItems(texts, values, 0);
    Mouse mouse(grid);
    const auto pressedAt = juce::Time::getMillisecondCounter();
    // A press in the track below the thumb pages down at once. Ten rows are visible, so the top
    // row moves from 0 to 9.
    mouse.down(220, 250);
    EXPECT_EQ(grid.getTopRow(), 9) << "a page: one row of the last screen stays in view";
    // A top row of 27 means two repeats after the first page (9, 18, 27). At 200 ms each, the two
    // repeats take at least 400 ms.
    ASSERT_TRUE(toren::test::waitFor([&] { return grid.getTopRow() >= 27; }, 5000));
    // Two repeats take 400 ms; the framework's timer may run a little early,
    // but a shorter period (150 ms or less) shows.
    EXPECT_GE(juce::Time::getMillisecondCounter() - pressedAt, 320u) << "one page every 200 ms";
    mouse.up(220, 250);
    const int released = grid.getTopRow();
    pump(450);
    EXPECT_EQ(grid.getTopRow(), released) << "the repeat stops with the release";
}

TEST_F(ValueEntryPanelTest, ACellDeletedWhileThePanelIsOpenIsLeftAlone)
{
    // The page holding the cell closes under the open panel.
    auto doomed = std::make_unique<QuelCont>(link);
    doomed->setup(20, "Transpose", 127, 0, 0);
    doomed->setValue(12);
    panel.open(1024, 768, *doomed);
    doomed.reset();
    EXPECT_EQ(panel.getCell(), nullptr);
    // The panel has dropped its cell, so the step still moves its own list from 12 to 13 but
    // writes to no cell.
    press(201); // a step that would have set the deleted cell
    EXPECT_EQ(panel.getGrid().selectedIndex(), 13);
}
