/*
 * Forwards the parameter link's two calls to the central state: its device model for reads and its
 * composed addressed send.
 */
#include "core/CentralParameterLink.h"

#include "core/MidiCntrState.h"

ZP8Class& CentralParameterLink::deviceModel()
{
    return state.deviceModel();
}

void CentralParameterLink::sendAddressed(int variant, int channel, int a1, int a2, int a3, int a4, int a5,
                                         int value)
{
    state.sendAddressedComposed(variant, channel, a1, a2, a3, a4, a5, value);
}
