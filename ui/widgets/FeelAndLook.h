#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The shared panel painter, held by value in the central state. Never shown.
class FeelAndLook : public juce::Component
{
public:
    FeelAndLook() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FeelAndLook)
};
