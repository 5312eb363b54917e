#pragma once

#include "ui/multi/ArpSeqLane.h"

// The lane of the note offset of each step, in semitones.
class ArpSeq_Note : public ArpSeqLane
{
public:
    ArpSeq_Note();
    ~ArpSeq_Note() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpSeq_Note)
};
