#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The settings button at the left of the tab bar: three bars; a release
// reports the main menu's code (75). The menu lists the arrangement library
// window (128) among everything else it opens.
class AppSetBarBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    AppSetBarBut();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

    int code = 0;

private:
    bool down = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppSetBarBut)
};
