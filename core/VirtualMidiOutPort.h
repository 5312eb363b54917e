#pragma once

#include "core/MidiOutPort.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

// An output of the project's own ports (simulated instrument, socket): bytes go
// to a writer function. Timed blocks are delivered by a background thread of
// the port, like a framework device does; immediate sends write on the
// caller's thread. Writes never interleave.
class VirtualMidiOutPort : public MidiOutPort, private juce::Thread
{
public:
    using Writer = std::function<void(const juce::uint8* data, size_t size)>;

    VirtualMidiOutPort(const juce::String& name, Writer writer);
    ~VirtualMidiOutPort() override;

    void sendMessageNow(const juce::MidiMessage& message) override;
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                             double samplesPerSecondForBuffer) override;
    void clearAllPendingMessages() override;
    void startBackgroundThread() override;
    void stopBackgroundThread() override;

    // Longer than any single write may block (the socket link gives up on a
    // peer that stops reading after 3 s), so the sender is never killed.
    static constexpr int stopTimeoutMs = 5000;

private:
    void run() override;
    void write(const juce::MidiMessage& message);

    Writer writer;
    juce::CriticalSection writeLock;
    juce::CriticalSection pendingLock;
    std::multimap<double, juce::MidiMessage> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VirtualMidiOutPort)
};
