#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The slider of the value entry panel: position 0..max, max at the top.
class iScrollClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    iScrollClass();

    void setPosition(int p, bool notify);
    int position() const { return pos; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override { mouseDrag(e); }
    void mouseDrag(const juce::MouseEvent& e) override;

    int max = 0;
    int thumbLength = 28;
    int capSize = 10;

private:
    float thumbY() const;

    int pos = 0;
    juce::Image thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(iScrollClass)
};
