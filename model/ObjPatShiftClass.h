#pragma once

#include "model/ObjBankHolder.h"

// Shift patterns (kind 163), listed by name and passed through unchanged.
class ObjPatShiftClass : public ObjBankHolder
{
public:
    ObjPatShiftClass();
    ~ObjPatShiftClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjPatShiftClass)
};
