#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The central state's notifier: firing it wakes the user interface, which then
// drains the event-code and parameter-change lists.
class HandlerComp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    HandlerComp() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HandlerComp)
};
