/*
 * Paints panel chrome from store pictures, fetching each group of pictures on its first draw.
 * drawPanel composes rim, tiled texture and overlay into an opaque image. The most recent
 * compositions are kept in a small cache, most recently used first, keyed by size and overlay
 * alpha. drawBox builds its framed box afresh on every call. drawListFrame draws bezel pieces
 * around the outside of a rectangle.
 */
#include "ui/widgets/FeelAndLook.h"

#include "ui/widgets/ArtworkStore.h"

FeelAndLook::~FeelAndLook() = default;

void FeelAndLook::decodePanelPictures()
{
    top = ArtworkStore::get(ArtId::panelTop);
    bottom = ArtworkStore::get(ArtId::panelBottom);
    left = ArtworkStore::get(ArtId::panelLeft);
    right = ArtworkStore::get(ArtId::panelRight);
    topLeft = ArtworkStore::get(ArtId::panelTopLeft);
    topRight = ArtworkStore::get(ArtId::panelTopRight);
    bottomLeft = ArtworkStore::get(ArtId::panelBottomLeft);
    bottomRight = ArtworkStore::get(ArtId::panelBottomRight);
    texture = ArtworkStore::get(ArtId::panelTexture);
    overlayPicture = ArtworkStore::get(ArtId::panelOverlay);
    // The flag is set even when some pictures are missing. Those stay invalid, and the draw
    // helpers skip them.
    panelDecoded = true;
}

void FeelAndLook::decodeListPictures()
{
    listTopLeft = ArtworkStore::get(ArtId::listTopLeft);
    listTopRight = ArtworkStore::get(ArtId::listTopRight);
    listBottomLeft = ArtworkStore::get(ArtId::listBottomLeft);
    listBottomRight = ArtworkStore::get(ArtId::listBottomRight);
    listTop = ArtworkStore::get(ArtId::listTop);
    listBottom = ArtworkStore::get(ArtId::listBottom);
    listLeft = ArtworkStore::get(ArtId::listLeft);
    listRight = ArtworkStore::get(ArtId::listRight);
    listDecoded = true;
}

namespace
{

void drawStretched(juce::Graphics& g, const juce::Image& image, int x, int y, int w, int h)
{
    // Stretches the whole source image into the area. An invalid image or an empty area draws
    // nothing.
    if (image.isValid() && w > 0 && h > 0)
        g.drawImage(image, x, y, w, h, 0, 0, image.getWidth(), image.getHeight());
}

void drawAt(juce::Graphics& g, const juce::Image& image, int x, int y)
{
    if (image.isValid())
        g.drawImageAt(image, x, y);
}

} // namespace

// The side strips are 7 pixels thick and stretched along each side. The corners are drawn
// afterwards at their natural size, so they cover where the strips overlap.
void FeelAndLook::drawEdges(juce::Graphics& g, int w, int h) const
{
    drawStretched(g, top, 0, 0, w, 7);
    drawStretched(g, bottom, 0, h - 7, w, 7);
    drawStretched(g, left, 0, 0, 7, h);
    drawStretched(g, right, w - 7, 0, 7, h);
    // Every corner is offset by the top-left picture's width, or by 7 when that picture is
    // missing.
    const int r = topLeft.isValid() ? topLeft.getWidth() : 7;
    drawAt(g, topLeft, 0, 0);
    drawAt(g, topRight, w - r, 0);
    drawAt(g, bottomLeft, 0, h - r);
    drawAt(g, bottomRight, w - r, h - r);
}

std::vector<FeelAndLook::TexturePiece> FeelAndLook::texturePieces(int w, int h)
{
    std::vector<TexturePiece> pieces;
    const int destWidth = w - 10;
    // A panel narrower than the texture takes only its own inner width from the source, so the
    // texture is cropped rather than squeezed. Wider panels stretch the full 1009-pixel texture
    // across the inner width.
    const int sourceWidth = w < textureWidth ? w - 10 : textureWidth;
    if (destWidth <= 0)
        return pieces;
    // A panel shorter than one texture row gets a single piece from y = 5, covering h - 10 rows.
    if (h < textureHeight)
    {
        if (h - 10 > 0)
            pieces.push_back({5, h - 10, sourceWidth, destWidth});
        return pieces;
    }
    // Rows run down to the bottom rim however tall the panel: the panel image
    // is not cleared, so a band left out would show stale memory.
    int rowTop = 5;
    for (;;)
    {
        pieces.push_back({rowTop, textureHeight, sourceWidth, destWidth});
        rowTop += textureHeight;
        // A full row is laid only while it ends at h - 10 or above. The remaining band then runs
        // to h - 5. For example, w = 1000 and h = 600 give full rows at 5, 119, 233, 347 and 461,
        // then a 20-row piece at 575, each 990 wide drawn from 990 source columns.
        if (rowTop > h - 124)
        {
            const int last = h - rowTop - 5;
            if (last > 0)
                pieces.push_back({rowTop, last, sourceWidth, destWidth});
            break;
        }
    }
    return pieces;
}

juce::Image FeelAndLook::composePanel(int w, int h, juce::uint8 overlayAlpha)
{
    // A hit is moved to the front, so the cache stays ordered from most to least recently used.
    for (auto it = panelCache.begin(); it != panelCache.end(); ++it)
    {
        if (it->w == w && it->h == h && it->alpha == overlayAlpha)
        {
            auto hit = *it;
            panelCache.erase(it);
            panelCache.insert(panelCache.begin(), hit);
            return hit.image;
        }
    }

    // Opaque and not cleared: rim, texture and overlay cover every pixel.
    juce::Image image(juce::Image::RGB, w, h, false);
    {
        juce::Graphics ig(image);
        drawEdges(ig, w, h);
        if (texture.isValid())
            for (const auto& piece : texturePieces(w, h))
                ig.drawImage(texture, 5, piece.y, piece.destWidth, piece.height, 0, 0, piece.sourceWidth,
                             piece.height);
        if (overlayPicture.isValid() && overlayAlpha > 0)
        {
            // Only the overlay picture is drawn at reduced opacity. For example, an alpha of 0x44
            // draws it at 68 / 255.
            ig.setOpacity(overlayAlpha / 255.0f);
            ig.drawImage(overlayPicture, 0, 0, w, h, 0, 0, overlayPicture.getWidth(),
                         overlayPicture.getHeight());
        }
    }
    // A new composition goes in at the front. Once there are more than 8 entries, the least
    // recently used one at the back is dropped.
    panelCache.insert(panelCache.begin(), {w, h, overlayAlpha, image});
    if (panelCache.size() > panelCacheSize)
        panelCache.pop_back();
    return image;
}

void FeelAndLook::drawPanel(juce::Graphics& g, int w, int h, juce::Colour overlay)
{
    // Pictures are fetched before the size check, so even an empty draw loads them.
    if (!panelDecoded)
        decodePanelPictures();
    if (w <= 0 || h <= 0)
        return;
    // Only the overlay colour's alpha is used, so colours that differ only in RGB share one cache
    // entry.
    g.drawImageAt(composePanel(w, h, overlay.getAlpha()), 0, 0);
}

void FeelAndLook::drawBox(juce::Graphics& g, int x, int y, int w, int h)
{
    if (!panelDecoded)
        decodePanelPictures();
    if (w <= 0 || h <= 0)
        return;
    // The image is not cleared on creation, so it is filled dark first; the rim alone would leave
    // the interior unset. Boxes are not cached and are rebuilt on every call.
    juce::Image image(juce::Image::RGB, w, h, false);
    {
        juce::Graphics ig(image);
        ig.fillAll(juce::Colour(0xff161616));
        drawEdges(ig, w, h);
    }
    g.drawImageAt(image, x, y);
}

void FeelAndLook::drawListFrame(juce::Graphics& g, int x, int y, int w, int h)
{
    if (!listDecoded)
        decodeListPictures();
    // The corner pieces start 6 pixels outside the rectangle and reach 4 pixels inside it. The
    // 4-pixel side strips lie 2 to 6 pixels outside and skip 4 pixels at each end, where the
    // corners sit.
    drawAt(g, listTopLeft, x - 6, y - 6);
    drawAt(g, listTopRight, x + w - 4, y - 6);
    drawAt(g, listBottomRight, x + w - 4, y + h - 4);
    drawAt(g, listBottomLeft, x - 6, y + h - 4);
    drawStretched(g, listLeft, x - 6, y + 4, 4, h - 8);
    drawStretched(g, listRight, x + w + 2, y + 4, 4, h - 8);
    drawStretched(g, listTop, x + 4, y - 6, w - 8, 4);
    drawStretched(g, listBottom, x + 4, y + h + 2, w - 8, 4);
}

void FeelAndLook::drawBackdrop(juce::Graphics& g, int x, int y, int w, int h, int iw, int ih)
{
    // Integer division truncates toward zero, as the placement requires.
    g.setColour(juce::Colours::black);
    // The offsets centre the area on the rectangle. For example, w = 100 and iw = 50 place it 25
    // pixels left of x; w - iw = -3 gives -1, so it starts 1 pixel right of x.
    g.fillRect(x - (w - iw) / 2, y - (h - ih) / 2, w, h);
}
