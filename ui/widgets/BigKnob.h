#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The large stepped data knob: 36 positions (0..35) on a full turn. Dragging
// points the knob at the mouse; the wheel steps and wraps around.
class BigKnob : public juce::Component, public juce::ChangeBroadcaster
{
public:
    BigKnob();

    // Ignored when outside 0..35 or unchanged; otherwise notifies.
    void setValue(int v);
    void place(int x, int y);
    void moveBy(int dx, int dy);

    int getValue() const { return value; }
    int getDirection() const { return direction; }
    int getLastAngle() const { return lastAngle; }

    // The angle in degrees of (x, y) around the centre (50, 50), clockwise
    // from straight down, 0..360.
    static double angleOf(float x, float y);
    // The filmstrip frame shown for a value.
    static int frameFor(int value) { return juce::jmin(35, value * 36 / 35); }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override { mouseDrag(e); }
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    static constexpr int max = 35;

private:
    int value = 0;
    int direction = 1;
    juce::Point<int> position;
    int lastAngle = 0;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BigKnob)
};
