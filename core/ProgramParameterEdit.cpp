/*
 * Carries out a program parameter edit for one channel in up to three parts: the live addressed
 * message built from the parameter's info, the write into the channel's edit buffer in the device
 * model, and the update of the host parameter that mirrors the field. apply runs send and then
 * afterCellSent, and sender wraps apply in a closure for the edit history. followHostParameter
 * runs the other way, from a changed host parameter into the edit buffer. gestureKey packs
 * channel, parameter and layer into one number.
 */
#include "core/ProgramParameterEdit.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "model/ObjProgramEditClass.h"
#include "model/ZP8Class.h"

namespace
{
// A negative hostPosition means the parameter mirrors no host parameter. When hostSends is set,
// the host parameter is set with its flag true; otherwise the quiet setter is used.
void mirror(MidiCntrState& state, int channel, const ProgramParameters::Info& info, int value)
{
    if (info.hostPosition < 0)
        return;
    const int index = HostParameterTable::channelIndex(channel, info.hostPosition);
    if (info.hostSends)
        state.setHostParameter(index, value, true);
    else
        state.setHostParameterQuiet(index, value, false);
}
} // namespace

void ProgramParameterEdit::send(MidiCntrState& state, int channel, ProgramParameters::Id id, int layer,
                                int value)
{
    const auto& info = ProgramParameters::info(id);
    // A sendType of 0 marks a parameter that has no live message.
    if (info.sendType == 0)
        return;
    // Only parameters of the layer group address a layer; every other parameter passes 0 as this
    // sub-address.
    const int sub2 = info.group == ProgramParameters::Group::layer ? layer : 0;
    state.sendAddressedComposed(info.translate, channel, info.sendType, sub2, info.a, info.b, info.c, value);
}

void ProgramParameterEdit::afterCellSent(MidiCntrState& state, int channel, ProgramParameters::Id id,
                                         int layer, int value)
{
    // There are 16 channel edit buffers, so a channel outside 0 to 15 does nothing at all.
    if (!juce::isPositiveAndBelow(channel, 16))
        return;
    ProgramParameters::write(state.deviceModel().programEdit(channel), id, layer, value);
    mirror(state, channel, ProgramParameters::info(id), value);
}

void ProgramParameterEdit::apply(MidiCntrState& state, int channel, ProgramParameters::Id id, int layer,
                                 int value)
{
    if (!juce::isPositiveAndBelow(channel, 16))
        return;
    send(state, channel, id, layer, value);
    afterCellSent(state, channel, id, layer, value);
}

EditHistory::Send ProgramParameterEdit::sender(MidiCntrState& state, int channel, ProgramParameters::Id id,
                                               int layer)
{
    // The closure keeps the state by pointer, so the state must outlive every history entry that
    // holds the closure.
    auto* s = &state;
    return [s, channel, id, layer](int value) { apply(*s, channel, id, layer, value); };
}

juce::int64 ProgramParameterEdit::gestureKey(int channel, ProgramParameters::Id id, int layer)
{
    // The layer sits in bits 0 to 7, the id from bit 8 and the channel from bit 24, and 1 is added
    // so that channel 0, id 0, layer 0 does not give 0. For example, channel 2, id 5, layer 1
    // gives 1 + 33554432 + 1280 + 1 = 33555714.
    return 1 + ((static_cast<juce::int64>(channel) & 0xFF) << 24) + (static_cast<juce::int64>(id) << 8) +
           (layer & 0xFF);
}

bool ProgramParameterEdit::followHostParameter(MidiCntrState& state, int index, int value)
{
    const auto& table = state.hostParameters();
    // Only host parameters of the channel group can mirror a program field.
    if (!HostParameterTable::isValidIndex(index) || table.group(index) != HostParameterTable::groupChannel)
        return false;
    const int channel = table.channel(index);
    const int k = table.position(index);
    // The first parameter whose hostPosition matches is used. The value is written to layer 0, and
    // only when the buffer holds a different value.
    for (const auto& info : ProgramParameters::all())
        if (info.hostPosition == k)
        {
            auto& edit = state.deviceModel().programEdit(channel);
            if (ProgramParameters::read(edit, info.id) != value)
                ProgramParameters::write(edit, info.id, 0, value);
            return true;
        }
    return false;
}
