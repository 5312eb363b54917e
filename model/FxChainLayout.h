#pragma once

#include "model/RecordView.h"

#include <juce_core/juce_core.h>

// The FX chain record layout: the effect list after the marker and the
// parameter list after the effects. Pure functions over bytes.
namespace toren
{
struct FxChainWalk
{
    static constexpr int maxStored = 32;

    int marker = -1;     // P, or -1 when the record has no marker
    int effectCount = 0; // n as stored (negative counts read as 0)
    int stored = 0;      // effects kept in the tables below (at most 32)
    long long position[maxStored] = {};
    int type[maxStored] = {};
    long long size[maxStored] = {};
    long long parameterList = 0; // E, after the last effect
};

// Finds the marker (20 <= P < 60 with bytes P-2, P-1, P = 0, 0, 20) and steps
// over the effects. Bounded by the 127 effects a signed count can name.
FxChainWalk walkFxChainRecord(const RecordView& record);

// Size of a virtual parameter list starting at start (the form of a
// program's block A): 4 without entries, else 4 + the sum of (8 + t).
long long parameterListSize(const RecordView& bytes, long long start);

// The chain's parameter list bytes; empty without a marker or when the list
// does not lie inside the record.
juce::MemoryBlock fxParameterList(const RecordView& record);

// "------", "Reverb", ... "EQ" for 0 to 17; "" for 18 to 20; else the number.
juce::String fxCategoryText(int category);
// Category number 1 to 17 for a text, or 0.
int fxCategoryForText(const juce::String& text);
} // namespace toren
