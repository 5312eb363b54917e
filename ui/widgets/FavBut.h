#pragma once

#include "ui/widgets/LCD_Comp.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A favourite slot: a locked display in a selectable frame. A press reports
// event code 501 at once; held for 1000 ms it reports 504 (a long press).
class FavBut : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    FavBut();

    // Fills the display; an id below 1 hides it (an empty slot).
    void setContent(int id, int category, int subCategory, const juce::StringArray& texts);
    void setScale(float s);
    void setSelected(bool shouldBeSelected);

    LCD_Comp& getDisplay() { return display; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override { press(); }
    void mouseUp(const juce::MouseEvent&) override { release(); }

    float displayScale = 1.0f;
    int eventCode = 0;
    bool selected = false;
    bool pressed = false;
    juce::uint32 pressedAt = 0;

    static constexpr int holdMilliseconds = 1000;

private:
    void press();
    void release();
    void timerCallback() override;

    LCD_Comp display{0, 212, 103};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FavBut)
};
