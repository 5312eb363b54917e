/*
 * Draws a keyboard picture and shades it for a key, a key range or per-key marks. Key positions
 * come from keyX, built from a per-octave width and a 12-entry table of pixel offsets. Setters
 * store state and repaint. Range modes move a fixed-width window by dragging, and each real move
 * sends a change message for the owner to read.
 */
#include "ui/widgets/ZoneKeyClass.h"

#include "ui/widgets/ArtworkStore.h"

namespace
{
// These are pixel offsets of each semitone inside one octave: 49 pixels per octave for the 505
// picture and 35 for the 341 picture.
const int offsets505[12] = {0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43};
const int offsets341[12] = {0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30};
} // namespace

ZoneKeyClass::ZoneKeyClass(int width, int newMode) : pictureWidth(width), mode(newMode)
{
    // Any other width leaves the image null, so paint draws only the background fill.
    if (pictureWidth == 505)
        keyboard = ArtworkStore::get(ArtId::keyboard505);
    else if (pictureWidth == 341)
        keyboard = ArtworkStore::get(ArtId::keyboard341);
    // Mode 3 passes clicks through to whatever is underneath, and mouseDown also returns early in
    // that mode.
    if (mode == 3)
        setInterceptsMouseClicks(false, false);
}

void ZoneKeyClass::setKey(int k)
{
    key = low = high = k;
    repaint();
}

void ZoneKeyClass::setRange(int newLow, int newHigh)
{
    low = newLow;
    high = newHigh;
    repaint();
}

void ZoneKeyClass::setMarks(const juce::uint8* marks128)
{
    for (int i = 0; i < 128; ++i)
        marks[i] = marks128 != nullptr ? marks128[i] : 0;
    repaint();
}

void ZoneKeyClass::place(float scale, int x, int y, int width, int height)
{
    displayScale = scale;
    setBounds(x, y, width, height);
}

float ZoneKeyClass::keyX(int k) const
{
    const int octave = pictureWidth == 341 ? 35 : 49;
    const int* offsets = pictureWidth == 341 ? offsets341 : offsets505;
    // Clamping to 128 rather than 127 lets keyX(high + 1) work at the top. On the 505 picture, key
    // 128 gives 49 × 10 + 33 = 523, which is past the picture, so no right shade is drawn.
    const int kk = juce::jlimit(0, 128, k);
    return static_cast<float>(octave * (kk / 12) + offsets[kk % 12]) * displayScale;
}

void ZoneKeyClass::mouseDown(const juce::MouseEvent& e)
{
    if (mode == 3)
        return;
    // A clickable keyboard only notifies on press and never starts a drag.
    if (clickable)
    {
        sendChangeMessage();
        return;
    }
    pressX = e.x;
    highAtPress = high;
    dragging = true;
}

void ZoneKeyClass::mouseDrag(const juce::MouseEvent& e)
{
    if (mode == 3 || clickable || !dragging)
        return;
    if (mode == 0)
    {
        repaint();
        sendChangeMessage();
        return;
    }
    // One key equals pictureWidth / 127 pixels, about 3.98 on the 505 picture. Dragging 40 pixels
    // left gives d = 10, so high drops by 10 keys.
    const int d =
        static_cast<int>(static_cast<float>(pressX - e.x) / (static_cast<float>(pictureWidth) / 127.0f));
    int newHigh = highAtPress - d;
    if (newHigh == high)
        return;
    const int width = high - low;
    // The window keeps its width. High is clamped so that low stays at 0 or above and high at 127
    // or below: with a width of 12, high stays within 12..127.
    newHigh = juce::jlimit(width, juce::jmax(width, maxKey), newHigh);
    if (newHigh == high)
        return; // pinned at an end: nothing changed
    high = newHigh;
    low = newHigh - width;
    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void ZoneKeyClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff232528));
    if (!keyboard.isValid())
        return;
    const float w = static_cast<float>(keyboard.getWidth()) * displayScale;
    const float h = static_cast<float>(keyboard.getHeight()) * displayScale;
    g.drawImage(keyboard, juce::Rectangle<float>(0, 0, w, h));

    g.setColour(juce::Colour(0x66000000));
    // Mode 0 shades everything left of the key.
    if (mode == 0)
        g.fillRect(juce::Rectangle<float>(0, 0, keyX(key), h));
    else if (mode == 1 || mode == 2)
    {
        g.fillRect(juce::Rectangle<float>(0, 0, keyX(low), h));
        // Modes 1 and 2 shade left of low and right of high, leaving the window bright.
        const float right = keyX(high + 1);
        if (right < w)
            g.fillRect(juce::Rectangle<float>(right, 0, w - right, h));
    }
    else if (mode == 3)
    {
        g.setColour(juce::Colours::white);
        for (int k = 0; k < 128; ++k)
        {
            if (marks[k] == 0)
                continue;
            const float x = keyX(k);
            const float mw = (pictureWidth == 341 ? 3.0f : 4.0f) * displayScale;
            g.fillRect(juce::Rectangle<float>(x, h - 5.0f * displayScale, mw, 3.0f * displayScale));
        }
    }
}
