#pragma once

#include "core/MidiInPort.h"
#include "core/MidiOutPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

// The one list of MIDI ports the system offers: the framework's input and
// output devices, followed by the project's own virtual ports (the simulated
// instrument, a byte-stream socket). A port number is the 1-based position in
// that list at the moment the port is opened; 0 or less means no port.
class MidiPortRegistry
{
public:
    struct VirtualPort
    {
        juce::String name;
        std::function<std::unique_ptr<MidiInPort>(juce::MidiInputCallback&)> openInput;
        std::function<std::unique_ptr<MidiOutPort>()> openOutput;
    };

    // Virtual ports appear in both lists, after the framework devices, in the
    // order they were added.
    static void addVirtualPort(VirtualPort port);
    static void clearVirtualPorts();

    // Tests hide the machine's own devices so that port numbers are fixed.
    static void setFrameworkDevicesEnabled(bool enabled);

    static juce::StringArray inputNames();
    static juce::StringArray outputNames();

    static std::unique_ptr<MidiInPort> openInput(int portNumber, juce::MidiInputCallback& callback);
    static std::unique_ptr<MidiOutPort> openOutput(int portNumber);
};
