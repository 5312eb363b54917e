/*
 * Draws a small picture of the instrument's controllers and repaints only the control whose value
 * moves. setControl clamps a value to 0..127, stores it as a byte and repaints just that control's
 * controlArea. paint then reads all thirteen stored values to place the meters, slider caps,
 * indicator lamps and wheels. layout sets displayScale, which every position formula multiplies
 * by, and repaints the whole widget.
 */
#include "ui/widgets/KontrolClass.h"

#include "ui/widgets/ArtworkStore.h"

namespace
{
const int thresholds[10] = {1, 14, 28, 42, 56, 70, 84, 98, 112, 126};
const int indicatorX[2] = {50, 87};
} // namespace

// The slider x positions and the meter's place are given in the picture's
// own 230 x 80 space (twice displayScale per unit); the travel formulas in
// the doubled space (displayScale per unit).

KontrolClass::KontrolClass()
    : background(ArtworkStore::get(ArtId::kontrolBackground)), cap(ArtworkStore::get(ArtId::kontrolCap)),
      meter(ArtworkStore::get(ArtId::kontrolMeter)), wheel(ArtworkStore::get(ArtId::kontrolWheel))
{
    // Control 11 starts at 64, midway in 0..127, and control 12 starts at 0, like every other
    // control.
    values[11] = 64;
    values[12] = 0;
    setSize(230, 80);
}

void KontrolClass::layout(float scale, int x, int y)
{
    // Scale 1 gives displayScale 0.5, so the bounds are 460 x 0.5 = 230 by 160 x 0.5 = 80 pixels.
    displayScale = scale / 2.0f;
    setBounds(x, y, juce::roundToInt(460 * displayScale), juce::roundToInt(160 * displayScale));
    repaint();
}

int KontrolClass::litSegments(int value)
{
    // The count is the number of thresholds strictly below value. Value 1 lights none, 30 exceeds
    // 1, 14 and 28 and lights 3, and 127 lights all 10.
    int n = 0;
    for (int t : thresholds)
        if (value > t)
            ++n;
    return n;
}

float KontrolClass::capY(int value) const
{
    const float s = displayScale;
    // The cap top moves linearly from 102 x s at value 0 to 34 x s at value 127. With s = 0.5 that
    // is 51 down to 17 pixels.
    return (68.0f + 34.0f) * s - (68.0f * s / 127.0f) * static_cast<float>(value);
}

float KontrolClass::wheelY(int value) const
{
    const float s = displayScale;
    return (61.0f + 60.0f) * s - (60.0f * s / 127.0f) * static_cast<float>(value);
}

float KontrolClass::wheelX(int number) const
{
    return (number == 11 ? 60.0f : 31.0f) * displayScale;
}

juce::Rectangle<int> KontrolClass::controlArea(int number) const
{
    const float u = 2.0f * displayScale; // one unit of the picture
    juce::Rectangle<float> r;
    if (number >= 0 && number <= 8)
        r = {sliderX[number] * u - 1.0f, 0.0f, 12.0f * u + 2.0f, static_cast<float>(getHeight())};
    else if (number == 9 || number == 10)
        r = {(indicatorX[number - 9] - 2) * u, 2.0f * u, 12.0f * u, 10.0f * u};
    else if (number == 11 || number == 12)
        r = {wheelX(number) - 1.0f, 0.0f, 13.0f * u + 2.0f, static_cast<float>(getHeight())};
    // The rectangle is rounded outward and clipped to the component. A number outside 0..12 leaves
    // r empty, so the result is empty.
    return r.getSmallestIntegerContainer().getIntersection(getLocalBounds());
}

void KontrolClass::setControl(int number, int value)
{
    if (number < 0 || number >= numControls)
        return;
    const auto v = static_cast<juce::uint8>(juce::jlimit(0, 127, value));
    // A burst of controller messages mostly repeats values: only a control
    // that moves is drawn again.
    if (values[number] == v)
        return;
    values[number] = v;
    repaint(controlArea(number));
}

void KontrolClass::paint(juce::Graphics& g)
{
    const float u = 2.0f * displayScale;
    if (background.isValid())
        g.drawImage(background, getLocalBounds().toFloat());

    for (int i = 0; i < 9; ++i)
    {
        const float x = sliderX[i] * u;
        if (meter.isValid())
        {
            const int lit = litSegments(values[i]);
            // Three segments give roundToInt(12.6) = 13 rows. They are taken from the bottom of
            // the 42-row source (rows 29..41) and drawn bottom-aligned in the meter slot.
            const int litPixels = juce::roundToInt(lit * 4.2f);
            const float mx = x + 7.0f * u, my = 18.0f * u;
            if (litPixels > 0)
                g.drawImage(meter, juce::roundToInt(mx), juce::roundToInt(my + (42 - litPixels) * u),
                            juce::roundToInt(3 * u), juce::roundToInt(litPixels * u), 0, 42 - litPixels, 3,
                            litPixels);
        }
        if (cap.isValid())
            g.drawImage(cap, juce::Rectangle<float>(x, capY(values[i]), 6.0f * u, 15.0f * u));
    }

    for (int n = 9; n <= 10; ++n)
    {
        const auto r = juce::Rectangle<float>(indicatorX[n - 9] * u, 5.0f * u, 6.0f * u, 4.0f * u);
        // An indicator lights when its value is 64 or more.
        g.setColour(values[n] >= 64 ? juce::Colour(0xffffa83c) : juce::Colour(0xff2a1c10));
        g.fillRoundedRectangle(r, 1.0f * u);
    }

    for (int n = 11; n <= 12; ++n)
        if (wheel.isValid())
            g.drawImage(wheel, juce::Rectangle<float>(wheelX(n), wheelY(values[n]), 13.0f * u, 17.0f * u));
}
