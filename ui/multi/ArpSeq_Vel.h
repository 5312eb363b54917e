#pragma once

#include "ui/multi/ArpSeqLane.h"

// The lane of the velocity change of each step.
class ArpSeq_Vel : public ArpSeqLane
{
public:
    ArpSeq_Vel();
    ~ArpSeq_Vel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpSeq_Vel)
};
