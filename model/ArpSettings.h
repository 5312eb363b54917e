#pragma once

#include "model/RecordView.h"

#include <juce_core/juce_core.h>

#include <array>

// The arpeggiator settings as the instrument dumps them (a channel's
// auxiliary block, or the body of an arpeggiator object without its name):
// one byte per setting, then in step-sequencer mode the step count and four
// lists of step values, each list as long as the step count.
//
// Reading never looks outside the bytes given. A setting beyond the end
// reads 0. The steps are taken only when the block holds the whole of every
// list and the count is one the instrument can have; otherwise they are
// left out, so a cut-off or damaged block never shows made-up steps.
struct ArpSettings
{
    // The fields, by what the user sees.
    enum Field
    {
        state,
        latch,
        playOrder,
        velocityPattern,
        beats,
        duration,
        tempo,
        fraction,
        velocity,
        fixedVelocity,
        amount,
        shiftLimit,
        limitOption,
        shiftMode,
        durationMode,
        durationPattern,
        mode,
        shiftPattern,
        keyLow,
        keyHigh,
        syncType,
        stepCount,
        fieldCount
    };

    // The four step lanes.
    enum Lane
    {
        note,
        stepVelocity,
        stepDuration,
        beat,
        laneCount
    };

    static constexpr int maxSteps = 48;
    static constexpr int stepCountOffset = 51;
    static constexpr int modeOffset = 41;
    static constexpr int tempoOffset = 16;
    static constexpr int modeOff = -1; // "Off": the mode byte's top bit set

    std::array<int, fieldCount> values{};
    // Set when the steps were read (step-sequencer mode, whole lists).
    bool hasSteps = false;
    int steps = 0;
    std::array<std::array<int, maxSteps>, laneCount> lanes{};

    int operator[](Field f) const { return values[static_cast<size_t>(f)]; }

    static ArpSettings read(const toren::RecordView& block);
    static ArpSettings read(const juce::MemoryBlock& block)
    {
        return read(toren::RecordView(block.getData(), block.getSize()));
    }

    // The byte a setting is kept in; -1 for those kept nowhere (the sync
    // type) and for the tempo and fraction, which share a 16-bit value.
    static int offsetOf(Field f);
    // Where step k of a lane lies for a step count n (k from 0).
    static long long stepOffset(Lane lane, int n, int k);
    // The bytes a block must have to hold n steps.
    static long long bytesForSteps(int n) { return stepOffset(beat, n, n); }

    // The lowest and highest value of a lane.
    static int laneMin(Lane lane);
    static int laneMax(Lane lane);

    // Writes one setting into a block the way the instrument keeps it, and
    // one step value; a place outside the block is left alone. False when
    // nothing was written.
    // The fields that decide how long the settings are (the mode, the step
    // count): a zone's copy never takes them, only the instrument lays out.
    static bool setsLayout(Field f) { return f == mode || f == stepCount; }
    static bool write(juce::MemoryBlock& block, Field f, int value);
    static bool writeStep(juce::MemoryBlock& block, Lane lane, int k, int value);
};
