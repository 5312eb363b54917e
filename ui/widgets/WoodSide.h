#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The wooden cheek at the left or right edge of the window; decoration only.
class WoodSide : public juce::Component
{
public:
    explicit WoodSide(bool rightSide);

    bool isRightSide() const { return rightSide; }

    void paint(juce::Graphics& g) override;

private:
    bool rightSide = false;
    juce::Image wood;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WoodSide)
};
