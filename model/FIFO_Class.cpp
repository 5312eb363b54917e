#include "model/FIFO_Class.h"

void FIFO_Class::deliver(const juce::MemoryBlock& m)
{
    {
        const juce::ScopedLock sl(lock);
        message = m;
    }
    state = 2012;
    sendChangeMessage();
}

juce::MemoryBlock FIFO_Class::takeMessage()
{
    const juce::ScopedLock sl(lock);
    return message;
}
