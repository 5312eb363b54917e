/*
 * Carries event codes from a single producer on the audio thread to the message thread through a
 * lock-free ring over preallocated storage. drain(), called by the timer or directly, copies every
 * ready code into the central state's event list and then fires its notifier once. Writes that
 * find no room are counted, never blocked.
 */
#include "core/HostEventQueue.h"

#include "core/MidiCntrState.h"

// AbstractFifo keeps one slot free, so storage gets one slot more than the capacity. A capacity of
// 32768 therefore holds 32768 codes, and capacities below 2 become 2.
HostEventQueue::HostEventQueue(MidiCntrState& state, int capacity)
    : central(state), storage((size_t)juce::jmax(2, capacity) + 1), fifo((int)storage.size())
{
}

HostEventQueue::~HostEventQueue()
{
    // Stops ticks in the body, before storage and fifo are destroyed; the Timer base would stop
    // only after them.
    stopTimer();
}

bool HostEventQueue::push(int code)
{
    const auto scope = fifo.write(1);
    if (scope.blockSize1 + scope.blockSize2 < 1)
    {
        droppedCount.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    storage[(size_t)(scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = code;
    return true;
}

int HostEventQueue::pushSeries(int first, int step, int count)
{
    if (count <= 0)
        return 0;
    const auto scope = fifo.write(count);
    const int written = scope.blockSize1 + scope.blockSize2;
    int code = first;
    // Codes run on across both blocks. With first 10, step 2, count 3 and room for two, it writes
    // 10 and 12, drops 14 and returns 2.
    for (int i = 0; i < scope.blockSize1; ++i, code += step)
        storage[(size_t)(scope.startIndex1 + i)] = code;
    for (int i = 0; i < scope.blockSize2; ++i, code += step)
        storage[(size_t)(scope.startIndex2 + i)] = code;
    if (written < count)
        droppedCount.fetch_add(count - written, std::memory_order_relaxed);
    return written;
}

void HostEventQueue::drain()
{
    const int ready = fifo.getNumReady();
    if (ready <= 0)
        return;
    {
        const auto scope = fifo.read(ready);
        for (int i = 0; i < scope.blockSize1; ++i)
            central.appendEvent(storage[(size_t)(scope.startIndex1 + i)]);
        for (int i = 0; i < scope.blockSize2; ++i)
            central.appendEvent(storage[(size_t)(scope.startIndex2 + i)]);
    }
    // The read scope has already closed here, so the audio thread can reuse the slots before the
    // notifier fires.
    central.fireNotifier();
}
