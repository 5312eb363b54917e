/*
 * Maps a position 0..max to a thumb height with max at the top. The travel is the height minus the
 * thumb and both end caps, and thumbY and mouseDrag use the same travel in opposite directions.
 * setPosition clamps the value and broadcasts only on a real change when asked, and mouseDown
 * reuses the drag path so a click jumps the thumb.
 */
#include "ui/widgets/iScrollClass.h"

#include "ui/widgets/ArtworkStore.h"

iScrollClass::iScrollClass() : thumb(ArtworkStore::get(ArtId::sliderThumb))
{
    // Without a thumb image the default length of 28 is used, both for travel and for the lit
    // trace.
    if (thumb.isValid())
        thumbLength = thumb.getHeight();
}

void iScrollClass::setPosition(int p, bool notify)
{
    // A negative max is treated as 0, so position is always 0 in that case.
    const int clamped = juce::jlimit(0, juce::jmax(0, max), p);
    if (clamped == pos)
        return;
    pos = clamped;
    repaint();
    if (notify)
        sendChangeMessage();
}

void iScrollClass::mouseDrag(const juce::MouseEvent& e)
{
    if (max <= 0)
        return;
    // With a height of 480, thumb 28 and caps of 10, the travel is 432. With max 100 that is 4.32
    // pixels per step.
    const float perStep =
        static_cast<float>(getHeight() - thumbLength - 2 * capSize) / static_cast<float>(max);
    if (perStep <= 0)
        return;
    // Subtracting half the thumb and the top cap makes the thumb's centre follow the mouse.
    const float y =
        static_cast<float>(e.y) - static_cast<float>(thumbLength) / 2.0f - static_cast<float>(capSize);
    // Inverted so that the top is max. With the values above, e.y 24 gives position 100 and e.y
    // 456 gives 0.
    setPosition(juce::jlimit(0, max, static_cast<int>(static_cast<float>(max) - y / perStep)), true);
}

float iScrollClass::thumbY() const
{
    if (max <= 0)
        return static_cast<float>(capSize);
    const float travel = static_cast<float>(getHeight() - thumbLength - 2 * capSize);
    // This is the inverse of the drag mapping: position max puts the thumb at capSize.
    return static_cast<float>(capSize) + travel * static_cast<float>(max - pos) / static_cast<float>(max);
}

void iScrollClass::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    // The slot with its two end caps.
    g.setColour(juce::Colour(0xff0b0c0d));
    g.fillRoundedRectangle(w * 0.5f - 3.0f, static_cast<float>(capSize) - 4.0f, 6.0f,
                           h - 2.0f * capSize + 8.0f, 3.0f);
    g.setColour(juce::Colour(0xff3d4147));
    g.fillRoundedRectangle(w * 0.5f - 8.0f, 0.0f, 16.0f, static_cast<float>(capSize) - 2.0f, 2.0f);
    g.fillRoundedRectangle(w * 0.5f - 8.0f, h - static_cast<float>(capSize) + 2.0f, 16.0f,
                           static_cast<float>(capSize) - 2.0f, 2.0f);
    // A lit trace from the bottom to the thumb.
    const float y = thumbY();
    g.setColour(juce::Colour(0x66ffa83c));
    // The trace runs from the thumb's centre down to the bottom cap.
    g.fillRect(w * 0.5f - 1.0f, y + static_cast<float>(thumbLength) * 0.5f, 2.0f,
               h - static_cast<float>(capSize) - y - static_cast<float>(thumbLength) * 0.5f);
    if (thumb.isValid())
        g.drawImage(thumb, juce::Rectangle<float>((w - static_cast<float>(thumb.getWidth())) * 0.5f, y,
                                                  static_cast<float>(thumb.getWidth()),
                                                  static_cast<float>(thumbLength)));
}
