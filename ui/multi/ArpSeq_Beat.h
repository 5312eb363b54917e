#pragma once

#include "ui/multi/ArpSeqLane.h"

// The lane of the length of each step, in beats.
class ArpSeq_Beat : public ArpSeqLane
{
public:
    ArpSeq_Beat();
    ~ArpSeq_Beat() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpSeq_Beat)
};
