#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A miniature of the instrument's controllers: nine sliders with level
// meters (controls 0..8), two indicators (9, 10) and two wheels (11, 12).
// Drawn over a 230 x 80 picture; a press sends a change message.
class KontrolClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    KontrolClass();

    // displayScale becomes half the given scale; the size 460 x 160 x that.
    void layout(float scale, int x, int y);
    void setControl(int number, int value);
    int getControl(int number) const { return number >= 0 && number < numControls ? values[number] : 0; }

    // Meter segments lit for a slider value: thresholds it exceeds (0..10).
    static int litSegments(int value);
    // The area of one control, for repainting only that control.
    juce::Rectangle<int> controlArea(int number) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override { sendChangeMessage(); }

    float displayScale = 0.5f;

    static constexpr int numControls = 13;
    static constexpr int sliderX[9] = {47, 61, 75, 89, 103, 117, 131, 145, 159};

private:
    float capY(int value) const;
    float wheelY(int value) const;
    float wheelX(int number) const;

    juce::uint8 values[numControls]{};
    juce::Image background, cap, meter, wheel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KontrolClass)
};
