#pragma once

#include "model/ObjHolder.h"
#include "model/RecordView.h"

// The common part of the multi edit buffer (record bytes 0 to 461 in the
// extended layout, 0 to 368 in the short one) as its own byte block, updated
// by the live common dumps.
class subObjMltCommon : public ObjHolder
{
public:
    subObjMltCommon();
    ~subObjMltCommon() override;

    void setBytes(const void* data, size_t size, bool extendedLayout);
    const juce::MemoryBlock& bytes() const { return block; }
    toren::RecordView view() const { return toren::RecordView(block.getData(), block.getSize()); }
    bool isExtended() const { return extended; }

    // Writes as much of data at offset k as lies inside the block.
    void writeAt(int k, const void* data, size_t size);

private:
    juce::MemoryBlock block;
    bool extended = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(subObjMltCommon)
};
