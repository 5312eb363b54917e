/*
 * Adds only a constructor and destructor to AlgSelClass, so the base class supplies its behaviour.
 */
#pragma once

#include "ui/AlgSelClass.h"

// The intonation table selector.
class PatInSelClass : public AlgSelClass
{
public:
    explicit PatInSelClass(MidiCntrState& state);
    ~PatInSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PatInSelClass)
};
