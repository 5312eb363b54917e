#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FIFO_Class;

// The device model: owns one holder per kind of instrument object and the
// reply mailbox. Never shown.
class ZP8Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ZP8Class();
    ~ZP8Class() override;

    FIFO_Class& mailbox() { return *fifo; }

private:
    FIFO_Class* fifo = nullptr; // child component, deleted with this one

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZP8Class)
};
