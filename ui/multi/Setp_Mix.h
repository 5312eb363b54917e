#pragma once

#include "ui/multi/Setp_Base.h"

// The "MIX" page: status, program, level, pan and transpose of zones 1 to 4
// side by side, whatever zone is current.
class Setp_Mix : public Setp_Base
{
public:
    static constexpr int columns = 4;

    Setp_Mix(MidiCntrState& state, UiSession& session);

    void readForZone(int zone) override;

    bool isColumnShown(int column) const { return column >= 0 && column < shownColumns; }

private:
    void drawStatic(juce::Graphics& g) override;
    int shownColumns = columns;
};
