#pragma once

#include "ui/multi/Setp_Base.h"

// The "COMMON" page: the multi's channels for the AUX effects and the organ
// part, and its clock source and tempo.
class Setp_Common : public Setp_Base
{
public:
    Setp_Common(MidiCntrState& state, UiSession& session);

    void readForZone(int) override { read(); }
    void read();

private:
    void cellChanged(QuelCont& cell) override;
    void drawStatic(juce::Graphics& g) override;
    void applyClock();

    QuelCont *clock = nullptr, *tempo = nullptr, *fraction = nullptr;
};
