#pragma once

#include "model/ObjHolder.h"
#include "model/RecordView.h"

// One 318-byte layer block of a program edit buffer.
class SubObjLayerClass : public ObjHolder
{
public:
    static constexpr int blockLength = 318;
    static constexpr const char* placeholderName = "LayerNameHere0123456";

    SubObjLayerClass();
    ~SubObjLayerClass() override;

    const juce::MemoryBlock& bytes() const { return block; }
    void setBytes(const void* data, size_t size);
    // Writes inside the block only; a block too short for the field is left
    // as it is.
    void setByte(int k, int value);
    void setU16(int k, int value); // high byte first
    toren::RecordView view() const { return toren::RecordView(block.getData(), block.getSize()); }

    int byteAt(int k) const { return view().u8(k); }
    int keyZoneLow() const { return view().u8(2); }
    int keyZoneHigh() const { return view().u8(3); }
    bool usesSecondKeyMap() const { return ((view().u8(7) >> 5) & 1) != 0; }
    int keyMap1() const { return view().u16(142); }
    int keyMap2() const { return view().u16(138); }
    int level() const { return view().s8(208); }
    juce::String name() const;
    // False for a name of 20 spaces or the factory placeholder: the user
    // interface then shows the layer's first key map name.
    bool hasOwnName() const;

    // The same rules for a layer block held elsewhere (a bank record).
    static juce::String nameOf(const toren::RecordView& layer);
    static bool hasOwnNameOf(const toren::RecordView& layer);

private:
    juce::MemoryBlock block;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SubObjLayerClass)
};
