/*
 * Keeps a float value in 0..127 together with the filmstrip frame derived from it. Mouse drag,
 * wheel and release all go through setValue, which clamps the value, recomputes the frame and
 * broadcasts a change only when the value really moved. paint draws the current frame stretched
 * over the component.
 */
#include "ui/widgets/WheelCnt.h"

#include "ui/widgets/ArtworkStore.h"

WheelCnt::WheelCnt(float initialValue, bool spring, juce::MouseCursor::StandardCursorType cursor)
    : springBack(spring), strip(ArtworkStore::get(ArtId::wheelStrip))
{
    value = juce::jlimit(minimum, maximum, initialValue);
    // The frame is value × 34 / 127, truncated. Value 127 gives frame 34, the last of 35, and 63
    // gives frame 16.
    frameIndex = static_cast<int>(value * 34.0f / 127.0f);
    setMouseCursor(cursor);
}

void WheelCnt::setValue(float v, bool notify)
{
    const float clamped = juce::jlimit(minimum, maximum, v);
    // Comparing after clamping means a drag past an end sends no repeated change messages.
    if (clamped == value)
        return;
    value = clamped;
    frameIndex = static_cast<int>(value * 34.0f / 127.0f);
    if (notify)
        sendChangeMessage();
    repaint();
}

void WheelCnt::place(float x, float y, float width, float height)
{
    boxX = x;
    boxY = y;
    boxW = width;
    boxH = height;
    setBounds(juce::roundToInt(x), juce::roundToInt(y), juce::roundToInt(width), juce::roundToInt(height));
}

void WheelCnt::mouseDown(const juce::MouseEvent& e)
{
    pressY = e.y;
    valueAtPress = value;
}

void WheelCnt::mouseDrag(const juce::MouseEvent& e)
{
    // The offset is taken from the press point, not from the last event. A press at y 100 dragged
    // to y 90 gives the value at the press plus 10.
    const float proposed = valueAtPress + static_cast<float>(pressY - e.y);
    if (juce::jlimit(minimum, maximum, proposed) != value)
        setValue(proposed, true);
}

void WheelCnt::mouseUp(const juce::MouseEvent&)
{
    // Release always sets 63 with notify. No message follows if the value is already 63.
    if (springBack)
        setValue(63.0f, true);
}

void WheelCnt::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one step whatever its size, and only the vertical delta counts.
    if (wheel.deltaY > 0)
        setValue(value + 1.0f, true);
    else if (wheel.deltaY < 0)
        setValue(value - 1.0f, true);
}

void WheelCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff0e0d0d));
    if (strip.isValid())
    {
        // frameIndex selects the source rectangle within the strip. That rectangle is scaled to
        // the component's full size.
        const auto src = toren::filmstripFrame(strip, frameWidth, frameHeight, frameIndex, true, framePitch);
        g.drawImage(strip, 0, 0, getWidth(), getHeight(), src.getX(), src.getY(), src.getWidth(),
                    src.getHeight());
    }
}
