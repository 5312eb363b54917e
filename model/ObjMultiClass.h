#pragma once

#include "model/MultiLayout.h"
#include "model/ObjHolder.h"
#include "model/subObjMltCommon.h"
#include "model/subObjZone.h"

#include <array>

class ObjectBank;

// The multi edit buffer: a complete multi record, its common part and its
// zones as separate copies (updated by live dumps; the record itself is not),
// and the positions found by walking the record.
class ObjMultiClass : public ObjHolder
{
public:
    // Change codes besides 0 to 15 (zone i replaced by a live dump).
    static constexpr int changeCommonA = 16;
    static constexpr int changeCommonB = 17;
    static constexpr int commonALength = 45;
    static constexpr int commonALengthShort = 27;
    static constexpr int commonBLengthExtended = 394;
    static constexpr int commonBLengthShort = 319;

    ObjMultiClass();
    ~ObjMultiClass() override;

    // Copies an occupied multi from the multi bank; an empty slot leaves the
    // buffer unchanged (returns false).
    bool load(const ObjectBank& multis, int id);
    // Takes a whole record as the buffer: copies the common part, walks the
    // record and copies each zone.
    void setRecord(const juce::MemoryBlock& record);
    const juce::MemoryBlock& record() const { return recordBytes; }

    bool isExtended() const { return walkResult.extended; }
    // The zone count of the common part (live part A dumps may change it).
    int zoneCount() const;
    // Zones found by walking the record (none when it is under 1000 bytes).
    int walkedZones() const { return walkResult.walkedZones; }
    const toren::MultiWalk& recordWalk() const { return walkResult; }
    int zoneStart(int i) const;
    int zoneLength(int i) const;

    subObjMltCommon& common() { return commonPart; }
    const subObjMltCommon& common() const { return commonPart; }
    subObjZone& zone(int i) { return zones[static_cast<size_t>(juce::jlimit(0, 15, i))]; }
    const subObjZone& zone(int i) const { return zones[static_cast<size_t>(juce::jlimit(0, 15, i))]; }

    juce::MemoryBlock zoneBytes(int i) const;
    juce::MemoryBlock commonBytes() const;
    juce::String name() const;

    // Live dumps. Part A: the name is written in any case, the data bytes
    // from common offset 23 only when exactly part A's length arrived: 45 in
    // the extended layout (to 67), 27 in the short one (to 49, where part B
    // begins at 50); code 16. Part B:
    // 394 bytes at 68 (extended layout) or 319 at 50 (short); other lengths
    // are ignored; code 17. Zone i, one the multi has (below its zone
    // count): replaced and walked again; code i. A dump for a zone the multi
    // does not have is dropped: no page could show it, and taking it would
    // leave a zone behind the count that later walks never reach.
    void updateCommonA(const juce::MemoryBlock& name20, const juce::MemoryBlock& data);
    void updateCommonB(const juce::MemoryBlock& data);
    void updateZone(int i, const juce::MemoryBlock& data);
    // Writes the value of parameter number in group of zone (the editor's own
    // edits, so what a page reads back is what the instrument was sent). The
    // zone copy or the common part changes; the record and the walk do not,
    // and nothing is broadcast. False for parameters with no place to write,
    // and for turning a controller or switch entry on or off (its mode byte
    // also sets the entry's length: only the instrument lays that out).
    bool writeParameter(int zone, int group, int number, int value);
    // Walks every zone copy again.
    void reparseZones();

    // The value of parameter number in group of zone (the multi editor's
    // cells); 0 for unknown groups and for anything beyond the bytes.
    int readParameter(int zone, int group, int number) const;

private:
    juce::MemoryBlock recordBytes;
    subObjMltCommon commonPart;
    std::array<subObjZone, 16> zones;
    toren::MultiWalk walkResult;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjMultiClass)
};
