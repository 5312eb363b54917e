/*
 * Wraps an opened framework MIDI input. open() resolves a device position to its identifier and
 * hands the device the callback by pointer, so the callback must outlive the port.
 */
#include "core/JuceMidiInPort.h"

std::unique_ptr<MidiInPort> JuceMidiInPort::open(int index, juce::MidiInputCallback& callback)
{
    const auto devices = juce::MidiInput::getAvailableDevices();
    if (index < 0 || index >= devices.size())
        return nullptr;
    auto device = juce::MidiInput::openDevice(devices[index].identifier, &callback);
    if (device == nullptr)
        return nullptr;
    return std::make_unique<JuceMidiInPort>(std::move(device));
}

JuceMidiInPort::JuceMidiInPort(std::unique_ptr<juce::MidiInput> d) : device(std::move(d)) {}

void JuceMidiInPort::start()
{
    device->start();
}

void JuceMidiInPort::stop()
{
    device->stop();
}
