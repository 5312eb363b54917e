/*
 * Exercises LscrollClass through its setup variants. In these tests the last setup argument picks
 * a range window (1), a scroll bar with arrows, track and thumb (0) or a drag field (2), and the
 * first picks vertical (0) or horizontal (1). Input comes from the simulated mouse. The tests read
 * the position, window bounds, the last event code and the change broadcasts, which are counted
 * only after the message loop is pumped.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/LscrollClass.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(LscrollClassTest, RangeWindowKeepsItsWidthAndStopsAtTheTop)
{
    LscrollClass bar;
    bar.setup(0, 0, 0, 16, 127, 1);
    EXPECT_EQ(bar.max, 127);
    bar.setWindow(40, 50);
    ChangeCounter changes(bar);
    // The window starts at 40 to 50; dragging far above the top pins its high end at max while it
    // keeps its width of 10, so it reads 117 to 127.
    Mouse(bar).down(8, 60).drag(8, -400).up(8, -400);
    EXPECT_EQ(bar.getWindowHigh(), 127);
    EXPECT_EQ(bar.getWindowLow(), 117);

    // Dragging far down stops the window at 0, still 10 wide; the drag is not released before the
    // changes are counted.
    Mouse(bar).down(8, 10).drag(8, 900);
    EXPECT_EQ(bar.getWindowLow(), 0);
    EXPECT_EQ(bar.getWindowHigh(), 10);
    pump(20);
    EXPECT_GE(changes.count, 1);
}

TEST(LscrollClassTest, ScrollBarArrowsTrackAndThumb)
{
    LscrollClass bar;
    bar.setup(0, 0, 0, 16, 200, 0);
    ASSERT_GT(bar.getArrowSize(), 0);
    ASSERT_GT(bar.getThumbLength(), 0);
    bar.setPosition(50);
    const int arrow = bar.getArrowSize();

    Mouse(bar).click(8, static_cast<float>(arrow - 1));
    // A press just inside the top arrow moves a page of 10, from 50 to 40, and the bottom arrow
    // moves back down.
    EXPECT_EQ(bar.getPosition(), 40) << "top arrow: one page up";
    Mouse(bar).click(8, static_cast<float>(200 - arrow + 1));
    EXPECT_EQ(bar.getPosition(), 50) << "bottom arrow: one page down";
    EXPECT_EQ(bar.lastEventCode, 6) << "a release ends with code 6";

    const float start = bar.thumbStart();
    Mouse(bar).click(8, start - 2.0f);
    EXPECT_EQ(bar.getPosition(), 40) << "track before the thumb";
    Mouse mouse(bar);
    mouse.down(8, bar.thumbStart() + 2.0f);
    EXPECT_EQ(bar.getPosition(), 40) << "a press on the thumb only starts a drag";
    EXPECT_EQ(bar.lastEventCode, 7);

    // position = trunc((y - thumb / 2 - arrow) / ((200 - thumb - 2 arrow) / max))
    const float y = 120.0f;
    mouse.drag(8, y);
    // The range here is 100; for a thumb of 20 and arrows of 16, perStep = (200 - 20 - 32) / 100 =
    // 1.48, and y 120 gives trunc((120 - 10 - 16) / 1.48) = 63.
    const float perStep = static_cast<float>(200 - bar.getThumbLength() - 2 * arrow) / 100.0f;
    EXPECT_EQ(bar.getPosition(), static_cast<int>((y - bar.getThumbLength() / 2.0f - arrow) / perStep));
    mouse.up();
}

TEST(LscrollClassTest, HorizontalArrowsStepByOne)
{
    LscrollClass bar;
    bar.setup(1, 0, 0, 200, 16, 0);
    bar.setPosition(5);
    Mouse(bar).click(1, 8);
    // Horizontal arrows step by one instead of a page, from 5 to 4 and back to 5.
    EXPECT_EQ(bar.getPosition(), 4);
    Mouse(bar).click(199, 8);
    EXPECT_EQ(bar.getPosition(), 5);
    bar.setPosition(-20);
    EXPECT_EQ(bar.getPosition(), 0) << "clamped";
    bar.setPosition(1000);
    // Values outside 0 to 100 clamp to the nearer end.
    EXPECT_EQ(bar.getPosition(), 100);
}

TEST(LscrollClassTest, WheelStepsOneAndSetPositionNotifiesOnlyOnChange)
{
    LscrollClass bar;
    bar.setup(0, 0, 0, 16, 200, 0);
    ChangeCounter changes(bar);
    bar.setPosition(0);
    pump(20);
    // Setting the position the bar already holds broadcasts nothing.
    EXPECT_EQ(changes.count, 0);
    Mouse(bar).wheel(1.0f);
    EXPECT_EQ(bar.getPosition(), 1);
    EXPECT_EQ(bar.lastEventCode, 7);
    Mouse(bar).wheel(-1.0f);
    EXPECT_EQ(bar.getPosition(), 0);
}

TEST(LscrollClassTest, DragFieldClampsToItsMinimum)
{
    LscrollClass field;
    field.setup(0, 0, 0, 40, 100, 2);
    field.max = 100;
    field.minimum = 20;
    field.setPosition(50);
    Mouse mouse(field);
    // Vertical: new = 50 - trunc((press y - y) / (100 / 100)).
    mouse.down(20, 50).drag(20, 40);
    EXPECT_EQ(field.getPosition(), 40);
    // From the press at 50 to -100 gives 50 - 150 = -100, which clamps to the minimum of 20 rather
    // than to 0.
    mouse.drag(20, -100);
    EXPECT_EQ(field.getPosition(), 20);
}
