/*
 * Sets dark framework colours at construction and resolves the "Arial" family once per process.
 * That family is used both by the static font helpers and by getTypefaceForFont, which framework
 * widgets reach. useBlackMenus overrides the menu colours on demand, and drawDialogBox is a
 * stateless painter.
 */
#include "ui/widgets/TorenLookAndFeel.h"

TorenLookAndFeel::TorenLookAndFeel()
{
    // Dark framework widgets that sit well beside the panel artwork.
    setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xff0e0f11));
    setColour(juce::TextEditor::textColourId, juce::Colour(0xffeeeeee));
    setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff555555));
    setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xffffa83c));
    setColour(juce::TextEditor::highlightColourId, juce::Colour(0x66ffa83c));
    setColour(juce::CaretComponent::caretColourId, juce::Colour(0xffffa83c));
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xff101113));
    setColour(juce::PopupMenu::textColourId, juce::Colour(0xffe6e6e6));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff3d4147));
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour(juce::TextButton::buttonColourId, juce::Colour(0xff2b2e33));
    setColour(juce::TextButton::textColourOffId, juce::Colour(0xffeeeeee));
    setColour(juce::ResizableWindow::backgroundColourId, juce::Colour(0xff191919));
}

juce::String TorenLookAndFeel::arialFamily()
{
    // The static local runs the lambda on first call only, so font enumeration happens once. Fonts
    // installed later are not seen.
    static const juce::String family = []
    {
        const auto installed = juce::Font::findAllTypefaceNames();
        // "Arial" is preferred over "Liberation Sans". An empty string means neither is installed.
        for (const auto* candidate : {"Arial", "Liberation Sans"})
            if (installed.contains(candidate))
                return juce::String(candidate);
        return juce::String(); // neither: the framework's own sans-serif face
    }();
    return family;
}

juce::Font TorenLookAndFeel::font(const juce::String& name, float height, int styleFlags)
{
    // An empty name is treated as "Arial". Any other name passes through as given.
    auto family = (name.isEmpty() || name == "Arial") ? arialFamily() : name;
    if (family.isEmpty())
        family = juce::Font::getDefaultSansSerifFontName();
    return juce::Font(family, height, styleFlags);
}

void TorenLookAndFeel::useBlackMenus()
{
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::black);
    setColour(juce::PopupMenu::textColourId, juce::Colours::white);
    setColour(juce::PopupMenu::headerTextColourId, juce::Colours::white);
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff808080));
}

juce::Typeface::Ptr TorenLookAndFeel::getTypefaceForFont(const juce::Font& f)
{
    const auto name = f.getTypefaceName();
    // Only "Arial" and the default sans-serif face are remapped, and only when a family was found.
    // If the system cannot create the mapped typeface, the base class answer is used.
    if ((name == "Arial" || name == juce::Font::getDefaultSansSerifFontName()) && arialFamily().isNotEmpty())
    {
        juce::Font mapped(f);
        mapped.setTypefaceName(arialFamily());
        if (auto face = juce::Typeface::createSystemTypefaceFor(mapped))
            return face;
    }
    return LookAndFeel_V4::getTypefaceForFont(f);
}

void TorenLookAndFeel::drawDialogBox(juce::Graphics& g, juce::Rectangle<int> box)
{
    // The dimming covers the whole area being painted, not just the box.
    g.fillAll(juce::Colour(0x55000000));
    const auto b = box.toFloat();
    g.setColour(juce::Colour(0x56000000));
    // The shadow is drawn first, offset by 10 pixels, so the black box painted next covers all of
    // it except the lower-right edge.
    g.fillRoundedRectangle(b.translated(10.0f, 10.0f), 10.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(b, 10.0f);
    g.setColour(juce::Colour(0xff777777));
    // Reducing by 1 keeps the 2-pixel stroke inside the box's own bounds.
    g.drawRoundedRectangle(b.reduced(1.0f), 10.0f, 2.0f);
}
