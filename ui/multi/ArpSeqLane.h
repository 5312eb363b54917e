#pragma once

#include "model/ArpSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// One lane of the step-sequencer editor: a bar per step, its height the
// step's value within the lane's range, the value written above it.
//
// Pressing a bar and dragging changes that step: up raises it, and so does
// moving right (four pixels a unit), so a value can be reached by dragging
// sideways within the bar. Dragging on across other bars draws: every step
// the pointer passes takes the value at the pointer's height, so a line of
// steps is drawn in one stroke. Values stay within the lane's range. The
// owner hears of every step that changes, and of the end of a stroke.
class ArpSeqLane : public juce::Component
{
public:
    static constexpr int stepWidth = 54;
    static constexpr int valueCount = 64;
    // The strip at the top that holds the values' text.
    static constexpr int textHeight = 20;

    ArpSeqLane(ArpSettings::Lane lane, const juce::String& caption, int dragFactor);
    ~ArpSeqLane() override;

    ArpSettings::Lane getLane() const { return lane; }
    const juce::String& getCaption() const { return caption; }
    int getMin() const { return ArpSettings::laneMin(lane); }
    int getMax() const { return ArpSettings::laneMax(lane); }

    void setStepCount(int n);
    int getStepCount() const { return steps; }
    // The first n values, each brought into the lane's range; n steps shown.
    void setValues(const std::array<int, ArpSettings::maxSteps>& values, int n);
    // One step shown with a value (nothing is reported).
    void showValue(int step, int value);
    int getValue(int step) const;
    int getHighlighted() const { return highlighted; }

    // A collapsed lane shows only its values and leaves presses to its owner,
    // which expands it.
    void setCollapsed(bool c);
    bool isCollapsed() const { return collapsed; }

    // The step under x (lane coordinates), or -1 beyond the last step.
    int stepAt(int x) const;
    // The value a drawing stroke gives at height y.
    int valueAtHeight(int y) const;

    // A step the user changed: the step, its value before and its new value.
    std::function<void(ArpSettings::Lane, int step, int before, int value)> onStepChanged;
    std::function<void()> onStrokeEnded;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    void change(int step, int value);
    void highlight(int step);

    const ArpSettings::Lane lane;
    const juce::String caption;
    const int dragFactor;
    std::array<int, valueCount> values{};
    int steps = 1;
    bool collapsed = false;
    int highlighted = -1;
    // The stroke.
    bool dragging = false, drawing = false;
    int pressStep = -1, valueAtPress = 0, pressX = 0, pressY = 0;
    int lastStep = -1, lastY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpSeqLane)
};
