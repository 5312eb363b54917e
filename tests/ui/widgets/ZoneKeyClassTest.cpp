/*
 * Checks ZoneKeyClass. A drag moves the key range, keeps its width and clamps it to 0..127. A drag
 * moves in whole keys, each key being picture width / 127 pixels. Key x positions come from
 * per-octave tables for the 505 and 341 widths and are multiplied by displayScale. The second
 * constructor argument picks the mode: 0 is a single key that notifies without moving, 3 is marks
 * that ignore the mouse, and 1 with clickable set notifies without moving.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(ZoneKeyClassTest, RangeWindowKeepsItsWidthAtBothEnds)
{
    ZoneKeyClass zone(505, 1);
    zone.place(1.0f, 0, 0, 505, 34);
    zone.setRange(36, 59);
    Mouse mouse(zone);
    // The range 36..59 is 23 keys wide. Dragged far right, it stops at 104..127. Dragged far left,
    // it stops at 0..23.
    mouse.down(200, 10).drag(2000, 10);
    EXPECT_EQ(zone.getLow(), 104);
    EXPECT_EQ(zone.getHigh(), 127);
    mouse.up(2000, 10);
    mouse.down(300, 10).drag(-3000, 10);
    EXPECT_EQ(zone.getLow(), 0);
    EXPECT_EQ(zone.getHigh(), 23);
}

TEST(ZoneKeyClassTest, DragStepsByPictureWidthOver127)
{
    ZoneKeyClass zone(341, 2);
    zone.place(1.0f, 0, 0, 341, 14);
    zone.setRange(60, 72);
    ChangeCounter changes(zone);
    Mouse mouse(zone);
    mouse.down(100, 5).drag(102, 5);
    EXPECT_EQ(zone.getHigh(), 72) << "less than one key";
    pump(20);
    EXPECT_EQ(changes.count, 0) << "a drag that changes nothing sends nothing";
    // 341 / 127 is about 2.685 pixels per key. 2 pixels is under one key, and 9 / 2.685 = 3.35
    // keys, which truncates to 3.
    mouse.drag(109, 5); // trunc(9 / (341 / 127)) = 3 keys
    EXPECT_EQ(zone.getHigh(), 75);
    EXPECT_EQ(zone.getLow(), 63);
    pump(20);
    EXPECT_EQ(changes.count, 1);
}

TEST(ZoneKeyClassTest, KeyPositionsFollowTheOctaveTables)
{
    ZoneKeyClass wide(505, 0), small(341, 0);
    EXPECT_EQ(wide.keyX(0), 0.0f);
    // The wide table has 49 pixels per octave, so key 60 (five octaves) lands at 245. The small
    // table has 35 pixels per octave: key 31 lands at 2 * 35 + 20, and with displayScale 2, key 12
    // lands at 70.
    EXPECT_EQ(wide.keyX(13), 49.0f + 5.0f);
    EXPECT_EQ(wide.keyX(60), 245.0f);
    EXPECT_EQ(small.keyX(11), 30.0f);
    EXPECT_EQ(small.keyX(24 + 7), 70.0f + 20.0f);
    small.displayScale = 2.0f;
    EXPECT_EQ(small.keyX(12), 70.0f);
}

TEST(ZoneKeyClassTest, SingleKeyDragNotifiesWithoutMovingAndMarksIgnoreTheMouse)
{
    ZoneKeyClass single(505, 0);
    single.place(1.0f, 0, 0, 505, 34);
    single.setKey(48);
    ChangeCounter changes(single);
    // The drag covers 200 pixels, but the single key stays at 48 and one change is still sent.
    Mouse(single).down(100, 5).drag(300, 5);
    EXPECT_EQ(single.getKey(), 48);
    pump(20);
    EXPECT_EQ(changes.count, 1);

    ZoneKeyClass marks(341, 3);
    marks.setRange(10, 20);
    ChangeCounter markChanges(marks);
    Mouse(marks).down(100, 5).drag(300, 5);
    EXPECT_EQ(marks.getHigh(), 20);
    pump(20);
    EXPECT_EQ(markChanges.count, 0);

    ZoneKeyClass clickable(505, 1);
    clickable.clickable = true;
    clickable.setRange(10, 20);
    ChangeCounter clicks(clickable);
    Mouse(clickable).down(100, 5).drag(400, 5);
    EXPECT_EQ(clickable.getHigh(), 20);
    pump(20);
    EXPECT_EQ(clicks.count, 1);
}
