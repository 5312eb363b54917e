/*
 * Draws a dark rounded button and reports its identifier to onPress when clicked. The identifier
 * also serves as its component ID.
 */
#include "library/LibBut.h"

#include "ui/widgets/TorenLookAndFeel.h"

LibBut::LibBut(const juce::String& text, int identifier) : juce::TextButton(text), id(identifier)
{
    // Lets the button be found by its number through the component-ID lookups.
    setComponentID(juce::String(identifier));
    onClick = [this]
    {
        if (onPress)
            onPress(id);
    };
}

void LibBut::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const auto area = getLocalBounds().toFloat().reduced(0.5f);
    const bool enabled = isEnabled();
    auto fill = juce::Colour(down ? 0xFF5A4A1E : (highlighted ? 0xFF3A3F44 : 0xFF2A2E32));
    // The disabled colour replaces the hover and press colours.
    if (!enabled)
        fill = juce::Colour(0xFF1C1E20);
    g.setColour(fill);
    g.fillRoundedRectangle(area, 3.0f);
    g.setColour(juce::Colour(enabled ? 0xFF6A6F74 : 0xFF33373A));
    g.drawRoundedRectangle(area, 3.0f, 1.0f);
    g.setColour(juce::Colour(enabled ? 0xFFEEEEEE : 0xFF5A5E62));
    g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
    g.drawFittedText(getButtonText(), getLocalBounds().reduced(4, 0), juce::Justification::centred, 1);
}
