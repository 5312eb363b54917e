#pragma once

#include "core/MidiInPort.h"
#include "core/MidiInputSlot.h"

#include <functional>
#include <memory>

// An input of the project's own ports: while started, the port's input
// thread delivers into the callback through a shared slot.
class VirtualMidiInPort : public MidiInPort
{
public:
    VirtualMidiInPort(std::shared_ptr<MidiInputSlot> slot, juce::MidiInputCallback& callback,
                      std::function<void()> onClose = {});
    ~VirtualMidiInPort() override;

    void start() override;
    void stop() override;

private:
    std::shared_ptr<MidiInputSlot> slot;
    juce::MidiInputCallback& callback;
    std::function<void()> onClose;
};
