#pragma once

#include "ui/multi/Setp_Base.h"

class ZoneKeyClass;
class LscrollClass;

// The "ZONE" page: one zone's channel, program, key and velocity ranges,
// levels and bend ranges. The key range also shows (and is dragged) on a
// keyboard strip, the velocity range in a range window beside its cells.
class Setp_Zone : public Setp_Base
{
public:
    Setp_Zone(MidiCntrState& state, UiSession& session);
    ~Setp_Zone() override;

    void readForZone(int zone) override;
    int getZone() const { return zone; }
    ZoneKeyClass& getKeys() { return *keys; }
    LscrollClass& getVelocityWindow() { return *velocity; }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void cellChanged(QuelCont& cell) override;
    void drawStatic(juce::Graphics& g) override;
    void applyVelocityMode();
    void showKeyRange();
    void showVelocityRange();

    int zone = 0;
    QuelCont *keyLow = nullptr, *keyHigh = nullptr, *velocityLow = nullptr, *velocityHigh = nullptr;
    QuelCont *velocityMode = nullptr, *fixedVelocity = nullptr, *scale = nullptr, *offset = nullptr,
             *curve = nullptr;
    std::unique_ptr<ZoneKeyClass> keys;
    std::unique_ptr<LscrollClass> velocity;
};
