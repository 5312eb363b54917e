/*
 * Draws the mark as an 8-pixel triangle filling the cell's top right corner, and appends the
 * arrived value to a hover hint.
 */
#include "ui/widgets/RangeMark.h"

void RangeMark::draw(juce::Graphics& g, float width)
{
    juce::Path corner;
    corner.addTriangle(width - 8.0f, 0.0f, width, 0.0f, width, 8.0f);
    g.setColour(juce::Colour(colour));
    g.fillPath(corner);
}

juce::String RangeMark::hint(const juce::String& hintText, int arrived)
{
    return hintText + " (out of range: " + juce::String(arrived) + ")";
}
