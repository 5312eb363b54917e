// Display glass, category pictures, keyboards, meters, the controller
// miniature and the program name slot.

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

// ---- Display glass ---------------------------------------------------------------------

void glassPane(juce::Graphics& g, Rectangle<float> r, float corner)
{
    // Bezel: a dark frame with a lit lower lip.
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    // The whole rectangle is first filled with faint white, then the bezel, trimmed by one pixel
    // at the bottom, is painted over it. Only the bottom row of that white stays visible, and it
    // reads as the lit lower lip.
    g.fillRoundedRectangle(r, corner + 1.0f);
    auto bezel = r.withTrimmedBottom(1.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xff050607), 0, bezel.getY(), Colour(0xff1a1c1f), 0,
                                           bezel.getBottom(), false));
    g.fillRoundedRectangle(bezel, corner + 1.0f);

    // The glass sits 3 px inside the bezel. The final `true` makes the gradient radial: it is
    // centred on the middle column, 35% of the way down, and reaches the deep colour at the
    // bottom-left corner, so that corner and the edges darken.
    auto glass = bezel.reduced(3.0f);
    juce::ColourGradient deep(col::glassMid, glass.getCentreX(), glass.getY() + glass.getHeight() * 0.35f,
                              col::glassDeep, glass.getX(), glass.getBottom(), true);
    g.setGradientFill(deep);
    g.fillRoundedRectangle(glass, corner);

    // A faint dot matrix, as on a real display.
    g.saveState();
    // Clipping to the glass keeps the scan lines, inner shadow and reflection off the bezel. The
    // clip is undone at restoreState, before the outline is drawn, so the outline is not cut in
    // half.
    g.reduceClipRegion(glass.toNearestInt());
    // One 0.5 px dark line every 2 px. For `lcdGlass` the glass runs from y 3 to 99, which gives
    // 48 lines.
    for (float y = glass.getY(); y < glass.getBottom(); y += 2.0f)
    {
        g.setColour(juce::Colours::black.withAlpha(0.09f));
        g.fillRect(glass.getX(), y, glass.getWidth(), 0.5f);
    }
    // Inner shadow under the bezel's top edge.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.55f), 0, glass.getY(),
                                           juce::Colours::black.withAlpha(0.0f), 0, glass.getY() + 7.0f,
                                           false));
    // A 7 px band fading from 55% black to clear, drawn after the scan lines so it darkens them
    // too.
    g.fillRect(glass.withHeight(7.0f));
    // Reflection: a soft diagonal sheet over the upper left.
    juce::Path sheet;
    // A four-sided sheet: its top edge spans 62% of the width and its bottom edge 38%, so the
    // right side slants down and to the left.
    sheet.startNewSubPath(glass.getX(), glass.getY());
    sheet.lineTo(glass.getX() + glass.getWidth() * 0.62f, glass.getY());
    sheet.lineTo(glass.getX() + glass.getWidth() * 0.38f, glass.getBottom());
    sheet.lineTo(glass.getX(), glass.getBottom());
    sheet.closeSubPath();
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.075f), glass.getX(), glass.getY(),
                                           juce::Colours::white.withAlpha(0.0f), glass.getX(),
                                           glass.getBottom(), false));
    g.fillPath(sheet);
    g.restoreState();
    g.setColour(juce::Colours::black.withAlpha(0.8f));
    // Drawn after restoreState so the outline is not clipped to the glass itself.
    g.drawRoundedRectangle(glass, corner, 1.0f);
}

Image lcdGlass()
{
    // The pane fills the whole 212 by 103 image with a 5 px corner.
    return supersample(212, 103, 2,
                       [](juce::Graphics& g) { glassPane(g, Rectangle<float>(0, 0, 212, 103), 5.0f); });
}

Image lcdStrip()
{
    // The same pane as `lcdGlass`, shorter and wider, with a tighter 4 px corner.
    return supersample(216, 48, 2,
                       [](juce::Graphics& g) { glassPane(g, Rectangle<float>(0, 0, 216, 48), 4.0f); });
}

Image nameSlot(int h)
{
    // `h` is the only varying size; the glass gets `h - 4`, so `h` must be above 4 for the glass
    // to have any height. `addDisplayPieces` uses 44 and 18.
    return supersample(
        58, h, 4,
        [h](juce::Graphics& g)
        {
            raisedBox(g, Rectangle<float>(0, 0, 58, static_cast<float>(h)), 3.0f, Colour(0xff2f3338),
                      Colour(0xff16181a));
            auto glass = Rectangle<float>(2.0f, 2.0f, 54.0f, h - 4.0f);
            g.setGradientFill(juce::ColourGradient(col::glassMid.brighter(0.15f), 0, glass.getY(),
                                                   col::glassDeep, 0, glass.getBottom(), false));
            g.fillRoundedRectangle(glass, 2.0f);
            g.setColour(juce::Colours::white.withAlpha(0.07f));
            // A one-pixel highlight along the top of the glass, inset 2 px from each side.
            g.fillRect(glass.getX() + 2.0f, glass.getY() + 1.0f, glass.getWidth() - 4.0f, 1.0f);
            g.setColour(juce::Colours::black.withAlpha(0.7f));
            g.drawRoundedRectangle(glass, 2.0f, 0.8f);
        });
}

// ---- Category pictures: 21 columns (category 0..20) by 5 rows (sub-category 0..4) ------

constexpr int catW = 32, catH = 24;

void strokeIt(juce::Graphics& g, const juce::Path& p, float width = 1.4f)
{
    // Curved joins and rounded caps keep the small glyphs from showing sharp spikes at corners.
    g.strokePath(p, juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Each shape spans x 3 to about 29 inside the 32 by 24 cell. `y0` and `y1` are the top and bottom
// of waves 0 and 1; any `kind` above 2 gets the low saw.
void wave(juce::Graphics& g, int kind) // 0 saw, 1 square, 2 sine, 3 low saw
{
    juce::Path p;
    const float y0 = 6.0f, y1 = 18.0f;
    switch (kind)
    {
        // Three teeth 8.7 px wide: each rises diagonally to the top and then drops straight down,
        // at x 11.7, 20.4 and 29.1.
        case 0:
            p.startNewSubPath(3, y1);
            for (int i = 0; i < 3; ++i)
            {
                p.lineTo(3 + 8.7f * (i + 1), y0);
                p.lineTo(3 + 8.7f * (i + 1), y1);
            }
            break;
        // Three periods of 8.7 px, each spending half its width high and half low.
        case 1:
            p.startNewSubPath(3, y1);
            for (int i = 0; i < 3; ++i)
            {
                const float x = 3 + 8.7f * i;
                p.lineTo(x, y0);
                p.lineTo(x + 4.35f, y0);
                p.lineTo(x + 4.35f, y1);
                p.lineTo(x + 8.7f, y1);
            }
            break;
        case 2:
            // 52 steps of 0.5 px cover x 3 to 29. The phase `i / 52 * 2 * pi` makes exactly one
            // full cycle, with amplitude 5.5 around y 12.
            p.startNewSubPath(3, 12);
            for (int i = 1; i <= 52; ++i)
                p.lineTo(3 + i * 0.5f, 12 - 5.5f * std::sin(i * 0.5f / 26.0f * 2.0f * pi));
            break;
        default:
            // Two ramps that rise from y 20 to 9, each followed by a vertical drop, lower and
            // wider than wave 0's teeth.
            p.startNewSubPath(3, 20);
            p.lineTo(15, 9);
            p.lineTo(15, 20);
            p.lineTo(28, 9);
            p.lineTo(28, 20);
            break;
    }
    strokeIt(g, p);
}

// An outline, four thin dividers at each fifth of the width, and three black keys 2.6 px wide.
// They are centred on dividers 1, 2 and 4 and reach 55% of the height. Leaving divider 3 bare
// gives a two-then-one grouping.
void keysGlyph(juce::Graphics& g, Rectangle<float> r)
{
    g.drawRect(r, 1.0f);
    for (int i = 1; i < 5; ++i)
        g.fillRect(r.getX() + r.getWidth() * i / 5.0f, r.getY(), 0.8f, r.getHeight());
    for (int i : {1, 2, 4})
        g.fillRect(r.getX() + r.getWidth() * i / 5.0f - 1.3f, r.getY(), 2.6f, r.getHeight() * 0.55f);
}

void drawCategory(juce::Graphics& g, int category, int sub)
{
    // `cyanSoft` is the default ink; cases 6 and 19 change the colour, and the pips below reset it
    // to amber.
    g.setColour(col::cyanSoft);
    juce::Path p;
    switch (category)
    {
        case 1: // piano: a grand seen from above
            p.startNewSubPath(6, 4);
            p.lineTo(20, 4);
            p.cubicTo(25, 4, 23, 12, 28, 14);
            p.cubicTo(29, 18, 27, 20, 24, 20);
            p.lineTo(6, 20);
            p.closeSubPath();
            strokeIt(g, p);
            keysGlyph(g, Rectangle<float>(6, 16, 14, 4));
            break;
        case 2: // electric piano: keys and a tine wave
            keysGlyph(g, Rectangle<float>(4, 13, 24, 7));
            p.startNewSubPath(4, 8);
            // 48 steps of 0.5 px from x 4 to 28, using `sin` in radians. `exp(-i / 40)` shrinks
            // the swing from 3.5 px to about 1.05 px at `i` = 48.
            for (int i = 1; i <= 48; ++i)
                p.lineTo(4 + i * 0.5f, 8 - 3.5f * std::sin(i * 0.5f) * std::exp(-i / 40.0f));
            strokeIt(g, p, 1.1f);
            break;
        case 3: // clavier: keys under a lid of strings
            keysGlyph(g, Rectangle<float>(4, 14, 24, 6));
            // Five strings 2 px apart, each 3 px shorter than the one above: 22, 19, 16, 13, 10.
            for (int i = 0; i < 5; ++i)
                g.fillRect(5.0f, 4.0f + i * 2.0f, 22.0f - i * 3.0f, 0.8f);
            break;
        case 4: // organ: drawbars, or pipes
            // Sub-category 4 draws pipes in place of drawbars and, unlike every other
            // sub-category, gets no pips.
            if (sub == 4)
            {
                for (int i = 0; i < 7; ++i)
                {
                    // Heights 7, 10, 13, 16, 13, 10, 7, peaking at the middle pipe. The tops vary
                    // while every bottom sits at y 21.
                    const float hgt = 16.0f - std::abs(i - 3) * 3.0f;
                    g.drawRect(Rectangle<float>(4.5f + i * 3.4f, 21.0f - hgt, 2.4f, hgt), 0.8f);
                }
            }
            else
            {
                // Fixed drawbar lengths hanging from y 3, with a base line drawn at y 20.
                const float lens[9] = {14, 10, 16, 6, 12, 4, 8, 3, 11};
                for (int i = 0; i < 9; ++i)
                    g.fillRoundedRectangle(Rectangle<float>(3.5f + i * 2.9f, 3.0f, 1.9f, lens[i]), 0.8f);
                g.fillRect(3.0f, 20.0f, 26.0f, 1.0f);
            }
            break;
        case 5:
            wave(g, 0);
            break;
        case 6: // pads: a soft swell
            p.startNewSubPath(3, 19);
            p.cubicTo(10, 19, 11, 5, 16, 5);
            p.cubicTo(21, 5, 22, 19, 29, 19);
            strokeIt(g, p);
            // The outline is stroked first, then the same open path is filled at 35% alpha.
            // Filling closes the path along its baseline, which gives a shaded hump.
            g.setColour(col::cyanSoft.withAlpha(0.35f));
            g.fillPath(p);
            break;
        case 7:
            wave(g, 1);
            break;
        case 8:
            wave(g, 3);
            break;
        case 9: // strings: four strings and a bow
            for (int i = 0; i < 4; ++i)
                g.fillRect(8.0f + i * 4.5f, 3.0f, 0.8f, 18.0f);
            p.startNewSubPath(3, 17);
            p.lineTo(29, 7);
            strokeIt(g, p, 1.6f);
            break;
        case 10: // brass: a bell
            p.startNewSubPath(3, 10);
            p.lineTo(17, 10);
            p.cubicTo(22, 10, 25, 5, 29, 3);
            p.lineTo(29, 21);
            p.cubicTo(25, 19, 22, 14, 17, 14);
            p.lineTo(3, 14);
            p.closeSubPath();
            strokeIt(g, p, 1.2f);
            break;
        case 11: // winds: a tube with holes
            g.drawRoundedRectangle(Rectangle<float>(2.5f, 9.5f, 27.0f, 5.0f), 2.0f, 1.2f);
            for (int i = 0; i < 5; ++i)
                g.fillEllipse(Rectangle<float>(9.0f + i * 4.0f, 11.0f, 2.0f, 2.0f));
            break;
        case 12: // ensemble: three voices
            for (int i = 0; i < 3; ++i)
                g.drawEllipse(Rectangle<float>(4.0f + i * 7.5f, 6.0f + (i % 2) * 3.0f, 9.0f, 9.0f), 1.2f);
            break;
        case 13:
        case 14: // guitar and bass bodies
        {
            // The bass gets a smaller upper circle and a longer neck (15 px against 12). Sub 1
            // adds a dot and sub 2 a vertical bar; subs 3 and 4 add nothing but pips.
            const bool bass = category == 14;
            p.addEllipse(3.0f, 9.0f, 10.0f, 10.0f);
            p.addEllipse(bass ? 9.0f : 10.0f, bass ? 11.0f : 10.0f, bass ? 6.0f : 8.0f, bass ? 6.0f : 8.0f);
            strokeIt(g, p, 1.1f);
            g.fillRect(bass ? 14.0f : 16.0f, 13.2f, bass ? 15.0f : 12.0f, 1.6f);
            if (sub == 1)
                g.fillEllipse(Rectangle<float>(6.0f, 12.0f, 4.0f, 4.0f));
            else if (sub == 2)
                g.fillRect(5.5f, 11.0f, 1.4f, 6.0f);
            break;
        }
        case 15: // drums: a drum and sticks
            g.drawEllipse(Rectangle<float>(5.0f, 10.0f, 22.0f, 6.0f), 1.2f);
            g.drawLine(5.0f, 13.0f, 5.0f, 19.0f, 1.2f);
            g.drawLine(27.0f, 13.0f, 27.0f, 19.0f, 1.2f);
            // Angles run clockwise from twelve o'clock. From pi/2 to 3pi/2 is the lower half of an
            // 11 by 3 ellipse, joining the two side lines where they end at y 19.
            p.addCentredArc(16.0f, 19.0f, 11.0f, 3.0f, 0, pi * 0.5f, pi * 1.5f, true);
            strokeIt(g, p, 1.2f);
            g.drawLine(9.0f, 3.0f, 15.0f, 11.0f, 1.2f);
            g.drawLine(23.0f, 3.0f, 17.0f, 11.0f, 1.2f);
            break;
        case 16: // percussion: a triangle and beater
            p.addTriangle(13.0f, 3.0f, 22.0f, 20.0f, 4.0f, 20.0f);
            strokeIt(g, p, 1.3f);
            g.drawLine(20.0f, 6.0f, 29.0f, 12.0f, 1.2f);
            break;
        case 17: // voices: a microphone
            g.drawRoundedRectangle(Rectangle<float>(12.0f, 2.5f, 8.0f, 12.0f), 4.0f, 1.3f);
            // The same lower half-arc, radius 7 around the capsule, passes through (16, 17), where
            // the stand line starts.
            p.addCentredArc(16.0f, 10.0f, 7.0f, 7.0f, 0, pi * 0.5f, pi * 1.5f, true);
            strokeIt(g, p, 1.2f);
            g.drawLine(16.0f, 17.0f, 16.0f, 21.0f, 1.2f);
            g.drawLine(12.0f, 21.0f, 20.0f, 21.0f, 1.2f);
            break;
        case 18: // mallets: bars of a xylophone
            for (int i = 0; i < 6; ++i)
                g.fillRoundedRectangle(
                    Rectangle<float>(3.5f + i * 4.4f, 4.0f + i * 1.3f, 3.0f, 16.0f - i * 2.6f), 0.8f);
            break;
        case 19: // hybrid: sine over square
            // The order matters: the square goes down first at half alpha, then the sine is drawn
            // over it in full colour.
            g.setColour(col::cyanSoft.withAlpha(0.5f));
            wave(g, 1);
            g.setColour(col::cyanSoft);
            wave(g, 2);
            break;
        case 20: // misc: an asterisk
            for (int i = 0; i < 3; ++i)
            {
                // Three lines through (16, 12) at 0, 60 and 120 degrees give a six-pointed star.
                const float a = pi * i / 3.0f;
                g.drawLine(16.0f - 8.0f * std::cos(a), 12.0f - 8.0f * std::sin(a), 16.0f + 8.0f * std::cos(a),
                           12.0f + 8.0f * std::sin(a), 1.5f);
            }
            break;
        // Category 0 and any value outside 1..20 land here.
        default: // no category: a dashed line
            for (int i = 0; i < 4; ++i)
                g.fillRect(5.0f + i * 6.0f, 11.5f, 4.0f, 1.2f);
            break;
    }
    // Sub-category pips (organ pipes show their own picture).
    if (sub > 0 && !(category == 4 && sub == 4))
    {
        // `sub` amber dots run right to left from x 28 at 3.2 px spacing. For example, sub 4 puts
        // dots at 28, 24.8, 21.6 and 18.4 along y 21.
        g.setColour(col::amber);
        for (int i = 0; i < sub; ++i)
            g.fillEllipse(Rectangle<float>(28.0f - i * 3.2f, 21.0f, 2.2f, 2.2f));
    }
}

bool hasSubcategories(int category)
{
    // Categories 1 to 4, 13 and 14; only these draw different pictures per row.
    return category == 1 || category == 2 || category == 3 || category == 4 || category == 13 ||
           category == 14;
}

Image categoryPictures()
{
    // A 672 by 120 sheet: column = category, row = sub-category.
    auto sheet = blank(catW * 21, catH * 5);
    juce::Graphics g(sheet);
    for (int c = 0; c <= 20; ++c)
    {
        for (int s = 0; s < 5; ++s)
        {
            // Categories without sub-categories repeat their plain picture in all five rows, so
            // every (category, row) cell holds a picture.
            const int sub = hasSubcategories(c) ? s : 0;
            auto cell =
                supersample(catW, catH, 4, [c, sub](juce::Graphics& cg) { drawCategory(cg, c, sub); });
            // Each cell is rendered on its own and placed at whole-pixel offsets.
            g.drawImageAt(cell, c * catW, s * catH);
        }
    }
    return sheet;
}

// ---- Keyboard pictures ------------------------------------------------------------------

Image keyboard(int width, int height, int whiteW, int blackW, const int* blackX, int blackH)
{
    return supersample(
        width, height, 4,
        [=](juce::Graphics& g)
        {
            const float h = static_cast<float>(height);
            // Key gaps: dark on the large picture, a softer grey on the
            // small one so its narrow keys do not flicker.
            g.setColour(whiteW < 6 ? Colour(0xff6d6a65) : Colour(0xff0b0b0c));
            g.fillRect(0.0f, 0.0f, static_cast<float>(width), h);
            // Keys are drawn while their start lies inside the image, so the last one may be cut
            // off. With width 505 and `whiteW` 7 that is 73 keys, the last starting at x 504.
            for (int k = 0; k * whiteW < width; ++k)
            {
                auto key =
                    Rectangle<float>(static_cast<float>(k * whiteW) + 0.5f, 0.0f, whiteW - 1.0f, h - 0.5f);
                juce::ColourGradient ivory(Colour(0xffe9e6de), 0, 0, Colour(0xffc9c3b7), 0, h, false);
                ivory.addColour(0.85, Colour(0xffdcd8cf));
                g.setGradientFill(ivory);
                g.fillRoundedRectangle(key, 0.8f);
                g.setColour(juce::Colours::white.withAlpha(0.35f));
                g.fillRect(key.getX(), key.getBottom() - 1.5f, key.getWidth(), 0.6f);
            }
            // `blackX` must hold five offsets into an octave of seven white keys, and the octave
            // repeats every `7 * whiteW` px (49 for `kbd505`). Those offsets are the white-key
            // boundaries minus half a black key: 7 - 2 = 5, 14 - 2 = 12, and so on.
            for (int oct = 0; oct * whiteW * 7 < width; ++oct)
            {
                for (int b = 0; b < 5; ++b)
                {
                    const float x = static_cast<float>(oct * whiteW * 7 + blackX[b]);
                    // Keys starting past the right edge are skipped; one that starts just inside
                    // is simply cut off.
                    if (x >= width)
                        continue;
                    auto key =
                        Rectangle<float>(x, 0.0f, static_cast<float>(blackW), static_cast<float>(blackH));
                    g.setColour(juce::Colours::black.withAlpha(0.35f));
                    // A shadow offset 0.6 px down and right, drawn before the key so the key
                    // covers most of it.
                    g.fillRect(key.translated(0.6f, 0.6f));
                    g.setGradientFill(juce::ColourGradient(Colour(0xff3a3c40), 0, 0, Colour(0xff0a0a0b), 0,
                                                           key.getBottom(), false));
                    g.fillRoundedRectangle(key, 0.6f);
                    g.setColour(juce::Colours::white.withAlpha(0.18f));
                    // A highlight band sitting just above the key's bottom edge, about a fifth of
                    // its height.
                    g.fillRect(key.getX() + 0.6f, key.getBottom() - blackH * 0.22f, key.getWidth() - 1.2f,
                               blackH * 0.2f);
                }
            }
            // The panel's edge throws a shadow over the top of the keys.
            g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.55f), 0, 0,
                                                   juce::Colours::black.withAlpha(0.0f), 0, h * 0.16f,
                                                   false));
            // Covers the top 16% of the keyboard, over both white and black keys.
            g.fillRect(0.0f, 0.0f, static_cast<float>(width), h * 0.16f);
        });
}

// ---- Meters -----------------------------------------------------------------------------

Colour meterColour(float fraction) // 0 at the bottom, 1 at the top
{
    // The thresholds are exclusive: exactly 0.88 is still amber and exactly 0.68 still cyan.
    if (fraction > 0.88f)
        return Colour(0xffff5a36);
    if (fraction > 0.68f)
        return col::amber;
    return col::cyan;
}

Image meterStrip(int w, int h, int segment, int gap)
{
    auto img = blank(w, h);
    juce::Graphics g(img);
    // `y` is a segment's bottom edge, walking up by `segment + gap`. The top is clamped at 0, so
    // the topmost segment can be shorter: for `ktrl_meter` (h 42, step 4) the last `y` is 2,
    // giving a 2 px segment.
    for (int y = h; y > 0; y -= segment + gap)
    {
        const int top = juce::jmax(0, y - segment);
        // The segment's midpoint as a fraction of the height from the bottom. For h 107 the first
        // segment spans 105..107, so f = 1 - 212 * 0.5 / 107 ≈ 0.009, which is cyan.
        const float f = 1.0f - static_cast<float>(top + y) * 0.5f / h;
        const auto c = meterColour(f);
        g.setColour(c);
        g.fillRect(0, top, w, y - top);
        g.setColour(c.interpolatedWith(juce::Colours::white, 0.5f));
        // A one-pixel half-white mark on the segment's top row, in column `w / 2` (column 1 for a
        // 3 px meter).
        g.fillRect(w / 2, top, 1, juce::jmin(1, y - top));
    }
    return img;
}

// ---- Controller miniature (230 x 80) ------------------------------------------------------

Image kontrolBackground()
{
    // A transparent canvas, so the rounded corners stay empty.
    auto img = Image(Image::ARGB, 230, 80, true, juce::SoftwareImageType());
    {
        // The brushed plate is painted on an opaque image first, then copied through a rounded
        // clip. The braces end that `Graphics` before the overlay is drawn with a new one.
        auto plate = Image(Image::RGB, 230, 80, false, juce::SoftwareImageType());
        paintBrushed(plate, plate.getBounds(), Colour(0xff202326), 3.0f, 23080, 40);
        juce::Graphics g(img);
        juce::Path outline;
        outline.addRoundedRectangle(0.5f, 0.5f, 229.0f, 79.0f, 5.0f);
        g.saveState();
        g.reduceClipRegion(outline);
        g.drawImageAt(plate, 0, 0);
        g.restoreState();
    }
    // The overlay is rendered separately and drawn over the plate, so plate and overlay are each
    // drawn once in this order.
    auto over = supersample(
        230, 80, 3,
        [](juce::Graphics& g)
        {
            // Rim.
            g.setColour(juce::Colours::white.withAlpha(0.16f));
            g.drawRoundedRectangle(Rectangle<float>(1.0f, 1.0f, 228.0f, 78.0f), 4.5f, 1.0f);
            g.setColour(Colour(0xff050506));
            g.drawRoundedRectangle(Rectangle<float>(0.5f, 0.5f, 229.0f, 79.0f), 5.0f, 1.0f);
            // Wheel wells.
            recessedBox(g, Rectangle<float>(14.0f, 27.0f, 16.0f, 52.0f), 3.0f, Colour(0xff050506));
            recessedBox(g, Rectangle<float>(29.0f, 27.0f, 16.0f, 52.0f), 3.0f, Colour(0xff050506));
            // Nine slider slots with their meter windows.
            for (int i = 0; i < 9; ++i)
            {
                // Slots sit 14 px apart from x 47. The last meter window ends at 169, clear of the
                // display at 176.
                const float x = 47.0f + 14.0f * i;
                recessedBox(g, Rectangle<float>(x + 1.5f, 18.0f, 3.0f, 48.0f), 1.5f, Colour(0xff030304));
                g.setColour(Colour(0xff060708));
                g.fillRect(x + 7.0f, 18.0f, 3.0f, 42.0f);
                for (int t = 0; t <= 4; ++t)
                {
                    g.setColour(juce::Colours::white.withAlpha(0.18f));
                    // Five tick marks 8.5 px apart, from y 24.5 to 58.5, to the left of each slot.
                    g.fillRect(x - 1.0f, 24.5f + t * 8.5f, 1.5f, 0.5f);
                }
                g.setColour(juce::Colours::white.withAlpha(0.3f));
                g.fillEllipse(Rectangle<float>(x + 2.0f, 70.0f, 2.0f, 2.0f));
            }
            // Indicator windows and a small display on the right.
            for (float x : {50.0f, 87.0f})
                recessedBox(g, Rectangle<float>(x - 1.0f, 4.0f, 8.0f, 6.0f), 1.5f, Colour(0xff0a0b0c));
            // `glassPane` is reused for the small display, with a 2 px corner.
            glassPane(g, Rectangle<float>(176.0f, 14.0f, 46.0f, 24.0f), 2.0f);
            // Four buttons at a 12 px pitch span x 176 to 222, the same width as the display and
            // the amber line below.
            for (int i = 0; i < 4; ++i)
                raisedBox(g, Rectangle<float>(176.0f + i * 12.0f, 46.0f, 10.0f, 7.0f), 1.5f,
                          Colour(0xff3f434a), Colour(0xff1c1e21));
            g.setColour(col::amber.withAlpha(0.55f));
            g.fillRect(176.0f, 60.0f, 46.0f, 1.0f);
        });
    juce::Graphics g(img);
    g.drawImageAt(over, 0, 0);
    return img;
}

Image kontrolCap()
{
    return supersample(6, 15, 4,
                       [](juce::Graphics& g)
                       {
                           raisedBox(g, Rectangle<float>(0, 0, 6, 15), 1.0f, Colour(0xff6a7078),
                                     Colour(0xff2a2d31));
                           g.setColour(col::amberHot);
                           // A one-pixel line across the middle of the cap.
                           g.fillRect(0.5f, 7.0f, 5.0f, 1.0f);
                       });
}

Image kontrolWheel()
{
    return supersample(13, 17, 4,
                       [](juce::Graphics& g)
                       {
                           // The two halves fade dark to light and light to dark, so the wheel is
                           // brightest at its centre row (8.5) and darker toward top and bottom.
                           g.setGradientFill(juce::ColourGradient(Colour(0xff101113), 0, 0,
                                                                  Colour(0xff4a4f56), 0, 8.5f, false));
                           g.fillRoundedRectangle(Rectangle<float>(0.5f, 0.0f, 12.0f, 8.5f), 1.5f);
                           g.setGradientFill(juce::ColourGradient(Colour(0xff4a4f56), 0, 8.5f,
                                                                  Colour(0xff101113), 0, 17, false));
                           g.fillRoundedRectangle(Rectangle<float>(0.5f, 8.5f, 12.0f, 8.5f), 1.5f);
                           for (int i = 1; i < 8; ++i)
                           {
                               g.setColour(juce::Colours::black.withAlpha(0.5f));
                               // Seven ridge lines at 2.1 px spacing, from y 2.1 to 14.7.
                               g.fillRect(1.0f, i * 2.1f, 11.0f, 0.5f);
                           }
                           g.setColour(col::amberHot);
                           // A centre marker drawn last, over the ridge near y 8.
                           g.fillRect(1.0f, 8.0f, 11.0f, 1.0f);
                       });
}

} // namespace

void addDisplayPieces(PieceList& list)
{
    // Each entry pairs a name with a function that builds the image; nothing is rendered here.
    list.push_back({"lcd_glass", lcdGlass});
    list.push_back({"lcd_strip", lcdStrip});
    // The same function gives the tall slot and the short strip, differing only in height.
    list.push_back({"nameslot", [] { return nameSlot(44); }});
    list.push_back({"namestrip", [] { return nameSlot(18); }});
    list.push_back({"categories", categoryPictures});

    // These arrays are `static` so the capture-free lambdas below may refer to them, and so the
    // pointer `keyboard` copies stays valid whenever the image is built.
    static const int black505[5] = {5, 12, 25, 32, 39};
    static const int black341[5] = {3, 8, 18, 23, 28};
    // 505 by 34 with 7 px white keys; black keys are 4 px wide and 21 px tall.
    list.push_back({"kbd505", [] { return keyboard(505, 34, 7, 4, black505, 21); }});
    list.push_back({"kbd341", [] { return keyboard(341, 14, 5, 3, black341, 8); }});
    // A 3 by 107 strip of 2 px segments with 1 px gaps: 36 segments.
    list.push_back({"meter", [] { return meterStrip(3, 107, 2, 1); }});

    list.push_back({"ktrl_bg", kontrolBackground});
    list.push_back({"ktrl_cap", kontrolCap});
    // The same meter code, shorter, with 3 px segments: 11 segments, the top one 2 px.
    list.push_back({"ktrl_meter", [] { return meterStrip(3, 42, 3, 1); }});
    list.push_back({"ktrl_wheel", kontrolWheel});
}

} // namespace art
