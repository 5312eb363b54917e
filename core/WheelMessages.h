#pragma once

class MidiCntrState;

// A wheel moved on screen (the keyboard panel's or the controls page's): the
// pitch bend or modulation message for its channel, and the notice that moves
// every other wheel showing that channel.
class WheelMessages
{
public:
    enum class Wheel
    {
        pitch,
        modulation
    };
    // position 0 to 127 (the wheels' coarse steps).
    static void send(MidiCntrState& state, Wheel wheel, int channel1to16, int position);
};
