#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The shared panel painter, held by value in the central state and never
// shown. It owns the panel and list-frame pictures and draws the standard
// content panel, framed boxes, list frames and backdrops for every page.
class FeelAndLook : public juce::Component
{
public:
    FeelAndLook() = default;
    ~FeelAndLook() override;

    // The standard content panel at (0, 0): rim, tiled texture, overlay at
    // the alpha of `overlay` (pages pass 0xFF000000 or 0x44000000).
    void drawPanel(juce::Graphics& g, int w, int h, juce::Colour overlay);

    // A dark framed box at (x, y).
    void drawBox(juce::Graphics& g, int x, int y, int w, int h);

    // A bezel drawn outside the rectangle (x, y, w, h).
    void drawListFrame(juce::Graphics& g, int x, int y, int w, int h);

    // A black w x h area centred on the rectangle (x, y, iw, ih).
    void drawBackdrop(juce::Graphics& g, int x, int y, int w, int h, int iw, int ih);

    bool panelPicturesDecoded() const { return panelDecoded; }
    bool listPicturesDecoded() const { return listDecoded; }

    // One piece of the background texture: destination y and height, and
    // the source and destination widths.
    struct TexturePiece
    {
        int y = 0;
        int height = 0;
        int sourceWidth = 0;
        int destWidth = 0;
        bool operator==(const TexturePiece& o) const
        {
            return y == o.y && height == o.height && sourceWidth == o.sourceWidth && destWidth == o.destWidth;
        }
    };

    // How the texture is laid over a w x h panel.
    static std::vector<TexturePiece> texturePieces(int w, int h);

    static constexpr int textureWidth = 1009;
    static constexpr int textureHeight = 114;

private:
    void decodePanelPictures();
    void decodeListPictures();
    void drawEdges(juce::Graphics& g, int w, int h) const;
    juce::Image composePanel(int w, int h, juce::uint8 overlayAlpha);

    bool panelDecoded = false;
    bool listDecoded = false;
    juce::Image top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight, texture, overlayPicture;
    juce::Image listTopLeft, listTopRight, listBottomLeft, listBottomRight, listTop, listBottom, listLeft,
        listRight;

    // Composed panels are kept: pages repaint far more often than they
    // change size, and a panel only depends on its size and overlay alpha.
    struct CachedPanel
    {
        int w = 0, h = 0;
        juce::uint8 alpha = 0;
        juce::Image image;
    };
    std::vector<CachedPanel> panelCache;
    static constexpr size_t panelCacheSize = 8;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FeelAndLook)
};
