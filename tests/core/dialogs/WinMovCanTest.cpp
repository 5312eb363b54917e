/*
 * Checks how WinMovCan maps a horizontal position to one of three codes, reports a change only
 * when press and release land in the same zone, and tracks the zone under the pointer, clearing it
 * to 0 on exit.
 */
#include "core/dialogs/WinMovCan.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(WinMovCanTest, ZonesAndReleaseInTheSameZone)
{
    EXPECT_EQ(WinMovCan::zoneCode(0), 120);
    EXPECT_EQ(WinMovCan::zoneCode(19), 120);
    EXPECT_EQ(WinMovCan::zoneCode(20), 121);
    EXPECT_EQ(WinMovCan::zoneCode(37), 121);
    EXPECT_EQ(WinMovCan::zoneCode(38), 122);

    WinMovCan buttons;
    ChangeCounter changes(buttons);
    // x = 5 lies in zone 120 and x = 45 in zone 122, so the release is in another zone; pump lets
    // any queued change message arrive before counting.
    Mouse(buttons).down(5, 10).up(45, 10);
    pump(20);
    EXPECT_EQ(changes.count, 0) << "pressed left, released right: nothing";
    Mouse(buttons).down(28, 10).up(30, 12);
    pump(20);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(buttons.code, 121);
}

TEST(WinMovCanTest, HighlightFollowsThePointer)
{
    WinMovCan buttons;
    Mouse mouse(buttons);
    mouse.move(5, 5);
    EXPECT_EQ(buttons.getHighlightedZone(), 120);
    mouse.move(50, 5);
    EXPECT_EQ(buttons.getHighlightedZone(), 122);
    mouse.exit(80, 5);
    EXPECT_EQ(buttons.getHighlightedZone(), 0);
}
