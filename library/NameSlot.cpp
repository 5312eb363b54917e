#include "library/NameSlot.h"

#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/TorenLookAndFeel.h"

NameSlot::NameSlot(int slotKind, int channel0to15)
    : kind(slotKind == categoryKind ? categoryKind : programKind), channel(juce::jlimit(0, 15, channel0to15))
{
    artwork = ArtworkStore::get(kind == programKind ? ArtId::nameSlot : ArtId::nameStrip);
    setSize(slotWidth, kind == programKind ? programHeight : categoryHeight);
}

void NameSlot::setStripText(const juce::String& text)
{
    stripText = text;
    repaint();
}

void NameSlot::setProgram(const juce::String& number, const juce::String& name)
{
    numberText = number;
    const auto lines = splitName(name);
    nameLine1 = lines.first;
    nameLine2 = lines.second;
    repaint();
}

NameSlot::NameLines NameSlot::splitName(const juce::String& name)
{
    const int firstSpace = name.indexOfChar(' ');
    if (name.length() < 10 || firstSpace < 0)
        return {name, {}};

    int split = firstSpace;
    if (firstSpace < 5)
    {
        // A short first word ("E. Piano") stays with the next one.
        const int next = name.indexOfChar(firstSpace + 1, ' ');
        if (next >= 0)
            split = next;
    }
    return {name.substring(0, split), name.substring(split + 1, juce::jmax(split + 1, name.length() - 1))};
}

void NameSlot::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void NameSlot::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    eventQueue.add(EventWord::encode(requestType, 0, requestKind, channel, 0));
    sendChangeMessage();
}

void NameSlot::drawLine(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, float size,
                        juce::Colour colour, juce::Justification justification) const
{
    // The padding of a name field is not text: measured with it, a short
    // second line would be squeezed or cut for nothing.
    const auto shown = text.trimEnd();
    if (shown.isEmpty())
        return;
    // Boxes never reach past the slot's own glass, so a long text ends in an
    // ellipsis that can be seen instead of being cut off at the rim.
    box = box.getIntersection(getLocalBounds().reduced(2, 0));
    if (box.isEmpty())
        return;
    g.setColour(colour);
    g.setFont(TorenLookAndFeel::arial(size));
    g.drawFittedText(shown, box, justification, 1, 0.9f);
}

void NameSlot::paint(juce::Graphics& g)
{
    if (artwork.isValid())
        g.drawImageAt(artwork, 0, 0);

    if (kind == categoryKind)
    {
        drawLine(g, stripText, {0, 1, 58, 16}, 10.0f, stripColour, juce::Justification::centred);
        return;
    }

    if (pressed)
    {
        const int w = getWidth(), h = getHeight();
        g.setColour(juce::Colours::black);
        g.fillRect(0, 0, w, 1);
        g.fillRect(0, 0, 1, h);
        g.setColour(juce::Colour(0xff777777));
        g.fillRect(0, h - 1, w, 1);
        g.fillRect(w - 1, 0, 1, h);
    }
    drawLine(g, numberText, {6, 1, 60, 14}, 10.0f, numberColour, juce::Justification::centredLeft);
    drawLine(g, nameLine1, {6, 16, 148, 13}, 11.0f, nameColour, juce::Justification::centredLeft);
    drawLine(g, nameLine2, {6, 27, 148, 13}, 11.0f, nameColour, juce::Justification::centredLeft);
}
