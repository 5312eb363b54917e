/*
 * Buffers incoming messages against a byte budget under one mutex and hands them, in arrival
 * order, to the handler when the message thread's async update runs flush.
 */
#include "core/MidiInputQueue.h"

MidiInputQueue::MidiInputQueue(Handler h, size_t byteBudget) : handler(std::move(h)), budget(byteBudget) {}

MidiInputQueue::~MidiInputQueue()
{
    // Drops a still-pending update so flush cannot run during teardown.
    cancelPendingUpdate();
}

size_t MidiInputQueue::entrySize(const juce::MidiMessage& message)
{
    // The entry itself counts: a flood of three-byte messages must meet the
    // bound as surely as a few large dumps.
    return sizeof(juce::MidiMessage) + static_cast<size_t>(message.getRawDataSize());
}

void MidiInputQueue::push(const juce::MidiMessage& message)
{
    {
        std::lock_guard<std::mutex> l(lock);
        const auto size = entrySize(message);
        if (queuedBytes + size > budget)
        {
            ++dropped;
            return;
        }
        queue.push_back(message);
        queuedBytes += size;
    }
    // Signalled outside the lock; repeated triggers collapse into one flush.
    triggerAsyncUpdate();
}

void MidiInputQueue::flush()
{
    for (;;)
    {
        juce::MidiMessage message;
        {
            std::lock_guard<std::mutex> l(lock);
            if (queue.empty())
                return;
            message = std::move(queue.front());
            queue.pop_front();
            queuedBytes -= entrySize(message);
        }
        // Called without the lock, so the handler may push; anything it pushes is handled before
        // this loop ends.
        handler(message);
    }
}

int MidiInputQueue::droppedCount() const
{
    std::lock_guard<std::mutex> l(lock);
    return dropped;
}
