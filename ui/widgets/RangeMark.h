#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How a cell shows a value that arrived outside its parameter's range: the
// cell draws the nearest value of the range (never the raw number, which
// would read as a real setting) and this mark in its top right corner; its
// hover hint adds the value that arrived.
class RangeMark
{
public:
    static constexpr juce::uint32 colour = 0xffff6a3d;

    // The mark in a cell of the given width, in the cell's own coordinates.
    static void draw(juce::Graphics& g, float width);
    // The hover hint with the value that arrived.
    static juce::String hint(const juce::String& hintText, int arrived);
};
