/*
 * Writes an edit into the multi edit buffer, then, for a nonzero sendType, sends the composed
 * addressed message, and a second one with the alternate addrC when asked.
 */
#include "core/MultiParameterEdit.h"

#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/widgets/QuelCont.h"

void MultiParameterEdit::afterCellSent(MidiCntrState& state, const Target& t, int value)
{
    if (state.deviceModel().multi().writeParameter(t.zone, t.group, t.number, value))
        return;
    // Only these groups fetch the zone again after a failed write.
    const bool zoneGroup = t.group == 37 || t.group == 39 || t.group == 111 || t.group == 7 ||
                           t.group == 41 || t.group == 70 || t.group == 441;
    if (zoneGroup)
        state.requestDump(11, 0, 2, t.zone);
}

int MultiParameterEdit::alternateAddrC(const Target& t)
{
    return QuelCont::alternateAddrC(t.addrA, t.addrB, t.addrC);
}

void MultiParameterEdit::apply(MidiCntrState& state, const Target& t, int value)
{
    afterCellSent(state, t, value);
    // sendType 0 means the edit stays local: buffer only, no message.
    if (t.sendType == 0)
        return;
    state.sendAddressedComposed(t.translate, t.channel, t.sendType, t.subNumber2, t.addrA, t.addrB, t.addrC,
                                value);
    if (t.alsoSendAlternate)
        state.sendAddressedComposed(t.translate, t.channel, t.sendType, t.subNumber2, t.addrA, t.addrB,
                                    alternateAddrC(t), value);
}

EditHistory::Send MultiParameterEdit::sender(MidiCntrState& state, const Target& target)
{
    auto* s = &state;
    // Captures a raw pointer: the state must outlive the returned sender.
    return [s, target](int value) { apply(*s, target, value); };
}

// Example: zone 2, group 5, number 7 gives (3 << 40) | (5 << 20) | 7; only group's low 16 bits and
// number's low 20 bits count.
juce::int64 MultiParameterEdit::gestureKey(const Target& t)
{
    // Nonzero for every parameter: group and number never both make 0 here
    // once the zone is folded in with an offset.
    return (static_cast<juce::int64>(t.zone + 1) << 40) | (static_cast<juce::int64>(t.group & 0xFFFF) << 20) |
           static_cast<juce::int64>(t.number & 0xFFFFF);
}
