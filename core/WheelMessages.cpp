/*
 * Sends a screen wheel's position as pitch bend or a controller, and posts the notice that moves
 * other wheels on that channel.
 */
#include "core/WheelMessages.h"

#include "core/CentralEvent.h"
#include "core/MidiCntrState.h"

void WheelMessages::send(MidiCntrState& state, Wheel wheel, int channel1to16, int position)
{
    if (wheel == Wheel::pitch)
    {
        // Position 64 gives 8192, the bend centre.
        state.sendPitchBend(channel1to16, position * 128);
        state.postEvent(CentralEvent::screenPitchWheel(channel1to16, position));
    }
    else
    {
        state.sendController(channel1to16, position);
        state.postEvent(CentralEvent::controller(channel1to16, 1, position));
    }
}
