#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The interface zoom the user chooses on the main menu, in percent of the
// pages' own pixel layout (100 % is that layout exactly). Kept in the
// settings as its percent; anything else read from there means 100 %.
class InterfaceZoom
{
public:
    static constexpr std::array<int, 5> steps{75, 100, 125, 150, 200};
    static constexpr int normal = 100;

    static int fromSetting(int stored);
    static float scaleOf(int percent) { return static_cast<float>(fromSetting(percent)) / 100.0f; }
    static juce::String label(int percent) { return juce::String(percent) + " %"; }
};
