#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The undo history of live parameter edits. A step is the way to set its
// value (the same sends and buffer writes the edit made) with the value
// before and after; undo sets the earlier value exactly as an edit would, so
// the instrument and the screen never disagree. An owner keeps one history
// per thing it edits (a channel's program, the multi) and clears it when
// another one is opened: the steps would no longer describe what is shown.
// Message thread only.
class EditHistory
{
public:
    using Send = std::function<void(int value)>;

    explicit EditHistory(size_t maxSteps = 500) : limit(juce::jmax<size_t>(1, maxSteps)) {}

    // Records an edit that was already made. Recording after an undo forgets
    // what could have been redone. The edits of one gesture (a knob drag)
    // carry the same nonzero key: until endGesture() they make one step, from
    // the value before the gesture to the last value, and a gesture that
    // comes back to where it started leaves no step. An edit that changes
    // nothing is not kept, and neither is one made while an undo or redo
    // sends (that one is the history's own).
    void record(Send send, int oldValue, int newValue, juce::int64 gestureKey = 0);
    // The gesture ended (the mouse was released): the next edit is a new step.
    void endGesture() { gestureOpen = false; }

    // Sets the value before the last step; false when there is none.
    bool undo();
    // Sets the value of the step last undone again; false when there is none.
    bool redo();
    void clear();

    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < steps.size(); }
    size_t size() const { return steps.size(); }
    bool isReplaying() const { return replaying; }

    // Ctrl+Z (Cmd+Z) undoes, Ctrl+Shift+Z and Ctrl+Y redo. True when the key
    // is one of these, whether or not there was a step to take.
    bool handleKey(const juce::KeyPress& key);
    static bool isUndoKey(const juce::KeyPress& key);
    static bool isRedoKey(const juce::KeyPress& key);

private:
    struct Step
    {
        Send send;
        int oldValue = 0;
        int newValue = 0;
        juce::int64 gestureKey = 0;
    };

    void replay(const Step& step, int value);

    std::vector<Step> steps;
    size_t done = 0; // steps before it are in effect, from it on undone
    size_t limit;
    bool gestureOpen = false;
    bool replaying = false;
};
