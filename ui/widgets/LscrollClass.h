#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A bar of three kinds (mode): 0 a scroll bar with arrows and a thumb, 1 a
// range window (low..high of 0..max, dragged as a whole), 2 a drag field.
// Reports by change message; the owner reads the position, the window and
// the last event code (7 while changing, 6 on release).
class LscrollClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    LscrollClass() = default;

    void setup(int orientation, float x, float y, float width, float height, int mode);
    void setWindow(int low, int high);
    void setPosition(int p);
    void step(int delta) { setPosition(position + delta); }

    int getPosition() const { return position; }
    int getWindowLow() const { return windowLow; }
    int getWindowHigh() const { return windowHigh; }
    int getMode() const { return mode; }
    int getArrowSize() const { return arrowSize; }
    int getThumbLength() const { return thumbLength; }
    // Where the thumb starts along the bar (mode 0).
    float thumbStart() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    int max = 100;
    int pageStep = 10;
    int minimum = 0;
    int lastEventCode = 0;
    juce::Colour rangeBackground{0xff000000}, windowFill{0x88555555}, windowEdge{0x55cccccc};

private:
    bool vertical() const { return orientation == 0; }
    int length() const { return vertical() ? getHeight() : getWidth(); }

    int orientation = 0;
    int mode = 0;
    float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    int position = 0;
    int windowLow = 0, windowHigh = 127;
    int pressX = 0, pressY = 0, valueAtPress = 0;
    bool dragging = false;
    int arrowSize = 0, thumbLength = 0;
    juce::Image arrowStart, thumb, arrowEnd;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LscrollClass)
};
