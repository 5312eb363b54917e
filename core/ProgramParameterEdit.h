#pragma once

#include "core/EditHistory.h"
#include "model/ProgramParameters.h"

class MidiCntrState;

// An edit of one parameter of a channel's program, the one way every program
// editor page and the edit history make it: the channel's edit buffer takes
// the value, the channel's host parameter that mirrors the field (level, pan,
// sends, FX chains) follows, and the live message goes to the instrument.
class ProgramParameterEdit
{
public:
    // The edit in full, as a value cell of the parameter makes it.
    static void apply(MidiCntrState& state, int channel0to15, ProgramParameters::Id id, int layer, int value);
    // What is left to do after the parameter's cell has sent its own live
    // message: the buffer and the mirrored host parameter (which sends only
    // for parameters whose cell carries no address of its own).
    static void afterCellSent(MidiCntrState& state, int channel0to15, ProgramParameters::Id id, int layer,
                              int value);
    // The live message alone.
    static void send(MidiCntrState& state, int channel0to15, ProgramParameters::Id id, int layer, int value);

    // The history's way to set the parameter again.
    static EditHistory::Send sender(MidiCntrState& state, int channel0to15, ProgramParameters::Id id,
                                    int layer);
    // A channel's host parameter changed elsewhere (the mixer): the field of
    // the channel's edit buffer it mirrors takes the value. False when the
    // parameter mirrors no field.
    static bool followHostParameter(MidiCntrState& state, int index, int value);

    // A key telling one parameter of one layer from every other, for the
    // history's gestures.
    static juce::int64 gestureKey(int channel0to15, ProgramParameters::Id id, int layer);
};
