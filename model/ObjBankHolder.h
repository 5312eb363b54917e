#pragma once

#include "model/ObjHolder.h"
#include "model/ObjectBank.h"

// A holder that keeps every object of one kind in an ObjectBank, plus one
// further byte block carried for the kind.
class ObjBankHolder : public ObjHolder
{
public:
    explicit ObjBankHolder(int kindCode) : kind(kindCode) {}

    int kindCode() const { return kind; }
    ObjectBank& bank() { return objects; }
    const ObjectBank& bank() const { return objects; }
    juce::MemoryBlock& objectBuffer() { return buffer; }

    // Loads the bank from a tagged image with the kind's slot count.
    void loadBank(const juce::MemoryBlock& image);
    void loadBank(juce::MemoryBlock&& image);

private:
    const int kind;
    ObjectBank objects;
    juce::MemoryBlock buffer;

    JUCE_DECLARE_NON_COPYABLE(ObjBankHolder)
};
