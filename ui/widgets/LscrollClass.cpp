/*
 * Implements a bar with three behaviours, chosen by the mode given to setup: a scroll bar, a range
 * window and a drag field. setup stores the geometry; for mode 0 it loads the arrow and thumb
 * pictures whose sizes become arrowSize and thumbLength, and for mode 1 it sets max to 127 and the
 * window colours. Clicks, drags and wheel moves change position through setPosition or step, or
 * move the window in mode 1, and send a change message. lastEventCode is 7 during changes and 6 on
 * release, so the owner can tell them apart. Mode 2 never repaints on a value change.
 */
#include "ui/widgets/LscrollClass.h"

#include "ui/widgets/ArtworkStore.h"

void LscrollClass::setup(int newOrientation, float x, float y, float width, float height, int newMode)
{
    orientation = newOrientation;
    mode = newMode;
    boxX = x;
    boxY = y;
    boxW = width;
    boxH = height;
    setBounds(juce::roundToInt(x), juce::roundToInt(y), juce::roundToInt(width), juce::roundToInt(height));
    if (mode == 0)
    {
        arrowStart = ArtworkStore::get(vertical() ? ArtId::scrollUp : ArtId::scrollLeft);
        arrowEnd = ArtworkStore::get(vertical() ? ArtId::scrollDown : ArtId::scrollRight);
        thumb = ArtworkStore::get(vertical() ? ArtId::scrollThumbV : ArtId::scrollThumbH);
        // arrowSize is the start arrow's length along the bar, and thumbLength likewise for the
        // thumb. A picture that fails to load gives 0, so the track then spans the whole bar.
        arrowSize = arrowStart.isValid() ? (vertical() ? arrowStart.getHeight() : arrowStart.getWidth()) : 0;
        thumbLength = thumb.isValid() ? (vertical() ? thumb.getHeight() : thumb.getWidth()) : 0;
    }
    else if (mode == 1)
    {
        max = 127;
        rangeBackground = juce::Colour(0xff000000);
        windowFill = juce::Colour(0x88555555);
        windowEdge = juce::Colour(0x55cccccc);
    }
    repaint();
}

void LscrollClass::setWindow(int low, int high)
{
    windowLow = low;
    windowHigh = high;
    if (mode != 2)
        repaint();
}

void LscrollClass::setPosition(int p)
{
    // The position is clamped to 0..max, and a negative max clamps it to 0. minimum is not applied
    // here; only the mode 2 drag uses it.
    const int clamped = juce::jlimit(0, juce::jmax(0, max), p);
    // An unchanged position neither repaints nor sends a message.
    if (clamped == position)
        return;
    position = clamped;
    if (mode != 2)
        repaint();
    sendChangeMessage();
}

float LscrollClass::thumbStart() const
{
    if (max <= 0)
        return static_cast<float>(arrowSize);
    // For example, with length 200, arrowSize 16, thumbLength 20 and max 100, the travel is 200 -
    // 20 - 32 = 148. Position 50 then puts the thumb at 16 + 50 x 1.48 = 90.
    return static_cast<float>(arrowSize) + static_cast<float>(position) *
                                               static_cast<float>(length() - thumbLength - 2 * arrowSize) /
                                               static_cast<float>(max);
}

void LscrollClass::mouseDown(const juce::MouseEvent& e)
{
    pressX = e.x;
    pressY = e.y;
    if (mode == 1)
    {
        // A range drag moves the window from where its top was at the press.
        valueAtPress = windowHigh;
        dragging = true;
        return;
    }
    if (mode == 2)
    {
        valueAtPress = position;
        dragging = true;
        return;
    }

    lastEventCode = 7;
    if (vertical())
    {
        // On a vertical bar the arrows step by pageStep; on a horizontal bar they step by one.
        if (e.y < arrowSize)
            return step(-pageStep);
        if (e.y > getHeight() - arrowSize)
            return step(pageStep);
    }
    else
    {
        if (e.x < arrowSize)
            return step(-1);
        if (e.x > getWidth() - arrowSize)
            return step(1);
    }
    const float along = static_cast<float>(vertical() ? e.y : e.x);
    const float start = thumbStart();
    // A press in the track before the thumb pages back, after the thumb pages forward, and on the
    // thumb starts a drag.
    if (along < start)
        step(-pageStep);
    else if (along > start + static_cast<float>(thumbLength))
        step(pageStep);
    else
        dragging = true;
}

void LscrollClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    lastEventCode = 7;
    if (mode == 0)
    {
        const float along = static_cast<float>(vertical() ? e.y : e.x);
        // The drag centres the thumb on the pointer. Continuing the example above, perStep is 1.48
        // and a pointer at 100 gives (100 - 10 - 16) / 1.48 = 50.
        const float perStep =
            static_cast<float>(length() - thumbLength - 2 * arrowSize) / static_cast<float>(max);
        if (perStep > 0)
            setPosition(static_cast<int>(
                (along - static_cast<float>(thumbLength) / 2.0f - static_cast<float>(arrowSize)) / perStep));
    }
    else if (mode == 1)
    {
        const float perStep = static_cast<float>(getHeight()) / static_cast<float>(max);
        // Dragging down lowers the window. With height 127 and max 127 each pixel is one step, so
        // 10 pixels down takes 10 off the top.
        int newHigh = valueAtPress - static_cast<int>(static_cast<float>(e.y - pressY) / perStep);
        const int width = windowHigh - windowLow;
        // The width is kept and the top is limited to width..max, so the bottom stays in 0..max -
        // width.
        newHigh = juce::jlimit(width, juce::jmax(width, max), newHigh);
        if (newHigh != windowHigh)
        {
            windowHigh = newHigh;
            windowLow = newHigh - width;
            repaint();
            sendChangeMessage();
        }
    }
    else
    {
        int proposed;
        // Moving up by one step's height (height / max) lowers the value by one.
        if (vertical())
            proposed =
                valueAtPress - static_cast<int>(static_cast<float>(pressY - e.y) /
                                                (static_cast<float>(getHeight()) / static_cast<float>(max)));
        else
            proposed = valueAtPress - (pressX - e.x) / juce::jmax(1, max);
        proposed = juce::jlimit(minimum, juce::jmax(minimum, max), proposed);
        if (proposed != position)
        {
            // The drag field writes position directly, with no repaint, because nothing it draws
            // depends on the value.
            position = proposed;
            sendChangeMessage();
        }
    }
}

void LscrollClass::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
    lastEventCode = 6;
    sendChangeMessage();
}

void LscrollClass::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    lastEventCode = 7;
    // A wheel move upward steps by +1 and downward by -1, never by pageStep.
    if (wheel.deltaY > 0)
        step(1);
    else if (wheel.deltaY < 0)
        step(-1);
}

void LscrollClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff191919));
    const int w = getWidth(), h = getHeight();
    if (mode == 0)
    {
        if (vertical())
        {
            g.setColour(juce::Colour(0xff0b0c0d));
            g.fillRect(w / 2 - 2, arrowSize, 4, h - 2 * arrowSize);
            if (arrowStart.isValid())
                g.drawImage(arrowStart, 0, 0, w, arrowSize, 0, 0, arrowStart.getWidth(),
                            arrowStart.getHeight());
            if (arrowEnd.isValid())
                g.drawImage(arrowEnd, 0, h - arrowSize, w, arrowSize, 0, 0, arrowEnd.getWidth(),
                            arrowEnd.getHeight());
            if (thumb.isValid())
                g.drawImage(thumb, 0, juce::roundToInt(thumbStart()), w, thumbLength, 0, 0, thumb.getWidth(),
                            thumb.getHeight());
        }
        else
        {
            g.setColour(juce::Colour(0xff0b0c0d));
            g.fillRect(arrowSize, h / 2 - 2, w - 2 * arrowSize, 4);
            if (arrowStart.isValid())
                g.drawImage(arrowStart, 0, 0, arrowSize, h, 0, 0, arrowStart.getWidth(),
                            arrowStart.getHeight());
            if (arrowEnd.isValid())
                g.drawImage(arrowEnd, w - arrowSize, 0, arrowSize, h, 0, 0, arrowEnd.getWidth(),
                            arrowEnd.getHeight());
            if (thumb.isValid())
                g.drawImage(thumb, juce::roundToInt(thumbStart()), 0, thumbLength, h, 0, 0, thumb.getWidth(),
                            thumb.getHeight());
        }
    }
    else if (mode == 1)
    {
        g.fillAll(rangeBackground);
        if (max > 0)
        {
            // The top of the bar is max.
            const float perStep = static_cast<float>(h) / static_cast<float>(max);
            // The window is drawn upside down against the values. With h 127, max 127 and a window
            // of 40..60, the rectangle runs from y 67 to y 87.
            const float top = static_cast<float>(max - windowHigh) * perStep;
            const float bottom = static_cast<float>(max - windowLow) * perStep;
            auto window =
                juce::Rectangle<float>(0, top, static_cast<float>(w), juce::jmax(1.0f, bottom - top));
            g.setColour(windowFill);
            g.fillRect(window);
            g.setColour(windowEdge);
            g.drawRect(window, 1.0f);
        }
    }
    else
    {
        auto r = getLocalBounds().toFloat().reduced(0.5f);
        g.setColour(juce::Colour(0x22000000));
        g.fillRoundedRectangle(r, 10.0f);
        g.setColour(juce::Colours::black);
        g.drawRoundedRectangle(r, 10.0f, 1.0f);
    }
}
