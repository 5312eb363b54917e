#pragma once

#include "model/RecordView.h"

#include <cstdint>

// The multi record layout: the layout version, the zone walk and the
// parameter readers of the multi editor. Pure functions over bytes.
//
// Positions are 64-bit: counts in a damaged record may point far beyond it.
// Everything beyond the record reads as 0, so a walk that leaves the record
// continues with fixed entry sizes; those steps are taken in one
// multiplication, so no walk costs more than the record is long.
namespace toren
{
namespace multi
{
constexpr int maxZones = 16;
constexpr int minWalkLength = 1000;
constexpr int commonLengthExtended = 462;
constexpr int commonLengthShort = 369;
constexpr int zoneCountExtended = 67;
constexpr int zoneCountShort = 49;
constexpr int partBExtended = 68;
constexpr int partBShort = 50;
constexpr int controllerEntry = 53;
constexpr int controllerEntryEmpty = 3;
constexpr int switchEntryExtended = 157;
constexpr int switchEntryShort = 153;
constexpr int switchEntryEmpty = 4;
} // namespace multi

// Record bytes 23 and 24: 3 and more than 10 select the extended layout.
bool isExtendedMultiLayout(const RecordView& record);

struct ZoneWalk
{
    long long start = 0;          // zone's first byte
    long long controllerHead = 0; // controller list head
    uint32_t controllerCount = 0;
    uint32_t switchCount = 0;
    long long firstSwitch = 0; // first switch entry
    long long sequence = 0;    // R + 1: sequence block fields are read from here
    long long block44 = 0;     // D: the 44-byte block
    long long tail = 0;        // T0 + 1: program ID of the tail
    long long end = 0;         // after the tail's entry list
    long long length = 0;      // end - start + 3 (the 3 bytes after a zone)
};

// Walks one zone starting at start.
ZoneWalk walkZone(const RecordView& bytes, long long start, bool extended);

struct MultiWalk
{
    bool extended = false;
    int zoneCount = 0;   // as stored
    int walkedZones = 0; // zones walked (at most 16; none in a record under 1000 bytes)
    ZoneWalk zones[multi::maxZones];
    long long end = 0; // where the walk ended: the record length for a sound multi
};

MultiWalk walkMulti(const RecordView& record);

// How many of the stored zones lie wholly inside a record of `size` bytes:
// the walked zones, in order, up to the first that starts or ends beyond the
// record (its end being 3 bytes after its entry list). A zone past the end
// was read from zeros; what it would show is made up.
int zonesInside(const MultiWalk& walk, int storedCount, long long size);

// Size of the sequence block starting at R.
long long sequenceBlockEnd(const RecordView& bytes, long long r);

// Readers for one zone (bytes = the zone, walk = its walk with start 0) and
// for the common part (bytes = the record or the common copy).
int readZoneHeaderOrTail(const RecordView& zone, const ZoneWalk& walk, int index);
int readControllerEntry(const RecordView& zone, const ZoneWalk& walk, int number);
int readSwitchEntry(const RecordView& zone, const ZoneWalk& walk, int number, bool extended);
int readSequenceBlock(const RecordView& zone, const ZoneWalk& walk, int number);
int readBlock44(const RecordView& zone, const ZoneWalk& walk, int number);
int readCommon(const RecordView& common, bool extended, int group, int number);
// Position of controller entry e, or -1 beyond the list or the bytes.
long long controllerEntryPosition(const RecordView& zone, const ZoneWalk& walk, long long e);
long long switchEntryPosition(const RecordView& zone, const ZoneWalk& walk, long long e, bool extended);

// Where a parameter the multi editor writes is kept: its first byte and its
// width (1, or 2 for a big-endian 16-bit value), or nowhere (width 0) for
// parameters that are only read, computed or beyond the bytes. The writers
// mirror the readers above, field for field.
struct MultiField
{
    long long offset = -1;
    int width = 0;
    bool isValid() const { return offset >= 0 && width > 0; }
};
MultiField zoneHeaderOrTailField(const ZoneWalk& walk, int index);
MultiField controllerEntryField(const RecordView& zone, const ZoneWalk& walk, int number);
MultiField switchEntryField(const RecordView& zone, const ZoneWalk& walk, int number, bool extended);
MultiField commonField(bool extended, int group, int number);
// Writes value (truncated to the width) when the field lies wholly inside
// the bytes; false otherwise, and nothing is written.
bool writeField(uint8_t* data, long long size, const MultiField& field, int value);

// A zone's arpeggiator settings are laid out as an arpeggiator record from
// the zone's sequence position on. Writes back such a record (settings,
// settingsSize: the bytes from walk.sequence to the zone's end, some of them
// changed) into the zone described by walk inside data. Only bytes of the
// sequence block may differ; a change that would alter the block's length
// (its mode or step count) is undone. False when nothing was written.
bool keepZoneArpSettings(uint8_t* data, long long size, const ZoneWalk& walk, bool extended,
                         const uint8_t* settings, long long settingsSize);
} // namespace toren
