/*
 * Tests StsCont, a cell that never changes its own value on input. Presses, drags, the wheel,
 * double clicks and hover queue proposals as EventWords, and only the owner's setValue changes the
 * value. The fixture's make sets id 3, the label, position 10, 20, size, range and style, then
 * setIds(3, 11, 5); those numbers reappear in the events. By these tests, style 3 is a knob, 4 a
 * fader, 8 a step box, 0 a value box, and 1, 5, 11 and 101 are toggles.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/StsCont.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::drain;
using toren::test::Mouse;
using toren::test::pump;

namespace
{
struct StsContTest : ::testing::Test
{
    StsCont cell;

    void make(int style, int min, int max, const juce::String& label = {}, float w = 54, float h = 76)
    {
        cell.setup(3, label, 10, 20, w, h, min, max, style);
        cell.setIds(3, 11, 5);
        cell.setVisible(true);
    }
};
} // namespace

TEST_F(StsContTest, SetupLeavesTheCellUnsetAndSetValueClamps)
{
    make(3, 0, 127);
    // A fresh cell holds -1 and reports not set until the first setValue.
    EXPECT_EQ(cell.getValue(), -1);
    EXPECT_FALSE(cell.isSet());
    cell.setValue(500, "500");
    EXPECT_EQ(cell.getValue(), 127);
    cell.setValue(-5, "-5");
    EXPECT_EQ(cell.getValue(), 0);
    // The text is kept as given even when the number is clamped.
    EXPECT_EQ(cell.getValueText(), "-5");
}

TEST_F(StsContTest, KnobFrameSpansTheFilmstrip)
{
    make(3, -64, 64);
    // Frame = trunc((value - min) * 64 / (max - min)); for -62, that is 2 * 64 / 128 = 1.
    const std::pair<int, int> cases[] = {{-64, 0}, {64, 64}, {0, 32}, {-62, 1}};
    for (auto [value, frame] : cases)
    {
        cell.setValue(value, {});
        EXPECT_EQ(cell.getKnobFrame(), frame) << "value " << value;
    }
}

TEST_F(StsContTest, SmallRangeKnobMovesOneStepPerFifteenPixels)
{
    make(3, 0, 10);
    cell.setValue(5, "5");
    Mouse mouse(cell);
    mouse.down(20, 30).drag(34, 30);
    EXPECT_TRUE(drain(cell.eventQueue).empty()) << "14 pixels are not yet a step";
    mouse.drag(35, 30);
    auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (EventWord{1, 3, 11, 5, 6}));
    // Steps are measured from the press point and the value at the press: back at x 20 and 30 up
    // gives 30 / 15 = 2 steps, so 5 + 2 = 7.
    mouse.drag(20, 0); // 30 pixels up
    events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 7);
}

TEST_F(StsContTest, WideRangeKnobMovesOneStepPerPixelOrPerDivisor)
{
    make(3, 0, 127);
    cell.setValue(64, "64");
    Mouse mouse(cell);
    mouse.down(20, 30).drag(23, 30);
    auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 67);
    mouse.drag(20, 35); // down raises nothing: 5 pixels down lowers
    events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    // Five pixels down from the press propose 64 - 5 = 59; the earlier three to the right no
    // longer count because x is back at 20.
    EXPECT_EQ(events[0].value, 59);
    mouse.up(20, 35);

    // A set dragDivisor replaces one step a pixel with pixels divided by the divisor.
    cell.dragDivisor = 4.0f;
    mouse.down(20, 30).drag(27, 30);
    events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 65) << "trunc(7 / 4) = 1 step";
}

TEST_F(StsContTest, DragsProposeOnlyAndNeverChangeTheValue)
{
    make(3, 0, 127);
    cell.setValue(120, "120");
    Mouse mouse(cell);
    // Forty pixels right from 120 propose 160, which clamps to 127; the value stays 120.
    mouse.down(20, 30).drag(60, 30);
    const auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 127) << "clamped to max";
    EXPECT_EQ(cell.getValue(), 120) << "the owner decides";
    mouse.drag(20, 30);
    EXPECT_TRUE(drain(cell.eventQueue).empty()) << "no event when the proposal equals the value";
}

TEST_F(StsContTest, StepBoxWrapsFromMaxToMin)
{
    make(8, 2, 5, "Mode", 80, 30);
    cell.setValue(5, "5");
    // At max the step box wraps to min with a type-7 event; from 3 it proposes 4.
    Mouse(cell).click(20, 20);
    auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 7);
    EXPECT_EQ(events[0].value, 2);

    cell.setValue(3, "3");
    Mouse(cell).click(20, 20);
    events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 4);

    // A press on the label row (y up to 10) does not count.
    Mouse(cell).click(20, 8);
    EXPECT_TRUE(drain(cell.eventQueue).empty());
}

TEST_F(StsContTest, ValueBoxClickReportsItsValue)
{
    make(0, 1, 2048, "Insert", 54, 26);
    cell.setValue(300, "Reverb");
    // A click at y 18 queues type 4 carrying the current value 300; a release above y 13 queues
    // nothing.
    Mouse(cell).click(20, 18);
    auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (EventWord{4, 3, 11, 5, 300}));
    // Released above y = 13: no click.
    Mouse(cell).down(20, 18).up(20, 12);
    EXPECT_TRUE(drain(cell.eventQueue).empty());
}

TEST_F(StsContTest, TogglesProposeTheOtherState)
{
    struct Case
    {
        int style, min, max, value, proposed;
    };
    // Each case is style, min, max, current value and expected proposal; style 1 proposes 0 from
    // 3, and style 11 proposes max from min and min from any other value.
    const Case cases[] = {{1, 0, 1, 0, 1}, {1, 0, 1, 1, 0},  {1, 0, 5, 3, 0},  {101, 0, 1, 0, 1},
                          {5, 0, 1, 1, 0}, {11, 2, 9, 2, 9}, {11, 2, 9, 9, 2}, {11, 2, 9, 5, 2}};
    for (const auto& c : cases)
    {
        make(c.style, c.min, c.max, "x", 60, 24);
        cell.setValue(c.value, {});
        Mouse(cell).click(10, 10);
        const auto events = drain(cell.eventQueue);
        ASSERT_EQ(events.size(), 1u) << "style " << c.style;
        EXPECT_EQ(events[0].type, 6);
        EXPECT_EQ(events[0].value, c.proposed) << "style " << c.style << " value " << c.value;
    }
}

TEST_F(StsContTest, FaderFollowsThePointer)
{
    make(4, -96, 24, {}, 34, 180);
    cell.setValue(0, "0");
    // k = 120 / 109; new = 24 - trunc(k * (y - 20)).
    Mouse mouse(cell);
    // k = 120 / 109 is about 1.10; y 20 proposes 24, y 140 gives 24 - 132 and clamps to -96, and y
    // 70 gives 24 - 55 = -31.
    mouse.down(17, 60).drag(17, 20);
    auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 24);
    mouse.drag(17, 140);
    events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, -96);
    mouse.drag(17, 70);
    events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 24 - static_cast<int>(120.0f / 109.0f * 50.0f));

    // The cap position follows setValue: trunc((max - value) / k + 1).
    cell.setValue(24, {});
    EXPECT_EQ(cell.getCapPosition(), 1);
    cell.setValue(-96, {});
    EXPECT_EQ(cell.getCapPosition(), 110);
}

TEST_F(StsContTest, LabelledFaderAddsItsCorrection)
{
    make(4, 0, 127, "Level", 34, 200);
    cell.setValue(0, {});
    Mouse(cell).down(17, 100).drag(17, 120);
    const auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 1u);
    // Range 0 to 127 gives k = 127 / 109; 100 pixels below 20, plain = 127 - 116 = 11, so the
    // proposal is 25.
    const int plain = 127 - static_cast<int>(127.0f / 109.0f * 100.0f);
    EXPECT_EQ(events[0].value, plain + 14);
}

TEST_F(StsContTest, WheelStepsAndZeroDeltaDoesNothing)
{
    make(3, 0, 127);
    cell.setValue(10, {});
    Mouse mouse(cell);
    mouse.wheel(0.0f);
    EXPECT_TRUE(drain(cell.eventQueue).empty());
    // Any nonzero delta is one step, even 0.3; both steps start from 10 because the owner took
    // neither, giving 11 and 9.
    mouse.wheel(0.3f);
    mouse.wheel(-0.3f);
    const auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (EventWord{7, 3, 11, 5, 11}));
    EXPECT_EQ(events[1].value, 9);
    cell.setValue(127, {});
    mouse.wheel(1.0f);
    EXPECT_TRUE(drain(cell.eventQueue).empty()) << "at max a step up changes nothing";
}

TEST_F(StsContTest, HoverEventsOnlyWhenAskedFor)
{
    make(3, 0, 127);
    Mouse mouse(cell);
    mouse.enter(5, 5).exit(90, 5);
    EXPECT_TRUE(drain(cell.eventQueue).empty());
    // Only with hoverEvents set does entry queue type 2 and exit queue type 3 with value 0.
    cell.hoverEvents = true;
    mouse.enter(5, 5).exit(90, 5);
    const auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, 2);
    EXPECT_EQ(events[1].type, 3);
    EXPECT_EQ(events[1].value, 0);
}

TEST_F(StsContTest, CoalescedChangeMessagesKeepEveryEvent)
{
    make(3, 0, 127);
    cell.setValue(50, {});
    ChangeCounter changes(cell);
    Mouse mouse(cell);
    mouse.down(20, 30);
    // Each drag proposes one more step from the press value, 51 to 55; broadcasts may merge, but
    // the queue keeps all five, so the queue and not the broadcast count carries every proposal.
    for (int dx = 1; dx <= 5; ++dx)
        mouse.drag(20.0f + dx, 30);
    pump(30);
    EXPECT_LE(changes.count, 2) << "messages sent before delivery arrive as one";
    const auto events = drain(cell.eventQueue);
    ASSERT_EQ(events.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(events[static_cast<size_t>(i)].value, 51 + i);
}

TEST_F(StsContTest, HiddenCellOnlyMarksARepaint)
{
    make(3, 0, 127);
    // While hidden, setValue only marks a repaint as pending; showing the cell clears the mark.
    cell.setVisible(false);
    cell.setValue(3, "3");
    EXPECT_TRUE(cell.isRepaintPending());
    cell.setVisible(true);
    EXPECT_FALSE(cell.isRepaintPending());
}

TEST_F(StsContTest, ColourCodesAndScaledPlacement)
{
    make(8, 0, 3, "Mode", 80, 30);
    EXPECT_EQ(cell.valueColour, juce::Colour(0xffdadada));
    // setColours picks the label colour from its argument, and style 203 sets its own label and
    // value colours at setup.
    cell.setColours(80);
    EXPECT_EQ(cell.labelColour, juce::Colour(0xaacacaca));
    cell.setColours(0);
    EXPECT_EQ(cell.labelColour, juce::Colour(0xddffffff));
    make(203, 0, 3, "Step", 80, 13);
    EXPECT_EQ(cell.labelColour, juce::Colour(0xff555555));
    EXPECT_EQ(cell.valueColour, juce::Colour(0xff6e6e6e));

    cell.displayScale = 2.0f;
    cell.setBoundsScaled(5, -10);
    // At scale 2, the cell set at 10, 20 with size 80 by 13 and offset 5, -10 lands at (10 + 5) *
    // 2 = 30, (20 - 10) * 2 = 20, size 160 by 26.
    EXPECT_EQ(cell.getBounds(), juce::Rectangle<int>(30, 20, 160, 26));
}

// Shift while dragging: the value moves a fifth as far, from where it stood
// when Shift changed, in either direction of the change.
TEST_F(StsContTest, ShiftGivesFineStepsFromWhereTheDragIs)
{
    make(3, 0, 127);
    cell.setValue(50, "50");
    // The owner takes every proposal, as the pages do.
    const auto shown = [this]
    {
        const auto events = drain(cell.eventQueue);
        if (!events.empty())
            cell.setValue(events.back().value, {});
        return cell.getValue();
    };
    Mouse mouse(cell);
    mouse.down(20, 40).drag(20, 30);
    EXPECT_EQ(shown(), 60) << "coarse: a step a pixel";
    mouse.holding(juce::ModifierKeys::shiftModifier).drag(20, 29);
    EXPECT_EQ(shown(), 60) << "pressing Shift moves nothing by itself";
    // Shift began at y 29 with 60, so 10 pixels up give 10 / 5 = 2 steps, 62, and 10 below give
    // 58; releasing Shift at 38 restarts coarse steps from 58.
    mouse.drag(20, 19);
    EXPECT_EQ(shown(), 62) << "ten pixels with Shift: two steps";
    mouse.drag(20, 39);
    EXPECT_EQ(shown(), 58);
    mouse.holding({}).drag(20, 38);
    mouse.drag(20, 28);
    EXPECT_EQ(shown(), 68) << "coarse again from where the fine drag left it";
    mouse.up();

    // A fader drags fine the same way; its cap no longer jumps to the pointer.
    make(4, -96, 24);
    cell.setValue(0, "0 dB");
    Mouse fader(cell);
    // Here Shift is held from the press, so the fader does not jump to the pointer and 20 pixels
    // move a fifth of the coarse amount.
    fader.holding(juce::ModifierKeys::shiftModifier).down(17, 100).drag(17, 101);
    EXPECT_EQ(shown(), 0);
    fader.drag(17, 121);
    EXPECT_EQ(shown(), -4) << "twenty pixels fine are a fifth of the coarse 22 steps";
}

TEST_F(StsContTest, DoubleClickProposesTheNeutralValue)
{
    struct Case
    {
        int style, min, max, value;
        int proposed; // -999: nothing
    };
    // A type-1 proposal of 0 comes only where 0 lies in the range, the value is not already 0, and
    // the style is neither 0 nor 11.
    const Case cases[] = {
        {4, -96, 24, -30, 0},   // level: 0 dB
        {3, -64, 64, 40, 0},    // pan: centre
        {3, 0, 120, 77, 0},     // send: zero
        {4, -96, 24, 0, -999},  // already there
        {3, 1, 2048, 12, -999}, // no neutral value in the range
        {0, 0, 120, 30, -999},  // a value box is not reset
        {11, 0, 1, 1, -999},    // nor a switch
    };
    for (const auto& c : cases)
    {
        make(c.style, c.min, c.max);
        cell.setValue(c.value, juce::String(c.value));
        drain(cell.eventQueue);
        Mouse(cell).doubleClick(20, 60);
        std::vector<EventWord> ones;
        // A double click also queues events of other types, so only type 1 is compared.
        for (const auto& e : drain(cell.eventQueue))
            if (e.type == 1)
                ones.push_back(e);
        if (c.proposed == -999)
            EXPECT_TRUE(ones.empty()) << "style " << c.style << " value " << c.value;
        else
        {
            ASSERT_EQ(ones.size(), 1u) << "style " << c.style << " value " << c.value;
            EXPECT_EQ(ones[0].value, c.proposed);
        }
        EXPECT_EQ(cell.getValue(), c.value) << "the owner decides";
    }
}

TEST_F(StsContTest, HoverHintNamesTheParameterAndItsValue)
{
    make(3, -64, 64, "Pan");
    // The hint is empty until value text is shown, then reads label, colon, text, with hintName
    // replacing the label.
    EXPECT_EQ(cell.getTooltip(), "") << "no hint before a value is shown";
    cell.setValue(-20, "L20");
    EXPECT_EQ(cell.getTooltip(), "Pan: L20");
    cell.hintName = "Pan Ch.3";
    EXPECT_EQ(cell.getTooltip(), "Pan Ch.3: L20");
}
