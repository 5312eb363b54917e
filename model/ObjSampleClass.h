#pragma once

#include "model/ObjBankHolder.h"

// Samples (kind 158); there is no built-in image, received samples pass through unchanged.
class ObjSampleClass : public ObjBankHolder
{
public:
    ObjSampleClass();
    ~ObjSampleClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjSampleClass)
};
