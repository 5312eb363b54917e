/*
 * Checks that the artwork store returns a valid picture for each ArtId below count, that those
 * pictures have the pixel sizes the widgets are written around, and that filmstripFrame clamps a
 * frame index into the strip. Each failure is tagged with the asset's fileName, so a missing or
 * resized picture can be identified directly from the test output.
 */
#include "ui/widgets/ArtworkStore.h"

#include <gtest/gtest.h>

TEST(ArtworkStoreTest, EveryRoleHasAPicture)
{
    // The loop assumes ArtId values run contiguously from zero, with count as the end marker, so
    // every id below count is visited.
    for (int i = 0; i < static_cast<int>(ArtId::count); ++i)
    {
        const auto image = ArtworkStore::get(static_cast<ArtId>(i));
        EXPECT_TRUE(image.isValid()) << ArtworkStore::fileName(static_cast<ArtId>(i));
    }
}

TEST(ArtworkStoreTest, PicturesHaveTheSizesTheWidgetsRelyOn)
{
    struct Case
    {
        ArtId id;
        int w, h;
    };
    // Strip sizes are written as frame count times frame size. For example, knobStrip is 65 frames
    // of 48 stacked vertically (3120 high), wheelStrip is 35 frames on a 68-pixel pitch laid out
    // horizontally (2380 wide), and categories is 672 by 120.
    const Case cases[] = {
        {ArtId::panelTop, 50, 7},
        {ArtId::panelLeft, 7, 50},
        {ArtId::panelTopLeft, 7, 7},
        {ArtId::panelBottomRight, 7, 7},
        {ArtId::panelTexture, 1009, 114},
        {ArtId::panelOverlay, 953, 253},
        {ArtId::listTopLeft, 10, 10},
        {ArtId::listTop, 267, 4},
        {ArtId::listLeft, 4, 425},
        {ArtId::lampOn, 12, 8},
        {ArtId::lampOff, 9, 6},
        {ArtId::checkOn, 15, 11},
        {ArtId::checkOff, 15, 11},
        {ArtId::lamp19On, 19, 12},
        {ArtId::buttonEnd20, 5, 20},
        {ArtId::buttonEnd24, 5, 24},
        {ArtId::box18Body, 200, 18},
        {ArtId::box18Right, 14, 16},
        {ArtId::faderCap, 19, 41},
        {ArtId::faderTrack, 28, 154},
        {ArtId::knobStrip, 48, 48 * 65},
        {ArtId::bigKnobStrip, 100, 3600},
        {ArtId::wheelStrip, 68 * 35, 260},
        {ArtId::keyboard505, 505, 34},
        {ArtId::keyboard341, 341, 14},
        {ArtId::meter, 3, 107},
        {ArtId::lcdGlass, 212, 103},
        {ArtId::lcdStrip, 216, 48},
        {ArtId::nameSlot, 58, 44},
        {ArtId::nameStrip, 58, 18},
        {ArtId::kontrolBackground, 230, 80},
        {ArtId::kontrolCap, 6, 15},
        {ArtId::kontrolMeter, 3, 42},
        {ArtId::kontrolWheel, 13, 17},
        {ArtId::logo, 225, 24},
        {ArtId::about, 1024, 768},
        {ArtId::windowButtons, 54, 15},
        {ArtId::gridThumb, 30, 43},
        {ArtId::icon200, 17, 11},
        {ArtId::plate54, 54, 13},
        {ArtId::smallButtonUp, 34, 11},
        {ArtId::smallButtonDown, 34, 11},
        {ArtId::categories, 32 * 21, 24 * 5},
    };
    for (const auto& c : cases)
    {
        const auto image = ArtworkStore::get(c.id);
        EXPECT_EQ(image.getWidth(), c.w) << ArtworkStore::fileName(c.id);
        EXPECT_EQ(image.getHeight(), c.h) << ArtworkStore::fileName(c.id);
    }
}

TEST(ArtworkStoreTest, FilmstripFramesStayInsideTheStrip)
{
    const auto knob = ArtworkStore::get(ArtId::knobStrip);
    // Frame 64 is the last of knobStrip's 65 frames and starts at y = 64 * 48 = 3072; the
    // out-of-range index 99 clamps to that same last frame.
    EXPECT_EQ(toren::filmstripFrame(knob, 48, 48, 64), juce::Rectangle<int>(0, 64 * 48, 48, 48));
    EXPECT_EQ(toren::filmstripFrame(knob, 48, 48, 99), juce::Rectangle<int>(0, 64 * 48, 48, 48));
    const auto wheel = ArtworkStore::get(ArtId::wheelStrip);
    // With the flag set and a pitch of 68, frames step along x while each frame stays 65 wide, so
    // frame 34 starts at x = 34 * 68 = 2312 and the negative index -3 clamps to frame 0.
    EXPECT_EQ(toren::filmstripFrame(wheel, 65, 260, 34, true, 68), juce::Rectangle<int>(34 * 68, 0, 65, 260));
    EXPECT_EQ(toren::filmstripFrame(wheel, 65, 260, -3, true, 68), juce::Rectangle<int>(0, 0, 65, 260));
}
