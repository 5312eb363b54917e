#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A key or key range over a keyboard picture (505 or 341 pixels wide).
// Modes: 0 a single key, 1 and 2 a range window dragged sideways, 3 marks on
// single keys (display only). Reports by change message; the owner reads the
// key or the range.
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ZoneKeyClass(int pictureWidth, int mode);

    void setKey(int k);
    void setRange(int low, int high);
    void setMarks(const juce::uint8* marks128);
    void place(float scale, int x, int y, int width, int height);

    int getLow() const { return low; }
    int getHigh() const { return high; }
    int getKey() const { return key; }
    int getMode() const { return mode; }

    // x of key k inside the picture, at the current scale.
    float keyX(int k) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    bool clickable = false;
    float displayScale = 1.0f;

    static constexpr int maxKey = 127;

private:
    int pictureWidth = 505;
    int mode = 0;
    int key = 0, low = 0, high = 127;
    int pressX = 0, highAtPress = 0;
    bool dragging = false;
    juce::uint8 marks[128]{};
    juce::Image keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneKeyClass)
};
