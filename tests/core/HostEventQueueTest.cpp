/*
 * Tests a bounded event queue that carries integer event codes into MidiCntrState. push and
 * pushSeries queue codes up to a fixed capacity and count whatever does not fit as dropped. drain
 * hands the pending codes to the state in order. start and stop control a message-thread timer
 * that drains the queue by itself. Each check reads back what reached the state through
 * takeEvents.
 */
#include "core/HostEventQueue.h"
#include "core/MidiCntrState.h"

#include <gtest/gtest.h>

namespace
{
// Empties the state's event list and discards its change list. Each test calls it right after
// constructing the state, so that anything already queued does not appear in the first comparison.
std::vector<int> takeEvents(MidiCntrState& state)
{
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    state.takeEvents(codes, changes);
    return std::vector<int>(codes.begin(), codes.end());
}
} // namespace

TEST(HostEventQueue, CarriesEventsInOrderAndDropsWhenFull)
{
    MidiCntrState state;
    takeEvents(state);
    HostEventQueue queue(state, 4);

    EXPECT_TRUE(queue.push(1));
    EXPECT_TRUE(queue.push(2));
    queue.drain();
    EXPECT_EQ(takeEvents(state), (std::vector<int>{1, 2}));

    // Wrapping around the storage keeps the order; the fifth is dropped.
    for (int code = 3; code <= 6; ++code)
        EXPECT_TRUE(queue.push(code));
    EXPECT_FALSE(queue.push(7));
    EXPECT_EQ(queue.dropped(), 1);
    EXPECT_EQ(queue.pending(), 4);
    queue.drain();
    EXPECT_EQ(takeEvents(state), (std::vector<int>{3, 4, 5, 6}));
    queue.drain();
    EXPECT_TRUE(takeEvents(state).empty());
}

TEST(HostEventQueue, SeriesAreQueuedAsFarAsTheyFit)
{
    MidiCntrState state;
    takeEvents(state);
    HostEventQueue queue(state, 5);
    EXPECT_TRUE(queue.push(100));
    EXPECT_EQ(queue.pushSeries(10, 2, 3), 3);
    // With capacity 5, the 100 plus 10, 12 and 14 leave one free slot. Only 20 of the four-long
    // series fits, and its other three raise dropped to 3.
    EXPECT_EQ(queue.pushSeries(20, 1, 4), 1);
    EXPECT_EQ(queue.dropped(), 3);
    queue.drain();
    EXPECT_EQ(takeEvents(state), (std::vector<int>{100, 10, 12, 14, 20}));
    // Across the end of the storage.
    EXPECT_EQ(queue.pushSeries(1, 1, 5), 5);
    queue.drain();
    EXPECT_EQ(takeEvents(state), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(queue.pushSeries(1, 1, 0), 0);
}

TEST(HostEventQueue, TimerDrainsOnTheMessageThread)
{
    MidiCntrState state;
    takeEvents(state);
    HostEventQueue queue(state);
    // The code is pushed from another thread. It stays pending because nothing drains the queue
    // until start runs the timer.
    std::thread producer([&] { queue.push(0x12013C64); });
    producer.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(queue.pending(), 1) << "no ticks before start";
    queue.start();
    const auto end = juce::Time::getMillisecondCounter() + 2000;
    while (queue.pending() > 0 && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    EXPECT_EQ(takeEvents(state), (std::vector<int>{0x12013C64}));

    queue.stop();
    queue.push(1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(queue.pending(), 1) << "no ticks after stop";
}
