#pragma once

#include "ui/widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A plain panel; used for the right-hand side panel of the window.
class ContainerClass : public juce::Component
{
public:
    ContainerClass() = default;

    // The panel owns an optional button in its top-left corner.
    void setChildButton(std::unique_ptr<StsBut> button);
    StsBut* getChildButton() const { return childButton.get(); }

    // Places the child button at (0, 0), 60 x 20, and the panel at the
    // right-hand side of the window.
    void layout();

    void paint(juce::Graphics& g) override;

    bool fill = true;
    juce::Colour fillColour{0xff222222};

private:
    std::unique_ptr<StsBut> childButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContainerClass)
};
