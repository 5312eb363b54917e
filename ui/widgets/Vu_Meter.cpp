/*
 * Holds a level that rises at once on setLevel and decays through the timer. paint maps the level
 * to lit rows of a 107-row meter image. Each accepted setLevel restarts the 60 ms timer, and fall
 * stops it once the level reaches zero.
 */
#include "ui/widgets/Vu_Meter.h"

#include "ui/widgets/ArtworkStore.h"

Vu_Meter::Vu_Meter() : meter(ArtworkStore::get(ArtId::meter))
{
    setSize(5, 109);
    setInterceptsMouseClicks(false, false);
}

void Vu_Meter::setLevel(int v)
{
    // Lower readings are ignored, so the level only drops through fall.
    if (v < level)
        return;
    level = v;
    repaint();
    // Restarting the timer delays the next fall step by a full interval after each new peak.
    startTimer(fallIntervalMs);
}

void Vu_Meter::timerCallback()
{
    fall();
}

void Vu_Meter::fall()
{
    // Starting at 20, the level goes to 12, then to 4. Because 4 is below 5 it snaps to 0 and the
    // timer stops.
    level -= 8;
    if (level < 5)
        level = 0;
    repaint();
    if (level < 5)
        stopTimer();
}

void Vu_Meter::paint(juce::Graphics& g)
{
    const float s = displayScale;
    g.setColour(juce::Colour(0xff5a5058));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 2.0f * s);
    if (!meter.isValid())
        return;
    // Level 64 gives 64 × 0.8359375 = 53.5, which becomes 53 lit rows and 54 dark rows. The result
    // is clamped to 0..107.
    const int lit = juce::jlimit(0, 107, static_cast<int>(static_cast<float>(level) * 0.8359375f));
    const int dark = 107 - lit;
    // The unlit part shows faintly, the lit part from the bottom up in full.
    if (dark > 0)
    {
        g.setOpacity(0.14f);
        g.drawImage(meter, juce::roundToInt(s), juce::roundToInt(s), juce::roundToInt(3 * s),
                    juce::roundToInt(dark * s), 0, 0, 3, dark);
    }
    if (lit > 0)
    {
        g.setOpacity(1.0f);
        g.drawImage(meter, juce::roundToInt(s), juce::roundToInt(s + dark * s), juce::roundToInt(3 * s),
                    juce::roundToInt(lit * s), 0, dark, 3, lit);
    }
}
