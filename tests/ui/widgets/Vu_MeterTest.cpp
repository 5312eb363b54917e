/*
 * Checks Vu_Meter's decay. setLevel starts a fall, each step takes eight off the level until it is
 * clamped at zero, a timer drives the steps, and a level below the current one is ignored.
 * watchFall polls the meter through pump() and records each new level it sees.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/Vu_Meter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Watches the level until it stops falling, recording each value it takes.
std::vector<int> watchFall(Vu_Meter& meter, double& elapsedMs)
{
    std::vector<int> levels{meter.getLevel()};
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The 5 s limit ends the loop even if the meter never stops falling. Only changed levels are
    // recorded, so a pump with no timer step adds nothing.
    while (meter.isFalling() && juce::Time::getMillisecondCounterHiRes() - start < 5000)
    {
        toren::test::pump(5);
        if (meter.getLevel() != levels.back())
            levels.push_back(meter.getLevel());
    }
    elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;
    return levels;
}
} // namespace

TEST(Vu_MeterTest, FallsByEightPerStepToZeroThenStops)
{
    Vu_Meter meter;
    meter.setLevel(100);
    std::vector<int> levels{meter.getLevel()};
    while (meter.isFalling() && levels.size() < 40)
    {
        meter.fall();
        levels.push_back(meter.getLevel());
    }
    // From 12, a step of 8 would reach 4, but the list shows 0 right after 12, so the last step
    // ends at 0 and the fall stops there.
    EXPECT_EQ(levels, std::vector<int>({100, 92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 12, 0}));
}

TEST(Vu_MeterTest, TheTimerDrivesTheFallEverySixtyMilliseconds)
{
    Vu_Meter meter;
    meter.setLevel(100);
    double elapsed = 0;
    const auto levels = watchFall(meter, elapsed);
    EXPECT_EQ(levels.back(), 0);
    for (int level : levels)
        EXPECT_TRUE(level == 0 || (100 - level) % 8 == 0) << level;
    EXPECT_GE(elapsed, 12 * 55)
        << "twelve timer steps of 60 ms (a step may come a little early, 50 ms would not)";
    EXPECT_FALSE(meter.isFalling());
}

TEST(Vu_MeterTest, OnlyAHigherOrEqualLevelRestartsTheFall)
{
    Vu_Meter meter;
    meter.setLevel(60);
    ASSERT_TRUE(toren::test::waitFor([&] { return meter.getLevel() < 60; }));
    const int afterOneStep = meter.getLevel();
    // One below the current level is ignored. Equal to the current level, it restarts the fall.
    meter.setLevel(afterOneStep - 1);
    EXPECT_EQ(meter.getLevel(), afterOneStep) << "lower levels are ignored";
    meter.setLevel(afterOneStep);
    EXPECT_TRUE(meter.isFalling());
    meter.setLevel(127);
    EXPECT_EQ(meter.getLevel(), 127);
}
