#pragma once

#include "ui/widgets/ParameterLink.h"

class MidiCntrState;

// The value cells' way into the central state: reads and names come from its
// device model, sends go through its composed addressed-parameter path.
class CentralParameterLink : public ParameterLink
{
public:
    explicit CentralParameterLink(MidiCntrState& state) : state(state) {}

    ZP8Class& deviceModel() override;
    void sendAddressed(int variant, int channel, int a1, int a2, int a3, int a4, int a5, int value) override;

private:
    MidiCntrState& state;
};
