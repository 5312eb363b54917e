/*
 * One critical section guards both the bounded queue and the copy of the last message. deliver
 * copies under the lock, then sets the state and broadcasts outside it; the reader drains
 * everything at once with takeMessages.
 */
#include "model/FIFO_Class.h"

FIFO_Class::~FIFO_Class()
{
    removeAllChangeListeners();
}

void FIFO_Class::deliver(const juce::MemoryBlock& m)
{
    {
        const juce::ScopedLock sl(lock);
        // Updated even when the queue is full, so takeMessage always returns the newest delivery.
        last = m;
        if (queue.size() < queueLimit)
            queue.push_back(m);
    }
    state = newMessage;
    sendChangeMessage();
}

std::vector<juce::MemoryBlock> FIFO_Class::takeMessages()
{
    const juce::ScopedLock sl(lock);
    std::vector<juce::MemoryBlock> out(std::make_move_iterator(queue.begin()),
                                       std::make_move_iterator(queue.end()));
    queue.clear();
    return out;
}

juce::MemoryBlock FIFO_Class::takeMessage()
{
    const juce::ScopedLock sl(lock);
    return last;
}

void FIFO_Class::clearMessages()
{
    const juce::ScopedLock sl(lock);
    queue.clear();
}

size_t FIFO_Class::pendingCount()
{
    const juce::ScopedLock sl(lock);
    return queue.size();
}
