/*
 * Tests QuelCont, a cell bound through a CentralParameterLink to a MidiCntrState, while a
 * LinkedState records the bytes sent to the simulated instrument. The fixture's make sets the
 * range, format descriptor, style and address. Its runs decodes the recorded messages back into
 * channel, address and value. The tests cover clicks, drags, the wheel and double clicks by style,
 * the events queued and the messages sent, clamping with the out-of-range mark, fine Shift drags,
 * and value text from formatValue.
 */
#include "core/CentralParameterLink.h"
#include "core/MidiCntrState.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/QuelCont.h"

#include <gtest/gtest.h>

#include <memory>

using toren::test::drain;
using toren::test::Mouse;

namespace
{
// A cell on a central state whose output goes to the simulated instrument.
struct QuelContTest : ::testing::Test
{
    std::unique_ptr<toren::test::LinkedState> instrument;
    MidiCntrState* state = nullptr;
    std::unique_ptr<CentralParameterLink> link;
    std::unique_ptr<QuelCont> cell;

    void SetUp() override
    {
        // The state lives in the instrument, the link refers to the state, and the cell refers to
        // the link; members are destroyed in reverse order, so the cell goes first and each
        // referent outlives its user.
        instrument = std::make_unique<toren::test::LinkedState>();
        state = &instrument->state();
        link = std::make_unique<CentralParameterLink>(*state);
        cell = std::make_unique<QuelCont>(*link);
    }

    void make(int style, int min, int max, int descriptor = 0)
    {
        // As used here, 84 is the id that reappears in queued events, followed by the label, max,
        // the descriptor and min.
        cell->setup(84, "Level", max, descriptor, min);
        cell->layout(style, 10, 10, 60, 180);
        // With these arguments a run decodes as channel 2 and address 1, 0, 3, 4, 0, while 7 and 2
        // appear in the queued events; a first argument of 0 sends nothing.
        cell->setAddress(1, 7, 2, 0, 3, 4, 0);
    }

    // The addressed-parameter runs sent since the last call, as (a1..a5, value) tuples.
    std::vector<std::vector<int>> runs()
    {
        std::vector<std::vector<int>> out;
        std::vector<int> current;
        for (const auto& m : instrument->sentBytes())
        {
            // Only three-byte messages whose status has high nibble 0xB count; everything else is
            // skipped without breaking a run.
            if (m.size() != 3 || (m[0] & 0xF0) != 0xB0)
                continue;
            current.push_back(m[2]);
            // Data bytes collect until controller 119 closes the run, so a run holds eight: five
            // address bytes, the two value halves and the closing byte, which is ignored.
            if (m[1] == 119)
            {
                // The halves form a 14-bit value centred on 8192; for example 64 and 1 give 64 *
                // 128 + 1 - 8192 = 1.
                const int value = current[5] * 128 + current[6] - 8192;
                // The channel comes from the closing message's low nibble.
                out.push_back(
                    {m[0] & 0x0F, current[0], current[1], current[2], current[3], current[4], value});
                current.clear();
            }
        }
        return out;
    }
};
} // namespace

TEST_F(QuelContTest, TwoValueCellTogglesOnEveryClick)
{
    make(1, 0, 1);
    Mouse mouse(*cell);
    mouse.click(5, 5);
    // Style 1 with range 0 to 1 flips the value on each click.
    EXPECT_EQ(cell->getValue(), 1);
    mouse.click(5, 5);
    EXPECT_EQ(cell->getValue(), 0);
    mouse.click(5, 5);
    EXPECT_EQ(cell->getValue(), 1);
}

TEST_F(QuelContTest, ThreeValueCellWalksUpAndDown)
{
    make(8, 0, 2);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
    {
        Mouse(*cell).click(5, 5);
        seen.push_back(cell->getValue());
    }
    // Style 8 walks up to max and reverses at each end, so five clicks from 0 give 1, 2, 1, 0, 1,
    // each also queuing one event.
    EXPECT_EQ(seen, std::vector<int>({1, 2, 1, 0, 1}));
    const auto events = drain(cell->eventQueue);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], (EventWord{17, 84, 7, 2, 1}));
    EXPECT_EQ(events[3].value, 0);
}

TEST_F(QuelContTest, EveryUserChangeIsSentToTheInstrument)
{
    make(8, 0, 2);
    Mouse(*cell).click(5, 5);
    // Channel = subNumber1, address = (sendType, subNumber2, A, B, C).
    EXPECT_EQ(runs(), (std::vector<std::vector<int>>{{2, 1, 0, 3, 4, 0, 1}}));

    cell->alsoSendAlternate = true;
    Mouse(*cell).click(5, 5);
    // With alsoSendAlternate each click sends a second run whose fifth address value is 1 instead
    // of 0.
    EXPECT_EQ(runs(), (std::vector<std::vector<int>>{{2, 1, 0, 3, 4, 0, 2}, {2, 1, 0, 3, 4, 1, 2}}));

    // Outside the alternate addresses the second message repeats the first.
    cell->setAddress(1, 7, 2, 0, 3, 9, 0);
    Mouse(*cell).click(5, 5);
    EXPECT_EQ(runs(), (std::vector<std::vector<int>>{{2, 1, 0, 3, 9, 0, 1}, {2, 1, 0, 3, 9, 0, 1}}));
}

TEST_F(QuelContTest, UnchangedValuesAndSendTypeZeroSendNothing)
{
    make(3, 0, 127);
    // setValue alone neither queues nor sends, and setValueAndSend with the same 64 also does
    // nothing because the value is unchanged.
    cell->setValue(64);
    cell->setValueAndSend(64);
    EXPECT_TRUE(drain(cell->eventQueue).empty());
    EXPECT_TRUE(runs().empty());

    // A send type of 0 stops the message, but the queued event still reaches the owner.
    cell->setAddress(0, 7, 2, 0, 3, 4, 0);
    cell->setValueAndSend(70);
    EXPECT_EQ(cell->getValue(), 70);
    EXPECT_EQ(drain(cell->eventQueue).size(), 1u) << "the owner still hears of it";
    EXPECT_TRUE(runs().empty());
}

TEST_F(QuelContTest, SetValueClampsAndNeverSends)
{
    make(3, -64, 63);
    cell->setValue(500);
    EXPECT_EQ(cell->getValue(), 63);
    // The knob frame runs from 0 at min to 64 at max, whatever the range.
    EXPECT_EQ(cell->getKnobFrame(), 64);
    cell->setValue(-500);
    EXPECT_EQ(cell->getKnobFrame(), 0);
    EXPECT_TRUE(drain(cell->eventQueue).empty());
    EXPECT_TRUE(runs().empty());
    // The two flags choose separately whether to queue an event and whether to send; here the
    // first queues and the second sends.
    cell->setValueWith(10, true, false);
    EXPECT_EQ(drain(cell->eventQueue).size(), 1u);
    EXPECT_TRUE(runs().empty());
    cell->setValueWith(10, false, true);
    EXPECT_EQ(runs().size(), 1u) << "sent even when the value did not change";
}

// A value from outside the range shows clamped, with the mark and the
// value that arrived in the hover hint; the next value inside clears both.
TEST_F(QuelContTest, OutOfRangeValuesShowClampedAndMarked)
{
    make(3, -64, 63);
    cell->setValue(10);
    EXPECT_FALSE(cell->isOutOfRange());
    EXPECT_FALSE(cell->getTooltip().contains("out of range"));
    cell->setValue(500);
    EXPECT_EQ(cell->getValue(), 63);
    EXPECT_TRUE(cell->isOutOfRange());
    EXPECT_TRUE(cell->getTooltip().endsWith("(out of range: 500)")) << cell->getTooltip();
    cell->setValue(63);
    EXPECT_FALSE(cell->isOutOfRange()) << "the largest value the range holds is no longer marked";
}

// Shift while dragging a cell bound to a parameter gives fine steps too.
TEST_F(QuelContTest, ShiftDragsFine)
{
    make(3, 0, 127);
    cell->setValue(50);
    Mouse mouse(*cell);
    mouse.down(20, 40).drag(20, 30);
    // Dragging up from y 40 to 30 adds 10 at one step a pixel; after Shift, the first pixel moves
    // nothing and 25 more give five steps.
    EXPECT_EQ(cell->getValue(), 60);
    mouse.holding(juce::ModifierKeys::shiftModifier).drag(20, 29);
    EXPECT_EQ(cell->getValue(), 60);
    mouse.drag(20, 4);
    EXPECT_EQ(cell->getValue(), 65) << "25 pixels with Shift: five steps";
    mouse.up();
}

TEST_F(QuelContTest, KnobDragUsesItsDivisorAndSmallRangesGetFifteen)
{
    make(3, 0, 127);
    cell->setValue(60);
    Mouse mouse(*cell);
    mouse.down(30, 30).drag(40, 25);
    // Right 10 and up 5 both count, so 60 becomes 75.
    EXPECT_EQ(cell->getValue(), 75) << "right 10 and up 5";
    mouse.up();

    make(3, 0, 10);
    // A range of 10 gets 15 pixels a step: 14 pixels right keep 5, and the 15th makes 6.
    EXPECT_EQ(cell->dragDivisor, 15.0f);
    cell->setValue(5);
    mouse.down(30, 30).drag(44, 30);
    EXPECT_EQ(cell->getValue(), 5);
    mouse.drag(45, 30);
    EXPECT_EQ(cell->getValue(), 6);
}

TEST_F(QuelContTest, FadersFollowThePointer)
{
    make(4, 0, 109);
    cell->setValue(0);
    EXPECT_EQ(cell->getCapPosition(), 110);
    Mouse mouse(*cell);
    // With range 0 to 109, k is 1, so y 30 gives 109 - trunc(30 - 20) = 99 and the cap moves from
    // 110 to 11.
    mouse.down(30, 100).drag(30, 30);
    EXPECT_EQ(cell->getValue(), 99) << "max - trunc(k * (y - 20)) with k = 1";
    EXPECT_EQ(cell->getCapPosition(), 11);
    mouse.up();

    // Style 40 in a 200 by 60 area follows x; with offset 5, x 75 gives trunc((75 - 20 - 5) * 1 +
    // 0) = 50.
    cell->layout(40, 10, 10, 200, 60);
    cell->trackOffset = 5;
    cell->setValue(0);
    EXPECT_EQ(cell->getCapPosition(), 10);
    mouse.down(30, 20).drag(75, 20);
    EXPECT_EQ(cell->getValue(), 50) << "trunc((x - 20 - offset) * k + min)";
}

TEST_F(QuelContTest, ListCellsOpenTheValuePanel)
{
    make(0, 0, 127);
    // Style 0 with a wide range does not step on a click; it queues a type-19 event and leaves the
    // value alone.
    Mouse(*cell).click(10, 10);
    auto events = drain(cell->eventQueue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (EventWord{19, 84, 7, 2, 0}));
    EXPECT_EQ(cell->getValue(), 0);

    make(0, 0, 3); // a short range steps instead
    Mouse(*cell).click(10, 10);
    EXPECT_EQ(cell->getValue(), 1);

    make(3, 0, 127);
    // For style 3 a double click also ends with a type-19 event.
    Mouse(*cell).doubleClick(10, 10);
    events = drain(cell->eventQueue);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, 19);
}

TEST_F(QuelContTest, LockedCellOnlyAnswersTheWheel)
{
    make(8, 0, 5);
    cell->locked = true;
    toren::test::ChangeCounter changes(*cell);
    Mouse mouse(*cell);
    mouse.click(5, 5);
    mouse.doubleClick(5, 5);
    EXPECT_EQ(cell->getValue(), 0);
    EXPECT_TRUE(drain(cell->eventQueue).empty());
    // Locked, clicks and double clicks change nothing and queue nothing, yet a change broadcast
    // still comes; only the wheel steps, and a zero delta does nothing.
    EXPECT_TRUE(toren::test::waitFor([&] { return changes.count >= 1; })) << "a press still tells the owner";
    mouse.wheel(1.0f);
    EXPECT_EQ(cell->getValue(), 1);
    mouse.wheel(0.0f);
    EXPECT_EQ(cell->getValue(), 1);
}

TEST_F(QuelContTest, ValueTextAndNamesUseTheDisplayFormat)
{
    // Descriptor 778 is the display format, and both the value text and the names come from
    // formatValue on the state's device model.
    cell->setup(10, "Switch", 1, 778, 0);
    cell->layout(1, 0, 0, 60, 20);
    cell->setValue(1);
    EXPECT_EQ(cell->valueText(), toren::formatValue(1, 778, &state->deviceModel()));
    juce::StringArray names;
    juce::Array<int> values;
    cell->valueNames(names, values);
    EXPECT_EQ(values, juce::Array<int>({0, 1}));
    EXPECT_EQ(names[0], toren::formatValue(0, 778, &state->deviceModel()));

    // Formats from 2000 up list their names through the next code.
    cell->setup(10, "Object", 3, 2003, 1);
    cell->valueNames(names, values);
    // With range 1 to 3 and descriptor 2003, each listed value is named by formatValue with 2004.
    ASSERT_EQ(names.size(), values.size());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(names[i], toren::formatValue(values[i], 2004, &state->deviceModel()));
}
