#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// One open MIDI output of the project's port layer. The operations mirror the
// framework's juce::MidiOutput: immediate sends on the caller's thread, and
// timed blocks delivered by a background thread.
class MidiOutPort
{
public:
    virtual ~MidiOutPort() = default;

    virtual void sendMessageNow(const juce::MidiMessage& message) = 0;

    // Sample position n of the buffer is sent at millisecondCounterToStartAt +
    // n * 1000 / samplesPerSecondForBuffer (framework millisecond counter).
    virtual void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                     double samplesPerSecondForBuffer) = 0;

    virtual void clearAllPendingMessages() = 0;
    virtual void startBackgroundThread() = 0;
    virtual void stopBackgroundThread() = 0;
};
