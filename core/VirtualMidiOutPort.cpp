/*
 * Sends MIDI bytes through a writer function, at once or from a time-ordered queue the port's own
 * thread empties; writeLock keeps the two from interleaving.
 */
#include "core/VirtualMidiOutPort.h"

#include <vector>

VirtualMidiOutPort::VirtualMidiOutPort(const juce::String& name, Writer w)
    : juce::Thread("MIDI out " + name), writer(std::move(w))
{
}

VirtualMidiOutPort::~VirtualMidiOutPort()
{
    stopThread(stopTimeoutMs);
}

void VirtualMidiOutPort::write(const juce::MidiMessage& message)
{
    const juce::ScopedLock sl(writeLock);
    writer(message.getRawData(), static_cast<size_t>(message.getRawDataSize()));
}

void VirtualMidiOutPort::sendMessageNow(const juce::MidiMessage& message)
{
    write(message);
}

void VirtualMidiOutPort::sendBlockOfMessages(const juce::MidiBuffer& buffer, double start, double rate)
{
    if (rate <= 0.0)
        rate = 1000.0;
    {
        const juce::ScopedLock sl(pendingLock);
        for (const auto metadata : buffer)
            pending.emplace(start + metadata.samplePosition * 1000.0 / rate, metadata.getMessage());
    }
    notify();
}

void VirtualMidiOutPort::clearAllPendingMessages()
{
    const juce::ScopedLock sl(pendingLock);
    pending.clear();
}

void VirtualMidiOutPort::startBackgroundThread()
{
    startThread();
}

void VirtualMidiOutPort::stopBackgroundThread()
{
    stopThread(stopTimeoutMs);
}

void VirtualMidiOutPort::run()
{
    std::vector<juce::MidiMessage> due;
    while (!threadShouldExit())
    {
        int waitMs = -1;
        {
            const juce::ScopedLock sl(pendingLock);
            const double now = juce::Time::getMillisecondCounterHiRes();
            auto it = pending.begin();
            // Due messages leave the queue under the lock but are written after it is released, so
            // a slow writer does not hold up new blocks or clearing.
            while (it != pending.end() && it->first <= now)
            {
                due.push_back(it->second);
                it = pending.erase(it);
            }
            if (it != pending.end())
                waitMs = juce::jmax(1, static_cast<int>(it->first - now));
        }
        for (auto& m : due)
        {
            if (threadShouldExit())
                break;
            write(m);
        }
        due.clear();
        if (!threadShouldExit())
            wait(waitMs);
    }
}
