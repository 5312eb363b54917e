#pragma once

#include "model/ObjBankHolder.h"

// The multi bank (kind 155, called setups in the database tags).
class ObjSetupBankClass : public ObjBankHolder
{
public:
    ObjSetupBankClass();
    ~ObjSetupBankClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjSetupBankClass)
};
