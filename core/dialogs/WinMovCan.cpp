/*
 * Draws the window button strip and tracks which of its three zones is under the pointer and which
 * was pressed. zoneCode maps an x position to a zone; the mouse handlers update the highlighted
 * and pressed zones and repaint. A release in the zone that was pressed stores that zone in code
 * and then broadcasts, so listeners read code when the message reaches them.
 */
#include "core/dialogs/WinMovCan.h"

#include "core/dialogs/FrameCode.h"
#include "ui/widgets/ArtworkStore.h"

WinMovCan::WinMovCan() : image(ArtworkStore::get(ArtId::windowButtons))
{
    // Taller than the 22 drawn rows, so the lower part of the component shows nothing.
    setSize(54, 30);
}

void WinMovCan::paint(juce::Graphics& g)
{
    // The 54 x 15 picture is shown 54 x 22.
    if (image.isValid())
        g.drawImage(image, 0, 0, 54, 22, 0, 0, image.getWidth(), image.getHeight());
    if (highlighted != 0)
    {
        // Highlight spans per zone: minimise 1 to 19, maximise 21 to 36, close 38 to 53, leaving
        // gaps at the zone borders.
        const int x0 = highlighted == FrameCode::windowMinimise   ? 1
                       : highlighted == FrameCode::windowMaximise ? 21
                                                                  : 38;
        const int x1 = highlighted == FrameCode::windowMinimise   ? 19
                       : highlighted == FrameCode::windowMaximise ? 36
                                                                  : 53;
        // The zone that is both pressed and under the pointer is drawn brighter than one that is
        // only hovered.
        g.setColour(juce::Colours::white.withAlpha(pressedZone == highlighted ? 0.22f : 0.12f));
        g.fillRoundedRectangle(
            juce::Rectangle<float>(static_cast<float>(x0), 1.0f, static_cast<float>(x1 - x0), 20.0f), 2.0f);
    }
}

void WinMovCan::mouseMove(const juce::MouseEvent& e)
{
    const int zone = zoneCode(e.x);
    if (zone != highlighted)
    {
        highlighted = zone;
        repaint();
    }
}

void WinMovCan::mouseExit(const juce::MouseEvent&)
{
    highlighted = 0;
    repaint();
}

void WinMovCan::mouseDown(const juce::MouseEvent& e)
{
    // zoneCode never returns 0, so any press leaves a zone code in pressedZone.
    pressedZone = zoneCode(e.x);
    highlighted = pressedZone;
    repaint();
}

void WinMovCan::mouseUp(const juce::MouseEvent& e)
{
    const int zone = zoneCode(e.x);
    // Press at x 10 (minimise) and release at x 45 (close): the zones differ, so the press is
    // dropped and nothing is reported.
    const bool same = zone == pressedZone;
    pressedZone = 0;
    repaint();
    if (same)
    {
        // Set before broadcasting; JUCE merges change messages that are still pending, so a
        // listener sees only the latest code.
        code = zone;
        sendChangeMessage();
    }
}
