/*
 * Keeps a list of steps and an index, done, that splits the applied steps from the undone ones.
 * record appends and trims the list; undo and redo move done by one and call the step's send with
 * the old or new value. replay raises replaying around that call, so the edit the send reports
 * back to record is ignored.
 */
#include "core/EditHistory.h"

#include "core/ThreadCheck.h"

void EditHistory::record(Send send, int oldValue, int newValue, juce::int64 gestureKey)
{
    TOREN_ASSERT_MESSAGE_THREAD();
    if (replaying)
        return;
    // An edit merges into the last step only while its gesture is open, nothing has been undone
    // and the keys match. Dragging from 10 to 14 and back to 10 first makes a step from 10 to 14,
    // then removes it.
    const bool sameGesture = gestureOpen && gestureKey != 0 && done == steps.size() && done > 0 &&
                             steps.back().gestureKey == gestureKey;
    if (sameGesture)
    {
        auto& last = steps.back();
        last.newValue = newValue;
        last.send = std::move(send);
        if (last.newValue == last.oldValue)
        {
            steps.pop_back();
            done = steps.size();
            gestureOpen = false;
        }
        return;
    }
    if (oldValue == newValue)
        return;
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(done), steps.end());
    steps.push_back({std::move(send), oldValue, newValue, gestureKey});
    // Beyond the limit the oldest steps are dropped: with 500 allowed, the 501st edit drops the
    // first.
    if (steps.size() > limit)
        steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() - limit));
    done = steps.size();
    gestureOpen = gestureKey != 0;
}

void EditHistory::replay(const Step& step, int value)
{
    if (!step.send)
        return;
    // Edits the send itself reports are the history's own, not new steps.
    const juce::ScopedValueSetter<bool> guard(replaying, true);
    step.send(value);
}

bool EditHistory::undo()
{
    TOREN_ASSERT_MESSAGE_THREAD();
    // Undo and redo close any open gesture, so a drag made after them starts a fresh step instead
    // of merging.
    gestureOpen = false;
    if (done == 0)
        return false;
    --done;
    replay(steps[done], steps[done].oldValue);
    return true;
}

bool EditHistory::redo()
{
    TOREN_ASSERT_MESSAGE_THREAD();
    gestureOpen = false;
    if (done >= steps.size())
        return false;
    ++done;
    replay(steps[done - 1], steps[done - 1].newValue);
    return true;
}

void EditHistory::clear()
{
    steps.clear();
    done = 0;
    gestureOpen = false;
}

bool EditHistory::isUndoKey(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return mods.isCommandDown() && !mods.isShiftDown() &&
           (key.getKeyCode() == 'Z' || key.getKeyCode() == 'z');
}

bool EditHistory::isRedoKey(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (!mods.isCommandDown())
        return false;
    const int code = key.getKeyCode();
    return ((code == 'Z' || code == 'z') && mods.isShiftDown()) || code == 'Y' || code == 'y';
}

bool EditHistory::handleKey(const juce::KeyPress& key)
{
    if (isUndoKey(key))
    {
        undo();
        return true;
    }
    if (isRedoKey(key))
    {
        redo();
        return true;
    }
    return false;
}
