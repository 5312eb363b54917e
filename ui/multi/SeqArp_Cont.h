#pragma once

#include "model/ArpSettings.h"
#include "ui/multi/ArpSeqLane.h"

#include <array>
#include <functional>
#include <memory>

// The step-sequencer editor: the four lanes of a step-sequencer pattern
// (note, velocity, duration, beat) one above the other, one of them expanded
// to edit, the others collapsed to a row of values; a press on a collapsed
// lane expands it. Below them a strip scrolls the steps sideways when they do
// not all fit. The lanes report each step the user changes to onStepChanged.
class SeqArp_Cont : public juce::Component
{
public:
    static constexpr int stepWidth = ArpSeqLane::stepWidth;
    static constexpr int stripHeight = 18;

    SeqArp_Cont();
    ~SeqArp_Cont() override;

    void setStepCount(int n);
    int getStepCount() const { return steps; }
    // Each lane takes its first n values (brought into its range) and n steps.
    void setSteps(const std::array<std::array<int, ArpSettings::maxSteps>, ArpSettings::laneCount>& lanes,
                  int n);
    void scrollTo(int firstStep);
    int getFirstStep() const { return firstStep; }
    // The furthest the steps scroll: the steps that do not fit.
    int maxFirstStep() const;
    // The visible width: at most 48 steps, in whole steps.
    void setWidth(int w);

    void expand(ArpSettings::Lane lane);
    ArpSettings::Lane getExpanded() const { return expanded; }
    ArpSeqLane& lane(ArpSettings::Lane l) { return *lanes[static_cast<size_t>(l)]; }
    // The top of a lane and its height, in the editor's coordinates.
    juce::Rectangle<int> laneArea(ArpSettings::Lane l) const;
    int totalHeight() const { return stops[12] + stripHeight; }

    std::function<void(ArpSettings::Lane, int step, int before, int value)> onStepChanged;
    std::function<void()> onStrokeEnded;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    void computeStops();
    void placeLanes();
    int laneHeight(ArpSettings::Lane l) const;
    int thumbWidth() const;
    int thumbX() const;

    std::array<std::unique_ptr<ArpSeqLane>, ArpSettings::laneCount> lanes;
    ArpSettings::Lane expanded = ArpSettings::note;
    std::array<int, 13> stops{};
    int steps = 48;
    int firstStep = 0;
    bool scrolling = false;
    int pressX = 0, firstAtPress = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SeqArp_Cont)
};
