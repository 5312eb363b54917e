#pragma once

#include "model/ObjBankHolder.h"

// Velocity patterns (kind 164), listed by name and passed through unchanged.
class ObjPatVelClass : public ObjBankHolder
{
public:
    ObjPatVelClass();
    ~ObjPatVelClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjPatVelClass)
};
