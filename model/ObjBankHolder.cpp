/*
 * Loads the bank from an image using the slot count from the kind's table entry, or 0 for an
 * unknown kind. The second overload moves the image instead of copying it.
 */
#include "model/ObjBankHolder.h"

#include "model/ObjectKinds.h"

void ObjBankHolder::loadBank(const juce::MemoryBlock& image)
{
    const auto* info = toren::kindInfo(kind);
    objects.load(kind, image, info != nullptr ? info->slots : 0);
}

void ObjBankHolder::loadBank(juce::MemoryBlock&& image)
{
    const auto* info = toren::kindInfo(kind);
    objects.load(kind, std::move(image), info != nullptr ? info->slots : 0);
}
