/*
 * Keeps the multi edit buffer. load or setRecord copies a record, walks it with walkMulti, and
 * splits off the common part and one copy per walked zone. Later reads and writes go to those
 * copies. Live dumps overwrite the copies and broadcast a change code, while writeParameter
 * changes them without broadcasting. readParameter and writeParameter send a fixed list of groups
 * to a zone copy and every other group to the common part. recordBytes and walkResult stay as
 * loaded until setRecord runs again.
 */
#include "model/ObjMultiClass.h"

#include "model/ObjectBank.h"
#include "model/ProgramLayout.h"

#include <cstring>

using namespace toren;

ObjMultiClass::ObjMultiClass() = default;

ObjMultiClass::~ObjMultiClass() = default;

bool ObjMultiClass::load(const ObjectBank& multis, int id)
{
    const auto bytes = multis.recordBytes(id);
    // Returning before setRecord leaves the previous record, walk and copies in place.
    if (bytes.isEmpty())
        return false;
    setRecord(bytes);
    return true;
}

void ObjMultiClass::setRecord(const juce::MemoryBlock& record)
{
    recordBytes = record;
    const RecordView v(recordBytes.getData(), recordBytes.getSize());
    // The walk decides the layout, and the layout picks the common part's length and how zone
    // copies are read.
    walkResult = walkMulti(v);

    const long long commonLength =
        walkResult.extended ? multi::commonLengthExtended : multi::commonLengthShort;
    // The copy is cut to the record's size, so a record shorter than the common length gives a
    // shorter common part.
    commonPart.setBytes(recordBytes.getData(), static_cast<size_t>(std::min<long long>(commonLength, v.size)),
                        walkResult.extended);

    for (int i = 0; i < multi::maxZones; ++i)
    {
        auto& z = zones[static_cast<size_t>(i)];
        // Slots past the walked zones are cleared, so no zone of a previously loaded record
        // survives.
        if (i >= walkResult.walkedZones)
        {
            z.clear();
            continue;
        }
        const auto& w = walkResult.zones[i];
        if (w.start >= v.size)
        {
            z.clear();
            continue;
        }
        // A zone running past the record is cut short: start 900 and length 200 in a 1000-byte
        // record copy 100 bytes.
        const long long length = std::min(w.length, v.size - w.start);
        z.setBytes(v.data + w.start, static_cast<size_t>(length), walkResult.extended);
    }
}

int ObjMultiClass::zoneCount() const
{
    // The count comes from the common copy, so it follows live part A dumps. walkedZones stays as
    // the record was walked.
    return commonPart.view().u8(commonPart.isExtended() ? multi::zoneCountExtended : multi::zoneCountShort);
}

int ObjMultiClass::zoneStart(int i) const
{
    if (i < 0 || i >= walkResult.walkedZones)
        return 0;
    // Clamped to 2^30 so the long long position fits an int.
    return static_cast<int>(std::min<long long>(walkResult.zones[i].start, 1LL << 30));
}

int ObjMultiClass::zoneLength(int i) const
{
    if (i < 0 || i >= walkResult.walkedZones)
        return 0;
    return static_cast<int>(std::min<long long>(walkResult.zones[i].length, 1LL << 30));
}

juce::MemoryBlock ObjMultiClass::zoneBytes(int i) const
{
    if (i < 0 || i >= multi::maxZones)
        return {};
    return zones[static_cast<size_t>(i)].bytes();
}

juce::MemoryBlock ObjMultiClass::commonBytes() const
{
    const RecordView v(recordBytes.getData(), recordBytes.getSize());
    const long long length = walkResult.extended ? multi::commonLengthExtended : multi::commonLengthShort;
    // Built from recordBytes, not the common copy, so live dumps and writeParameter edits do not
    // show here.
    return juce::MemoryBlock(recordBytes.getData(), static_cast<size_t>(std::min<long long>(length, v.size)));
}

juce::String ObjMultiClass::name() const
{
    const auto v = commonPart.view();
    // Fewer than 20 common bytes give an empty name.
    if (!v.contains(0, 20))
        return {};
    return displayName(v.data, 20);
}

void ObjMultiClass::updateCommonA(const juce::MemoryBlock& name20, const juce::MemoryBlock& data)
{
    char name[20];
    // The name is space-padded and cut to 20 bytes: an 8-byte name20 leaves 12 trailing spaces.
    std::memset(name, ' ', sizeof(name));
    if (!name20.isEmpty())
        std::memcpy(name, name20.getData(), std::min(name20.getSize(), sizeof(name)));
    commonPart.writeAt(0, name, sizeof(name));
    // The instrument's part A is the extended layout's 45 bytes. In a short
    // layout multi part A ends at 49: those bytes would overwrite the start
    // of part B and leave the zone count where this layout does not read it.
    const size_t expected = static_cast<size_t>(commonPart.isExtended() ? commonALength : commonALengthShort);
    // A wrong-sized data block is skipped, but the name is still written and code 16 still
    // broadcast.
    if (data.getSize() == expected)
        commonPart.writeAt(23, data.getData(), data.getSize());
    notifyChange(changeCommonA);
}

void ObjMultiClass::updateCommonB(const juce::MemoryBlock& data)
{
    // Part B's size depends on the layout: a block of the other layout's
    // size would land on the wrong fields.
    const bool extended = commonPart.isExtended();
    const size_t expected = static_cast<size_t>(extended ? commonBLengthExtended : commonBLengthShort);
    // Unlike part A, a wrong size writes nothing and broadcasts nothing.
    if (data.getSize() != expected)
        return;
    commonPart.writeAt(extended ? multi::partBExtended : multi::partBShort, data.getData(), data.getSize());
    notifyChange(changeCommonB);
}

void ObjMultiClass::updateZone(int i, const juce::MemoryBlock& data)
{
    // The zone must lie below both the 16 slots and the current zone count.
    if (i < 0 || i >= multi::maxZones || i >= zoneCount())
        return;
    zones[static_cast<size_t>(i)].setBytes(data.getData(), data.getSize(), commonPart.isExtended());
    // The change code is the zone index, 0 to 15, which stays apart from codes 16 and 17.
    notifyChange(i);
}

void ObjMultiClass::reparseZones()
{
    for (auto& z : zones)
        z.rewalk();
}

int ObjMultiClass::readParameter(int zoneIndex, int group, int number) const
{
    switch (group)
    {
        // Groups read from a zone copy. 35 and 470 are absent from writeParameter's zone list, so
        // their writes take the common path there.
        case 7:
        case 37:
        case 70:
        case 441:
        case 35:
        case 39:
        case 41:
        case 111:
        case 43:
        case 470:
        {
            // Reads allow any of the 16 slots, even past the zone count. A bad index reads 0.
            if (zoneIndex < 0 || zoneIndex >= multi::maxZones)
                return 0;
            const auto& z = zones[static_cast<size_t>(zoneIndex)];
            switch (group)
            {
                case 35:
                    return z.block44(number);
                case 39:
                case 41:
                case 111:
                    return z.switchEntry(number);
                case 43:
                    return z.headerOrTail(number);
                case 470:
                    return z.sequence(number);
                default:
                    // Groups 7, 37, 70 and 441 read controller entries.
                    return z.controller(number);
            }
        }
        default:
            return readCommon(commonPart.view(), commonPart.isExtended(), group, number);
    }
}

bool ObjMultiClass::writeParameter(int zoneIndex, int group, int number, int value)
{
    switch (group)
    {
        case 7:
        case 37:
        case 70:
        case 441:
        case 39:
        case 41:
        case 111:
        case 43:
        {
            // Writes, unlike reads, are also bounded by the common part's zone count.
            if (zoneIndex < 0 || zoneIndex >= juce::jmin(multi::maxZones, zoneCount()))
                return false;
            auto& z = zones[static_cast<size_t>(zoneIndex)];
            const auto v = z.view();
            // An entry's mode byte also says how long the entry is (-1: an
            // empty entry of a few bytes). Turning an entry on or off changes
            // the zone's length, which only the instrument can lay out: the
            // value is not written here, and the zone is asked for again.
            const bool switchGroup = group == 39 || group == 41 || group == 111;
            // The mode field is number % 100 == 7 for switch groups (107, 207…) and number % 10 ==
            // 7 for controller groups (17, 27…). Group 43 has none.
            const bool modeField = group != 43 && (switchGroup ? number % 100 == 7 : number % 10 == 7);
            // The write is refused only when it flips the -1 state: current -1 with value 5 is
            // refused, current 3 with value 9 goes through.
            if (modeField && number >= 0 && (readParameter(zoneIndex, group, number) == -1) != (value == -1))
                return false;
            MultiField field;
            if (group == 43)
                field = zoneHeaderOrTailField(z.walk(), number);
            else if (group == 39 || group == 41 || group == 111)
                field = switchEntryField(v, z.walk(), number, z.isExtended());
            else
                field = controllerEntryField(v, z.walk(), number);
            return z.write(field, value);
        }
        default:
        {
            const bool extended = commonPart.isExtended();
            const auto field = commonField(extended, group, number);
            // The field must lie whole inside the common copy: offset no greater than size minus
            // width.
            if (!field.isValid() ||
                field.offset > static_cast<long long>(commonPart.bytes().getSize()) - field.width)
                return false;
            // For a 2-byte field the high byte goes first: 0x1234 is written as 0x12 then 0x34. A
            // 1-byte field writes only value & 0xFF.
            juce::uint8 bytes[2] = {
                static_cast<juce::uint8>(field.width == 2 ? (value >> 8) & 0xFF : value & 0xFF),
                static_cast<juce::uint8>(value & 0xFF)};
            commonPart.writeAt(static_cast<int>(field.offset), bytes, static_cast<size_t>(field.width));
            if (group == 13)
            {
                // The pair reads as the sum of both bytes: the second is cleared.
                const juce::uint8 zero = 0;
                // Writing 70 leaves 70 and 0, so the pair reads back as 70.
                commonPart.writeAt(static_cast<int>(field.offset) + 16, &zero, 1);
            }
            return true;
        }
    }
}
