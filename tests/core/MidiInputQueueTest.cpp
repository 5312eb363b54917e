/*
 * Tests MidiInputQueue, which takes messages pushed on any thread and passes them in order to a
 * callback on the JUCE message thread, and which drops messages once queued entries exceed a byte
 * budget. flush delivers what is queued at once, so the budget test needs no waiting.
 */
#include "core/MidiInputQueue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace toren::test;

TEST(MidiInputQueue, HandsMessagesToTheMessageThreadInOrder)
{
    std::vector<int> seen;
    bool allOnMessageThread = true;
    MidiInputQueue queue(
        [&](const juce::MidiMessage& m)
        {
            allOnMessageThread &= juce::MessageManager::getInstance()->isThisTheMessageThread();
            seen.push_back(m.getControllerValue());
        });
    std::thread input(
        [&]
        {
            for (int i = 0; i < 100; ++i)
                queue.push(juce::MidiMessage::controllerEvent(1, 7, i));
        });
    // Joining first shows that push itself never runs the callback on the pushing thread.
    input.join();
    EXPECT_TRUE(seen.empty()) << "nothing is handled on the input thread";
    // The message thread needs time to deliver; waitFor polls until all 100 arrive.
    ASSERT_TRUE(waitFor([&] { return seen.size() == 100; }));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnMessageThread);
}

TEST(MidiInputQueue, DropsWhatExceedsItsBudget)
{
    int handled = 0;
    // Room for ten short messages, each entry counted with its bytes.
    MidiInputQueue queue([&](const juce::MidiMessage&) { ++handled; }, 10 * (sizeof(juce::MidiMessage) + 3));
    for (int i = 0; i < 20; ++i)
        queue.push(juce::MidiMessage::controllerEvent(1, 7, i));
    queue.flush();
    EXPECT_EQ(handled, 10);
    // The ten pushes beyond the budget are counted as dropped, not delivered.
    EXPECT_EQ(queue.droppedCount(), 10);
    // Room again once drained.
    queue.push(juce::MidiMessage::controllerEvent(1, 7, 1));
    queue.flush();
    EXPECT_EQ(handled, 11);
}
