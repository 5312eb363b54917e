/*
 * Drives LCD_Comp with simulated mouse presses and checks the event code recorded for each press
 * area at two scales. It also checks the codes a locked display reports and how the shown number
 * and text lines follow their setters. The last test covers placement, relative moves and reset.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/LCD_Comp.h"

#include <gtest/gtest.h>

using toren::test::Mouse;

TEST(LCD_CompTest, PressCodesByArea)
{
    struct Case
    {
        float scale, x, y;
        int code;
    };
    // Each case is the scale, the press point and the expected code; the same point 100, 40 gives
    // 502 at scale 1 but 501 at scale 2, so the press areas grow with the scale.
    const Case cases[] = {{1, 10, 10, 501},  {1, 100, 10, 503}, {1, 100, 40, 502}, {1, 10, 33, 502},
                          {2, 100, 40, 501}, {2, 130, 40, 503}, {2, 10, 70, 502}};
    for (const auto& c : cases)
    {
        LCD_Comp display(0, 212, 103);
        display.place(0, 0, c.scale);
        Mouse(display).down(c.x, c.y);
        EXPECT_EQ(display.eventCode, c.code) << c.x << ", " << c.y << " at scale " << c.scale;
        EXPECT_TRUE(display.pressed);
        Mouse(display).up(c.x, c.y);
        // Every release, wherever it lands, sets 506 and clears the pressed flag.
        EXPECT_EQ(display.eventCode, 506);
        EXPECT_FALSE(display.pressed);
    }
}

TEST(LCD_CompTest, LockedDisplayReportsItsOwnCodes)
{
    LCD_Comp display(0, 212, 103);
    display.locked = true;
    Mouse(display).down(10, 10);
    EXPECT_EQ(display.eventCode, 507);
    // A locked display records 507 on a press and never sets pressed.
    EXPECT_FALSE(display.pressed);
    Mouse(display).up(10, 10);
    EXPECT_EQ(display.eventCode, 506);
}

TEST(LCD_CompTest, NumbersAndPlacement)
{
    LCD_Comp display(0, 212, 103);
    display.setContent(0, 1, 0, {"Grand", "PIANO", "Ch. 1", ""});
    EXPECT_EQ(display.getShownNumber(), "");
    display.setNumber(1024);
    EXPECT_EQ(display.getShownNumber(), "1024");
    display.setSecondNumber(77);
    EXPECT_EQ(display.getShownNumber(), "77");
    display.setSecondNumber(0);
    // A second number of zero stops overriding the first, so 1024 shows again.
    EXPECT_EQ(display.getShownNumber(), "1024");
    display.setText("MERA");
    EXPECT_EQ(display.getLine(4), "MERA");
    display.setCategory(4, "ORGAN");
    EXPECT_EQ(display.getLine(1), "ORGAN");

    display.place(376, 22, 1.0f);
    display.moveBy(-5, 3);
    EXPECT_EQ(display.getPosition(), juce::Point<int>(371, 25));
    display.moveBy(0, 0);
    EXPECT_EQ(display.getPosition(), juce::Point<int>(376, 22)) << "moves are from the placed position";
    display.resetPosition();
    EXPECT_EQ(display.getPosition(), juce::Point<int>(10, 10));

    // A first argument of -1 gives a fixed 216 by 48 size, here with the other two arguments zero.
    LCD_Comp strip(-1, 0, 0);
    EXPECT_EQ(strip.getWidth(), 216);
    EXPECT_EQ(strip.getHeight(), 48);
}
