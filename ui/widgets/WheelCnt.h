/*
 * Declares the wheel control, whose value, frame and drag anchor are kept in step by the .cpp. The
 * frame constants describe the strip image read by paint: 35 frames, the highest index being the
 * one reached at value 127.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A pitch or modulation wheel, 0..127. Dragging up raises the value one step
// per pixel; a spring-back wheel returns to 63 on release.
class WheelCnt : public juce::Component, public juce::ChangeBroadcaster
{
public:
    WheelCnt(float initialValue, bool springBack, juce::MouseCursor::StandardCursorType cursor);

    void setValue(float v, bool notify);
    void place(float x, float y, float width, float height);

    float getValue() const { return value; }
    int getFrame() const { return frameIndex; }
    bool springsBack() const { return springBack; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    float displayScale = 1.0f;

    static constexpr float minimum = 0.0f, maximum = 127.0f;
    // frames matches the 0..34 range produced by value × 34 / 127. The frame size and pitch are
    // passed to toren::filmstripFrame to locate a frame in the strip.
    static constexpr int frames = 35, frameWidth = 65, frameHeight = 260, framePitch = 68;

private:
    float value = 0.0f;
    // Derived from value; only setValue and the constructor update it.
    int frameIndex = 0;
    bool springBack = false;
    // place stores the unrounded box here, while the component's bounds get the rounded values.
    float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    // pressY and valueAtPress are recorded on mouseDown. Every drag event measures from them.
    int pressY = 0;
    float valueAtPress = 0.0f;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WheelCnt)
};
