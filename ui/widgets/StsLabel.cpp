/*
 * Draws a label in one of four frame modes, then its text on top in the resolved font. setup and
 * setText only store values and repaint, so all drawing happens in paint.
 */
#include "ui/widgets/StsLabel.h"

#include "ui/widgets/TorenLookAndFeel.h"

void StsLabel::setup(const juce::String& newText, const juce::String& name, float size, juce::Colour colour,
                     int styleFlags, int justificationFlags)
{
    text = newText;
    fontName = name;
    fontSize = size;
    textColour = colour;
    fontStyle = styleFlags;
    justification = justificationFlags;
    repaint();
}

void StsLabel::setText(const juce::String& newText)
{
    text = newText;
    repaint();
}

void StsLabel::setFramed()
{
    frameMode = 2;
    backgroundColour = juce::Colour(0xff000000);
    borderColour = juce::Colour(0xff9f9f9f);
    repaint();
}

void StsLabel::paint(juce::Graphics& g)
{
    switch (frameMode)
    {
        // Mode -1 stretches the image over the whole label. Without a valid image nothing is drawn
        // behind the text. Mode 0 and any unknown mode leave the background untouched.
        case -1:
            if (image.isValid())
                g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
            break;
        case 1:
            g.fillAll(backgroundColour);
            break;
        case 2:
            g.fillAll(backgroundColour);
            g.setColour(borderColour);
            g.drawRect(getLocalBounds(), 1);
            break;
        default:
            break;
    }
    // An empty text skips the font lookup, so a frame-only label costs no typeface work.
    if (text.isEmpty())
        return;
    g.setColour(textColour);
    g.setFont(TorenLookAndFeel::font(fontName, fontSize, fontStyle));
    // The stored justification flag bits pass straight to juce::Justification. Text that is too
    // long is squashed to fit rather than cut.
    g.drawText(text, getLocalBounds(), juce::Justification(justification), true);
}
