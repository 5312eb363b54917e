/*
 * Holds one image, taken from the artwork store or given directly, and paints it stretched over
 * its whole bounds.
 */
#include "core/dialogs/i_Image.h"

i_Image::i_Image(ArtId role) : image(ArtworkStore::get(role))
{
    // Clicks fall through to whatever lies beneath.
    setInterceptsMouseClicks(false, false);
}

i_Image::i_Image(const juce::Image& picture) : image(picture)
{
    setInterceptsMouseClicks(false, false);
}

void i_Image::setImage(const juce::Image& picture)
{
    image = picture;
    repaint();
}

void i_Image::paint(juce::Graphics& g)
{
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
