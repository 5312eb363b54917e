/*
 * Declares the song selector, a non-copyable AlgSelClass built from the shared state alone.
 */
#pragma once

#include "ui/AlgSelClass.h"

// The song selector.
class SngSelClass : public AlgSelClass
{
public:
    explicit SngSelClass(MidiCntrState& state);
    ~SngSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SngSelClass)
};
