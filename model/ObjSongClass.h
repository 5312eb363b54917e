#pragma once

#include "model/ObjBankHolder.h"

// Songs (kind 112); there is no built-in image, received songs pass through unchanged.
class ObjSongClass : public ObjBankHolder
{
public:
    ObjSongClass();
    ~ObjSongClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjSongClass)
};
