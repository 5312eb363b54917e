#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The rules every page and widget follows for the keyboard and for the mouse
// beyond the gestures a widget defines for itself. Widgets and pages ask here
// rather than deciding on their own, so that a list, a cell or a dialog
// answers the same way wherever it sits:
//
// Keyboard
//   - Up / Down move a list's highlight one row, Page Up / Page Down one
//     screenful, Home / End to the first / last row. A move only highlights:
//     Enter picks the highlighted row.
//   - Digits go to the page's keypad; Enter picks what was typed (or, when
//     nothing is typed, the highlighted row); Backspace / Delete clears the
//     typed number.
//   - Esc closes the topmost dialog or panel (a keypad entry in progress is
//     cleared first); Ctrl+Q quits.
//   - Ctrl+1 to Ctrl+5 press the tabs PROGRAM, MULTI, MIXER, CONTROLS and
//     MIDI, in their order on the tab bar.
//   - While a text field has the keyboard focus no shortcut acts: the keys
//     belong to the text.
// Mouse
//   - The wheel scrolls a list three rows a notch; a press on a list's
//     scroll track pages (and repeats while held). Value cells keep their
//     own step of one value a notch.
//   - Shift held while dragging a cell gives fine steps: each step takes
//     fineDragFactor times the movement.
//   - A double click returns a continuous cell to its neutral value (0 dB,
//     centre pan, zero) and sends it, like any other change.
//   - Hovering a cell shows its parameter's name and value after
//     hoverDelayMs.
class InputFeel
{
public:
    static constexpr int wheelRows = 3;
    static constexpr int fineDragFactor = 5;
    static constexpr int hoverDelayMs = 600;

    // The row a list's highlight goes to for a key, or nullopt when the key
    // does not move a list. `current` is -1 when no row is highlighted.
    static std::optional<int> listRowFor(const juce::KeyPress& key, int current, int rows, int visibleRows);
    // The digit (0 to 9) a key types, or -1.
    static int digitOf(const juce::KeyPress& key);
    static bool isPick(const juce::KeyPress& key);
    static bool isErase(const juce::KeyPress& key);
    static bool isDismiss(const juce::KeyPress& key);
    static bool isQuit(const juce::KeyPress& key);
    // The tab (1 to 5, left to right on the tab bar) a key presses, or 0.
    static int tabOf(const juce::KeyPress& key);
    // True while a text field (a text editor, or a label being edited) has
    // the keyboard focus.
    static bool isTyping();

    // +1 for a wheel notch up (away from the user), -1 down, 0 for none.
    static int wheelDirection(const juce::MouseWheelDetails& wheel);
    // The rows a list scrolls for a wheel event, positive downwards.
    static int wheelScrollRows(const juce::MouseWheelDetails& wheel)
    {
        return -wheelDirection(wheel) * wheelRows;
    }
    // The rows a press on a scroll track moves: a page, at least one row.
    static int trackStepRows(int visibleRows) { return juce::jmax(1, visibleRows - 1); }

    static bool isFineDrag(const juce::ModifierKeys& mods) { return mods.isShiftDown(); }

    // Follows one drag of a cell so that Shift may be pressed or let go at
    // any time: the widget computes the value its own formula gives for the
    // mouse now ("raw"); until Shift first changes that is the value, after
    // that the value moves from where it stood at the change, by the raw
    // value's movement (divided by fineDragFactor while Shift is held).
    class FineDrag
    {
    public:
        void start() { relative = fine = false; }
        int propose(int raw, bool fineNow, int valueNow)
        {
            if (fineNow != fine)
            {
                fine = fineNow;
                relative = true;
                anchorRaw = raw;
                anchorValue = valueNow;
                return valueNow;
            }
            if (!relative)
                return raw;
            const int moved = raw - anchorRaw;
            return anchorValue + (fine ? moved / fineDragFactor : moved);
        }

    private:
        bool relative = false, fine = false;
        int anchorRaw = 0, anchorValue = 0;
    };

    // The value a continuous cell of range min..max returns to on a double
    // click: 0 when the range holds it (0 dB, centre, off), else none.
    static std::optional<int> neutralValue(int min, int max);

    // The hover hint of a cell: its parameter's name and the value as shown.
    static juce::String hint(const juce::String& name, const juce::String& valueText);
};
