/*
 * One mutex covers the callback pointer and each whole delivery, so detach waits for a running
 * call to finish.
 */
#include "core/MidiInputSlot.h"

void MidiInputSlot::attach(juce::MidiInputCallback* cb)
{
    std::lock_guard<std::mutex> l(lock);
    callback = cb;
}

void MidiInputSlot::detach(juce::MidiInputCallback* cb)
{
    std::lock_guard<std::mutex> l(lock);
    // Clears only a matching callback, so a stale detach leaves a newer one attached.
    if (callback == cb)
        callback = nullptr;
}

bool MidiInputSlot::deliver(const juce::MidiMessage& message)
{
    std::lock_guard<std::mutex> l(lock);
    if (callback == nullptr)
        return false;
    callback->handleIncomingMidiMessage(nullptr, message);
    return true;
}

bool MidiInputSlot::isAttached()
{
    std::lock_guard<std::mutex> l(lock);
    return callback != nullptr;
}
