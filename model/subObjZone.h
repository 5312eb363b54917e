#pragma once

#include "model/MultiLayout.h"
#include "model/ObjHolder.h"

// One zone of the multi edit buffer as its own byte block (replaced by live
// zone dumps) with the positions found by walking it from its first byte.
class subObjZone : public ObjHolder
{
public:
    subObjZone();
    ~subObjZone() override;

    void setBytes(const void* data, size_t size, bool extendedLayout);
    void clear();
    const juce::MemoryBlock& bytes() const { return block; }
    toren::RecordView view() const { return toren::RecordView(block.getData(), block.getSize()); }
    bool isExtended() const { return extended; }
    const toren::ZoneWalk& walk() const { return positions; }
    void rewalk();
    // Writes one field of the zone (its length never changes, so the walk
    // stays as it is). False when the field lies outside the bytes.
    bool write(const toren::MultiField& field, int value)
    {
        return toren::writeField(static_cast<uint8_t*>(block.getData()),
                                 static_cast<long long>(block.getSize()), field, value);
    }

    // The zone's parameter readers (parameter groups of the multi editor).
    int headerOrTail(int index) const { return toren::readZoneHeaderOrTail(view(), positions, index); }
    int controller(int number) const { return toren::readControllerEntry(view(), positions, number); }
    int switchEntry(int number) const { return toren::readSwitchEntry(view(), positions, number, extended); }
    int sequence(int number) const { return toren::readSequenceBlock(view(), positions, number); }
    int block44(int number) const { return toren::readBlock44(view(), positions, number); }

    // The zone's arpeggiator settings as an arpeggiator record: the bytes from
    // the sequence block's first field to the end of the zone. A step
    // sequencer's last beats lie past the walked end of the block, so the
    // record is not cut there. Empty when the zone is too short to hold one.
    juce::MemoryBlock arpSettings() const;
    // Takes back a record from arpSettings() with some of its fields changed.
    // Only bytes inside the sequence block are written: the length of the
    // zone and everything after the block stay as they are. False (nothing
    // written) when the record does not match the zone any more, or when a
    // change lies outside the block.
    bool keepArpSettings(const juce::MemoryBlock& settings);

private:
    juce::MemoryBlock block;
    bool extended = true;
    toren::ZoneWalk positions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(subObjZone)
};
