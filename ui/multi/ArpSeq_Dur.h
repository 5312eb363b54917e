#pragma once

#include "ui/multi/ArpSeqLane.h"

// The lane of the duration of each step, in percent of its beat.
class ArpSeq_Dur : public ArpSeqLane
{
public:
    ArpSeq_Dur();
    ~ArpSeq_Dur() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpSeq_Dur)
};
