#include "ui/widgets/ValueMenu.h"

#include "model/ParDes.h"

namespace
{
// Item ID 0 is the menu's "nothing chosen" answer, so IDs are offset.
constexpr int itemIdOffset = 1000;
} // namespace

juce::PopupMenu ValueMenu::build(int min, int max, int formatCode, ZP8Class* model)
{
    juce::PopupMenu menu;
    for (juce::int64 v = min; v <= max; ++v)
    {
        const int value = (int)v;
        // Its item ID would be 0, so this value cannot be offered.
        if (value == -itemIdOffset)
            continue;
        const auto text = toren::formatValue(value, formatCode, model);
        if (text == "*/*")
            continue;
        menu.addItem(value + itemIdOffset, text);
    }
    return menu;
}

int ValueMenu::choose(int min, int max, int formatCode, ZP8Class* model)
{
    // With no screen (a headless host) a menu has nowhere to appear, and JUCE
    // would place it on a display that does not exist: count it as dismissed.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return dismissed;

    juce::LookAndFeel_V4 lookAndFeel;
    lookAndFeel.setColour(juce::PopupMenu::backgroundColourId, juce::Colours::black);
    lookAndFeel.setColour(juce::PopupMenu::textColourId, juce::Colours::white);
    lookAndFeel.setColour(juce::PopupMenu::headerTextColourId, juce::Colours::white);
    lookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(128, 128, 128));
    lookAndFeel.setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::white);

    auto menu = build(min, max, formatCode, model);
    menu.setLookAndFeel(&lookAndFeel);
    const int result = menu.show();
    return result == 0 ? dismissed : result - itemIdOffset;
}
