#pragma once

// Programs for the program editing tests: built with the model builders,
// stored both in the editor's program bank and in the simulated instrument's
// memory, and selected on a channel the way a pick does.

#include "support/ModelBuilders.h"
#include "support/PageHarness.h"

namespace toren::test
{
modeltest::ProgramPlan programPlan(const std::string& name, int layers, bool organ = false);

// The record in the local bank and in the instrument under the ID.
void storeProgram(MidiCntrState& state, TorenSimulator& instrument, int id, const Bytes& record);
// The channel's program becomes `id`: loaded locally and selected on the
// instrument (its edit buffer then holds the instrument's copy).
void selectProgram(MidiCntrState& state, int channel0to15, int id);
// The controller run of an addressed parameter on MIDI channel channel + 1,
// as the hex lines the instrument receives.
std::vector<juce::String> addressedRun(int channel0to15, std::initializer_list<int> address, int value);
// Where `lines` last holds `run` as consecutive lines, or -1.
int find(const std::vector<juce::String>& lines, const std::vector<juce::String>& run);
} // namespace toren::test
