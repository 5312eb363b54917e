#pragma once

#include "ui/AlgSelClass.h"

// The key map selector; the velocity pattern selector shares it.
class KmpSelClass : public AlgSelClass
{
public:
    explicit KmpSelClass(MidiCntrState& state);
    ~KmpSelClass() override;

protected:
    KmpSelClass(MidiCntrState& state, int pageCode, int selectionKind, int objectKind,
                const juce::String& title);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KmpSelClass)
};
