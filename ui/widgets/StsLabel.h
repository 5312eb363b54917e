#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text label of the kit. Frame modes: -1 draw `image` filling the label,
// 0 nothing behind the text, 1 fill with the background colour, 2 fill and a
// 1-pixel border. A press sends a change message.
class StsLabel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    StsLabel() = default;

    void setup(const juce::String& text, const juce::String& fontName, float fontSize,
               juce::Colour textColour, int fontStyleFlags, int justification);
    void setText(const juce::String& newText);
    void setFramed();

    const juce::String& getText() const { return text; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override { sendChangeMessage(); }

    int frameMode = 0;
    juce::Image image;
    float fontSize = 13.0f;
    juce::Colour textColour{0xffffffff};
    juce::String fontName{"Arial"};
    int justification = 36;
    int fontStyle = juce::Font::plain;
    juce::Colour backgroundColour{0xff000000};
    juce::Colour borderColour{0xff9f9f9f};

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsLabel)
};
