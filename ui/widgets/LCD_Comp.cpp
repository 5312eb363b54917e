/*
 * Imitates the instrument's display as a component that composes its face into a cached image and
 * reports presses to its owner. Every setter stores its value and calls changed, which drops the
 * cache and asks for a repaint. paint rebuilds the cache through render only when it is missing or
 * its size no longer matches, then copies it. render chooses between the strip layout and the
 * glass layout by kind, working in unscaled units multiplied by displayScale. The mouse handlers
 * set eventCode before sending a change message, so the owner reads eventCode in its change
 * callback.
 */
#include "ui/widgets/LCD_Comp.h"

#include "model/ProgramLayout.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
const juce::Colour numberColour{0xffffb347};
const juce::Colour nameColour{0xffd8f6ff};
const juce::Colour lineColour{0xff7fd9f5};
const juce::Colour labelColour{0xffa6b8c0};
constexpr int categoryCellW = 32, categoryCellH = 24;
} // namespace

LCD_Comp::LCD_Comp(int displayKind, int width, int height)
    : kind(displayKind), glass(ArtworkStore::get(ArtId::lcdGlass)), strip(ArtworkStore::get(ArtId::lcdStrip)),
      categoryPictures(ArtworkStore::get(ArtId::categories))
{
    // Kind -1 ignores the given width and height and always uses the fixed strip size.
    if (kind == -1)
    {
        baseWidth = 216;
        baseHeight = 48;
    }
    else
    {
        baseWidth = width;
        baseHeight = height;
    }
    setSize(baseWidth, baseHeight);
}

void LCD_Comp::changed()
{
    // Without clearing the cache, paint would keep copying the old face because the size has not
    // changed.
    cache = {};
    repaint();
}

void LCD_Comp::setContent(int n, int cat, int sub, const juce::StringArray& texts)
{
    number = n;
    category = cat;
    subCategory = sub;
    // New content shows its own number again, not a second number left over from before.
    showSecond = false;
    for (int i = 0; i < numLines; ++i)
        lines[i] = i < 4 ? texts[i] : juce::String();
    changed();
}

void LCD_Comp::setNumber(int n)
{
    number = n;
    changed();
}

void LCD_Comp::setSecondNumber(int n)
{
    secondNumber = n;
    showSecond = n > 0;
    changed();
}

void LCD_Comp::setText(const juce::String& text)
{
    lines[4] = text;
    changed();
}

void LCD_Comp::setLine(int line, const juce::String& text)
{
    if (line >= 0 && line < numLines)
    {
        lines[line] = text;
        changed();
    }
}

void LCD_Comp::setCategory(int cat, const juce::String& text)
{
    category = cat;
    lines[1] = text;
    changed();
}

void LCD_Comp::setSubcategory(int sub)
{
    subCategory = sub;
    changed();
}

juce::String LCD_Comp::getShownNumber() const
{
    const int n = showSecond ? secondNumber : number;
    // A number of 0 or less gives an empty string, which render skips entirely.
    return n > 0 ? juce::String(n) : juce::String();
}

void LCD_Comp::place(int x, int y, float scale)
{
    displayScale = scale;
    // placedPosition is the base for moveBy, so each moveBy call offsets from the placed point
    // rather than adding to earlier moves. resetPosition changes only position.
    position = placedPosition = {x, y};
    setBounds(x, y, juce::roundToInt(baseWidth * scale), juce::roundToInt(baseHeight * scale));
    // A new scale changes the rendered size, so the cached face must be rebuilt.
    changed();
}

void LCD_Comp::moveBy(int dx, int dy)
{
    position = placedPosition + juce::Point<int>(dx, dy);
    setTopLeftPosition(position);
}

void LCD_Comp::resetPosition()
{
    position = {10, 10};
    setTopLeftPosition(position);
}

void LCD_Comp::mouseDown(const juce::MouseEvent& e)
{
    // A locked display keeps pressed unchanged and only reports 507.
    if (locked)
        eventCode = 507;
    else
    {
        pressed = true;
        changed();
        const auto p = e.getPosition().toFloat();
        // With displayScale 1, a press at y 40 gives 502. A press at y 20 and x 80 gives 503, and
        // one at y 20 and x 30 gives 501.
        if (p.y > 32.0f * displayScale)
            eventCode = 502;
        else if (p.x > 62.0f * displayScale)
            eventCode = 503;
        else
            eventCode = 501;
    }
    sendChangeMessage();
}

void LCD_Comp::mouseUp(const juce::MouseEvent&)
{
    // A release reports 506 whether or not the display is locked.
    eventCode = 506;
    if (!locked)
    {
        pressed = false;
        changed();
    }
    sendChangeMessage();
}

void LCD_Comp::paint(juce::Graphics& g)
{
    // The display is composed once per change and then only copied.
    if (!cache.isValid() || cache.getWidth() != getWidth() || cache.getHeight() != getHeight())
    {
        // At zero size no image can be made; the cache stays invalid and nothing is drawn.
        if (getWidth() <= 0 || getHeight() <= 0)
            return;
        cache = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics cg(cache);
        render(cg);
    }
    g.drawImageAt(cache, 0, 0);
}

void LCD_Comp::render(juce::Graphics& g) const
{
    const float s = displayScale;
    // Each text is drawn twice: first a copy one pixel lower at 18% alpha as a halo, then the text
    // in full colour. An empty text draws nothing, not even the halo.
    auto text = [&g, s](const juce::String& t, float x, float y, float w, float h, float size, juce::Colour c,
                        bool bold, juce::Justification j)
    {
        if (t.isEmpty())
            return;
        g.setFont(TorenLookAndFeel::arial(size * s, bold ? juce::Font::bold : juce::Font::plain));
        // A faint halo, as lit segments bleed into the glass.
        g.setColour(c.withAlpha(0.18f));
        g.drawText(t, juce::Rectangle<float>(x * s, y * s + 1.0f, w * s, h * s), j, true);
        g.setColour(c);
        g.drawText(t, juce::Rectangle<float>(x * s, y * s, w * s, h * s), j, true);
    };

    if (kind == -1)
    {
        if (strip.isValid())
            g.drawImage(strip, getLocalBounds().toFloat());
        text(getShownNumber(), 10, 6, 48, 20, 15.0f, numberColour, true, juce::Justification::centredLeft);
        text(lines[0], 60, 6, 146, 20, 15.0f, nameColour, true, juce::Justification::centredLeft);
        text(lines[1], 10, 26, 130, 16, 11.0f, lineColour, false, juce::Justification::centredLeft);
        text(lines[2], 140, 26, 66, 16, 11.0f, labelColour, false, juce::Justification::centredRight);
    }
    else
    {
        // Kinds 0 to 2 centre the 212 x 103 glass in their size.
        const float gx = (getWidth() - 212.0f * s) * 0.5f, gy = (getHeight() - 103.0f * s) * 0.5f;
        // The translation stays in effect for the rest of render, so every later coordinate,
        // including the pressed frame, is relative to the glass.
        g.addTransform(juce::AffineTransform::translation(gx, gy));
        if (glass.isValid())
            g.drawImage(glass, juce::Rectangle<float>(0, 0, 212.0f * s, 103.0f * s));

        text(getShownNumber(), 12, 7, 56, 22, 18.0f, numberColour, true, juce::Justification::centredLeft);
        if (kind == 0)
        {
            if (categoryPictures.isValid() && category >= 0 && category <= 20)
            {
                // The picture is a grid of 32 x 24 cells: category picks the column and the
                // subcategory, clamped to 0..4, picks the row. Category 3 and subcategory 2 take
                // the source cell at (96, 48).
                const int row = juce::jlimit(0, 4, subCategory);
                g.setOpacity(0.9f);
                g.drawImage(categoryPictures, juce::roundToInt(68 * s), juce::roundToInt(5 * s),
                            juce::roundToInt(categoryCellW * s), juce::roundToInt(categoryCellH * s),
                            category * categoryCellW, row * categoryCellH, categoryCellW, categoryCellH);
                g.setOpacity(1.0f);
            }
            // Without a text from the owner the display names the category itself.
            const auto categoryName = lines[1].isNotEmpty() || category < 1 || category > 20
                                          ? lines[1]
                                          : toren::programCategoryText(category);
            text(categoryName, 104, 7, 96, 22, 12.0f, lineColour, true, juce::Justification::centredLeft);
        }
        else
        {
            text(lines[1], 70, 7, 130, 22, 12.0f, lineColour, true, juce::Justification::centredLeft);
        }
        text(lines[0], 12, 36, 188, 26, 17.0f, nameColour, true, juce::Justification::centredLeft);
        text(lines[3], 12, 62, 188, 16, 12.0f, lineColour, false, juce::Justification::centredLeft);
        text(lines[4], 12, 79, 130, 16, 12.0f, numberColour.withAlpha(0.85f), false,
             juce::Justification::centredLeft);
        text(lines[2], 120, 79, 80, 16, 12.0f, labelColour, false, juce::Justification::centredRight);

        // While pressed, a faint white fill and a coloured frame are drawn inside the glass edge.
        if (pressed)
        {
            g.setColour(juce::Colours::white.withAlpha(0.06f));
            g.fillRoundedRectangle(juce::Rectangle<float>(3 * s, 3 * s, 206 * s, 96 * s), 5.0f * s);
            g.setColour(juce::Colour(0x9948d8ff));
            g.drawRoundedRectangle(juce::Rectangle<float>(3.5f * s, 3.5f * s, 205 * s, 95 * s), 5.0f * s,
                                   1.0f);
        }
    }
}
