#pragma once

#include "core/MidiInPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// A framework MIDI input device.
class JuceMidiInPort : public MidiInPort
{
public:
    // Opens device `index` (0-based) of juce::MidiInput::getAvailableDevices();
    // nullptr when there is no such device or it cannot be opened.
    static std::unique_ptr<MidiInPort> open(int index, juce::MidiInputCallback& callback);

    explicit JuceMidiInPort(std::unique_ptr<juce::MidiInput> device);

    void start() override;
    void stop() override;

private:
    std::unique_ptr<juce::MidiInput> device;
};
