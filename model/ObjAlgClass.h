#pragma once

#include "model/ObjBankHolder.h"

// Algorithms (kind 149): records without a name field, listed by ID.
class ObjAlgClass : public ObjBankHolder
{
public:
    ObjAlgClass();
    ~ObjAlgClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjAlgClass)
};
