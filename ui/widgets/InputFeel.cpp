/*
 * Stateless helpers that turn key, focus and wheel state into the shared results that lists, cells
 * and pages act on: a list row, a digit, a command test, a tab number, a wheel direction, a
 * neutral value or a hover text.
 */
#include "ui/widgets/InputFeel.h"

std::optional<int> InputFeel::listRowFor(const juce::KeyPress& key, int current, int rows, int visibleRows)
{
    // With no rows, or with Command/Ctrl or Alt held, no key moves a list.
    if (rows <= 0 || key.getModifiers().isCommandDown() || key.getModifiers().isAltDown())
        return std::nullopt;
    // A page is one row fewer than the visible rows, and at least 1, so one row stays in view. For
    // example, 10 visible rows, current row 3 and Page Down give row 12, which is then clamped to
    // the last row.
    const int page = juce::jmax(1, visibleRows - 1);
    const int last = rows - 1;
    const int code = key.getKeyCode();
    int target;
    // With no highlight (current is -1), Up, Down and Page Up go to row 0, while Page Down goes to
    // row page, for example row 9 with 10 visible rows.
    if (code == juce::KeyPress::upKey)
        target = current < 0 ? 0 : current - 1;
    else if (code == juce::KeyPress::downKey)
        target = current < 0 ? 0 : current + 1;
    else if (code == juce::KeyPress::pageUpKey)
        target = current < 0 ? 0 : current - page;
    else if (code == juce::KeyPress::pageDownKey)
        target = current < 0 ? page : current + page;
    else if (code == juce::KeyPress::homeKey)
        target = 0;
    else if (code == juce::KeyPress::endKey)
        target = last;
    else
        return std::nullopt;
    // Clamps every target into 0..rows - 1.
    return juce::jlimit(0, last, target);
}

int InputFeel::digitOf(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isCommandDown() || mods.isAltDown())
        return -1;
    // A key's typed character is checked first. The numeric-pad key codes are the fallback when
    // the key carries no digit character.
    const auto c = key.getTextCharacter();
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    const int code = key.getKeyCode();
    if (code >= juce::KeyPress::numberPad0 && code <= juce::KeyPress::numberPad9)
        return code - juce::KeyPress::numberPad0;
    return -1;
}

bool InputFeel::isPick(const juce::KeyPress& key)
{
    // Return with Command/Ctrl held is not a pick.
    return key.getKeyCode() == juce::KeyPress::returnKey && !key.getModifiers().isCommandDown();
}

bool InputFeel::isErase(const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::backspaceKey || key.getKeyCode() == juce::KeyPress::deleteKey;
}

bool InputFeel::isDismiss(const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::escapeKey;
}

bool InputFeel::isQuit(const juce::KeyPress& key)
{
    // Both letter cases are accepted for the key code.
    return key.getModifiers().isCommandDown() && (key.getKeyCode() == 'Q' || key.getKeyCode() == 'q');
}

int InputFeel::tabOf(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Only Command/Ctrl on its own counts: Alt or Shift held as well gives no tab.
    if (!mods.isCommandDown() || mods.isAltDown() || mods.isShiftDown())
        return 0;
    const int code = key.getKeyCode();
    // The digit keys '1' to '5' map to tabs 1 to 5; any other key gives 0.
    return code >= '1' && code <= '5' ? code - '0' : 0;
}

bool InputFeel::isTyping()
{
    // Walks up from the focused component, so a component inside a text editor also counts as
    // typing. With nothing focused the result is false.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    for (auto* c = focused; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::TextEditor*>(c) != nullptr)
            return true;
    return false;
}

int InputFeel::wheelDirection(const juce::MouseWheelDetails& wheel)
{
    // Only the sign of deltaY is used; its size is ignored.
    return wheel.deltaY > 0.0f ? 1 : wheel.deltaY < 0.0f ? -1 : 0;
}

std::optional<int> InputFeel::neutralValue(int min, int max)
{
    // A range that contains 0, such as -64..63, gives 0. One that does not, such as 1..127, gives
    // none.
    if (min <= 0 && max >= 0)
        return 0;
    return std::nullopt;
}

juce::String InputFeel::hint(const juce::String& name, const juce::String& valueText)
{
    // Both parts are trimmed first, so whitespace-only parts count as empty. When both are empty
    // the result is an empty string.
    const auto n = name.trim(), v = valueText.trim();
    if (n.isEmpty())
        return v;
    if (v.isEmpty())
        return n;
    return n + ": " + v;
}
