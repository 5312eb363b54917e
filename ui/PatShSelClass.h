/*
 * Adds only a constructor and destructor to AlgSelClass, so the base class supplies its behaviour.
 */
#pragma once

#include "ui/AlgSelClass.h"

// The shift pattern selector.
class PatShSelClass : public AlgSelClass
{
public:
    explicit PatShSelClass(MidiCntrState& state);
    ~PatShSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PatShSelClass)
};
