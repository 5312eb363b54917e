#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <mutex>

// Where the input thread of one of the project's own ports hands over its
// messages. Detaching waits for a delivery in progress, so that once an input
// is stopped its callback never runs again.
class MidiInputSlot
{
public:
    void attach(juce::MidiInputCallback* callback);
    void detach(juce::MidiInputCallback* callback);

    // Returns false when nothing is attached (the message is lost, as on a
    // closed device).
    bool deliver(const juce::MidiMessage& message);

    bool isAttached();

private:
    std::mutex lock;
    juce::MidiInputCallback* callback = nullptr;
};
