/*
 * Checks WheelCnt drags. The value moves one step per pixel of vertical drag. A spring-back wheel
 * returns to its centre value on release and notifies once. A plain wheel stays where it is left,
 * clamps at 127, and maps its value to a picture frame.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/WheelCnt.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(WheelCntTest, SpringBackWheelReturnsToTheMiddleAndNotifies)
{
    WheelCnt wheel(63.0f, true, juce::MouseCursor::UpDownResizeCursor);
    wheel.place(0, 0, 40, 160);
    ChangeCounter changes(wheel);
    Mouse mouse(wheel);
    // A drag from y 80 to y 40 is 40 pixels up, so 63 becomes 103.
    mouse.down(20, 80).drag(20, 40);
    EXPECT_EQ(wheel.getValue(), 103.0f) << "up raises one step per pixel";
    pump(20);
    changes.count = 0;
    // The release is far outside the wheel, yet the wheel still springs back to 63.
    mouse.up(300, 900);
    EXPECT_EQ(wheel.getValue(), 63.0f);
    pump(20);
    EXPECT_EQ(changes.count, 1);
}

TEST(WheelCntTest, PlainWheelStaysAndClamps)
{
    WheelCnt wheel(0.0f, false, juce::MouseCursor::NormalCursor);
    wheel.place(0, 0, 40, 160);
    Mouse mouse(wheel);
    mouse.down(20, 80).drag(20, -200).up(20, -200);
    EXPECT_EQ(wheel.getValue(), 127.0f);
    // At 127 the frame is 34. At 64 it is trunc(64 * 34 / 127) = trunc(17.1) = 17.
    EXPECT_EQ(wheel.getFrame(), 34);
    mouse.wheel(-1.0f);
    EXPECT_EQ(wheel.getValue(), 126.0f);
    wheel.setValue(64.0f, false);
    EXPECT_EQ(wheel.getFrame(), 17);
}
