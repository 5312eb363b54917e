#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The reply mailbox between the MIDI input thread and the message thread.
class FIFO_Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    FIFO_Class() = default;

    // Called on the MIDI input thread with an instrument message without its 0xF0.
    void deliver(const juce::MemoryBlock& message);

    juce::MemoryBlock takeMessage();
    int getState() const { return state.load(); }

private:
    juce::CriticalSection lock;
    juce::MemoryBlock message;
    std::atomic<int> state{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FIFO_Class)
};
