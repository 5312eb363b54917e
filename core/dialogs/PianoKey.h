#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One key of the virtual keyboard: a white or black piano key, or a pad. It
// knows where it was struck; what a strike plays (the note, the channel,
// whether the mouse is held) is its owner's business, reached through the
// owner's callbacks.
class PianoKey : public juce::Component, private juce::Timer
{
public:
    enum Shape
    {
        white = 0, // 60 x 390
        black = 1, // 39 x 237
        pad = 2    // 100 x 100
    };

    // Below this y a strike plays nothing (the key's lower end is its rest).
    static constexpr int lowestStrike = 370;
    static constexpr int repaintDelayMs = 40;

    PianoKey(Shape shape, int keyIndex);

    // The velocity a strike at y (within the key) gives, or -1 for none:
    // white keys from y = 114 down, black keys from their top, both falling
    // again past 127; pads always 100.
    static int velocityAt(Shape shape, int y);

    Shape getShape() const { return shape; }
    int getKeyIndex() const { return keyIndex; }
    bool isPressed() const { return pressed; }
    int getVelocity() const { return velocity; }

    // Marks the key sounding (the owner sent the note-on) or silent.
    void setPressed(int noteVelocity);
    void setReleased();

    // What the owner does with the mouse over a key (positions in the key's
    // own space).
    std::function<void(PianoKey&, int y)> onStrike;
    std::function<void(PianoKey&, int y)> onEnter;
    std::function<void(PianoKey&)> onExit;
    std::function<void(PianoKey&, const juce::MouseEvent&)> onDrag, onUp;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;

private:
    void timerCallback() override;

    const Shape shape;
    const int keyIndex;
    bool pressed = false;
    int velocity = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PianoKey)
};
