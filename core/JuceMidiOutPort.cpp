/*
 * Forwards every call to an opened framework MIDI output. On Linux and BSD, messages sent one at a
 * time go through the SysEx joiner first, so pieces of a long message are held and sent as one
 * joined message. Block sends always bypass the joiner.
 */
#include "core/JuceMidiOutPort.h"

std::unique_ptr<MidiOutPort> JuceMidiOutPort::open(int index)
{
    const auto devices = juce::MidiOutput::getAvailableDevices();
    if (index < 0 || index >= devices.size())
        return nullptr;
    auto device = juce::MidiOutput::openDevice(devices[index].identifier);
    if (device == nullptr)
        return nullptr;
    return std::make_unique<JuceMidiOutPort>(std::move(device));
}

JuceMidiOutPort::JuceMidiOutPort(std::unique_ptr<juce::MidiOutput> d) : device(std::move(d)) {}

void JuceMidiOutPort::sendMessageNow(const juce::MidiMessage& message)
{
#if JUCE_LINUX || JUCE_BSD
    // A passOn result sends the message unchanged; a held result sends nothing for now.
    switch (joiner.add(message.getRawData(), message.getRawDataSize()))
    {
        case SysExJoiner::Result::passOn:
            device->sendMessageNow(message);
            break;
        case SysExJoiner::Result::held:
            break;
        case SysExJoiner::Result::joined:
            // The joined bytes are copied into a new message, which is sent instead of the current
            // one.
            device->sendMessageNow(
                juce::MidiMessage(joiner.joined().getData(), static_cast<int>(joiner.joined().getSize())));
            break;
    }
#else
    device->sendMessageNow(message);
#endif
}

void JuceMidiOutPort::sendBlockOfMessages(const juce::MidiBuffer& buffer, double start, double rate)
{
    device->sendBlockOfMessages(buffer, start, rate);
}

void JuceMidiOutPort::clearAllPendingMessages()
{
    device->clearAllPendingMessages();
}

void JuceMidiOutPort::startBackgroundThread()
{
    device->startBackgroundThread();
}

void JuceMidiOutPort::stopBackgroundThread()
{
    device->stopBackgroundThread();
}
