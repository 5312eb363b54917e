#include "support/WidgetTestSupport.h"
#include "ui/widgets/FavBut.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using toren::test::Mouse;
using toren::test::pump;

namespace
{
// Records the event code at every change message.
struct CodeRecorder : juce::ChangeListener
{
    explicit CodeRecorder(FavBut& b) : slot(b) { slot.addChangeListener(this); }
    ~CodeRecorder() override { slot.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { codes.push_back(slot.eventCode); }
    FavBut& slot;
    std::vector<int> codes;
};
} // namespace

TEST(FavButTest, ShortPressGivesOnlyAClick)
{
    FavBut slot;
    CodeRecorder recorder(slot);
    Mouse mouse(slot);
    // Well short of the second, so that a slow machine cannot turn it into a hold.
    mouse.down(50, 50);
    pump(600);
    mouse.up(50, 50);
    pump(700);
    EXPECT_EQ(recorder.codes, std::vector<int>({501}));
    EXPECT_FALSE(slot.pressed);
}

TEST(FavButTest, HoldingASecondGivesClickThenLongPress)
{
    FavBut slot;
    CodeRecorder recorder(slot);
    Mouse mouse(slot);
    const auto pressedAt = juce::Time::getMillisecondCounter();
    mouse.down(50, 50);
    ASSERT_TRUE(toren::test::waitFor([&] { return recorder.codes.size() == 2; }, 5000));
    EXPECT_GE(juce::Time::getMillisecondCounter() - pressedAt, 990u) << "not before a second";
    EXPECT_EQ(recorder.codes, std::vector<int>({501, 504}));
    mouse.up(50, 50);
    pump(1100);
    EXPECT_EQ(recorder.codes, std::vector<int>({501, 504})) << "the hold reports once";
}

TEST(FavButTest, PressesOnTheDisplayReachTheSlot)
{
    FavBut slot;
    slot.setVisible(true);
    slot.setContent(12, 1, 0, {"Piano", "PIANO", "", ""});
    ASSERT_TRUE(slot.getDisplay().isVisible());
    // The pointer over the display hits the slot itself, so press and release
    // arrive in order and no press is lost to coalesced display messages.
    EXPECT_EQ(slot.getComponentAt(juce::Point<int>(60, 50)), &slot);
}

TEST(FavButTest, EmptySlotHidesItsDisplayAndScaleResizes)
{
    FavBut slot;
    slot.setContent(0, 0, 0, {});
    EXPECT_FALSE(slot.getDisplay().isVisible());
    slot.setContent(3, 0, 0, {"A", "", "", ""});
    EXPECT_TRUE(slot.getDisplay().isVisible());
    slot.setScale(2.0f);
    EXPECT_EQ(slot.getWidth(), 428);
    EXPECT_EQ(slot.getHeight(), 210);
}
