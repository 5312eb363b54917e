#include "ui/widgets/TorenLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Counts the inked pixels of a word drawn in the given font.
int ink(const juce::Font& font, const juce::String& text)
{
    juce::Image image(juce::Image::RGB, 300, 60, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawText(text, 0, 0, 300, 60, juce::Justification::centred);
    int n = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            n += image.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
    return n;
}
} // namespace

TEST(TorenLookAndFeelTest, ArialResolvesToARealFace)
{
    const auto family = TorenLookAndFeel::arialFamily();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family;
    auto face = TorenLookAndFeel::arial(14.0f).getTypefacePtr();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getName(), family);
}

TEST(TorenLookAndFeelTest, FontsNamedArialGoThroughTheMapping)
{
    // A font asked for by the name "Arial", as pages write it.
    juce::Font requested("Arial", 14.0f, juce::Font::plain);
    ASSERT_NE(requested.getTypefacePtr(), nullptr);
    EXPECT_EQ(requested.getTypefacePtr()->getName(), TorenLookAndFeel::arialFamily());
    // Arial metrics: "H" advances 0.722 em, and the framework's height is
    // ascent plus descent, 1.117 em.
    EXPECT_NEAR(requested.withHeight(100.0f).getStringWidthFloat("H"), 72.2f / 1.117f, 0.5f);
}

TEST(TorenLookAndFeelTest, BoldRendersHeavier)
{
    const auto plain = TorenLookAndFeel::arial(20.0f);
    const auto bold = TorenLookAndFeel::arial(20.0f, juce::Font::bold);
    EXPECT_EQ(bold.getTypefacePtr()->getStyle(), "Bold");
    EXPECT_GT(ink(bold, "Concert Grand"), ink(plain, "Concert Grand") * 5 / 4);
}
