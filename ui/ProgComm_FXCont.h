#pragma once

#include "ui/ProgramCellPanel.h"

// The program FX of the program on a channel ("Program FX"): the insert
// chain and its output, the two aux chains with their sends, send types,
// outputs and pre/post switches, and the two modulation sources. A send
// whose type is a percentage runs 0 to 100.
class ProgComm_FXCont : public ProgramCellPanel
{
public:
    ProgComm_FXCont(MidiCntrState& state, UiSession& session);

    void paint(juce::Graphics& g) override;

private:
    void cellEdited(ProgramParameters::Id id) override;
};
