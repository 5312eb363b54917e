#pragma once

class ZP8Class;

// What a value cell needs from the system it edits, handed to it by its
// owner: the device model it reads names and the multi edit buffer from, and
// the way out to the instrument. The widget kit never sees the central state.
class ParameterLink
{
public:
    virtual ~ParameterLink() = default;

    virtual ZP8Class& deviceModel() = 0;

    // Sends one addressed parameter (address a1..a5) on a channel; variant
    // picks the composition rule that turns the cell's value into the value
    // sent (the cell's translate, 0 sending it as it is).
    virtual void sendAddressed(int variant, int channel, int a1, int a2, int a3, int a4, int a5,
                               int value) = 0;
};
