#pragma once

#include "ui/multi/Setp_Base.h"

#include <array>

// The "MULTI FX" page: each zone's effect allocation and its AUX 1 and AUX 2
// sends and modes, one column per zone, and the two AUX sections' override,
// chain and modulation.
class Setp_FX : public Setp_Base
{
public:
    Setp_FX(MidiCntrState& state, UiSession& session);

    void readForZone(int) override { read(); }
    void read();
    bool isColumnShown(int column) const;
    // The distance between two zone columns for a multi of that many zones.
    static int columnPitch(int zoneCount);

private:
    void cellChanged(QuelCont& cell) override;
    void drawStatic(juce::Graphics& g) override;
    void applyOverride(int section);

    int pitch = 80;
    std::array<std::array<QuelCont*, 5>, 16> columnCells{};
    std::array<QuelCont*, 2> overrides{};
    std::array<std::array<QuelCont*, 2>, 2> sectionCells{};
};
