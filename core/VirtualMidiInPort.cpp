/*
 * Wraps a shared input slot: start attaches the callback, stop detaches it, and destruction stops
 * before running the close hook.
 */
#include "core/VirtualMidiInPort.h"

VirtualMidiInPort::VirtualMidiInPort(std::shared_ptr<MidiInputSlot> s, juce::MidiInputCallback& cb,
                                     std::function<void()> closeHook)
    : slot(std::move(s)), callback(cb), onClose(std::move(closeHook))
{
}

VirtualMidiInPort::~VirtualMidiInPort()
{
    stop();
    if (onClose)
        onClose();
}

void VirtualMidiInPort::start()
{
    slot->attach(&callback);
}

void VirtualMidiInPort::stop()
{
    slot->detach(&callback);
}
