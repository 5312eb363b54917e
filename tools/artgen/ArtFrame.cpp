// Logo, window buttons and the about picture.

#include "ArtPieces.h"

#include <cmath>

namespace art
{
namespace
{

using juce::Colour;
using juce::Image;
using juce::Rectangle;

// Draws text with extra letter spacing: after the line is laid out, glyph i is moved right by
// tracking times i, so every gap widens by the same amount. For example, a tracking of 2.2 moves
// the fifth glyph 8.8 px. The y argument is the text baseline, not the top.
void spacedText(juce::Graphics& g, const juce::String& text, const juce::Font& f, float x, float baseline,
                float tracking)
{
    juce::GlyphArrangement ga;
    ga.addLineOfText(f, text, x, baseline);
    for (int i = 0; i < ga.getNumGlyphs(); ++i)
        ga.moveRangeOfGlyphs(i, 1, tracking * static_cast<float>(i), 0);
    ga.draw(g);
}

// Gives the width that spacedText produces: the natural string width plus one tracking step for
// each gap between characters. The jmax keeps an empty string from adding a negative step. For
// example, 5 letters at tracking 3 add 12 px. It counts string characters, so it matches
// spacedText only while each character lays out as one glyph.
float spacedWidth(const juce::String& text, const juce::Font& f, float tracking)
{
    return f.getStringWidthFloat(text) + tracking * static_cast<float>(juce::jmax(0, text.length() - 1));
}

Image logo()
{
    return supersample(225, 24, 4,
                       [](juce::Graphics& g)
                       {
                           const auto maker = font(13.0f, true);
                           const auto product = font(17.0f, true);
                           const float makerW = spacedWidth("QUELLMAR", maker, 2.2f);
                           const float productW = spacedWidth("TOREN", product, 3.0f);
                           const float gap = 14.0f;
                           // Right-aligns both words in the 225 px image with a 1 px margin, so
                           // that the first word, the gap and the second word end at x 224.
                           const float x0 = 225.0f - (makerW + gap + productW) - 1.0f;
                           // Engraved look: dark cut below, light face above.
                           g.setColour(juce::Colours::black.withAlpha(0.8f));
                           // The black copy sits one pixel below the light copy drawn next, so
                           // only a dark edge shows under the letters.
                           spacedText(g, "QUELLMAR", maker, x0, 18.0f, 2.2f);
                           g.setColour(Colour(0xffb9bfc6));
                           spacedText(g, "QUELLMAR", maker, x0, 17.0f, 2.2f);
                           g.setColour(Colour(0xff4c5259));
                           // A 1 px divider centred in the 14 px gap between the words, running
                           // from y 5 to y 19.
                           g.fillRect(x0 + makerW + gap * 0.5f - 0.5f, 5.0f, 1.0f, 14.0f);
                           const float px = x0 + makerW + gap;
                           g.setColour(col::amber.withAlpha(0.25f));
                           // d takes only -1 and +1, which gives two faint amber copies 0.6 px to
                           // each side as a soft halo behind the shadow and the face.
                           for (int d = -1; d <= 1; d += 2)
                               spacedText(g, "TOREN", product, px + d * 0.6f, 18.5f, 3.0f);
                           g.setColour(juce::Colours::black.withAlpha(0.8f));
                           // Shadow one pixel below the amber face, drawn before it so the face
                           // covers most of it.
                           spacedText(g, "TOREN", product, px, 19.5f, 3.0f);
                           g.setColour(col::amber);
                           spacedText(g, "TOREN", product, px, 18.5f, 3.0f);
                       });
}

Image windowButtons()
{
    // Drawn 54 x 15 and shown stretched to 54 x 22, so glyphs are drawn
    // squashed by the same ratio to come out square on screen.
    return supersample(54, 15, 4,
                       [](juce::Graphics& g)
                       {
                           raisedBox(g, Rectangle<float>(0, 0, 54, 15), 3.0f, Colour(0xff3a3e44),
                                     Colour(0xff1a1c1f));
                           g.setColour(juce::Colours::black.withAlpha(0.6f));
                           // A dark line and a light line at 19.5/20.5 and 36.5/37.5 split the 54
                           // px strip into three cells about 18 px wide.
                           g.fillRect(19.5f, 2.0f, 1.0f, 11.0f);
                           g.fillRect(36.5f, 2.0f, 1.0f, 11.0f);
                           g.setColour(juce::Colours::white.withAlpha(0.08f));
                           g.fillRect(20.5f, 2.0f, 1.0f, 11.0f);
                           g.fillRect(37.5f, 2.0f, 1.0f, 11.0f);
                           // For example, a glyph meant to be 8 px tall is drawn 8 * 15/22 ≈ 5.45
                           // px tall, and the stretch to 22 px brings it back to 8.
                           const float sy = 15.0f / 22.0f;
                           g.setColour(Colour(0xffd0d4d9));
                           // First cell: a flat bar below the vertical centre of 7.5, scaled by sy
                           // like the other glyphs.
                           g.fillRect(6.0f, 7.5f + 3.0f * sy, 8.0f, 1.3f);
                           // Second cell: a square outline with a thicker bar over its top edge.
                           g.drawRect(Rectangle<float>(24.5f, 7.5f - 4.0f * sy, 8.0f, 8.0f * sy), 1.1f);
                           g.fillRect(24.5f, 7.5f - 4.0f * sy, 8.0f, 1.5f);
                           g.setColour(col::amber);
                           // Third cell: two amber diagonals forming a cross centred on (45.5,
                           // 7.5).
                           g.drawLine(41.5f, 7.5f - 4.0f * sy, 49.5f, 7.5f + 4.0f * sy, 1.4f);
                           g.drawLine(41.5f, 7.5f + 4.0f * sy, 49.5f, 7.5f - 4.0f * sy, 1.4f);
                       });
}

// ---- About picture -----------------------------------------------------------------------

void knobAt(juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    // Shadow 2.2r wide, shifted down by 0.2r, then the outer cap of radius r and an inner top of
    // radius 0.75r on the same centre.
    g.fillEllipse(Rectangle<float>(r * 2.2f, r * 2.2f).withCentre(c.translated(0, r * 0.2f)));
    g.setGradientFill(
        juce::ColourGradient(Colour(0xff5b6169), c.x, c.y - r, Colour(0xff15171a), c.x, c.y + r, false));
    g.fillEllipse(Rectangle<float>(r * 2, r * 2).withCentre(c));
    g.setGradientFill(
        juce::ColourGradient(Colour(0xff3a3e44), c.x, c.y - r, Colour(0xff202226), c.x, c.y + r, false));
    g.fillEllipse(Rectangle<float>(r * 1.5f, r * 1.5f).withCentre(c));
    // The angle is measured clockwise from straight up, because screen y grows downward. An angle
    // of 0 gives (0, -1), and the pointer runs from 0.25r to 0.72r out from the centre with a
    // width of at least 1 px.
    const juce::Point<float> d(std::sin(angle), -std::cos(angle));
    g.setColour(col::amberHot);
    g.drawLine(juce::Line<float>(c + d * (r * 0.25f), c + d * (r * 0.72f)), juce::jmax(1.0f, r * 0.14f));
}

void instrument(juce::Graphics& g, Rectangle<float> area)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // Body with wooden cheeks.
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    // Drop shadow 6 px lower and slightly wider than the body, drawn first so everything else
    // covers it.
    g.fillRoundedRectangle(area.translated(0, 6).expanded(4, 2), 10.0f);
    // The two side cheeks are 26 px wide; the body below starts at x+24 and is w-48 wide, so it
    // overlaps each cheek by 2 px.
    auto cheekL = Rectangle<float>(x, y, 26, h), cheekR = Rectangle<float>(x + w - 26, y, 26, h);
    for (auto cheek : {cheekL, cheekR})
    {
        g.setGradientFill(juce::ColourGradient(Colour(0xff5a351d), cheek.getX(), 0, Colour(0xff26150a),
                                               cheek.getRight(), 0, false));
        g.fillRoundedRectangle(cheek, 6.0f);
        for (int i = 0; i < 9; ++i)
        {
            g.setColour(Colour(0xff1c0f07).withAlpha(0.35f));
            const float gx = cheek.getX() + 3 + i * 2.6f;
            g.drawLine(gx, cheek.getY() + 3, gx + std::sin(i * 1.7f) * 2.0f, cheek.getBottom() - 3, 0.8f);
        }
    }
    auto body = Rectangle<float>(x + 24, y, w - 48, h);
    g.setGradientFill(juce::ColourGradient(Colour(0xff34383e), 0, y, Colour(0xff16181b), 0, y + h, false));
    g.fillRect(body);
    g.setColour(juce::Colours::white.withAlpha(0.18f));
    g.fillRect(body.getX(), y, body.getWidth(), 1.5f);

    // Control panel: wheels, display, knobs, sliders, buttons.
    const float panelH = h * 0.46f;
    // The panel is the top 46% of the body, inset 14 px at the sides and 12 px at the top and
    // bottom.
    auto panel = body.withHeight(panelH).reduced(14, 12);
    for (int i = 0; i < 2; ++i)
    {
        // Two wells 22 px apart, covering x 0 to 38 within the panel. The marker on the second
        // wheel sits 8 px below its centre, so the two wheels read as set differently.
        auto well = Rectangle<float>(panel.getX() + i * 22.0f, panel.getY() + 4, 16, panel.getHeight() - 4);
        recessedBox(g, well, 3.0f, Colour(0xff050506));
        g.setGradientFill(juce::ColourGradient(Colour(0xff0c0d0e), 0, well.getY(), Colour(0xff0c0d0e), 0,
                                               well.getBottom(), false));
        auto wheel = well.reduced(3, 5);
        juce::ColourGradient cyl(Colour(0xff0d0e10), 0, wheel.getY(), Colour(0xff0d0e10), 0,
                                 wheel.getBottom(), false);
        cyl.addColour(0.5, Colour(0xff4a5058));
        g.setGradientFill(cyl);
        g.fillRect(wheel);
        g.setColour(col::amberHot);
        g.fillRect(wheel.getX(), wheel.getCentreY() + (i == 0 ? 0.0f : 8.0f), wheel.getWidth(), 1.5f);
    }
    // The display starts 60 px into the panel, clear of the two wells.
    auto display = Rectangle<float>(panel.getX() + 60, panel.getY(), 170, panel.getHeight());
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(display.expanded(3), 5);
    juce::ColourGradient glass(col::glassMid, display.getCentreX(), display.getY(), col::glassDeep,
                               display.getX(), display.getBottom(), true);
    g.setGradientFill(glass);
    g.fillRoundedRectangle(display, 4);
    glow(g, display.getCentre(), 110.0f, col::cyan.withAlpha(0.10f));
    g.setColour(col::cyan.withAlpha(0.85f));
    g.setFont(font(11.0f, true));
    // Three text rows inside the display's 10/6 inset: the top 14 px, then 22 px starting 16 px
    // down, then everything from 42 px down.
    g.drawText("0001", display.reduced(10, 6).withHeight(14), juce::Justification::left);
    g.setFont(font(17.0f, true));
    g.setColour(col::cyanSoft);
    g.drawText("Concert Grand", display.reduced(10, 6).withTrimmedTop(16).withHeight(22),
               juce::Justification::left);
    g.setFont(font(10.0f));
    g.setColour(col::cyan.withAlpha(0.7f));
    g.drawText("PIANO  German", display.reduced(10, 6).withTrimmedTop(42), juce::Justification::left);

    for (int i = 0; i < 6; ++i)
        knobAt(g, {display.getRight() + 34.0f + i * 40.0f, panel.getY() + 18.0f}, 12.0f, -2.2f + i * 0.85f);
    for (int i = 0; i < 6; ++i)
    {
        // Each 24 px button starts 12 px left of the knob centre above it (22 vs 34), so it sits
        // centred under its knob. Only the second and fifth LEDs are lit.
        auto b =
            Rectangle<float>(display.getRight() + 22.0f + i * 40.0f, panel.getBottom() - 14.0f, 24.0f, 10.0f);
        raisedBox(g, b, 2.0f, Colour(0xff3f434a), Colour(0xff1c1e21));
        led(g, Rectangle<float>(b.getCentreX() - 3.0f, b.getY() - 6.0f, 6.0f, 3.5f), 1.0f, i == 1 || i == 4);
    }
    // Sliders start 270 px past the display. The loop stops at the first slider that would cross
    // the panel's right edge, so how many are drawn depends on the width of the area.
    const float sx0 = display.getRight() + 270.0f;
    for (int i = 0; i < 9; ++i)
    {
        const float sx = sx0 + i * 24.0f;
        if (sx + 10 > panel.getRight())
            break;
        recessedBox(g, Rectangle<float>(sx + 4, panel.getY() + 2, 4, panel.getHeight() - 4), 2,
                    Colour(0xff030304));
        // pos stays within 0.1 to 0.9. The (1 - pos) puts a cap with pos 1 at the top of its slot.
        const float pos = 0.5f + 0.4f * std::sin(i * 1.3f + 0.5f);
        auto cap = Rectangle<float>(sx, panel.getY() + 2 + (panel.getHeight() - 16) * (1 - pos), 12, 14);
        raisedBox(g, cap, 2, Colour(0xff6a7078), Colour(0xff2a2d31));
        g.setColour(col::amberHot);
        g.fillRect(cap.getX() + 1, cap.getCentreY(), cap.getWidth() - 2, 1.0f);
    }
    // Transport and program buttons at the right end.
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 2; ++j)
        {
            // A 3 by 2 grid at a 30 px pitch, starting 84 px from the panel's right edge. The last
            // column ends exactly at that edge: -84 + 60 + 24 = 0. The top row has amber LEDs and
            // the bottom row cyan ones, and only the top-left LED is lit.
            auto b = Rectangle<float>(panel.getRight() - 84.0f + i * 30.0f, panel.getY() + 10.0f + j * 30.0f,
                                      24.0f, 14.0f);
            raisedBox(g, b, 2.0f, Colour(0xff3f434a), Colour(0xff1c1e21));
            led(g, Rectangle<float>(b.getX() + 3.0f, b.getY() + 4.0f, 5.0f, 3.5f), 1.0f, i == 0 && j == 0,
                j == 0 ? col::amber : col::cyan);
        }
    }

    // Keyboard: 88 keys along the front.
    auto keys = Rectangle<float>(body.getX() + 6, y + panelH + 4, body.getWidth() - 12, h - panelH - 10);
    g.setColour(Colour(0xff060606));
    g.fillRect(keys.expanded(2));
    // 52 white keys, as on an 88-key keyboard. Each gets an equal share kw of the width; the 0.5
    // px offset and 1 px shorter width leave a 1 px gap between keys.
    const int whites = 52;
    const float kw = keys.getWidth() / whites;
    for (int k = 0; k < whites; ++k)
    {
        auto key = Rectangle<float>(keys.getX() + k * kw + 0.5f, keys.getY(), kw - 1.0f, keys.getHeight());
        juce::ColourGradient ivory(Colour(0xffeeebe3), 0, key.getY(), Colour(0xffc4beb2), 0, key.getBottom(),
                                   false);
        g.setGradientFill(ivory);
        g.fillRoundedRectangle(key, 1.5f);
    }
    // Black keys: A0 starts the keyboard, so the pattern begins at A.
    const int pattern[7] = {1, 0, 1, 1, 0, 1, 1}; // after A, B, C, D, E, F, G
    // pattern[k % 7] says whether a black key follows white key k. Over the 51 gaps, the zeros
    // after B and E skip 15 gaps, which leaves 36 black keys; 52 + 36 = 88.
    for (int k = 0; k < whites - 1; ++k)
    {
        if (pattern[k % 7] == 0)
            continue;
        // Each black key is 0.6 kw wide, centred on the boundary between white keys k and k+1, and
        // 62% as tall as the white keys.
        auto key = Rectangle<float>(keys.getX() + (k + 1) * kw - kw * 0.3f, keys.getY(), kw * 0.6f,
                                    keys.getHeight() * 0.62f);
        g.setColour(juce::Colours::black.withAlpha(0.4f));
        g.fillRect(key.translated(1.5f, 1.5f));
        g.setGradientFill(juce::ColourGradient(Colour(0xff3b3d41), 0, key.getY(), Colour(0xff08080a), 0,
                                               key.getBottom(), false));
        g.fillRoundedRectangle(key, 1.0f);
        g.setColour(juce::Colours::white.withAlpha(0.2f));
        g.fillRect(key.getX() + 1.5f, key.getBottom() - 6.0f, key.getWidth() - 3.0f, 4.0f);
    }
    // Darkens the top 14 px of the keys, fading from 0.6 black to clear, as if the panel casts a
    // shadow on them.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.6f), 0, keys.getY(),
                                           juce::Colours::black.withAlpha(0.0f), 0, keys.getY() + 14, false));
    g.fillRect(keys.withHeight(14));
}

Image aboutPicture()
{
    const int w = 1024, h = 768;
    auto img = Image(Image::RGB, w, h, false, juce::SoftwareImageType());
    paintBrushed(img, img.getBounds(), Colour(0xff141518), 2.4f, 1024768, 120);
    juce::Graphics g(img);

    // Stage light: a cold pool behind the instrument and a warm rim from above.
    glow(g, {512.0f, 430.0f}, 620.0f, col::cyanDeep.withAlpha(0.28f));
    glow(g, {512.0f, 180.0f}, 420.0f, col::amber.withAlpha(0.07f));

    // Title.
    const auto maker = font(22.0f, true);
    const float makerW = spacedWidth("QUELLMAR", maker, 10.0f);
    g.setColour(Colour(0xff9aa1a9));
    // Centred horizontally, using the same 10 px tracking for both the measurement and the
    // drawing.
    spacedText(g, "QUELLMAR", maker, (w - makerW) * 0.5f, 128.0f, 10.0f);

    const auto product = font(118.0f, true);
    const float productW = spacedWidth("TOREN", product, 22.0f);
    const float px = (w - productW) * 0.5f, base = 250.0f;
    // Halo rings drawn from widest to narrowest: copy pairs offset ±1.2i px sideways and 0.4i px
    // down. The faint 0.035 alpha builds up where the copies overlap.
    for (int i = 6; i > 0; --i)
    {
        g.setColour(col::amber.withAlpha(0.035f));
        for (int d = -1; d <= 1; d += 2)
            spacedText(g, "TOREN", product, px + d * i * 1.2f, base + i * 0.4f, 22.0f);
    }
    g.setColour(juce::Colours::black.withAlpha(0.85f));
    // Shadow 2 px right and 4 px down, drawn before the metal face.
    spacedText(g, "TOREN", product, px + 2.0f, base + 4.0f, 22.0f);
    {
        // Repeats spacedText's spacing, but keeps the glyphs as a Path so they can take a gradient
        // fill and an outline stroke. The 22 px tracking must match the calls above, or the face
        // will not line up with its shadow and halo.
        juce::GlyphArrangement ga;
        ga.addLineOfText(product, "TOREN", px, base);
        for (int i = 0; i < ga.getNumGlyphs(); ++i)
            ga.moveRangeOfGlyphs(i, 1, 22.0f * static_cast<float>(i), 0);
        juce::Path text;
        ga.createPath(text);
        // The gradient runs from 90 px above the baseline down to the baseline. The close stops at
        // 0.48 and 0.52 make a sharp step at mid-height, giving a metallic look.
        juce::ColourGradient metal(Colour(0xfff2f4f6), 0, base - 90.0f, Colour(0xff6d747c), 0, base, false);
        metal.addColour(0.48, Colour(0xffc3c9cf));
        metal.addColour(0.52, Colour(0xff8a9199));
        g.setGradientFill(metal);
        g.fillPath(text);
        g.setColour(juce::Colours::white.withAlpha(0.35f));
        g.strokePath(text, juce::PathStrokeType(0.8f));
    }
    // An amber line under the name.
    juce::ColourGradient line(col::amber.withAlpha(0.0f), 212.0f, 0, col::amber.withAlpha(0.0f), 812.0f, 0,
                              false);
    line.addColour(0.5, col::amber);
    g.setGradientFill(line);
    g.fillRect(212.0f, 276.0f, 600.0f, 1.5f);
    g.setColour(Colour(0xff8f969e));
    const auto sub = font(16.0f);
    // Built from UTF-8 so the escaped bytes are read as single characters; spacedWidth then counts
    // the same characters that spacedText moves.
    const juce::String subtitle(juce::CharPointer_UTF8("EDITOR   \xc2\xb7   LIBRARIAN   \xc2\xb7   REMOTE"));
    const float subW = spacedWidth(subtitle, sub, 3.0f);
    spacedText(g, subtitle, sub, (w - subW) * 0.5f, 306.0f, 3.0f);

    // The instrument, and its reflection on a dark glossy floor.
    const auto body = Rectangle<float>(52.0f, 380.0f, 920.0f, 188.0f);
    // A transparent 240 px strip. The translation puts the body's top at y 20 inside it, leaving
    // room above for anything drawn higher than the body.
    auto stage = Image(Image::ARGB, w, 240, true, juce::SoftwareImageType());
    {
        juce::Graphics sg(stage);
        sg.addTransform(juce::AffineTransform::translation(0, -body.getY() + 20.0f));
        instrument(sg, body);
    }
    // Drawn 20 px above body.getY(), which undoes the translation so the instrument lands at its
    // intended place (top at 380).
    g.drawImageAt(stage, 0, static_cast<int>(body.getY()) - 20);
    {
        // Mirror the instrument about its lower edge and let it fade out
        // within a short distance, like a reflection on a dark gloss floor.
        const int mirrorH = 110;
        auto mirror = Image(Image::ARGB, w, mirrorH, true, juce::SoftwareImageType());
        {
            juce::Graphics mg(mirror);
            const float axis = body.getBottom() - body.getY() + 20.0f; // lower edge inside the stage image
            mg.drawImageTransformed(stage, juce::AffineTransform::verticalFlip(static_cast<int>(axis * 2)));
        }
        juce::Image::BitmapData md(mirror, juce::Image::BitmapData::readWrite);
        // Fades each mirror row by 0.2·t², where t falls from 1 at the top toward 0. For example,
        // row 55 gives t = 0.5 and alpha 0.05. withMultipliedAlpha scales the alpha each pixel
        // already has.
        for (int y = 0; y < mirrorH; ++y)
        {
            const float t = 1.0f - static_cast<float>(y) / mirrorH;
            const float alpha = 0.2f * t * t;
            for (int x = 0; x < w; ++x)
                md.setPixelColour(x, y, md.getPixelColour(x, y).withMultipliedAlpha(alpha));
        }
        // Placed 4 px below the body's bottom edge, at y 572.
        g.drawImageAt(mirror, 0, static_cast<int>(body.getBottom()) + 4);
    }

    // Vignette.
    juce::ColourGradient vig(juce::Colours::black.withAlpha(0.0f), w * 0.5f, h * 0.45f,
                             juce::Colours::black.withAlpha(0.75f), 0.0f, 0.0f, true);
    g.setGradientFill(vig);
    g.fillRect(0, 0, w, h);
    return img;
}

} // namespace

// Adds three entries, each pairing a name with the function that draws that image.
void addFramePieces(PieceList& list)
{
    list.push_back({"logo", logo});
    list.push_back({"window_buttons", windowButtons});
    list.push_back({"about", aboutPicture});
}

} // namespace art
