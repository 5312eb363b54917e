/*
 * Draws one key of the virtual keyboard and turns the height of a strike into a velocity. Each
 * mouse event goes straight to the owner's callback, if one is set, and the owner decides what
 * plays. setPressed and setReleased only record the key's state and schedule a delayed repaint.
 */
#include "core/dialogs/PianoKey.h"

PianoKey::PianoKey(Shape s, int index) : shape(s), keyIndex(index)
{
    switch (shape)
    {
        case white:
            setSize(60, 390);
            break;
        case black:
            setSize(39, 237);
            break;
        case pad:
        default:
            setSize(100, 100);
            break;
    }
}

int PianoKey::velocityAt(Shape s, int y)
{
    if (s == pad)
        return 100;
    if (y > lowestStrike)
        return -1;
    // Worked values: a white key struck at y = 200 gives 86, and at y = 50 gives 0. A black key
    // gives its y directly, so y = 100 gives 100. Any shape other than a pad gives -1 for y past
    // 370.
    int v = s == white ? juce::jmax(0, y - 114) : y;
    // Past 127 the value folds back: 128 gives 126, a white key at y = 300 gives 186 folded to 68,
    // and a black key at y = 240 gives 14. A white key at y = 370 gives 256, which folds to -2;
    // the final jmax makes that 0.
    if (v >= 128)
        v = 254 - v;
    return juce::jmax(0, v);
}

void PianoKey::setPressed(int noteVelocity)
{
    pressed = true;
    velocity = noteVelocity;
    // Each change restarts the timer, so only the state at the end of the delay is drawn.
    startTimer(repaintDelayMs);
}

void PianoKey::setReleased()
{
    pressed = false;
    velocity = 0;
    startTimer(repaintDelayMs);
}

void PianoKey::timerCallback()
{
    // A key struck and let go within the delay is drawn once, not twice.
    stopTimer();
    repaint();
}

void PianoKey::mouseDown(const juce::MouseEvent& e)
{
    if (onStrike)
        onStrike(*this, e.y);
}

void PianoKey::mouseDrag(const juce::MouseEvent& e)
{
    if (onDrag)
        onDrag(*this, e);
}

void PianoKey::mouseUp(const juce::MouseEvent& e)
{
    if (onUp)
        onUp(*this, e);
}

void PianoKey::mouseEnter(const juce::MouseEvent& e)
{
    if (onEnter)
        onEnter(*this, e.y);
}

void PianoKey::mouseExit(const juce::MouseEvent&)
{
    if (onExit)
        onExit(*this);
}

void PianoKey::paint(juce::Graphics& g)
{
    const auto box = getLocalBounds().toFloat();
    // A pressed key uses lighter colours on the same top-to-bottom gradient. A black key also gets
    // a faint highlight inset 5 px from its sides, 2 px from its top and 12 px from its bottom.
    if (shape == black)
    {
        g.setGradientFill(juce::ColourGradient(juce::Colour(pressed ? 0xff4a4a50u : 0xff2a2a2eu), 0.0f, 0.0f,
                                               juce::Colour(pressed ? 0xff303036u : 0xff050505u), 0.0f,
                                               box.getBottom(), false));
        g.fillRoundedRectangle(box, 3.0f);
        g.setColour(juce::Colour(0x30ffffff));
        g.fillRoundedRectangle(box.reduced(5.0f, 0.0f).withTrimmedBottom(12.0f).withTrimmedTop(2.0f), 2.0f);
    }
    else
    {
        g.setGradientFill(juce::ColourGradient(juce::Colour(pressed ? 0xffb8d8e8u : 0xfff4f4f0u), 0.0f, 0.0f,
                                               juce::Colour(pressed ? 0xff98bcd0u : 0xffd8d8d2u), 0.0f,
                                               box.getBottom(), false));
        g.fillRoundedRectangle(box.reduced(1.0f, 0.0f), 4.0f);
        g.setColour(juce::Colour(0xff1a1a1a));
        g.drawRoundedRectangle(box.reduced(1.0f, 0.0f), 4.0f, 1.0f);
    }
}
