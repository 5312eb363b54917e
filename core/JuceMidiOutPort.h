#pragma once

#include "core/MidiOutPort.h"
#include "core/SysExJoiner.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// A framework MIDI output device.
class JuceMidiOutPort : public MidiOutPort
{
public:
    // Opens device `index` (0-based) of juce::MidiOutput::getAvailableDevices();
    // nullptr when there is no such device or it cannot be opened.
    static std::unique_ptr<MidiOutPort> open(int index);

    explicit JuceMidiOutPort(std::unique_ptr<juce::MidiOutput> device);

    void sendMessageNow(const juce::MidiMessage& message) override;
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                             double samplesPerSecondForBuffer) override;
    void clearAllPendingMessages() override;
    void startBackgroundThread() override;
    void stopBackgroundThread() override;

private:
    std::unique_ptr<juce::MidiOutput> device;
    SysExJoiner joiner; // long messages arrive in pieces; see SysExJoiner
};
