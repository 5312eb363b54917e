/*
 * Tests BigKnob's 36 positions (0 to 35): the mouse wheel wrapping at both ends, the angle
 * computed for a point around the centre (50, 50), dragging that sets both value and direction,
 * and setValue's rejection of out-of-range or unchanged values. Mouse simulates the input, while
 * ChangeCounter counts the change messages that pump delivers.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/BigKnob.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(BigKnobTest, WheelWrapsAroundBothEnds)
{
    BigKnob knob;
    knob.setValue(35);
    Mouse mouse(knob);
    // Wheeling up from 35 wraps to 0, wheeling down from 0 wraps back to 35, and a zero delta
    // leaves the value as it was.
    mouse.wheel(1.0f);
    EXPECT_EQ(knob.getValue(), 0);
    mouse.wheel(-1.0f);
    EXPECT_EQ(knob.getValue(), 35);
    mouse.wheel(0.0f);
    EXPECT_EQ(knob.getValue(), 35);
}

TEST(BigKnobTest, AnglesAroundTheCentre)
{
    struct Case
    {
        float x, y;
        double angle;
    };
    // Angles are measured from straight below the centre and run clockwise on screen: below is 0,
    // left 90, above 180, right 270.
    const Case cases[] = {{50, 90, 0},  {10, 50, 90},  {50, 10, 180}, {90, 50, 270},
                          {10, 90, 45}, {10, 10, 135}, {90, 10, 225}, {90, 90, 315}};
    for (const auto& c : cases)
        EXPECT_NEAR(BigKnob::angleOf(c.x, c.y), c.angle, 0.01) << c.x << ", " << c.y;
}

TEST(BigKnobTest, DraggingPointsTheKnob)
{
    BigKnob knob;
    knob.setValue(10);
    Mouse(knob).down(50, 95).drag(50, 95);
    EXPECT_EQ(knob.getValue(), 0) << "directly below";
    Mouse(knob).down(50, 5).drag(50, 5);
    EXPECT_EQ(knob.getValue(), 17) << "directly above: trunc(180 * 35 / 360)";
    EXPECT_EQ(knob.getDirection(), 1);
    Mouse(knob).down(5, 50).drag(5, 50);
    // Left is 90 degrees, so the value is trunc(90 * 35 / 360) = trunc(8.75) = 8. Direction was 1
    // for the rise from 0 to 17 and is -1 for this fall from 17 to 8.
    EXPECT_EQ(knob.getValue(), 8);
    EXPECT_EQ(knob.getDirection(), -1);
}

TEST(BigKnobTest, SetValueIgnoresOutOfRangeAndRepeats)
{
    BigKnob knob;
    ChangeCounter changes(knob);
    knob.setValue(-1);
    knob.setValue(36);
    knob.setValue(0);
    // The values -1 and 36 are out of range, and 0 equals the current value, so none of them
    // should send a message; pump gives any queued message time to arrive before counting.
    pump(20);
    EXPECT_EQ(changes.count, 0);
    knob.setValue(20);
    pump(20);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(BigKnob::frameFor(35), 35);
    EXPECT_EQ(BigKnob::frameFor(34), 34);
    EXPECT_EQ(BigKnob::frameFor(18), 18);
}
