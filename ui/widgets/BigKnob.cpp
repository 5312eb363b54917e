/*
 * A stepped knob component that draws one filmstrip frame per value. setValue is the single path
 * that changes the value: it records the turning direction, notifies change listeners and
 * repaints. A drag maps the mouse's angle around the centre to a value, and the wheel steps the
 * value by one with wraparound.
 */
#include "ui/widgets/BigKnob.h"

#include "ui/widgets/ArtworkStore.h"

#include <cmath>

BigKnob::BigKnob() : strip(ArtworkStore::get(ArtId::bigKnobStrip))
{
    setSize(120, 120);
}

void BigKnob::setValue(int v)
{
    // Returning on an unchanged value means listeners are never notified twice for the same
    // position.
    if (v < 0 || v > max || v == value)
        return;
    direction = v > value ? 1 : -1;
    value = v;
    sendChangeMessage();
    repaint();
}

// place records the origin that moveBy offsets from, so repeated moveBy calls do not add up; each
// one is measured from the placed position.
void BigKnob::place(int x, int y)
{
    position = {x, y};
    setBounds(x, y, 120, 120);
}

void BigKnob::moveBy(int dx, int dy)
{
    setBounds(position.x + dx, position.y + dy, 120, 120);
}

double BigKnob::angleOf(float x, float y)
{
    const double dx = static_cast<double>(x) - 50.0, dy = static_cast<double>(y) - 50.0;
    double angle;
    if (dy == 0.0)
        angle = dx < 0 ? 90.0 : dx > 0 ? 270.0 : 0.0;
    else if (dx == 0.0)
        angle = dy < 0 ? 180.0 : 0.0;
    else
    {
        // 57.295828 is the number of degrees per radian. For example, (100, 100) gives dx = dy =
        // 50 and a = 45, which the dx > 0, dy > 0 branch turns into 315.
        const double a = std::atan(dx / dy) * 57.295828;
        if (dx > 0)
            angle = dy > 0 ? 360.0 - a : 180.0 - a;
        else
            angle = dy > 0 ? -a : 180.0 - a;
    }
    return juce::jlimit(0.0, 360.0, angle);
}

void BigKnob::mouseDrag(const juce::MouseEvent& e)
{
    const double angle = angleOf(e.position.x, e.position.y);
    lastAngle = static_cast<int>(angle);
    // The angle scales linearly onto 0..35 and is truncated, for example 180 degrees becomes 180 *
    // 35 / 360 = 17.5, stored as 17.
    setValue(juce::jlimit(0, max, static_cast<int>(angle * max / 360.0)));
}

void BigKnob::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;
    int proposed = wheel.deltaY > 0 ? value + 1 : value - 1;
    // Stepping past either end wraps around, so 35 + 1 becomes 0 and 0 - 1 becomes 35.
    if (proposed > max)
        proposed = 0;
    else if (proposed < 0)
        proposed = max;
    setValue(proposed);
}

void BigKnob::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xaa000000));
    g.fillEllipse(3.0f, 3.0f, 102.0f, 102.0f);
    if (strip.isValid())
    {
        // The strip is read as 100 x 100 frames stacked vertically.
        const auto src = toren::filmstripFrame(strip, 100, 100, frameFor(value));
        g.drawImage(strip, 0, 0, 100, 100, src.getX(), src.getY(), src.getWidth(), src.getHeight());
    }
}
