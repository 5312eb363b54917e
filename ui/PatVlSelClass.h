/*
 * Adds only a constructor and destructor to KmpSelClass, so the base class supplies its behaviour.
 */
#pragma once

#include "ui/KmpSelClass.h"

// The velocity pattern selector.
class PatVlSelClass : public KmpSelClass
{
public:
    explicit PatVlSelClass(MidiCntrState& state);
    ~PatVlSelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PatVlSelClass)
};
