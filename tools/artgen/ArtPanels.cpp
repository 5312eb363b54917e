// Panel painter pieces, list frame, wood cheeks and the window frame strips.

#include "ArtPieces.h"

#include <cmath>

namespace art
{
namespace
{

using juce::Colour;
using juce::Image;

// Depth profiles of the raised panel rim, index 0 = outermost pixel. The rim
// is lit from above: top and left show a bright lip, bottom and right sink
// into shadow; a dark line at depth 4 cuts the rim crisply from the floor.
// The panel painter lays its texture from depth 5 on, so only a framed box
// shows the last two steps.
const juce::uint32 rimTop[7] = {0xff070809, 0xff5f666e, 0xff464b52, 0xff33373c,
                                0xff0a0b0c, 0xff131416, 0xff161718};
const juce::uint32 rimLeft[7] = {0xff070809, 0xff52585f, 0xff3f444a, 0xff2e3237,
                                 0xff0a0b0c, 0xff131416, 0xff161718};
const juce::uint32 rimBottom[7] = {0xff040405, 0xff17191b, 0xff222529, 0xff2c3035,
                                   0xff0a0b0c, 0xff131416, 0xff161718};
const juce::uint32 rimRight[7] = {0xff040405, 0xff16181a, 0xff202327, 0xff2a2e32,
                                  0xff0a0b0c, 0xff131416, 0xff161718};

// Depth profiles of the sunken list bezel (4 pixels), index 0 = outermost.
const juce::uint32 wellTop[4] = {0xff101113, 0xff0a0b0c, 0xff060607, 0xff030304};
const juce::uint32 wellLeft[4] = {0xff111214, 0xff0b0c0d, 0xff070708, 0xff040405};
const juce::uint32 wellBottom[4] = {0xff50565d, 0xff3b4046, 0xff2a2d31, 0xff1c1e21};
const juce::uint32 wellRight[4] = {0xff464b52, 0xff363a40, 0xff272a2e, 0xff1a1c1f};

Image horizontalEdge(int width, const juce::uint32* profile, int depth, bool outerAtTop)
{
    auto img = blank(width, depth);
    for (int y = 0; y < depth; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixelAt(x, y, Colour(profile[outerAtTop ? y : depth - 1 - y]));
    return img;
}

Image verticalEdge(int height, const juce::uint32* profile, int depth, bool outerAtLeft)
{
    auto img = blank(depth, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < depth; ++x)
            img.setPixelAt(x, y, Colour(profile[outerAtLeft ? x : depth - 1 - x]));
    return img;
}

// Builds a corner from the two profiles meeting in a mitre. size is the
// picture size, depth the rim depth; pixels deeper than the rim on both
// sides get `inside` (transparent for the list bezel). The outer corner is
// rounded with the given radius, outside of it `outside` shows.
Image corner(int size, int depth, const juce::uint32* horizontal, const juce::uint32* vertical, bool right,
             bool bottom, float radius, Colour outside, Colour inside)
{
    auto img = blank(size, size);
    const int sub = 4;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const int dx = right ? size - 1 - x : x;
            const int dy = bottom ? size - 1 - y : y;
            Colour c = inside;
            if (dy < depth && dy <= dx)
                c = Colour(horizontal[dy]);
            else if (dx < depth)
                c = Colour(vertical[dx]);

            // Coverage of the rounded outer corner, measured in depth space.
            int covered = 0;
            for (int sy = 0; sy < sub; ++sy)
            {
                for (int sx = 0; sx < sub; ++sx)
                {
                    const float px = static_cast<float>(dx) + (static_cast<float>(sx) + 0.5f) / sub;
                    const float py = static_cast<float>(dy) + (static_cast<float>(sy) + 0.5f) / sub;
                    const bool inCornerBox = px < radius && py < radius;
                    const bool outsideArc = inCornerBox && std::hypot(radius - px, radius - py) > radius;
                    covered += outsideArc ? 0 : 1;
                }
            }
            const float t = static_cast<float>(covered) / (sub * sub);
            img.setPixelAt(x, y, outside.interpolatedWith(c, t));
        }
    }
    return img;
}

Image panelTexture()
{
    auto img = Image(Image::RGB, 1009, 114, false, juce::SoftwareImageType());
    paintBrushed(img, img.getBounds(), Colour(0xff1e2024), 3.4f, 1009114, 72);
    return img;
}

Image panelOverlay()
{
    const int w = 953, h = 253;
    auto img = blank(w, h);
    juce::Image::BitmapData data(img, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float nx = static_cast<float>(x) / (w - 1) * 2.0f - 1.0f;
            const float ny = static_cast<float>(y) / (h - 1) * 2.0f - 1.0f;
            // Vignette: darker towards the rim, strongest in the lower corners.
            const float r = std::sqrt(nx * nx * 0.75f + ny * ny * 0.9f + (ny > 0 ? ny * 0.15f : 0.0f));
            const float vignette = juce::jlimit(0.0f, 1.0f, (r - 0.62f) / 0.75f);
            float dark = vignette * vignette * 0.62f;
            // Sheen: a soft cold light from the top edge.
            const float fy = static_cast<float>(y) / (h * 0.42f);
            const float sheen = fy < 1.0f ? (1.0f - fy) * (1.0f - fy) * 0.10f : 0.0f;
            // Composite white sheen over black vignette.
            const float a = sheen + dark * (1.0f - sheen);
            const float lum = a > 0 ? (sheen * 1.0f) / a : 0.0f;
            const auto v = static_cast<juce::uint8>(juce::jlimit(0.0f, 255.0f, lum * 215.0f));
            data.setPixelColour(x, y, Colour(v, v, static_cast<juce::uint8>(juce::jmin(255, v + 12)), a));
        }
    }
    return img;
}

Image wood()
{
    const int w = 16, h = 768;
    auto img = Image(Image::RGB, w, h, false, juce::SoftwareImageType());
    Noise noise(1600768);
    std::vector<float> pores(static_cast<size_t>(w * h));
    for (auto& p : pores)
        p = noise.next();
    // Pores are stretched along the grain.
    std::vector<float> streaks(pores.size());
    for (int x = 0; x < w; ++x)
    {
        float acc = 0;
        for (int y = 0; y < h; ++y)
        {
            acc = acc * 0.86f + pores[static_cast<size_t>(y * w + x)] * 0.14f;
            streaks[static_cast<size_t>(y * w + x)] = acc;
        }
    }
    const Colour light(0xff5a351d), darkC(0xff1c0f07);
    for (int y = 0; y < h; ++y)
    {
        const float fy = static_cast<float>(y);
        const float warp = 2.4f * std::sin(fy * 0.0105f + 0.7f) + 1.3f * std::sin(fy * 0.031f + 2.0f) +
                           0.6f * std::sin(fy * 0.083f);
        for (int x = 0; x < w; ++x)
        {
            const float t = static_cast<float>(x) + warp;
            const float ring = 0.5f + 0.5f * std::sin(t * 1.25f + 0.45f * std::sin(fy * 0.017f));
            const float grain = std::pow(ring, 2.5f);
            float v = 0.25f + 0.55f * grain + (streaks[static_cast<size_t>(y * w + x)] - 0.5f) * 0.9f;
            // The cheek is rounded: light falls off towards both sides.
            const float round = 0.72f + 0.28f * std::sin(juce::MathConstants<float>::pi * (x + 0.5f) / w);
            v = juce::jlimit(0.0f, 1.0f, v) * round;
            img.setPixelAt(x, y, darkC.interpolatedWith(light, v));
        }
    }
    // Varnish: a thin cold reflection down the left third.
    juce::Graphics g(img);
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.0f), 2.0f, 0,
                                           juce::Colours::white.withAlpha(0.07f), 5.0f, 0, false));
    g.fillRect(2, 0, 3, h);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.fillRect(0, 0, 1, h);
    g.fillRect(w - 1, 0, 1, h);
    return img;
}

Image frameTexture()
{
    const int w = 1024, h = 64;
    auto img = Image(Image::RGB, w, h, false, juce::SoftwareImageType());
    paintBrushed(img, img.getBounds(), Colour(0xff24272b), 3.0f, 102464, 96);
    juce::Graphics g(img);
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.06f), 0, 0,
                                           juce::Colours::black.withAlpha(0.28f), 0, static_cast<float>(h),
                                           false));
    g.fillRect(0, 0, w, h);
    g.setColour(juce::Colours::white.withAlpha(0.16f));
    g.fillRect(0, 0, w, 1);
    g.setColour(Colour(0xff070809));
    g.fillRect(0, h - 2, w, 1);
    g.setColour(juce::Colours::white.withAlpha(0.07f));
    g.fillRect(0, h - 1, w, 1);
    return img;
}

Image bottomShade()
{
    auto img = blank(32, 24);
    juce::Graphics g(img);
    juce::ColourGradient grad(juce::Colours::black.withAlpha(0.0f), 0, 0,
                              juce::Colours::black.withAlpha(0.7f), 0, 24, false);
    grad.addColour(0.5, juce::Colours::black.withAlpha(0.22f));
    g.setGradientFill(grad);
    g.fillAll();
    return img;
}

Image gridBackground()
{
    auto img = Image(Image::RGB, 274, 612, false, juce::SoftwareImageType());
    juce::Graphics g(img);
    g.setGradientFill(juce::ColourGradient(Colour(0xff121417), 0, 0, Colour(0xff0c0d0f), 0, 612, false));
    g.fillAll();
    // Faint cold glow from the top, as if the list were lit glass.
    g.setGradientFill(
        juce::ColourGradient(col::cyan.withAlpha(0.05f), 137, 0, col::cyan.withAlpha(0.0f), 137, 180, false));
    g.fillRect(0, 0, 274, 180);
    return img;
}

} // namespace

void addPanelPieces(PieceList& list)
{
    const Colour page = col::page;
    list.push_back({"panel_top", [] { return horizontalEdge(50, rimTop, 7, true); }});
    list.push_back({"panel_bottom", [] { return horizontalEdge(50, rimBottom, 7, false); }});
    list.push_back({"panel_left", [] { return verticalEdge(50, rimLeft, 7, true); }});
    list.push_back({"panel_right", [] { return verticalEdge(50, rimRight, 7, false); }});
    list.push_back(
        {"panel_tl", [page] { return corner(7, 7, rimTop, rimLeft, false, false, 3.5f, page, page); }});
    list.push_back(
        {"panel_tr", [page] { return corner(7, 7, rimTop, rimRight, true, false, 3.5f, page, page); }});
    list.push_back(
        {"panel_bl", [page] { return corner(7, 7, rimBottom, rimLeft, false, true, 3.5f, page, page); }});
    list.push_back(
        {"panel_br", [page] { return corner(7, 7, rimBottom, rimRight, true, true, 3.5f, page, page); }});
    list.push_back({"panel_texture", panelTexture});
    list.push_back({"panel_overlay", panelOverlay});

    const Colour clear = juce::Colours::transparentBlack;
    list.push_back({"list_top", [] { return horizontalEdge(267, wellTop, 4, true); }});
    list.push_back({"list_bottom", [] { return horizontalEdge(267, wellBottom, 4, false); }});
    list.push_back({"list_left", [] { return verticalEdge(425, wellLeft, 4, true); }});
    list.push_back({"list_right", [] { return verticalEdge(425, wellRight, 4, false); }});
    list.push_back(
        {"list_tl", [clear] { return corner(10, 4, wellTop, wellLeft, false, false, 4.0f, clear, clear); }});
    list.push_back(
        {"list_tr", [clear] { return corner(10, 4, wellTop, wellRight, true, false, 4.0f, clear, clear); }});
    list.push_back({"list_bl", [clear]
                    { return corner(10, 4, wellBottom, wellLeft, false, true, 4.0f, clear, clear); }});
    list.push_back({"list_br", [clear]
                    { return corner(10, 4, wellBottom, wellRight, true, true, 4.0f, clear, clear); }});

    list.push_back({"wood", wood});
    list.push_back({"frame_texture", frameTexture});
    list.push_back({"bottom_shade", bottomShade});
    list.push_back({"grid_bg", gridBackground});
}

} // namespace art
