/*
 * Supplies the drawing helpers the artwork painters share: transparent canvases, supersampled
 * painting, seeded brushed-metal fields and vector bevels, wells, glows and LEDs. supersample
 * paints through a scaled Graphics onto a canvas factor times larger, then hands it to downsample,
 * which averages it back to size. paintBrushed gets its values from brushField and writes opaque
 * pixels straight into an image. The box and LED helpers stack fills in order, each covering part
 * of the last, and draw their outer rim in col::rimDark.
 */
#include "ArtKit.h"

namespace art
{

juce::Image blank(int width, int height)
{
    // Cleared to transparent; the software type makes BitmapData give direct pixel pointers, which
    // downsample and paintBrushed rely on.
    return juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

juce::Image supersample(int width, int height, int factor, const Painter& paint)
{
    auto big = blank(width * factor, height * factor);
    {
        // The inner block ends the Graphics context before its pixels are read back for averaging.
        juce::Graphics g(big);
        // The painter works in final-size coordinates: with width 20 and factor 4 the canvas is 80
        // wide and a point drawn at x = 10 lands at 40.
        g.addTransform(juce::AffineTransform::scale(static_cast<float>(factor)));
        paint(g);
    }
    return factor == 1 ? big : downsample(big, factor);
}

juce::Image downsample(const juce::Image& big, int factor)
{
    // Integer division drops any trailing rows or columns that do not fill a whole block.
    const int w = big.getWidth() / factor;
    const int h = big.getHeight() / factor;
    auto out = blank(w, h);
    const juce::Image::BitmapData src(big, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst(out, juce::Image::BitmapData::writeOnly);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // Pixels are premultiplied, so a plain average is the right filter.
            int sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < factor; ++sy)
            {
                for (int sx = 0; sx < factor; ++sx)
                {
                    // Reading as PixelARGB assumes the ARGB format that blank produces.
                    auto* p = reinterpret_cast<const juce::PixelARGB*>(
                        src.getPixelPointer(x * factor + sx, y * factor + sy));
                    sum[0] += p->getAlpha();
                    sum[1] += p->getRed();
                    sum[2] += p->getGreen();
                    sum[3] += p->getBlue();
                }
            }
            auto* d = reinterpret_cast<juce::PixelARGB*>(dst.getPixelPointer(x, y));
            // Adding n / 2 rounds to nearest: with factor 2, alphas 255, 255, 0, 0 give (510 + 2)
            // / 4 = 128.
            d->setARGB(static_cast<juce::uint8>((sum[0] + n / 2) / n),
                       static_cast<juce::uint8>((sum[1] + n / 2) / n),
                       static_cast<juce::uint8>((sum[2] + n / 2) / n),
                       static_cast<juce::uint8>((sum[3] + n / 2) / n));
        }
    }
    return out;
}

std::vector<float> brushField(int width, int height, juce::int64 seed, int streakLength, float rowWeight)
{
    // Values come from one seeded generator in a fixed order (rows, then per row the line and the
    // grain), so changing the order of draws changes the picture for the same seed.
    Noise noise(seed);
    std::vector<float> rows(static_cast<size_t>(height));
    for (auto& r : rows)
        r = noise.centred();
    // Soften row-to-row jumps, wrapping so the field tiles vertically.
    std::vector<float> rowSmooth(rows.size());
    for (int y = 0; y < height; ++y)
    {
        float s = 0;
        // The modulo wraps at the edges: row 0 averages rows height - 1, 0 and 1.
        for (int k = -1; k <= 1; ++k)
            s += rows[static_cast<size_t>((y + k + height) % height)];
        rowSmooth[static_cast<size_t>(y)] = s / 3.0f;
    }

    std::vector<float> field(static_cast<size_t>(width * height));
    // streakLength extra values let the window slide to the last column without reading past the
    // end.
    std::vector<float> line(static_cast<size_t>(width + streakLength));
    for (int y = 0; y < height; ++y)
    {
        for (auto& v : line)
            v = noise.centred();
        // Running mean along the row draws the streaks.
        float acc = 0;
        // acc holds the sum of line[x] up to line[x + streakLength - 1].
        for (int i = 0; i < streakLength; ++i)
            acc += line[static_cast<size_t>(i)];
        for (int x = 0; x < width; ++x)
        {
            const float streak = acc / static_cast<float>(streakLength) * 2.6f;
            const float grain = noise.centred() * 0.35f;
            field[static_cast<size_t>(y * width + x)] =
                rowSmooth[static_cast<size_t>(y)] * rowWeight + streak * (1.0f - rowWeight) + grain;
            // Slide the window: add the value entering on the right, drop the one leaving on the
            // left.
            acc += line[static_cast<size_t>(x + streakLength)] - line[static_cast<size_t>(x)];
        }
    }
    return field;
}

void paintBrushed(juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float amplitude,
                  juce::int64 seed, int streakLength)
{
    // The area must lie inside the image; pixels are replaced, not blended, and every written
    // colour is opaque.
    const auto field = brushField(area.getWidth(), area.getHeight(), seed, streakLength, 0.45f);
    juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const float v = field[static_cast<size_t>(y * area.getWidth() + x)] * amplitude;
            // Blue moves 1.1 times as far as red and green, tinting the metal slightly cold; each
            // channel is clamped to 0..255.
            auto c = juce::Colour::fromRGB(
                static_cast<juce::uint8>(juce::jlimit(0.0f, 255.0f, base.getRed() + v)),
                static_cast<juce::uint8>(juce::jlimit(0.0f, 255.0f, base.getGreen() + v)),
                static_cast<juce::uint8>(juce::jlimit(0.0f, 255.0f, base.getBlue() + v * 1.1f)));
            data.setPixelColour(area.getX() + x, area.getY() + y, c);
        }
    }
}

juce::Font font(float height, bool bold)
{
    // One typeface per weight is created on the first call and reused; the 12 in the request is
    // replaced by withHeight.
    static juce::Typeface::Ptr regular, heavy;
    auto& face = bold ? heavy : regular;
    if (face == nullptr)
        face = juce::Typeface::createSystemTypefaceFor(
            juce::Font("Liberation Sans", 12.0f, bold ? juce::Font::bold : juce::Font::plain));
    return juce::Font(face).withHeight(height);
}

void glow(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    // Radial gradient (true) from full colour at the centre to transparent at radius, with a 45%
    // alpha stop at 0.35.
    juce::ColourGradient grad(colour, centre, colour.withAlpha(0.0f), centre.translated(radius, 0), true);
    grad.addColour(0.35, colour.withMultipliedAlpha(0.45f));
    g.setGradientFill(grad);
    g.fillEllipse(juce::Rectangle<float>(radius * 2, radius * 2).withCentre(centre));
}

void raisedBox(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top,
               juce::Colour bottom)
{
    g.setColour(col::rimDark);
    g.fillRoundedRectangle(r, corner);
    // The 1-pixel inset leaves the rimDark fill showing as a rim; corner - 1 keeps the inner curve
    // concentric.
    auto body = r.reduced(1.0f);
    g.setGradientFill(
        juce::ColourGradient(top, body.getX(), body.getY(), bottom, body.getX(), body.getBottom(), false));
    g.fillRoundedRectangle(body, juce::jmax(0.0f, corner - 1.0f));
    // A crisp highlight along the top and a faint one down the left side.
    g.setColour(juce::Colours::white.withAlpha(0.22f));
    // Highlight and shadow lines are shortened by corner / 2 at each end so they stay off the
    // rounded corners; with corner 4 the top line starts 2 pixels in.
    g.fillRect(body.getX() + corner * 0.5f, body.getY(), body.getWidth() - corner, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    g.fillRect(body.getX(), body.getY() + corner * 0.5f, 1.0f, body.getHeight() - corner);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRect(body.getX() + corner * 0.5f, body.getBottom() - 1.0f, body.getWidth() - corner, 1.0f);
}

void recessedBox(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour inside)
{
    // Light lip under the well, as if lit from above.
    g.setColour(juce::Colours::white.withAlpha(0.13f));
    g.fillRoundedRectangle(r, corner);
    // Trimming the bottom pixel leaves the white fill visible only as a 1-pixel lip below the
    // well.
    auto well = r.withTrimmedBottom(1.0f);
    g.setColour(col::rimDark);
    g.fillRoundedRectangle(well, corner);
    auto inner = well.reduced(1.0f);
    g.setGradientFill(juce::ColourGradient(inside.darker(0.35f), inner.getX(), inner.getY(),
                                           inside.brighter(0.08f), inner.getX(), inner.getBottom(), false));
    g.fillRoundedRectangle(inner, juce::jmax(0.0f, corner - 1.0f));
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRect(inner.getX() + 1, inner.getY(), inner.getWidth() - 2, 1.0f);
}

void led(juce::Graphics& g, juce::Rectangle<float> r, float corner, bool lit, juce::Colour hue)
{
    g.setColour(col::rimDark);
    g.fillRoundedRectangle(r, corner);
    // Inset is 12% of the height, at most 1 pixel: a 5-pixel LED gets 0.6.
    auto lens = r.reduced(juce::jmin(1.0f, r.getHeight() * 0.12f));
    if (lit)
    {
        // Lit: the brightest point sits slightly above centre, and the radius reaches the lens's
        // top-left corner.
        juce::ColourGradient body(hue.interpolatedWith(juce::Colours::white, 0.75f), lens.getCentreX(),
                                  lens.getCentreY() - lens.getHeight() * 0.15f, hue.darker(0.5f), lens.getX(),
                                  lens.getY(), true);
        body.addColour(0.45, hue);
        g.setGradientFill(body);
    }
    else
    {
        g.setGradientFill(juce::ColourGradient(
            hue.withSaturation(0.45f).withBrightness(0.13f), lens.getCentreX(), lens.getY(),
            hue.withSaturation(0.5f).withBrightness(0.07f), lens.getCentreX(), lens.getBottom(), false));
    }
    g.fillRoundedRectangle(lens, juce::jmax(0.0f, corner - 0.5f));
    // Specular dot on the lens.
    g.setColour(juce::Colours::white.withAlpha(lit ? 0.55f : 0.16f));
    // Highlight covers the top 35% of the lens, narrowed by 20% of the width on each side and
    // lowered half a pixel.
    auto plan =
        lens.withHeight(lens.getHeight() * 0.35f).reduced(lens.getWidth() * 0.2f, 0).translated(0, 0.5f);
    g.fillRoundedRectangle(plan, plan.getHeight() * 0.5f);
}

juce::Colour mix(juce::Colour a, juce::Colour b, float t)
{
    // t is clamped, so values outside 0..1 return a or b.
    return a.interpolatedWith(b, juce::jlimit(0.0f, 1.0f, t));
}

} // namespace art
