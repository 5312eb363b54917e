#pragma once

#include "model/ObjBankHolder.h"

// Intonation tables (kind 103), listed by name and passed through unchanged.
class ObjPatIntClass : public ObjBankHolder
{
public:
    ObjPatIntClass();
    ~ObjPatIntClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjPatIntClass)
};
