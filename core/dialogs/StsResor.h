#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The image set shared by all pages, decoded once.
class StsResor : public juce::Component
{
public:
    StsResor() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsResor)
};
