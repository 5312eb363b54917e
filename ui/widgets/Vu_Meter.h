#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A level meter that falls back on its own: a new level at or above the
// current one jumps up, then the level drops by 8 every 60 ms.
class Vu_Meter : public juce::Component, private juce::Timer
{
public:
    Vu_Meter();

    void setLevel(int v);
    // One step of the fall, as the timer takes it every 60 ms.
    void fall();
    int getLevel() const { return level; }
    bool isFalling() const { return isTimerRunning(); }

    void paint(juce::Graphics& g) override;

    float displayScale = 1.0f;

    static constexpr int fallIntervalMs = 60;

private:
    void timerCallback() override;

    int level = 0;
    juce::Image meter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Vu_Meter)
};
