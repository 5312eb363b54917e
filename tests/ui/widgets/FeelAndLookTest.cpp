/*
 * Tests FeelAndLook's painting. texturePieces splits a panel's inner area into texture rows,
 * drawPanel covers every pixel and decodes the panel pictures only on first use, the overlay
 * colour's alpha controls the vignette, drawBackdrop centres its fill on an inner rectangle, and
 * drawListFrame draws around a list without covering it. Panel and list pictures are decoded
 * separately.
 */
#include "ui/widgets/FeelAndLook.h"

#include <gtest/gtest.h>

using Piece = FeelAndLook::TexturePiece;

TEST(FeelAndLookTest, TextureRowsOfAPanel)
{
    // For a 950 by 250 panel with a 5-pixel rim, rows 114 tall start at 5, 119 and 233; the last
    // row is cut to 250 - 5 - 233 = 12, and each row is 950 - 10 = 940 wide.
    EXPECT_EQ(FeelAndLook::texturePieces(950, 250),
              (std::vector<Piece>{{5, 114, 940, 940}, {119, 114, 940, 940}, {233, 12, 940, 940}}));
    EXPECT_EQ(FeelAndLook::texturePieces(600, 100), (std::vector<Piece>{{5, 90, 590, 590}}));
    // At 1024 wide the inner width of 1014 exceeds the 1009-pixel texture, so the source width is
    // capped at 1009 and stretched to 1014.
    const auto wide = FeelAndLook::texturePieces(1024, 100);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].sourceWidth, 1009);
    EXPECT_EQ(wide[0].destWidth, 1014);
    // However tall, the rows meet end to end from the top rim to the bottom rim.
    for (int h : {1268, 1269, 1400, 3000})
    {
        const auto tall = FeelAndLook::texturePieces(400, h);
        int covered = 5;
        for (const auto& piece : tall)
        {
            // Each row must start exactly where the previous one ended, with no gap or overlap.
            EXPECT_EQ(piece.y, covered) << h;
            covered += piece.height;
        }
        EXPECT_EQ(covered, h - 5) << h;
    }
}

TEST(FeelAndLookTest, PanelCoversEveryPixelAndDecodesOnFirstUse)
{
    FeelAndLook painter;
    // A fresh painter has decoded neither set of pictures.
    EXPECT_FALSE(painter.panelPicturesDecoded());
    EXPECT_FALSE(painter.listPicturesDecoded());
    for (auto size : {juce::Point<int>(950, 250), juce::Point<int>(300, 90), juce::Point<int>(1014, 700)})
    {
        juce::Image image(juce::Image::RGB, size.x, size.y, false);
        {
            juce::Graphics g(image);
            // The magenta fill exposes any pixel that drawPanel leaves unpainted; the 1014-wide
            // size exercises the stretched-texture case.
            g.fillAll(juce::Colour(0xffff00ff));
            painter.drawPanel(g, size.x, size.y, juce::Colour(0x44000000));
        }
        int magenta = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                magenta += image.getPixelAt(x, y) == juce::Colour(0xffff00ff) ? 1 : 0;
        EXPECT_EQ(magenta, 0) << size.x << " x " << size.y;
    }
    EXPECT_TRUE(painter.panelPicturesDecoded());
    // Drawing panels decodes the panel pictures only, leaving the list pictures undecoded.
    EXPECT_FALSE(painter.listPicturesDecoded());
}

TEST(FeelAndLookTest, OverlayAlphaChangesThePanel)
{
    FeelAndLook painter;
    auto draw = [&painter](juce::Colour overlay)
    {
        juce::Image image(juce::Image::RGB, 400, 300, true);
        juce::Graphics g(image);
        painter.drawPanel(g, 400, 300, overlay);
        return image;
    };
    const auto light = draw(juce::Colour(0x44000000)), full = draw(juce::Colour(0xff000000));
    // The vignette is darker at full strength near a corner.
    EXPECT_LT(full.getPixelAt(20, 280).getBrightness(), light.getPixelAt(20, 280).getBrightness());
}

TEST(FeelAndLookTest, BackdropIsCentredOnTheInnerRectangle)
{
    FeelAndLook painter;
    juce::Image image(juce::Image::RGB, 300, 200, false);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::white);
    g.setOrigin(100, 50); // so the area's negative corner is visible
    // The 100 by 50 rectangle at (10, 20) has its centre at (60, 45), so the 280 by 150 fill
    // starts at (60 - 140, 45 - 75) = (-80, -30), which appears in the image at (20, 20) once the
    // origin offset is applied.
    painter.drawBackdrop(g, 10, 20, 280, 150, 100, 50);
    // Fills (-80, -30) to (200, 120), i.e. image (20, 20) to (300, 170).
    EXPECT_EQ(image.getPixelAt(20, 20), juce::Colour(0xff000000));
    // The pixels just left of and just above the fill's start stay white, and row 170 (20 + 150)
    // is the first row below the fill.
    EXPECT_EQ(image.getPixelAt(19, 20), juce::Colour(0xffffffff));
    EXPECT_EQ(image.getPixelAt(20, 19), juce::Colour(0xffffffff));
    EXPECT_EQ(image.getPixelAt(299, 169), juce::Colour(0xff000000));
    EXPECT_EQ(image.getPixelAt(299, 170), juce::Colour(0xffffffff));
}

TEST(FeelAndLookTest, ListFrameStaysOutsideTheListExceptItsCorners)
{
    FeelAndLook painter;
    juce::Image image(juce::Image::ARGB, 200, 200, true);
    {
        juce::Graphics g(image);
        painter.drawListFrame(g, 50, 50, 100, 100);
    }
    EXPECT_TRUE(painter.listPicturesDecoded());
    // x = 46 lies within the left edge's columns 44 to 48, while x = 50 is the list's own first
    // column and must stay transparent.
    EXPECT_GT(image.getPixelAt(46, 100).getAlpha(), 0) << "left edge at x - 6 .. x - 2";
    EXPECT_EQ(image.getPixelAt(100, 100).getAlpha(), 0) << "the list itself is untouched";
    EXPECT_EQ(image.getPixelAt(50, 100).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(100, 153).getAlpha(), 0) << "bottom edge at y + h + 2";
}
