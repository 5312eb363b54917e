#pragma once

#include "model/ObjHolder.h"

// The common part of a program edit buffer. It has no data of its own: the
// common fields are read and written in the edit buffer's record.
class SubObjProgramCommClass : public ObjHolder
{
public:
    SubObjProgramCommClass();
    ~SubObjProgramCommClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SubObjProgramCommClass)
};
