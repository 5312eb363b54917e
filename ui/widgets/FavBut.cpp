#include "ui/widgets/FavBut.h"

FavBut::FavBut()
{
    // The display is locked: the slot itself takes every press and release,
    // so a quick click can never lose its press to coalesced messages.
    display.locked = true;
    display.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(display);
    setScale(1.0f);
}

void FavBut::setContent(int id, int category, int subCategory, const juce::StringArray& texts)
{
    display.setContent(id, category, subCategory, texts);
    display.setVisible(id >= 1);
}

void FavBut::setScale(float s)
{
    displayScale = s;
    setSize(juce::roundToInt(214 * s), juce::roundToInt(105 * s));
    display.place(juce::roundToInt(s), juce::roundToInt(s), s);
}

void FavBut::setSelected(bool shouldBeSelected)
{
    if (selected != shouldBeSelected)
    {
        selected = shouldBeSelected;
        repaint();
    }
}

void FavBut::press()
{
    pressed = true;
    pressedAt = juce::Time::getMillisecondCounter();
    startTimer(holdMilliseconds);
    eventCode = 501;
    sendChangeMessage();
}

void FavBut::release()
{
    pressed = false;
    stopTimer();
    repaint();
}

void FavBut::timerCallback()
{
    stopTimer();
    if (!pressed)
        return;
    // The framework's timers can fire early (they count from their thread's
    // last tick); a hold is a hold only after the full time.
    const auto held = static_cast<int>(juce::Time::getMillisecondCounter() - pressedAt);
    if (held < holdMilliseconds)
    {
        startTimer(holdMilliseconds - held);
        return;
    }
    eventCode = 504;
    sendChangeMessage();
}

void FavBut::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(selected ? 0xcc00ffffu : 0xcc000000u));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 1.0f);
}
