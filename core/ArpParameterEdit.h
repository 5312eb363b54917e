#pragma once

#include "core/ArpTarget.h"
#include "model/ArpSettings.h"

class MidiCntrState;

// An edit of one arpeggiator setting or step, the one way the arpeggiator
// editor and its undo history make it: the live message to the instrument,
// and for a channel's program the channel's copy of the settings (its
// auxiliary block) keeps the value, so the editor shows it again when
// reopened before the instrument answers; for a multi zone the zone's copy in
// the multi edit buffer keeps it, as every other edit of the multi.
class ArpParameterEdit
{
public:
    // The setting's number in the address (the last address byte).
    static int settingNumber(ArpSettings::Field field);
    static int laneNumber(ArpSettings::Lane lane) { return 34 + static_cast<int>(lane); }

    static void sendSetting(MidiCntrState& state, const ArpTarget& target, ArpSettings::Field field,
                            int value);
    static void sendStep(MidiCntrState& state, const ArpTarget& target, ArpSettings::Lane lane, int step,
                         int value);
    static void sendPreset(MidiCntrState& state, const ArpTarget& target, int presetId);

    // The channel's or the zone's copy takes the value (nothing is sent,
    // nothing told).
    static void keepSetting(MidiCntrState& state, const ArpTarget& target, ArpSettings::Field field,
                            int value);
    static void keepStep(MidiCntrState& state, const ArpTarget& target, ArpSettings::Lane lane, int step,
                         int value);

    // Asks the instrument for the settings: a channel's auxiliary block, or
    // the zone of the multi edit buffer.
    static void request(MidiCntrState& state, const ArpTarget& target);
};
