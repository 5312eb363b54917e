// Buttons, lamps, value boxes, faders, knob and wheel filmstrips, scroll bars.

#include "ArtPieces.h"

#include <cmath>

namespace art
{
namespace
{

using juce::Colour;
using juce::Image;
using juce::Rectangle;

constexpr float pi = juce::MathConstants<float>::pi;
// The big knob frames use 3 instead, and the wheel frames use 2.
constexpr int ss = 4; // supersampling factor for small pieces

// ---- Buttons -------------------------------------------------------------------

// The body of a raised key cap; stretched sideways by the button, so it is
// uniform along x except for the left bevel in its first pixels.
Image buttonBody(int w, int h)
{
    // Every lambda here draws in the piece's own pixel coordinates, 0..w by 0..h. The box is drawn
    // 4 pixels wider than the image, so its right-hand corners and bevel fall outside. What is
    // left is uniform along x apart from the left bevel, and that lets the button stretch it
    // sideways.
    return supersample(w, h, ss,
                       [w, h](juce::Graphics& g)
                       {
                           const auto r =
                               Rectangle<float>(0, 0, static_cast<float>(w) + 4.0f, static_cast<float>(h));
                           raisedBox(g, r, 2.5f, Colour(0xff41464d), Colour(0xff1e2024));
                           // Brushed sheen across the upper half.
                           g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.07f), 0, 1,
                                                                  juce::Colours::white.withAlpha(0.0f), 0,
                                                                  h * 0.55f, false));
                           // The sheen covers x 1 to w + 3, so it also runs on past the cut right
                           // edge.
                           g.fillRect(1.0f, 1.0f, static_cast<float>(w) + 2.0f, h * 0.5f);
                       });
}

Image buttonEnd(int w, int h)
{
    return supersample(w, h, ss,
                       [w, h](juce::Graphics& g)
                       {
                           // The mirror of buttonBody. The box starts 8 pixels left of the image,
                           // so only its right end shows. For the 5-pixel ends, the box spans x -8
                           // to 5.
                           const auto r = Rectangle<float>(-8.0f, 0, static_cast<float>(w) + 8.0f,
                                                           static_cast<float>(h));
                           raisedBox(g, r, 2.5f, Colour(0xff41464d), Colour(0xff1e2024));
                           g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.07f), 0, 1,
                                                                  juce::Colours::white.withAlpha(0.0f), 0,
                                                                  h * 0.55f, false));
                           g.fillRect(-7.0f, 1.0f, static_cast<float>(w) + 5.0f, h * 0.5f);
                           // A darker right wall gives the cap its thickness.
                           g.setColour(juce::Colours::black.withAlpha(0.25f));
                           // For w = 5, the dark wall is the single column x = 3, two pixels in
                           // from the rounded right edge.
                           g.fillRect(static_cast<float>(w) - 2.0f, 2.0f, 1.0f, h - 4.0f);
                       });
}

Image lamp(int w, int h, bool lit, float corner)
{
    // The LED fills the whole image. The pieces use 12 by 8 with corner 2.5 when lit and 9 by 6
    // with corner 2.0 when unlit, so the two states differ in size.
    return supersample(
        w, h, ss,
        [w, h, lit, corner](juce::Graphics& g)
        { led(g, Rectangle<float>(0, 0, static_cast<float>(w), static_cast<float>(h)), corner, lit); });
}

Image checkLamp(bool lit)
{
    return supersample(15, 11, ss,
                       [lit](juce::Graphics& g)
                       {
                           // A 15 by 11 recessed well with a 10 by 6.5 LED set into it. Only the
                           // lit state adds the faint amber ring around the LED.
                           recessedBox(g, Rectangle<float>(0, 0, 15, 11), 2.0f, Colour(0xff0a0b0c));
                           led(g, Rectangle<float>(2.5f, 2.0f, 10.0f, 6.5f), 1.5f, lit);
                           if (lit)
                           {
                               g.setColour(col::amber.withAlpha(0.18f));
                               g.drawRoundedRectangle(Rectangle<float>(1.5f, 1.2f, 12.0f, 8.0f), 2.0f, 1.0f);
                           }
                       });
}

Image lamp19(bool lit)
{
    return supersample(19, 12, ss,
                       [lit](juce::Graphics& g)
                       {
                           // Unlike checkLamp, this LED sits on a raised 19 by 12 cap, not in a
                           // well.
                           raisedBox(g, Rectangle<float>(0, 0, 19, 12), 2.5f, Colour(0xff3a3e44),
                                     Colour(0xff1b1d20));
                           led(g, Rectangle<float>(3.0f, 3.0f, 13.0f, 5.5f), 1.5f, lit);
                       });
}

// ---- Value boxes -------------------------------------------------------------------

Image field(int w, int h, float corner, Colour inside, float extendLeft, float extendRight)
{
    // extendLeft and extendRight push the box edges outside the image, so neighbouring pieces can
    // be joined into one box. box18_body extends 6 pixels right, so its right corners are cut off
    // and only its left end is rounded.
    return supersample(w, h, ss,
                       [=](juce::Graphics& g)
                       {
                           const auto r = Rectangle<float>(-extendLeft, 0,
                                                           static_cast<float>(w) + extendLeft + extendRight,
                                                           static_cast<float>(h));
                           recessedBox(g, r, corner, inside);
                       });
}

Image glassField(int w, int h, float extendLeft, float extendRight)
{
    return supersample(
        w, h, ss,
        [=](juce::Graphics& g)
        {
            // The same edge extension as field. qbox_left extends right, qbox_body extends both
            // ways and qbox_right extends left, so only the outer ends of the three pieces show
            // rounded corners, and box180 shows all four.
            const auto r = Rectangle<float>(-extendLeft, 0, static_cast<float>(w) + extendLeft + extendRight,
                                            static_cast<float>(h));
            recessedBox(g, r, 4.0f, col::glassMid);
            // Glass: a cold tint and a thin reflection just under the top.
            auto inner = r.reduced(1.5f).withTrimmedBottom(1.0f);
            // The tint runs from 10% cyan at the top of the inner area to 2% at its bottom.
            g.setGradientFill(juce::ColourGradient(col::cyan.withAlpha(0.10f), 0, inner.getY(),
                                                   col::cyan.withAlpha(0.02f), 0, inner.getBottom(), false));
            g.fillRoundedRectangle(inner, 3.0f);
            g.setColour(juce::Colours::white.withAlpha(0.06f));
            // The reflection is one pixel tall, two pixels below the inner top and two pixels in
            // from each side.
            g.fillRect(inner.getX() + 2, inner.getY() + 2, inner.getWidth() - 4, 1.0f);
        });
}

void triangleDown(juce::Graphics& g, juce::Point<float> c, float size, Colour colour)
{
    juce::Path p;
    // The base runs across the top, 2 * size wide at c.y - 0.55 * size, and the apex points down
    // at c.y + 0.6 * size. For size 3, the arrow is 6 pixels wide and 3.45 pixels tall.
    p.addTriangle(c.x - size, c.y - size * 0.55f, c.x + size, c.y - size * 0.55f, c.x, c.y + size * 0.6f);
    g.setColour(colour);
    g.fillPath(p);
}

Image dropPart(int w, int h, int bodyTop, int bodyHeight)
{
    return supersample(
        w, h, ss,
        [=](juce::Graphics& g)
        {
            // The raised body covers rows bodyTop to bodyTop + bodyHeight, and the arrow is
            // centred on that body, not on the whole image. Both drop pieces use a body that fills
            // the image.
            raisedBox(g,
                      Rectangle<float>(0, static_cast<float>(bodyTop), static_cast<float>(w),
                                       static_cast<float>(bodyHeight)),
                      2.0f, Colour(0xff3d4147), Colour(0xff1c1e21));
            triangleDown(g, {w * 0.5f, bodyTop + bodyHeight * 0.5f}, 3.0f, col::amber.withAlpha(0.85f));
        });
}

Image smallButton(bool down)
{
    return supersample(34, 11, ss,
                       [down](juce::Graphics& g)
                       {
                           // Both states draw the bar in the same 10 by 2 rectangle: amber in a
                           // recessed well when down, dark on a raised cap when up. Only the
                           // shading changes between the two.
                           if (down)
                           {
                               recessedBox(g, Rectangle<float>(0, 0, 34, 11), 3.0f, Colour(0xff1a1b1d));
                               g.setColour(col::amber.withAlpha(0.75f));
                               g.fillRoundedRectangle(Rectangle<float>(12.0f, 4.5f, 10.0f, 2.0f), 1.0f);
                           }
                           else
                           {
                               raisedBox(g, Rectangle<float>(0, 0, 34, 11), 3.0f, Colour(0xff464b52),
                                         Colour(0xff202226));
                               g.setColour(juce::Colours::black.withAlpha(0.5f));
                               g.fillRoundedRectangle(Rectangle<float>(12.0f, 4.5f, 10.0f, 2.0f), 1.0f);
                           }
                       });
}

Image plate54()
{
    return supersample(54, 13, ss,
                       [](juce::Graphics& g)
                       {
                           // A recessed 54 by 13 plate with a faint cyan wash inset 1.5 pixels.
                           recessedBox(g, Rectangle<float>(0, 0, 54, 13), 3.0f, Colour(0xff111315));
                           g.setColour(col::cyan.withAlpha(0.06f));
                           g.fillRoundedRectangle(Rectangle<float>(1.5f, 1.5f, 51.0f, 9.5f), 2.5f);
                       });
}

// Two small indicator glyphs for the display-only cells.
Image iconPlay()
{
    return supersample(17, 11, ss,
                       [](juce::Graphics& g)
                       {
                           juce::Path p;
                           p.addTriangle(5.0f, 1.5f, 13.5f, 5.5f, 5.0f, 9.5f);
                           // The wider, faint stroke goes down first as a halo, and the solid
                           // triangle is filled over it.
                           g.setColour(col::amber.withAlpha(0.25f));
                           g.strokePath(p, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved,
                                                                juce::PathStrokeType::rounded));
                           g.setColour(col::amber);
                           g.fillPath(p);
                       });
}

Image iconLoop()
{
    return supersample(17, 11, ss,
                       [](juce::Graphics& g)
                       {
                           juce::Path p;
                           // A rounded loop outline with a small filled arrowhead on its top edge.
                           p.addRoundedRectangle(2.5f, 2.0f, 12.0f, 7.0f, 3.5f);
                           g.setColour(col::cyan);
                           g.strokePath(p, juce::PathStrokeType(1.4f));
                           juce::Path arrow;
                           arrow.addTriangle(9.0f, 0.2f, 12.5f, 2.0f, 9.0f, 3.8f);
                           g.fillPath(arrow);
                       });
}

// ---- Faders -------------------------------------------------------------------------

Image faderCap(bool horizontal)
{
    // The vertical cap is 19 by 41 and the horizontal cap is 20 by 30.
    const int w = horizontal ? 20 : 19, h = horizontal ? 30 : 41;
    return supersample(
        w, h, ss,
        [=](juce::Graphics& g)
        {
            const float fw = static_cast<float>(w), fh = static_cast<float>(h);
            // Contact shadow under the cap.
            g.setColour(juce::Colours::black.withAlpha(0.45f));
            // The shadow starts one pixel lower than the body and reaches the image's bottom edge.
            // The body stops 2 pixels short of that edge, so the shadow shows as a dark line
            // underneath.
            g.fillRoundedRectangle(Rectangle<float>(0.5f, 1.5f, fw - 1.0f, fh - 1.5f), 2.5f);
            auto body = Rectangle<float>(0.5f, 0.5f, fw - 1.0f, fh - 2.0f);
            g.setColour(col::rimDark);
            g.fillRoundedRectangle(body, 2.5f);
            auto face = body.reduced(1.0f);
            // Two sloped faces meeting at the middle line, lit from above.
            if (!horizontal)
            {
                // The upper half goes light to dark and the lower half stays dark, which reads as
                // two slopes meeting at the centre line.
                auto upper = face.withHeight(face.getHeight() * 0.5f);
                auto lower = face.withTrimmedTop(face.getHeight() * 0.5f);
                g.setGradientFill(juce::ColourGradient(Colour(0xff60666e), 0, upper.getY(),
                                                       Colour(0xff33373c), 0, upper.getBottom(), false));
                g.fillRoundedRectangle(upper, 1.5f);
                g.setGradientFill(juce::ColourGradient(Colour(0xff202226), 0, lower.getY(),
                                                       Colour(0xff2d3035), 0, lower.getBottom(), false));
                g.fillRoundedRectangle(lower, 1.5f);
                // Four grip lines on each half, 4 pixels apart and starting 3 pixels in. On the
                // upper half each line is dark over light. On the lower half the light row comes
                // first and is dimmer, so the grooves there read as facing away from the light.
                for (int i = 0; i < 4; ++i)
                {
                    const float y = upper.getY() + 3.0f + i * 4.0f;
                    g.setColour(juce::Colours::black.withAlpha(0.35f));
                    g.fillRect(face.getX() + 1.5f, y, face.getWidth() - 3.0f, 1.0f);
                    g.setColour(juce::Colours::white.withAlpha(0.12f));
                    g.fillRect(face.getX() + 1.5f, y + 1.0f, face.getWidth() - 3.0f, 1.0f);
                }
                for (int i = 0; i < 4; ++i)
                {
                    const float y = lower.getY() + 3.0f + i * 4.0f;
                    g.setColour(juce::Colours::black.withAlpha(0.35f));
                    g.fillRect(face.getX() + 1.5f, y + 1.0f, face.getWidth() - 3.0f, 1.0f);
                    g.setColour(juce::Colours::white.withAlpha(0.06f));
                    g.fillRect(face.getX() + 1.5f, y, face.getWidth() - 3.0f, 1.0f);
                }
                // The index line.
                g.setColour(col::amber.withAlpha(0.35f));
                // A 3-pixel amber halo under a 1-pixel hot line, both across the full face at its
                // centre.
                g.fillRect(face.getX(), face.getCentreY() - 1.5f, face.getWidth(), 3.0f);
                g.setColour(col::amberHot);
                g.fillRect(face.getX(), face.getCentreY() - 0.5f, face.getWidth(), 1.0f);
            }
            else
            {
                // The horizontal cap splits into left and right halves with gradients along x. A
                // vertical gradient over the whole face then adds the top light, and the index
                // line runs vertically.
                auto left = face.withWidth(face.getWidth() * 0.5f);
                auto right = face.withTrimmedLeft(face.getWidth() * 0.5f);
                g.setGradientFill(juce::ColourGradient(Colour(0xff595f67), left.getX(), 0, Colour(0xff33373c),
                                                       left.getRight(), 0, false));
                g.fillRoundedRectangle(left, 1.5f);
                g.setGradientFill(juce::ColourGradient(Colour(0xff24272b), right.getX(), 0,
                                                       Colour(0xff2f3237), right.getRight(), 0, false));
                g.fillRoundedRectangle(right, 1.5f);
                g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.10f), 0, face.getY(),
                                                       juce::Colours::black.withAlpha(0.15f), 0,
                                                       face.getBottom(), false));
                g.fillRoundedRectangle(face, 1.5f);
                g.setColour(col::amber.withAlpha(0.35f));
                g.fillRect(face.getCentreX() - 1.5f, face.getY(), 3.0f, face.getHeight());
                g.setColour(col::amberHot);
                g.fillRect(face.getCentreX() - 0.5f, face.getY(), 1.0f, face.getHeight());
            }
        });
}

Image faderTrack(bool horizontal)
{
    const int w = horizontal ? 154 : 28, h = horizontal ? 28 : 154;
    // The horizontal track is drawn with the vertical coordinates. rotation(-pi/2) followed by
    // translated(0, 28) maps (x, y) to (y, 28 - x). The 28-wide by 154-tall drawing therefore
    // lands in the 154 by 28 image: vertical x 0..28 becomes y 28..0, and vertical y 0..154
    // becomes x 0..154.
    return supersample(w, h, ss,
                       [=](juce::Graphics& g)
                       {
                           // Work in vertical coordinates and rotate for the horizontal track.
                           if (horizontal)
                               g.addTransform(
                                   juce::AffineTransform::rotation(-pi * 0.5f).translated(0, 28.0f));
                           const float top = 12.0f, bottom = 142.0f;
                           // Eleven ticks, 13 pixels apart, from y 12 to y 142. i = 0, 5 and 10
                           // are the major ticks, at y 12, 77 and 142: they are 6 pixels long and
                           // begin at x 2. Minor ticks are 4 pixels long and begin at x 4. The
                           // right-hand ticks all begin at x 20.
                           for (int i = 0; i <= 10; ++i)
                           {
                               const float y = top + (bottom - top) * i / 10.0f;
                               const bool major = i % 5 == 0;
                               g.setColour(Colour(major ? 0xff8a9199 : 0xff4c5157));
                               g.fillRect(major ? 2.0f : 4.0f, y - 0.5f, major ? 6.0f : 4.0f, 1.0f);
                               g.fillRect(20.0f, y - 0.5f, major ? 6.0f : 4.0f, 1.0f);
                           }
                           // The slot runs from x 11 to x 17 and reaches 3 pixels past the end
                           // ticks, so the cap's travel between 12 and 142 stays inside it.
                           recessedBox(g, Rectangle<float>(11.0f, top - 3.0f, 6.0f, bottom - top + 6.0f),
                                       3.0f, Colour(0xff050506));
                           // A faint amber trace at the bottom of the slot, like a lit scale.
                           g.setColour(col::amber.withAlpha(0.10f));
                           g.fillRect(13.5f, top, 1.0f, bottom - top);
                       });
}

// ---- Knob filmstrip (65 frames over 300 degrees) ------------------------------------------

void drawSmallKnob(juce::Graphics& g, float size, float fraction)
{
    // The scale covers 300 degrees, from -150 to +150 degrees. The direction vector (sin a, -cos
    // a) puts angle 0 straight up, so fraction 0.5 gives angle 0 and a pointer pointing up.
    const juce::Point<float> c(size * 0.5f, size * 0.5f);
    const float start = -pi * 150.0f / 180.0f, sweep = pi * 300.0f / 180.0f;
    const float angle = start + sweep * fraction;

    // Scale ring: the groove and the amber arc lit up to the value.
    const float ringR = size * 0.445f;
    juce::Path groove;
    // JUCE arc angles run clockwise from 12 o'clock, which matches the pointer's angle convention.
    groove.addCentredArc(c.x, c.y, ringR, ringR, 0, start, start + sweep, true);
    g.setColour(Colour(0xff070809));
    g.strokePath(groove, juce::PathStrokeType(size * 0.07f, juce::PathStrokeType::curved,
                                              juce::PathStrokeType::rounded));
    // At fraction 0, in frame 0, only the dark groove is drawn.
    if (fraction > 0.001f)
    {
        juce::Path lit;
        lit.addCentredArc(c.x, c.y, ringR, ringR, 0, start, angle, true);
        g.setColour(col::amber.withAlpha(0.22f));
        g.strokePath(lit, juce::PathStrokeType(size * 0.085f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
        g.setColour(col::amber);
        g.strokePath(lit, juce::PathStrokeType(size * 0.035f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
    }

    // Drop shadow under the knob.
    for (int i = 0; i < 6; ++i)
    {
        // Six translucent discs, each 0.6 larger and 0.25 lower than the one before, stack into a
        // shadow that is soft at the edge and darkest in the middle.
        g.setColour(juce::Colours::black.withAlpha(0.11f));
        const float r = size * 0.33f + i * 0.6f;
        g.fillEllipse(Rectangle<float>(r * 2, r * 2).withCentre(c.translated(0, size * 0.035f + i * 0.25f)));
    }

    // Skirt: dark ring with grip notches that turn with the knob.
    const float skirtR = size * 0.35f;
    g.setGradientFill(juce::ColourGradient(Colour(0xff3b3f45), c.x, c.y - skirtR, Colour(0xff0e0f11), c.x,
                                           c.y + skirtR, false));
    g.fillEllipse(Rectangle<float>(skirtR * 2, skirtR * 2).withCentre(c));
    for (int i = 0; i < 20; ++i)
    {
        // The notches are offset by the knob's angle, so they turn with it. A notch pointing
        // straight up has lightness 1 and alpha 0.45. One pointing down has lightness 0 and alpha
        // 0.65.
        const float a = angle + 2.0f * pi * i / 20.0f;
        const juce::Point<float> dir(std::sin(a), -std::cos(a));
        const float lightness = 0.5f - 0.5f * dir.y; // notches facing up catch the light
        g.setColour(juce::Colours::black.withAlpha(0.45f + 0.2f * (1 - lightness)));
        g.drawLine(juce::Line<float>(c + dir * (skirtR * 0.86f), c + dir * (skirtR * 0.99f)), size * 0.025f);
    }

    // Cap: spun metal, the conical highlight is fixed by the light, not by the knob.
    const float capR = size * 0.275f;
    const auto capBox = Rectangle<float>(capR * 2, capR * 2).withCentre(c);
    const int wedges = 144;
    for (int i = 0; i < wedges; ++i)
    {
        // Each wedge reaches 5% of a step into the next one, so their antialiased edges overlap
        // instead of leaving hairline gaps.
        const float a0 = 2.0f * pi * i / wedges, a1 = 2.0f * pi * (i + 1.05f) / wedges;
        const float mid = (a0 + a1) * 0.5f;
        // lum depends only on the wedge's own angle, never on the knob angle. The cos(2 * ...)
        // term gives two highlights on opposite sides, and the highlights stay put while the
        // pointer turns.
        const float lum = 0.30f + 0.13f * std::cos(2.0f * (mid - pi * 0.25f)) + 0.07f * std::cos(mid);
        juce::Path wedge;
        wedge.addPieSegment(capBox, a0, a1, 0.0f);
        g.setColour(Colour::fromFloatRGBA(lum * 0.92f, lum * 0.95f, lum, 1.0f));
        g.fillPath(wedge);
    }
    // Soft dome shading and a crisp rim.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.10f), c.x, c.y - capR,
                                           juce::Colours::black.withAlpha(0.30f), c.x, c.y + capR, false));
    g.fillEllipse(capBox);
    g.setColour(juce::Colours::white.withAlpha(0.28f));
    juce::Path rimTop;
    // From -0.55 pi to 0.55 pi clockwise from 12 o'clock is about 200 degrees across the upper
    // half of the cap.
    rimTop.addCentredArc(c.x, c.y, capR - 0.3f, capR - 0.3f, 0, -pi * 0.55f, pi * 0.55f, true);
    g.strokePath(rimTop, juce::PathStrokeType(size * 0.018f));
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawEllipse(capBox, size * 0.015f);

    // Pointer.
    const juce::Point<float> dir(std::sin(angle), -std::cos(angle));
    g.setColour(col::amber.withAlpha(0.3f));
    // The pointer runs from 30% to 95% of the cap radius, a wide faint amber stroke under a narrow
    // hot one.
    g.drawLine(juce::Line<float>(c + dir * (capR * 0.3f), c + dir * (capR * 0.95f)), size * 0.07f);
    g.setColour(col::amberHot);
    g.drawLine(juce::Line<float>(c + dir * (capR * 0.3f), c + dir * (capR * 0.95f)), size * 0.035f);
}

Image knobStrip()
{
    const int size = 48, frames = 65;
    // The strip stacks 65 frames of 48 by 48 vertically, 3120 pixels in all. Frame f sits at y =
    // 48 * f.
    auto strip = blank(size, size * frames);
    juce::Graphics g(strip);
    for (int f = 0; f < frames; ++f)
    {
        auto frame =
            supersample(size, size, ss,
                        [f](juce::Graphics& fg) {
                            // The fraction is f / 64, so frame 0 sits at the scale's start, frame
                            // 64 at its end, and frame 32 gives 0.5, a pointer straight up.
                            drawSmallKnob(fg, static_cast<float>(size), static_cast<float>(f) / (frames - 1));
                        });
        g.drawImageAt(frame, 0, f * size);
    }
    return strip;
}

// ---- Big data knob (36 frames of 100 x 100, a full turn) ------------------------------

void drawBigKnob(juce::Graphics& g, float angle)
{
    const juce::Point<float> c(50.0f, 50.0f);
    // Skirt with fine knurling that turns with the knob; the light stays put.
    const float skirtR = 49.0f;
    g.setGradientFill(juce::ColourGradient(Colour(0xff4a4f56), c.x - 20, c.y - skirtR, Colour(0xff0b0c0d),
                                           c.x + 15, c.y + skirtR, false));
    g.fillEllipse(Rectangle<float>(skirtR * 2, skirtR * 2).withCentre(c));
    const int ridges = 72;
    for (int i = 0; i < ridges; ++i)
    {
        const float a = angle + 2.0f * pi * i / ridges;
        const juce::Point<float> dir(std::sin(a), -std::cos(a));
        // facing is the ridge direction measured against the upper left, weighted 0.7 up and 0.3
        // left. The highlight alpha, 0.06 + 0.2 * facing, is clamped to 0..0.3, so ridges facing
        // away from the light lose their highlight.
        const float facing = -dir.y * 0.7f - dir.x * 0.3f; // towards the upper-left light
        g.setColour(juce::Colours::black.withAlpha(0.55f));
        g.drawLine(juce::Line<float>(c + dir * 40.5f, c + dir * 48.5f), 1.1f);
        // The highlight is turned 0.02 rad past the dark ridge line, so it sits beside the line
        // and not on top of it.
        const juce::Point<float> side(std::sin(a + 0.02f), -std::cos(a + 0.02f));
        g.setColour(juce::Colours::white.withAlpha(juce::jlimit(0.0f, 0.3f, 0.06f + 0.2f * facing)));
        g.drawLine(juce::Line<float>(c + side * 41.0f, c + side * 48.0f), 0.6f);
    }
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    g.drawEllipse(Rectangle<float>(skirtR * 2, skirtR * 2).withCentre(c), 1.0f);

    // Bevel between skirt and top face.
    const float bevelR = 40.0f;
    g.setGradientFill(juce::ColourGradient(Colour(0xff767d86), c.x - 18, c.y - bevelR, Colour(0xff141518),
                                           c.x + 18, c.y + bevelR, false));
    g.fillEllipse(Rectangle<float>(bevelR * 2, bevelR * 2).withCentre(c));

    // Top face: spun metal, fixed conical highlights.
    const float faceR = 37.0f;
    const auto faceBox = Rectangle<float>(faceR * 2, faceR * 2).withCentre(c);
    const int wedges = 360;
    for (int i = 0; i < wedges; ++i)
    {
        const float a0 = 2.0f * pi * i / wedges, a1 = 2.0f * pi * (i + 1.05f) / wedges;
        const float mid = (a0 + a1) * 0.5f;
        // As on the small knob, the shading depends only on the wedge's angle, so the highlights
        // stay fixed while the dimple and dot turn. The 6 * mid term adds a finer ripple.
        const float lum = 0.36f + 0.16f * std::cos(2.0f * (mid + pi * 0.2f)) +
                          0.05f * std::cos(6.0f * mid + 0.4f) + 0.06f * std::cos(mid + pi * 0.25f);
        juce::Path wedge;
        wedge.addPieSegment(faceBox, a0, a1, 0.0f);
        g.setColour(Colour::fromFloatRGBA(lum * 0.93f, lum * 0.96f, lum, 1.0f));
        g.fillPath(wedge);
    }
    // Concentric turning marks.
    for (float r = 4.0f; r < faceR; r += 2.3f)
    {
        // Faint rings every 2.3 pixels, from radius 4 out to the face's edge at 37.
        g.setColour(juce::Colours::black.withAlpha(0.05f));
        g.drawEllipse(Rectangle<float>(r * 2, r * 2).withCentre(c), 0.5f);
    }
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.08f), c.x, c.y - faceR,
                                           juce::Colours::black.withAlpha(0.25f), c.x, c.y + faceR, false));
    g.fillEllipse(faceBox);

    // Finger dimple: a shallow dish that turns with the knob.
    const juce::Point<float> dir(std::sin(angle), -std::cos(angle));
    // The dimple centre sits 24 pixels from the knob centre, in the direction of the knob's angle.
    const auto dimpleC = c + dir * 24.0f;
    const float dimpleR = 8.5f;
    const auto dimple = Rectangle<float>(dimpleR * 2, dimpleR * 2).withCentre(dimpleC);
    // Dark at the upper left and light at the lower right, the opposite of the skirt, so the dish
    // reads as sunk into the face.
    g.setGradientFill(juce::ColourGradient(Colour(0xff0d0e10), dimpleC.x - 4, dimpleC.y - 5,
                                           Colour(0xff5a6068), dimpleC.x + 5, dimpleC.y + 6, false));
    g.fillEllipse(dimple);
    // The final true makes the gradient radial: clear at the dimple's centre, darker towards its
    // rim.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.0f), dimpleC.x, dimpleC.y,
                                           juce::Colours::black.withAlpha(0.35f), dimpleC.x + dimpleR,
                                           dimpleC.y, true));
    g.fillEllipse(dimple.reduced(1.0f));
    g.setColour(juce::Colours::white.withAlpha(0.2f));
    juce::Path lip;
    // From 0.6 pi to 1.4 pi clockwise from 12 o'clock is the lower part of the dimple's edge. That
    // is the side a dish lit from the upper left would catch light on.
    lip.addCentredArc(dimpleC.x, dimpleC.y, dimpleR, dimpleR, 0, pi * 0.6f, pi * 1.4f, true);
    g.strokePath(lip, juce::PathStrokeType(0.8f));

    // Index: an amber dot on the bevel.
    const auto dotC = c + dir * 38.8f;
    // The dot sits at radius 38.8, between the face (37) and the bevel's edge (40), so it shows on
    // the bevel ring.
    glow(g, dotC, 6.5f, col::amber.withAlpha(0.6f));
    g.setColour(col::rimDark);
    g.fillEllipse(Rectangle<float>(4.6f, 4.6f).withCentre(dotC));
    g.setColour(col::amberHot);
    g.fillEllipse(Rectangle<float>(3.4f, 3.4f).withCentre(dotC));
}

Image bigKnobStrip()
{
    const int frames = 36;
    auto strip = blank(100, 100 * frames);
    juce::Graphics g(strip);
    for (int f = 0; f < frames; ++f)
    {
        // The angle is 2 pi * f / 36, 10 degrees per frame. The division is by frames, not frames
        // - 1, because a 36th frame would repeat frame 0 on a full turn.
        auto frame = supersample(100, 100, 3,
                                 [f](juce::Graphics& fg)
                                 { drawBigKnob(fg, 2.0f * pi * static_cast<float>(f) / frames); });
        // Frames are stacked vertically, 100 pixels apart, in a 100 by 3600 strip.
        g.drawImageAt(frame, 0, f * 100);
    }
    return strip;
}

// ---- Performance wheel (35 frames of 65 x 260, 68 pixels apart) --------------------------

void drawWheel(juce::Graphics& g, float position)
{
    const float w = 65.0f, h = 260.0f;
    // The well in the panel.
    g.setColour(Colour(0xff0e0d0d));
    g.fillRect(0.0f, 0.0f, w, h);
    recessedBox(g, Rectangle<float>(3.0f, 3.0f, w - 6.0f, h - 6.0f), 6.0f, Colour(0xff060607));

    // The cylinder seen from the front: radius R, visible over +-80 degrees.
    const float cx = w * 0.5f, cy = h * 0.5f, halfW = 21.0f, R = 118.0f;
    // The cylinder spans cy ± R, which is y 12 to 248 in the 260-pixel frame. It is 42 pixels
    // wide.
    const auto body = Rectangle<float>(cx - halfW, cy - R, halfW * 2, R * 2);
    const int bands = 240;
    for (int i = 0; i < bands; ++i)
    {
        // The bands are spaced evenly in angle, and each is placed at y = cy + R * sin(t). Bands
        // near the ends are therefore squeezed together, the way a turning cylinder looks.
        const float t0 = -pi * 0.5f + pi * i / bands, t1 = -pi * 0.5f + pi * (i + 1) / bands;
        const float y0 = cy + R * std::sin(t0), y1 = cy + R * std::sin(t1);
        const float mid = (t0 + t1) * 0.5f;
        // Light from the front and slightly above.
        const float lum = 0.05f + 0.30f * juce::jmax(0.0f, std::cos(mid + 0.25f));
        // Brightness peaks where mid = -0.25, a little above centre, and falls to 0.05 past the
        // lit side. Each band is drawn 0.6 pixels taller than its span to close gaps.
        g.setColour(Colour::fromFloatRGBA(lum, lum * 1.02f, lum * 1.06f, 1.0f));
        g.fillRect(body.getX(), y0, body.getWidth(), y1 - y0 + 0.6f);
    }
    // Ridges turn with the wheel: one every 9 degrees of surface.
    const float turn = position * pi * 0.55f;
    // turn = position * 0.55 pi, so positions 0 to 1 turn the wheel by about 99 degrees. Ridges
    // sit every pi / 20, which is 9 degrees. fmod keeps only their phase, so k from -40 to 40
    // always covers the visible face. Ridges beyond 0.47 pi are skipped.
    for (int k = -40; k <= 40; ++k)
    {
        const float a = k * pi / 20.0f + std::fmod(turn, pi / 20.0f);
        if (std::abs(a) > pi * 0.47f)
            continue;
        const float y = cy - R * std::sin(a);
        // cos(a) shrinks the ridge's thickness and strength towards the top and bottom, where the
        // surface turns away from view.
        const float fore = std::cos(a);
        g.setColour(juce::Colours::black.withAlpha(0.55f * fore));
        g.fillRect(body.getX() + 1.0f, y - 0.8f * fore, body.getWidth() - 2.0f, 1.6f * fore + 0.4f);
        g.setColour(juce::Colours::white.withAlpha(0.10f * fore));
        g.fillRect(body.getX() + 1.0f, y + 0.9f * fore, body.getWidth() - 2.0f, 0.6f);
    }
    // Side walls of the wheel, darker, with a rim highlight.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.55f), body.getX(), 0,
                                           juce::Colours::black.withAlpha(0.0f), body.getX() + 7.0f, 0,
                                           false));
    g.fillRect(body.getX(), body.getY(), 7.0f, body.getHeight());
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.0f), body.getRight() - 9.0f, 0,
                                           juce::Colours::black.withAlpha(0.65f), body.getRight(), 0, false));
    g.fillRect(body.getRight() - 9.0f, body.getY(), 9.0f, body.getHeight());

    // The centre marker: a white stripe that travels with the wheel.
    const float markA = turn - pi * 0.275f;
    // markA is turn - 0.275 pi, so position 0.5 puts the marker at angle 0, at y = cy = 130.
    // Position 0 puts it at -0.275 pi, about 90 pixels below the centre. For positions 0..1,
    // |markA| is at most 0.275 pi, inside the 0.48 pi limit.
    if (std::abs(markA) < pi * 0.48f)
    {
        const float y = cy - R * std::sin(markA);
        const float fore = std::cos(markA);
        g.setColour(col::amber.withAlpha(0.35f * fore));
        g.fillRect(body.getX() + 2.0f, y - 3.0f * fore, body.getWidth() - 4.0f, 6.0f * fore);
        g.setColour(col::amberHot.withAlpha(0.95f));
        g.fillRect(body.getX() + 2.0f, y - 1.2f * fore, body.getWidth() - 4.0f, 2.4f * fore);
    }
    // The panel's lips above and below the wheel shade its ends.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.85f), 0, 4.0f,
                                           juce::Colours::black.withAlpha(0.0f), 0, 40.0f, false));
    // Dark fades reaching 36 pixels in from the top and bottom of the well hide the cylinder's
    // ends.
    g.fillRect(4.0f, 4.0f, w - 8.0f, 36.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.0f), 0, h - 40.0f,
                                           juce::Colours::black.withAlpha(0.85f), 0, h - 4.0f, false));
    g.fillRect(4.0f, h - 40.0f, w - 8.0f, 36.0f);
}

Image wheelStrip()
{
    const int frames = 35;
    // The strip lays 35 frames side by side, 68 pixels apart. Each frame is 65 pixels wide, so 3
    // columns after each frame stay as blank made them.
    auto strip = blank(68 * frames, 260);
    juce::Graphics g(strip);
    for (int f = 0; f < frames; ++f)
    {
        auto frame = supersample(
            65, 260, 2, [f](juce::Graphics& fg) { drawWheel(fg, static_cast<float>(f) / (frames - 1)); });
        g.drawImageAt(frame, f * 68, 0);
    }
    return strip;
}

// ---- Scroll bars ------------------------------------------------------------------------------

Image gridTrack()
{
    return supersample(30, 100, ss,
                       [](juce::Graphics& g)
                       {
                           g.setColour(Colour(0xff0d0e10));
                           g.fillRect(0, 0, 30, 100);
                           // The slot runs from y -4 to 104, past both edges of the 100-pixel
                           // tile. Its rounded ends are cut off, so the tiles repeat vertically
                           // without a seam.
                           recessedBox(g, Rectangle<float>(9.0f, -4.0f, 12.0f, 108.0f), 4.0f,
                                       Colour(0xff050506));
                           g.setColour(juce::Colours::white.withAlpha(0.05f));
                           g.fillRect(0, 0, 1, 100);
                       });
}

Image gridCap(bool top)
{
    return supersample(30, 8, ss,
                       [top](juce::Graphics& g)
                       {
                           g.setColour(Colour(0xff0d0e10));
                           g.fillRect(0, 0, 30, 8);
                           // The top cap's slot starts at y 2 and runs past the bottom of the
                           // 8-pixel piece, so only a rounded top end shows. The bottom cap's slot
                           // spans y -10 to 6, which shows only a rounded bottom end.
                           recessedBox(g, Rectangle<float>(9.0f, top ? 2.0f : -10.0f, 12.0f, 16.0f), 4.0f,
                                       Colour(0xff050506));
                           g.setColour(juce::Colours::white.withAlpha(0.05f));
                           g.fillRect(0, 0, 1, 8);
                       });
}

Image gridThumb()
{
    return supersample(30, 43, ss,
                       [](juce::Graphics& g)
                       {
                           raisedBox(g, Rectangle<float>(3.0f, 0.5f, 24.0f, 42.0f), 4.0f, Colour(0xff4d535a),
                                     Colour(0xff24272b));
                           // Three grip lines at y 17, 21 and 25, around the middle of the
                           // 43-pixel thumb, each with a light row under it. A cyan stripe runs
                           // along the left side.
                           for (int i = 0; i < 3; ++i)
                           {
                               const float y = 17.0f + i * 4.0f;
                               g.setColour(juce::Colours::black.withAlpha(0.5f));
                               g.fillRect(9.0f, y, 12.0f, 1.0f);
                               g.setColour(juce::Colours::white.withAlpha(0.14f));
                               g.fillRect(9.0f, y + 1.0f, 12.0f, 1.0f);
                           }
                           g.setColour(col::cyan.withAlpha(0.55f));
                           g.fillRect(5.0f, 4.0f, 1.0f, 35.0f);
                       });
}

Image arrowButton(int direction) // 0 up, 1 down, 2 left, 3 right
{
    return supersample(16, 16, ss,
                       [direction](juce::Graphics& g)
                       {
                           raisedBox(g, Rectangle<float>(0.5f, 0.5f, 15.0f, 15.0f), 2.5f, Colour(0xff464b52),
                                     Colour(0xff1f2125));
                           juce::Path p;
                           // The triangle points up. It is then turned about the centre (8, 8): by
                           // pi for down, -pi/2 for left and pi/2 for right, since JUCE turns
                           // positive angles clockwise on screen.
                           p.addTriangle(8.0f, 4.5f, 12.0f, 10.0f, 4.0f, 10.0f);
                           const float rotations[4] = {0.0f, pi, -pi * 0.5f, pi * 0.5f};
                           p.applyTransform(
                               juce::AffineTransform::rotation(rotations[direction], 8.0f, 8.0f));
                           g.setColour(juce::Colour(0xffc9ced4));
                           g.fillPath(p);
                       });
}

Image scrollThumb(bool horizontal)
{
    const int w = horizontal ? 40 : 16, h = horizontal ? 16 : 40;
    return supersample(w, h, ss,
                       [=](juce::Graphics& g)
                       {
                           raisedBox(g, Rectangle<float>(0.5f, 0.5f, w - 1.0f, h - 1.0f), 3.0f,
                                     Colour(0xff4d535a), Colour(0xff24272b));
                           // Three grip lines at the centre and 4 pixels either side of it. Each
                           // has a light line one pixel after it: to the right on the horizontal
                           // thumb, below on the vertical one.
                           for (int i = -1; i <= 1; ++i)
                           {
                               g.setColour(juce::Colours::black.withAlpha(0.5f));
                               if (horizontal)
                                   g.fillRect(w * 0.5f + i * 4.0f, 4.0f, 1.0f, h - 8.0f);
                               else
                                   g.fillRect(4.0f, h * 0.5f + i * 4.0f, w - 8.0f, 1.0f);
                               g.setColour(juce::Colours::white.withAlpha(0.14f));
                               if (horizontal)
                                   g.fillRect(w * 0.5f + i * 4.0f + 1.0f, 4.0f, 1.0f, h - 8.0f);
                               else
                                   g.fillRect(4.0f, h * 0.5f + i * 4.0f + 1.0f, w - 8.0f, 1.0f);
                           }
                       });
}

Image sliderThumb()
{
    return supersample(48, 28, ss,
                       [](juce::Graphics& g)
                       {
                           // A shadow one pixel lower and wider than the raised body, with an
                           // amber index band across the middle.
                           g.setColour(juce::Colours::black.withAlpha(0.45f));
                           g.fillRoundedRectangle(Rectangle<float>(1.0f, 2.0f, 46.0f, 26.0f), 4.0f);
                           raisedBox(g, Rectangle<float>(0.5f, 0.5f, 47.0f, 25.5f), 4.0f, Colour(0xff5a6068),
                                     Colour(0xff25282c));
                           g.setColour(col::amber.withAlpha(0.3f));
                           g.fillRect(3.0f, 11.0f, 42.0f, 4.0f);
                           g.setColour(col::amberHot);
                           g.fillRect(3.0f, 12.5f, 42.0f, 1.0f);
                       });
}

} // namespace

void addControlPieces(PieceList& list)
{
    // Each entry pairs a name with a callable that builds the image. Nothing is drawn while the
    // list is filled. The button pieces come in heights 20 and 24, each as a 96-pixel body and a
    // 5-pixel end.
    list.push_back({"but_body20", [] { return buttonBody(96, 20); }});
    list.push_back({"but_end20", [] { return buttonEnd(5, 20); }});
    list.push_back({"but_body24", [] { return buttonBody(96, 24); }});
    list.push_back({"but_end24", [] { return buttonEnd(5, 24); }});
    // The lit and unlit lamps have different sizes and corner radii, 12 by 8 and 9 by 6.
    list.push_back({"lamp_on", [] { return lamp(12, 8, true, 2.5f); }});
    list.push_back({"lamp_off", [] { return lamp(9, 6, false, 2.0f); }});
    list.push_back({"check_on", [] { return checkLamp(true); }});
    list.push_back({"check_off", [] { return checkLamp(false); }});
    list.push_back({"lamp19_on", [] { return lamp19(true); }});
    list.push_back({"lamp19_off", [] { return lamp19(false); }});

    list.push_back({"box18_body", [] { return field(200, 18, 3.0f, Colour(0xff0b0c0e), 0.0f, 6.0f); }});
    list.push_back({"box18_right", [] { return dropPart(14, 16, 0, 16); }});
    // The three qbox pieces only join into one box when laid side by side: left, then body, then
    // right. See the edge extension in glassField.
    list.push_back({"qbox_left", [] { return glassField(10, 24, 0.0f, 10.0f); }});
    list.push_back({"qbox_body", [] { return glassField(100, 24, 10.0f, 10.0f); }});
    list.push_back({"qbox_right", [] { return glassField(10, 24, 10.0f, 0.0f); }});
    list.push_back({"lbox_body", [] { return field(200, 22, 3.0f, Colour(0xff0d0f11), 0.0f, 6.0f); }});
    list.push_back({"lbox_drop", [] { return dropPart(14, 22, 0, 22); }});
    list.push_back({"box180", [] { return glassField(180, 24, 0.0f, 0.0f); }});
    list.push_back({"btn34_up", [] { return smallButton(false); }});
    list.push_back({"btn34_down", [] { return smallButton(true); }});
    list.push_back({"plate54", plate54});
    list.push_back({"icon200", iconPlay});
    list.push_back({"icon201", iconLoop});

    // The vertical and horizontal fader pieces share one drawing each; the bool picks the
    // orientation.
    list.push_back({"fader_cap", [] { return faderCap(false); }});
    list.push_back({"fader_track", [] { return faderTrack(false); }});
    list.push_back({"hfader_cap", [] { return faderCap(true); }});
    list.push_back({"hfader_track", [] { return faderTrack(true); }});
    // Plain function names are passed straight through as factories. The three strips hold 65, 36
    // and 35 frames.
    list.push_back({"knob_strip", knobStrip});
    list.push_back({"bigknob_strip", bigKnobStrip});
    list.push_back({"wheel_strip", wheelStrip});

    list.push_back({"grid_track", gridTrack});
    list.push_back({"grid_track_top", [] { return gridCap(true); }});
    list.push_back({"grid_track_bottom", [] { return gridCap(false); }});
    list.push_back({"grid_thumb", gridThumb});
    // The ls_ arrows use arrowButton's directions 0 to 3 in order: up, down, left, right.
    list.push_back({"ls_up", [] { return arrowButton(0); }});
    list.push_back({"ls_down", [] { return arrowButton(1); }});
    list.push_back({"ls_left", [] { return arrowButton(2); }});
    list.push_back({"ls_right", [] { return arrowButton(3); }});
    list.push_back({"ls_vthumb", [] { return scrollThumb(false); }});
    list.push_back({"ls_hthumb", [] { return scrollThumb(true); }});
    list.push_back({"slider_thumb", sliderThumb});
}

} // namespace art
