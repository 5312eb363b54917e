#pragma once

// Drawing helpers shared by the artwork generator. Everything here is
// deterministic: noise comes from seeded generators, text from one named
// typeface, so a rebuild on the same machine writes the same pictures.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace art
{

// The palette: dark brushed metal, glass, warm amber and cold cyan accents.
namespace col
{
const juce::Colour page{0xff191919};
const juce::Colour metalDeep{0xff141518};
const juce::Colour metalDark{0xff1d1f22};
const juce::Colour metalMid{0xff2b2e33};
const juce::Colour metalLight{0xff3d4147};
const juce::Colour rimLight{0xff626a73};
const juce::Colour rimDark{0xff060708};
const juce::Colour amber{0xffffa83c};
const juce::Colour amberHot{0xfffff0c8};
const juce::Colour amberDeep{0xffb8630c};
const juce::Colour amberDark{0xff3a2612};
const juce::Colour cyan{0xff48d8ff};
const juce::Colour cyanSoft{0xff8fe6ff};
const juce::Colour cyanDeep{0xff0d5d78};
const juce::Colour glassDeep{0xff041015};
const juce::Colour glassMid{0xff0a222c};
} // namespace col

using Painter = std::function<void(juce::Graphics&)>;

// Paints at factor x the size and averages down, which gives clean
// anti-aliased edges on small pieces.
juce::Image supersample(int width, int height, int factor, const Painter& paint);

// Averages factor x factor blocks of an ARGB image.
juce::Image downsample(const juce::Image& big, int factor);

juce::Image blank(int width, int height);

// Deterministic value noise in 0..1.
class Noise
{
public:
    explicit Noise(juce::int64 seed) : random(seed) {}
    float next() { return random.nextFloat(); }
    float centred() { return random.nextFloat() * 2.0f - 1.0f; }

private:
    juce::Random random;
};

// A field of horizontal brush streaks: values around 0 (about -1..1). Rows
// wrap so that the field tiles vertically.
std::vector<float> brushField(int width, int height, juce::int64 seed, int streakLength, float rowWeight);

// Fills an opaque area with brushed metal around the given base colour.
void paintBrushed(juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float amplitude,
                  juce::int64 seed, int streakLength = 48);

// The typeface the pictures use (Liberation Sans, metric twin of Arial).
juce::Font font(float height, bool bold = false);

// Soft glow: a radial gradient from colour to transparent.
void glow(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour);

// A raised bevelled rectangle: rim, highlight, vertical body gradient.
void raisedBox(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top,
               juce::Colour bottom);

// A recessed well: dark inside, shadow on the top/left, light lip below.
void recessedBox(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour inside);

// An amber LED of any size, lit or dark.
void led(juce::Graphics& g, juce::Rectangle<float> r, float corner, bool lit, juce::Colour hue = col::amber);

juce::Colour mix(juce::Colour a, juce::Colour b, float t);

} // namespace art
