#pragma once

#include "model/ObjBankHolder.h"

// Key maps (kind 133), listed by name and passed through unchanged.
class ObjKeyMapClass : public ObjBankHolder
{
public:
    ObjKeyMapClass();
    ~ObjKeyMapClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjKeyMapClass)
};
