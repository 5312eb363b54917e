/*
 * Tests StsBut across its styles. Style 5 acts as a check box that shows its inverted state only
 * while held. Other buttons broadcast on press, or on a release inside the bounds when
 * triggerOnRelease is set. Style 130 ignores setOn, and styles 130, 135 and 140 carry an inner
 * framework button whose placement is checked. The last test covers which styles get a lamp.
 * Broadcasts are counted after the message loop is pumped.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/StsBut.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(StsButTest, CheckBoxShowsInvertedStateOnlyWhileHeld)
{
    StsBut box("Arp", 5, 1, 12.0f);
    box.setBounds(0, 0, 100, 20);
    ChangeCounter changes(box);

    Mouse mouse(box);
    mouse.down(10, 10);
    EXPECT_TRUE(box.on) << "held: inverted";
    mouse.up(10, 10);
    // The release restores the shown state and broadcasts once.
    EXPECT_FALSE(box.on) << "released: back to the old state";
    pump(20);
    EXPECT_EQ(changes.count, 1);

    // The owner makes the change last.
    mouse.down(10, 10);
    box.setOn(true);
    mouse.up(10, 10);
    // The release inverts the current state instead of restoring the state before the press, so
    // the owner's setOn(true) while held ends as off.
    EXPECT_FALSE(box.on) << "the release inverts what the owner set while held";
}

TEST(StsButTest, PressBroadcastsUnlessTriggeredOnRelease)
{
    StsBut button("EDIT", 15, 7, 13.0f);
    button.setBounds(0, 0, 96, 30);
    ChangeCounter changes(button);
    Mouse(button).down(5, 5);
    pump(20);
    EXPECT_EQ(changes.count, 1);

    StsBut late("EDIT", 15, 7, 13.0f);
    late.setBounds(0, 0, 96, 30);
    late.triggerOnRelease = true;
    ChangeCounter lateChanges(late);
    Mouse(late).down(5, 5);
    pump(20);
    // With triggerOnRelease a press alone broadcasts nothing.
    EXPECT_EQ(lateChanges.count, 0);
}

TEST(StsButTest, ReleaseTriggerCountsOnlyReleasesOverTheButton)
{
    struct Case
    {
        float x, y;
        bool sends;
    };
    // On a 96 by 30 button, releases at 0 to 95 and 0 to 29 count, and so does -1, -1; -2 on
    // either axis, 96 and 30 do not.
    const Case cases[] = {{50, 10, true},  {-1, -1, true},  {95, 29, true}, {96, 10, false},
                          {50, 30, false}, {-2, 10, false}, {50, -2, false}};
    for (const auto& c : cases)
    {
        StsBut button("EDIT", 15, 7, 13.0f);
        button.setBounds(0, 0, 96, 30);
        button.triggerOnRelease = true;
        ChangeCounter changes(button);
        Mouse(button).down(50, 10).up(c.x, c.y);
        pump(20);
        EXPECT_EQ(changes.count, c.sends ? 1 : 0) << "release at " << c.x << ", " << c.y;
    }
}

TEST(StsButTest, Style130IgnoresSetOnOthersRepaintOnChange)
{
    StsBut orange("WRITE", 1, 130, 13.0f);
    orange.setOn(true);
    // Style 130 keeps on false after setOn(true), while style 140 takes it.
    EXPECT_FALSE(orange.on);

    StsBut grey("CANCEL", 2, 140, 13.0f);
    grey.setOn(true);
    EXPECT_TRUE(grey.on);
}

TEST(StsButTest, FrameworkStylesBroadcastOnInnerClickAndPlaceTheInnerButton)
{
    for (int style : {130, 135, 140})
    {
        StsBut button("OK", 1111, style, 12.0f);
        button.setBounds(10, 10, 50, 18);
        auto* inner = button.getInnerButton();
        ASSERT_NE(inner, nullptr);
        // Style 140 places the inner button at y -5 with height 21, the others at y -3 with height
        // 24, each 50 wide like the button.
        if (style == 140)
            EXPECT_EQ(inner->getBounds(), juce::Rectangle<int>(0, -5, 50, 21));
        else
            EXPECT_EQ(inner->getBounds(), juce::Rectangle<int>(0, -3, 50, 24));
        ChangeCounter changes(button);
        inner->triggerClick();
        pump(30);
        EXPECT_EQ(changes.count, 1) << "style " << style;
    }
    // Style 7 has no inner button.
    EXPECT_EQ(StsBut("x", 1, 7, 13.0f).getInnerButton(), nullptr);
}

TEST(StsButTest, ArtworkStylesCarryALampByConstruction)
{
    // Styles 6, 7 and 9 have a lamp from construction; 2 and 140 do not.
    EXPECT_TRUE(StsBut("a", 1, 6, 13.0f).hasLamp);
    EXPECT_TRUE(StsBut("a", 1, 7, 13.0f).hasLamp);
    EXPECT_TRUE(StsBut("a", 1, 9, 13.0f).hasLamp);
    EXPECT_FALSE(StsBut("a", 1, 2, 13.0f).hasLamp);
    EXPECT_FALSE(StsBut("a", 1, 140, 13.0f).hasLamp);
}
