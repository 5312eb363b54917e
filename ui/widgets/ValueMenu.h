#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZP8Class;

// The value pop-up menu of a parameter: one item per value, labelled by the
// value's display format.
class ValueMenu
{
public:
    // What choose() answers when no value was chosen.
    static constexpr int dismissed = -1000;

    // One item per value from min to max, labelled with toren::formatValue,
    // item IDs value + 1000, items reading exactly "*/*" left out. The device
    // model is needed only for the object-name formats.
    static juce::PopupMenu build(int min, int max, int formatCode, ZP8Class* model);

    // Shows the menu at the mouse and waits for the choice. Returns the chosen
    // value, or dismissed.
    static int choose(int min, int max, int formatCode, ZP8Class* model);
};
