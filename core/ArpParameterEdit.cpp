/*
 * Turns arpeggiator edits into addressed messages for the instrument and mirrors them in the local
 * model. settingNumber gives each field the number that ends its address; sendSetting, sendStep
 * and sendPreset all build their messages through sendAddressedComposed from the target's
 * sub-numbers, send type and address parts. keepSetting and keepStep write the same value either
 * into a program's edit buffer or into a multi zone's copy of its settings. request asks the
 * instrument for the target's settings again.
 */
#include "core/ArpParameterEdit.h"

#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ZP8Class.h"

int ArpParameterEdit::settingNumber(ArpSettings::Field field)
{
    // Fields with no case, fieldCount among them, give -1. Numbers are not in field order: keyLow
    // gives 0 and keyHigh gives 1, while state gives 2.
    switch (field)
    {
        case ArpSettings::state:
            return 2;
        case ArpSettings::latch:
            return 3;
        case ArpSettings::playOrder:
            return 4;
        case ArpSettings::velocityPattern:
            return 7;
        case ArpSettings::beats:
            return 8;
        case ArpSettings::duration:
            return 9;
        case ArpSettings::velocity:
            return 11;
        case ArpSettings::fixedVelocity:
            return 12;
        case ArpSettings::amount:
            return 14;
        case ArpSettings::shiftLimit:
            return 15;
        case ArpSettings::limitOption:
            return 16;
        case ArpSettings::shiftMode:
            return 18;
        case ArpSettings::syncType:
            return 19;
        case ArpSettings::tempo:
            return 24;
        case ArpSettings::fraction:
            return 25;
        case ArpSettings::durationMode:
            return 26;
        case ArpSettings::durationPattern:
            return 27;
        case ArpSettings::mode:
            return 28;
        case ArpSettings::shiftPattern:
            return 29;
        case ArpSettings::keyLow:
            return 0;
        case ArpSettings::keyHigh:
            return 1;
        case ArpSettings::stepCount:
            return 33;
        case ArpSettings::fieldCount:
        default:
            return -1;
    }
}

void ArpParameterEdit::sendSetting(MidiCntrState& state, const ArpTarget& target, ArpSettings::Field field,
                                   int value)
{
    const int number = settingNumber(field);
    // A negative number marks a field with no setting on the instrument, so nothing is sent for
    // it.
    if (number < 0)
        return;
    state.sendAddressedComposed(0, target.subNumber1(), target.sendType(), target.subNumber2(),
                                target.addrA(), 0, number, value);
}

void ArpParameterEdit::sendStep(MidiCntrState& state, const ArpTarget& target, ArpSettings::Lane lane,
                                int step, int value)
{
    // Steps outside 0 to maxSteps - 1 are dropped. The step fills the address slot that
    // sendSetting leaves at 0, and the lane's number stands where a setting number would.
    if (step < 0 || step >= ArpSettings::maxSteps)
        return;
    state.sendAddressedComposed(0, target.subNumber1(), target.sendType(), target.subNumber2(),
                                target.addrA(), step, laneNumber(lane), value);
}

void ArpParameterEdit::sendPreset(MidiCntrState& state, const ArpTarget& target, int presetId)
{
    // A preset uses the target's preset address parts in place of addrA and a setting number, and
    // sends the preset id as the value.
    state.sendAddressedComposed(0, target.subNumber1(), target.sendType(), target.subNumber2(),
                                target.presetAddrA(), 0, target.presetAddrC(), presetId);
}

void ArpParameterEdit::keepSetting(MidiCntrState& state, const ArpTarget& target, ArpSettings::Field field,
                                   int value)
{
    // A program takes every field, layout fields included, straight into its edit buffer's
    // auxiliary data.
    if (target.isProgram())
    {
        ArpSettings::write(state.deviceModel().programEdit(target.number).editableAuxiliary(), field, value);
        return;
    }
    // The mode and the step count decide how long a zone's settings are;
    // the zone keeps what the instrument sends back after them.
    if (ArpSettings::setsLayout(field))
        return;
    // The zone's settings are copied, changed, and stored back only when the write returns true.
    auto& zone = state.deviceModel().multi().zone(target.number);
    auto settings = zone.arpSettings();
    if (ArpSettings::write(settings, field, value))
        zone.keepArpSettings(settings);
}

void ArpParameterEdit::keepStep(MidiCntrState& state, const ArpTarget& target, ArpSettings::Lane lane,
                                int step, int value)
{
    if (target.isProgram())
    {
        ArpSettings::writeStep(state.deviceModel().programEdit(target.number).editableAuxiliary(), lane, step,
                               value);
        return;
    }
    auto& zone = state.deviceModel().multi().zone(target.number);
    auto settings = zone.arpSettings();
    if (ArpSettings::writeStep(settings, lane, step, value))
        zone.keepArpSettings(settings);
}

void ArpParameterEdit::request(MidiCntrState& state, const ArpTarget& target)
{
    // Programs and zones are asked for with different dump arguments, with the target number in a
    // different position.
    if (target.isProgram())
        state.requestDump(2, target.number, 6, 0);
    else
        state.requestDump(11, 0, 2, target.number);
}
