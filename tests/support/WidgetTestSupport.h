#pragma once

// Helpers for driving widgets headlessly: synthesized mouse gestures, the
// message loop, event-queue draining and snapshot comparison.

#include "ui/widgets/EventWord.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace toren::test
{

// Mouse gestures sent straight to a component, in its own coordinates.
// A gesture remembers where its press was, so drags and releases carry the
// right mouse-down position.
class Mouse
{
public:
    explicit Mouse(juce::Component& target) : component(target) {}

    Mouse& down(float x, float y, bool rightButton = false);
    Mouse& drag(float x, float y);
    Mouse& up(float x, float y);
    Mouse& up() { return up(last.x, last.y); }
    Mouse& click(float x, float y) { return down(x, y).up(x, y); }
    Mouse& doubleClick(float x, float y);
    Mouse& wheel(float deltaY);
    Mouse& enter(float x, float y);
    Mouse& exit(float x, float y);
    Mouse& move(float x, float y);
    // Keyboard modifiers held from now on (Shift for a fine drag); none
    // lets them go.
    Mouse& holding(juce::ModifierKeys keys)
    {
        held = keys;
        return *this;
    }

private:
    juce::MouseEvent event(juce::Point<float> at, int clicks, bool dragged) const;

    juce::Component& component;
    juce::Point<float> pressAt, last;
    juce::ModifierKeys buttons{juce::ModifierKeys::leftButtonModifier};
    juce::ModifierKeys held;
    juce::Time pressTime;
};

// Runs the message loop for the given time (change messages, timers).
void pump(int milliseconds);

// Counts change messages from one broadcaster.
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter(juce::ChangeBroadcaster& source);
    ~ChangeCounter() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;

private:
    juce::ChangeBroadcaster& broadcaster;
};

// Decodes and empties an event queue, as an owner drains it.
std::vector<EventWord> drain(juce::Array<juce::int64>& queue);

// Paints a component (and its children) into an image at the given scale.
juce::Image render(juce::Component& component, float scale = 1.0f);

// Compares an image with the committed reference tests/ui/widgets/snapshots/<name>.png.
// With TOREN_UPDATE_SNAPSHOTS=1 in the environment the reference is rewritten
// instead. A pixel counts as different when a channel differs by more than
// channelTolerance; the images match when at most maxDifferentFraction of the
// pixels differ. On a mismatch the actual image is written beside the build.
::testing::AssertionResult matchesSnapshot(const juce::Image& actual, const juce::String& name,
                                           int channelTolerance = 24, double maxDifferentFraction = 0.003);

} // namespace toren::test
