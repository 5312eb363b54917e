/*
 * Drives the step-sequencer lane widgets and their scrolling container with synthetic mouse
 * strokes, then checks the lane values and what the lanes report. The Lane fixture hooks each
 * lane's step-changed and stroke-ended callbacks. A test can then compare the recorded (step,
 * before, value) triples and the stroke count with the gesture it drew. Every lane is sized at 54
 * pixels a step, so step n covers x from 54 * n to 54 * n + 53.
 */
#include "ui/multi/ArpSeq_Beat.h"
#include "ui/multi/ArpSeq_Note.h"
#include "ui/multi/SeqArp_Cont.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct Change
{
    // One onStepChanged report. before is the step's value ahead of that change, so reports of one
    // step chain: the second's before is the first's value.
    int step, before, value;
};

struct Lane : ::testing::Test
{
    std::vector<Change> changes;
    int strokes = 0;

    // Replaces the lane's callbacks, so only strokes made after this call are recorded here.
    void listen(ArpSeqLane& lane)
    {
        lane.onStepChanged = [this](ArpSettings::Lane, int step, int before, int value) {
            changes.push_back({step, before, value});
        };
        lane.onStrokeEnded = [this] { ++strokes; };
    }
};
} // namespace

TEST_F(Lane, APressBeyondTheLastStepDoesNothing)
{
    ArpSeq_Note lane;
    lane.setBounds(0, 0, 8 * 54, 294);
    lane.setStepCount(8);
    listen(lane);
    // x 440 lies past 8 * 54 = 432, so neither the press nor the drag touches a step, and the
    // stroke is not counted.
    Mouse(lane).down(440, 150).drag(440, 50).up();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(lane.getHighlighted(), -1);
    EXPECT_EQ(strokes, 0);
    Mouse(lane).down(431, 150).up();
    EXPECT_EQ(lane.getHighlighted(), 7);
    // 431 / 54 falls in step 7, while 432 is already past the last step and gives -1.
    EXPECT_EQ(lane.stepAt(431), 7);
    EXPECT_EQ(lane.stepAt(432), -1);
}

TEST_F(Lane, DraggingWithinABarChangesThatStep)
{
    ArpSeq_Note lane;
    lane.setBounds(0, 0, 8 * 54, 294);
    lane.setStepCount(8);
    listen(lane);
    // Eight pixels to the right raise a note by two, without moving up.
    Mouse(lane).down(60, 150).drag(64, 150).drag(68, 150).up();
    // The drag moves 4 pixels twice, so step 1 is reported twice, 0 to 1 and then 1 to 2, all
    // within one stroke.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].step, 1);
    EXPECT_EQ(changes[0].value, 1);
    EXPECT_EQ(changes[1].before, 1);
    EXPECT_EQ(changes.back().value, 2);
    EXPECT_EQ(lane.getValue(1), 2);
    EXPECT_EQ(strokes, 1);

    // Up raises it too: (294 - 20) / 254 * 4 pixels a unit for the notes.
    changes.clear();
    // 274 / 254 * 4 is about 4.3 pixels a unit, so 44 pixels upward give 10 units and the note
    // goes from 2 to 12.
    Mouse(lane).down(60, 200).drag(60, 200 - 44).up();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().value, 2 + 10);
}

TEST_F(Lane, ABeatStopsAtOneAndSaysNothingMore)
{
    ArpSeq_Beat lane;
    lane.setBounds(0, 0, 4 * 54, 314);
    std::array<int, ArpSettings::maxSteps> values{};
    values.fill(3);
    lane.setValues(values, 4);
    listen(lane);
    // Dragging downward lowers the beat. Once it reaches 1, further movement yields no report,
    // because a report is made only when the value actually changes.
    Mouse(lane).down(27, 100).drag(27, 105).drag(27, 110).drag(27, 120).drag(27, 300).drag(27, 400).up();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().value, 1);
    EXPECT_EQ(lane.getValue(0), 1);
    for (const auto& c : changes)
        EXPECT_GE(c.value, 1);
    EXPECT_EQ(changes.size(), 2u) << "3 to 2, 2 to 1, then nothing while it stays at 1";
}

TEST_F(Lane, AStrokeAcrossBarsDrawsEveryStepItPasses)
{
    ArpSeq_Note lane;
    lane.setBounds(0, 0, 8 * 54, 294);
    lane.setStepCount(8);
    listen(lane);
    // From the bottom of step 0 up across steps 1 and 2 to above the lane at
    // step 4: step 3, passed over in one move, is drawn as well.
    Mouse(lane).down(27, 294).drag(81, 226).drag(135, 20).drag(243, -60).up();
    ASSERT_EQ(changes.size(), 5u);
    // Values run linearly from y 294 (-127) to y 20 (127): at y 226, -127 + 68 * 254 / 274 is
    // about -64. y 20 and anything above it give 127, which covers step 3, passed over on the way
    // up.
    const int expected[][2] = {{0, -127}, {1, -64}, {2, 127}, {3, 127}, {4, 127}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(changes[i].step, expected[i][0]);
        EXPECT_EQ(changes[i].value, expected[i][1]) << "step " << expected[i][0];
    }
    // Step 5 stays 0 because the stroke ended at x 243, inside step 4.
    EXPECT_EQ(lane.getValue(5), 0) << "the stroke ended at step 4";
    EXPECT_EQ(strokes, 1);
}

TEST(SeqArpCont, StepsScrollAndLanesExpand)
{
    SeqArp_Cont editor;
    editor.setWidth(700);
    // 700 pixels hold 12 whole steps of 54, so the width drops to 648.
    EXPECT_EQ(editor.getWidth(), 648) << "whole steps only";
    editor.setStepCount(48);
    EXPECT_EQ(editor.lane(ArpSettings::note).getWidth(), 2592);
    // With 48 steps and 12 visible, the first visible step can be at most 48 - 12 = 36. scrollTo
    // clamps 99 to that and shifts the lanes left by 36 * 54 pixels.
    EXPECT_EQ(editor.maxFirstStep(), 36);
    editor.scrollTo(99);
    EXPECT_EQ(editor.getFirstStep(), 36);
    EXPECT_EQ(editor.lane(ArpSettings::note).getX(), -36 * 54);
    editor.setStepCount(8);
    // Eight steps fit entirely, so the scroll position falls back to 0.
    EXPECT_EQ(editor.getFirstStep(), 0);
    EXPECT_EQ(editor.maxFirstStep(), 0);

    // A press on the collapsed beat lane expands it.
    EXPECT_EQ(editor.getExpanded(), ArpSettings::note);
    // Expanding one lane collapses the one expanded before it: the beat lane grows from 40 to 314,
    // and the note lane shrinks to 20.
    const auto beat = editor.laneArea(ArpSettings::beat);
    EXPECT_EQ(beat.getHeight(), 40);
    Mouse(editor).down(10.0f, static_cast<float>(beat.getCentreY())).up();
    EXPECT_EQ(editor.getExpanded(), ArpSettings::beat);
    EXPECT_EQ(editor.laneArea(ArpSettings::beat).getHeight(), 314);
    EXPECT_EQ(editor.laneArea(ArpSettings::note).getHeight(), 20);
    EXPECT_TRUE(editor.lane(ArpSettings::note).isCollapsed());
    EXPECT_EQ(editor.totalHeight(), 528);
}
