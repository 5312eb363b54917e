/*
 * Builds the kit's button in one of several looks: framework styles wrap a flat InnerButton child
 * and draw the caption over it, styles 6, 7 and 9 draw body art with a lamp, style 1 draws a check
 * lamp, and the rest draw only a caption. Every press reaches the owner as a change message, sent
 * from mouseDown, from mouseUp when triggerOnRelease is set, or from the inner button's click
 * through buttonClicked. Artwork is fetched once in the constructor, and each image is checked for
 * validity before it is drawn.
 */
#include "ui/widgets/StsBut.h"

#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/TorenLookAndFeel.h"

StsBut::StsBut(const juce::String& captionText, int buttonId, int buttonStyle, float size)
    : caption(captionText), id(buttonId), style(buttonStyle), fontSize(size)
{
    if (isFrameworkStyle())
    {
        // Style 140 is grey with a black held face; 130 and 135 are orange with brown when held,
        // and a black caption.
        if (style == 140)
            inner = std::make_unique<InnerButton>(juce::Colour(0xff5a6163), juce::Colour(0xff000000));
        else
        {
            inner = std::make_unique<InnerButton>(juce::Colour(0xffc87003), juce::Colour(0xff8b4916));
            textColour = juce::Colour(0xff000000);
        }
        // Listening routes the inner button's clicks to buttonClicked; the destructor removes this
        // listener again.
        inner->addListener(this);
        addAndMakeVisible(*inner);
    }

    switch (style)
    {
        case 1:
            checkPair[0] = ArtworkStore::get(ArtId::checkOff);
            checkPair[1] = ArtworkStore::get(ArtId::checkOn);
            break;
        case 6:
        case 7:
            body = ArtworkStore::get(ArtId::buttonBody20);
            rightEnd = ArtworkStore::get(ArtId::buttonEnd20);
            break;
        case 9:
            body = ArtworkStore::get(ArtId::buttonBody24);
            rightEnd = ArtworkStore::get(ArtId::buttonEnd24);
            break;
        default:
            break;
    }
    if (style == 6 || style == 7 || style == 9)
    {
        hasLamp = true;
        lampOff = ArtworkStore::get(ArtId::lampOff);
        lampOn = ArtworkStore::get(ArtId::lampOn);
    }
}

StsBut::~StsBut()
{
    if (inner != nullptr)
        inner->removeListener(this);
}

void StsBut::setOn(bool newOn)
{
    // Style 130 keeps its state fixed, and an unchanged value skips the repaint.
    if (style == 130 || on == newOn)
        return;
    on = newOn;
    repaint();
}

void StsBut::setCaption(const juce::String& newCaption)
{
    if (caption != newCaption)
    {
        caption = newCaption;
        repaint();
    }
}

int StsBut::bodyHeight() const
{
    switch (style)
    {
        case 6:
        case 7:
            return 20;
        case 9:
            return 24;
        default:
            return getHeight();
    }
}

juce::Rectangle<int> StsBut::bodyArea() const
{
    const int h = bodyHeight();
    // Style 6 sits its body at the bottom under the caption strip, while the others centre it: a
    // 34-pixel style 6 body starts at y 14, and a 30-pixel style 7 body at y 5.
    if (style == 6)
        return {0, getHeight() - h, getWidth(), h};
    return {0, (getHeight() - h) / 2, getWidth(), h};
}

juce::Rectangle<int> StsBut::captionArea() const
{
    // Below 34 pixels there is no room for the 14-pixel caption strip over the 20-pixel body, so
    // the caption goes on the body.
    if (style == 6 && getHeight() >= 34)
        return {0, 0, getWidth(), 14};
    return bodyArea();
}

void StsBut::resized()
{
    if (inner == nullptr)
        return;
    // The framework button's rounded ends fall outside the widget.
    if (style == 140)
        inner->setBounds(0, -5, getWidth(), getHeight() + 3);
    else
        inner->setBounds(0, -3, getWidth(), getHeight() + 6);
}

void StsBut::drawCaption(juce::Graphics& g, juce::Rectangle<int> area,
                         juce::Justification justification) const
{
    if (caption.isEmpty())
        return;
    g.setColour(textColour);
    g.setFont(TorenLookAndFeel::arial(fontSize));
    g.drawText(caption, area, justification, true);
}

void StsBut::paint(juce::Graphics& g)
{
    if (isFrameworkStyle())
        return; // the caption goes over the inner button, after the children

    if (style == 1)
    {
        const auto& lamp = checkPair[on ? 1 : 0];
        if (lamp.isValid())
            g.drawImageAt(lamp, 2, 5);
        drawCaption(g, juce::Rectangle<int>(25, 1, getWidth() - 25, getHeight() - 1),
                    juce::Justification::centredLeft);
        return;
    }

    auto textArea = captionArea();
    if (style == 6 || style == 7 || style == 9)
    {
        // The body image is stretched over all but the last 5 pixels, where the end cap is drawn.
        const auto b = bodyArea();
        if (body.isValid())
            g.drawImage(body, b.getX(), b.getY(), b.getWidth() - 5, b.getHeight(), 0, 0, body.getWidth(),
                        body.getHeight());
        if (rightEnd.isValid())
            g.drawImage(rightEnd, b.getRight() - 5, b.getY(), 5, b.getHeight(), 0, 0, rightEnd.getWidth(),
                        rightEnd.getHeight());
        if (hasLamp)
        {
            // Both lamps share one centre near the right end of the body.
            const int cx = b.getRight() - 14, cy = b.getCentreY();
            if (on && lampOn.isValid())
                g.drawImageAt(lampOn, cx - lampOn.getWidth() / 2, cy - lampOn.getHeight() / 2);
            else if (!on && lampOff.isValid())
            {
                g.setOpacity(0.4f);
                g.drawImageAt(lampOff, cx - lampOff.getWidth() / 2, cy - lampOff.getHeight() / 2);
                g.setOpacity(1.0f);
            }
            // The caption moves 3 pixels left, away from the lamp at the right end.
            textArea = textArea.translated(-3, 0);
        }
    }
    drawCaption(g, textArea, juce::Justification::centred);
}

// JUCE calls this after the children paint, so the caption stays above the inner button.
void StsBut::paintOverChildren(juce::Graphics& g)
{
    if (isFrameworkStyle())
        drawCaption(g, getLocalBounds(), juce::Justification::centred);
}

void StsBut::mouseDown(const juce::MouseEvent&)
{
    if (style == 1)
    {
        // Style 1 flips on the press and mouseUp flips it back, so the inverted state shows only
        // while held, and the owner reads it in the change message sent here.
        on = !on;
        repaint();
    }
    if (!triggerOnRelease)
        sendChangeMessage();
}

void StsBut::mouseUp(const juce::MouseEvent& e)
{
    if (triggerOnRelease)
    {
        const auto p = e.getPosition();
        // The release counts only inside the widget, with one pixel of slack at the left and top.
        if (p.x >= -1 && p.x <= getWidth() - 1 && p.y >= -1 && p.y <= getHeight() - 1)
            sendChangeMessage();
        return;
    }
    if (style == 130 || style == 135)
        return;
    repaint();
    if (style == 1)
    {
        on = !on;
        repaint();
    }
}

void StsBut::buttonClicked(juce::Button*)
{
    sendChangeMessage();
}

void StsBut::drawShadow(juce::Graphics& g, int xOffset, int yOffset) const
{
    if (!shadow)
        return;
    g.setColour(juce::Colour(0x6c000000));
    // The widget's bounds are in its parent's coordinates and are shifted by the page origin; the
    // local body area is then moved by that corner.
    const auto box = getBounds().translated(xOffset, yOffset).toFloat();
    if (style == 9)
    {
        // Tab buttons: the shadow falls below and right of the 24-pixel body.
        const auto b = bodyArea().toFloat().translated(box.getX(), box.getY());
        g.fillRoundedRectangle(b.translated(3.0f, 4.0f), 3.0f);
    }
    else if (style == 7)
    {
        const auto b = bodyArea().toFloat().translated(box.getX(), box.getY());
        g.fillRoundedRectangle(b.translated(2.0f, 3.0f), 2.5f);
    }
    else
    {
        g.fillRect(box.translated(4.0f, 4.0f));
    }
}

void StsBut::InnerButton::paintButton(juce::Graphics& g, bool highlighted, bool isDown)
{
    const auto base = isDown ? down : up;
    // The hover brightening is dropped while held, so a press always shows the plain held colour.
    g.setColour(highlighted && !isDown ? base.brighter(0.08f) : base);
    g.fillRect(getLocalBounds());
    // A hairline of light along the top edge keeps the flat face crisp.
    g.setColour(juce::Colours::white.withAlpha(isDown ? 0.04f : 0.14f));
    g.fillRect(0, 0, getWidth(), 1);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRect(0, getHeight() - 1, getWidth(), 1);
}
