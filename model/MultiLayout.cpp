/*
 * Walks a multi record's zones and finds or reads the multi editor's parameters inside them.
 * walkMulti chooses the layout from bytes 23 and 24 and then calls walkZone for each zone,
 * starting after the common part; each zone walk steps over the controller list, the switch list,
 * eight typed items, the sequence block, the 44-byte block and the tail, and records their
 * positions in a ZoneWalk. The read functions and the Field functions decode a parameter number
 * into an offset from those positions; the readers return the value, and the Field functions
 * return the offset and width that writeField uses. keepZoneArpSettings writes a sequence block
 * back only after a fresh walk shows that the 44-byte block has not moved.
 */
#include "model/MultiLayout.h"

#include <algorithm>
#include <vector>

namespace toren
{
namespace
{
// Steps over count list entries from b. An entry is emptySize bytes when the
// byte at markOffset is 0xFF, otherwise fullSize. Beyond the bytes every
// mark reads 0, so the remaining entries all take fullSize.
long long stepEntries(const RecordView& bytes, long long b, uint32_t count, int markOffset, int emptySize,
                      int fullSize)
{
    for (uint32_t e = 0; e < count; ++e)
    {
        // Once a mark lies past the bytes, every remaining entry reads a 0 mark and so takes
        // fullSize, and all of them are added in one multiplication. For example, with count 1000
        // and the bytes ending at e = 2, the result is b + 998 * fullSize. count - e cannot wrap
        // because e < count.
        if (b + markOffset >= bytes.size)
            return b + static_cast<long long>(count - e) * fullSize;
        b += bytes.u8(b + markOffset) == 0xFF ? emptySize : fullSize;
    }
    return b;
}

// Size of one of the eight typed items that follow the switch list. The item is chosen by the
// 32-bit type that walkZone reads 3 bytes into the item, and every type above 4 takes 6 bytes.
int typedItemSize(uint32_t type)
{
    switch (type)
    {
        case 0:
            return 10;
        case 1:
            return 12;
        case 2:
            return 21;
        case 3:
            return 39;
        case 4:
            return 9;
        default:
            return 6;
    }
}

// Steps over the e entries before entry e using the same empty or full rule as stepEntries. Unlike
// stepEntries it does not extrapolate past the bytes, because an entry found there would only read
// zeros; it returns -1 instead.
long long entryPosition(const RecordView& zone, long long first, uint32_t count, long long e, int markOffset,
                        int emptySize, int fullSize)
{
    if (e < 0 || e >= static_cast<long long>(count))
        return -1;
    long long pos = first;
    for (long long k = 0; k < e; ++k)
    {
        if (pos + markOffset >= zone.size)
            return -1; // everything from here on reads as 0
        pos += zone.u8(pos + markOffset) == 0xFF ? emptySize : fullSize;
    }
    return pos;
}
} // namespace

bool isExtendedMultiLayout(const RecordView& record)
{
    return record.u8(23) == 3 && record.u8(24) > 10;
}

// Returns a position, not a length: the end of the sequence block that starts at r. When byte r +
// 42 is 1 (the mode byte that keepZoneArpSettings finds at sequence + 41), four parts are chained
// by their length bytes, the first at r + 52. With all length bytes 0 this gives a1 = r+58, a2 =
// r+64, a3 = r+68, a4 = r+74, and a result of r+70.
long long sequenceBlockEnd(const RecordView& bytes, long long r)
{
    long long a = r + 52;
    if (bytes.u8(r + 42) == 1)
    {
        const long long a1 = a + bytes.u8(a) + 6;
        const long long a2 = a1 + bytes.u8(a1) + 6;
        const long long a3 = a2 + bytes.u8(a2) + 4;
        const long long a4 = a3 + 6;
        return a4 + bytes.u8(a4) + 4 - 8;
    }
    // In other modes, a positive signed byte at r + 49 adds its 16-bit length at r + 51. Each of
    // three sections then takes 6 bytes, plus its 16-bit length at +5 when its signed byte at +3
    // is 1 or more. With all these bytes 0 the end is also r+70.
    if (bytes.s8(r + 49) > 0)
        a += bytes.u16(r + 51);
    for (int i = 0; i < 3; ++i)
    {
        if (bytes.s8(a + 3) < 1)
            a += 6;
        else
            a += bytes.u16(a + 5) + 6;
    }
    return a;
}

ZoneWalk walkZone(const RecordView& bytes, long long start, bool extended)
{
    ZoneWalk w;
    long long b = start;
    w.start = b;
    // The zone header is 35 bytes. Each list head is 8 bytes with its 32-bit count at +5, and the
    // list's entries follow the head.
    b += 35;
    w.controllerHead = b;
    w.controllerCount = bytes.u32(b + 5);
    b += 8;
    b = stepEntries(bytes, b, w.controllerCount, 3, multi::controllerEntryEmpty, multi::controllerEntry);
    w.switchCount = bytes.u32(b + 5);
    b += 8;
    w.firstSwitch = b;
    b = stepEntries(bytes, b, w.switchCount, 4, multi::switchEntryEmpty,
                    extended ? multi::switchEntryExtended : multi::switchEntryShort);
    // Each typed item's size depends on the type read 3 bytes into that item, so the items must be
    // stepped over one at a time.
    for (int item = 0; item < 8; ++item)
        b += typedItemSize(bytes.u32(b + 3));
    b += 4;
    const long long r = b;
    // Sequence field offsets in readSequenceBlock and keepZoneArpSettings are relative to r + 1,
    // not to r.
    w.sequence = r + 1;
    b = sequenceBlockEnd(bytes, r);
    w.block44 = b;
    b += 44;
    w.tail = b + 1;
    b += 5;
    // Skips 5 bytes, then a list whose 16-bit count is at b + 3: 4 bytes per entry plus 4. For
    // example, a count of 2 adds 12 bytes.
    b += 4LL * bytes.u16(b + 3) + 4;
    w.end = b;
    // The 3 bytes after end belong to the zone; walkMulti starts the next zone at end + 3 for that
    // reason.
    w.length = b - start + 3;
    return w;
}

MultiWalk walkMulti(const RecordView& record)
{
    MultiWalk m;
    m.extended = isExtendedMultiLayout(record);
    // The zone count is read even when the record is too short to walk, so zoneCount can be
    // nonzero while walkedZones stays 0 and end stays 0.
    m.zoneCount = record.u8(m.extended ? multi::zoneCountExtended : multi::zoneCountShort);
    if (record.size < multi::minWalkLength)
        return m;
    long long b = m.extended ? multi::commonLengthExtended : multi::commonLengthShort;
    // Stored counts above 16 are cut to the size of the zones table.
    const int zones = m.zoneCount < multi::maxZones ? m.zoneCount : multi::maxZones;
    for (int i = 0; i < zones; ++i)
    {
        m.zones[i] = walkZone(record, b, m.extended);
        b = m.zones[i].end + 3;
        m.walkedZones = i + 1;
    }
    m.end = b;
    return m;
}

long long controllerEntryPosition(const RecordView& zone, const ZoneWalk& walk, long long e)
{
    // Controller entries begin right after the 8-byte head. Their mark is at +3: an entry is 3
    // bytes when the mark is 0xFF and 53 bytes otherwise.
    return entryPosition(zone, walk.controllerHead + 8, walk.controllerCount, e, 3,
                         multi::controllerEntryEmpty, multi::controllerEntry);
}

long long switchEntryPosition(const RecordView& zone, const ZoneWalk& walk, long long e, bool extended)
{
    // Switch entries carry their mark at +4 and are 4 bytes when empty. A full entry is 157 bytes
    // in the extended layout and 153 in the short one.
    return entryPosition(zone, walk.firstSwitch, walk.switchCount, e, 4, multi::switchEntryEmpty,
                         extended ? multi::switchEntryExtended : multi::switchEntryShort);
}

// Header fields are offsets from the zone start, and tail fields are offsets from t0 = tail - 1.
// Each index is read signed or unsigned, 8 or 16 bits, as its field is stored. Unknown indices
// give 0. zoneHeaderOrTailField must keep the same offsets.
int readZoneHeaderOrTail(const RecordView& zone, const ZoneWalk& walk, int index)
{
    const long long z = walk.start;
    const long long t0 = walk.tail - 1;
    switch (index)
    {
        case 2:
            return zone.s8(z + 2);
        case 3:
            return zone.u8(z + 3);
        case 4:
            return zone.s8(z + 5);
        case 5:
            return zone.s8(z + 6);
        case 11:
            return zone.s16(z + 11);
        case 12:
            return zone.s8(z + 13);
        case 13:
            return zone.s8(z + 14);
        case 14:
            return zone.s8(z + 15);
        case 17:
            return zone.u8(z + 18);
        case 18:
            return zone.u8(z + 19);
        case 19:
            return zone.s8(z + 20);
        case 21:
            return zone.s16(z + 21);
        case 22:
            return zone.s8(z + 23);
        case 31:
            return zone.s16(z + 27);
        case 33:
            return zone.s16(z + 29);
        case 34:
            return zone.u8(z + 31);
        case 35:
            return zone.u8(z + 32);
        case 36:
            return zone.u8(z + 33);
        case 37:
            return zone.u8(z + 34);
        case 38:
            return zone.u8(z + 35);
        case 26:
            return zone.s8(t0 + 12);
        case 28:
            return zone.s8(t0 + 16);
        case 93:
            return zone.s16(t0 + 1);
        case 95:
            return zone.s8(t0 + 3);
        default:
            return 0;
    }
}

int readControllerEntry(const RecordView& zone, const ZoneWalk& walk, int number)
{
    if (number < 0)
        return 0;
    // The number holds both the entry and the field: the entry is number / 10 and the field is
    // number % 10. For example, 23 reads field 3 of entry 2, a signed 16-bit value at pos + 16. A
    // missing entry and an unknown field both read as 0.
    const long long pos = controllerEntryPosition(zone, walk, number / 10);
    if (pos < 0)
        return 0;
    switch (number % 10)
    {
        case 0:
            return zone.s16(pos + 4);
        case 2:
            return zone.s16(pos + 14);
        case 3:
            return zone.s16(pos + 16);
        case 4:
            return zone.s8(pos + 21);
        case 5:
            return zone.s8(pos + 23);
        case 6:
            return zone.s8(pos + 18);
        case 7:
            return zone.s8(pos + 3);
        default:
            return 0;
    }
}

int readSwitchEntry(const RecordView& zone, const ZoneWalk& walk, int number, bool extended)
{
    if (number < 0)
        return 0;
    // The entry is number / 100 and the field selector is number % 100. For example, 312 in the
    // extended layout reads entry 3, selector 12, the byte at pos + 48.
    const long long pos = switchEntryPosition(zone, walk, number / 100, extended);
    if (pos < 0)
        return 0;
    const int selector = number % 100;
    // Selectors 10 to 17 are eight consecutive bytes. In the extended layout they start 4 bytes
    // later, matching its 4-byte longer entries.
    if (selector >= 10 && selector <= 17)
        return zone.s8(pos + (extended ? 46 : 42) + (selector - 10));
    switch (selector)
    {
        case 0:
            return zone.s16(pos + 5);
        case 2:
            // The extended layout widens selectors 2 and 3 to 16 bits. This is why later fields
            // sit at different offsets in the two layouts.
            return extended ? zone.s16(pos + 25) : zone.s8(pos + 25);
        case 3:
            return extended ? zone.s16(pos + 27) : zone.s8(pos + 26);
        case 4:
            return zone.s8(pos + (extended ? 33 : 29));
        case 5:
            return zone.s8(pos + (extended ? 35 : 31));
        case 6:
            return zone.s8(pos + 3);
        case 7:
            return zone.s8(pos + 4);
        case 18:
            return zone.s8(pos + (extended ? 45 : 41));
        case 19:
            return zone.s8(pos + (extended ? 54 : 50));
        default:
            return 0;
    }
}

int readSequenceBlock(const RecordView& zone, const ZoneWalk& walk, int number)
{
    const long long s = walk.sequence;
    switch (number)
    {
        case 1:
            return zone.s8(s + 13);
        case 2:
            return zone.s8(s + 15);
        case 3:
            return zone.s8(s + 37);
        case 4:
            return zone.s8(s + 39);
        case 5:
            return zone.s8(s + 5);
        case 6:
            return zone.s8(s + 4);
        case 7:
            return zone.s8(s + 7);
        case 8:
            return zone.s8(s + 23);
        case 9:
            return zone.s8(s + 41);
        case 11:
            return zone.s8(s + 8);
        case 12:
            return zone.s8(s + 21);
        case 13:
            return zone.s8(s + 22);
        case 14:
            return zone.s8(s + 26);
        case 15:
            return zone.s8(s + 45);
        case 16:
            return zone.s8(s + 6);
        // Returns the whole 16-bit count of hundredths: 12050 for 120.50. Case 18 gives its 50.
        case 17:
            return zone.u16(s + 16);
        // The tempo is an unsigned count of hundredths; its two bytes taken
        // as signed would turn 120.00 (0x2E 0xE0) into a fraction of 44.
        case 18:
            return zone.u16(s + 16) % 100;
        case 19:
            return zone.s8(s + 18);
        case 20:
            return zone.s8(s + 19);
        case 21:
            return zone.s8(s + 11);
        default:
            return 0;
    }
}

int readBlock44(const RecordView& zone, const ZoneWalk& walk, int number)
{
    const long long d = walk.block44;
    // Numbers 262 to 271 read ten consecutive signed bytes from d + 7. For example, 265 reads d +
    // 10.
    if (number >= 262 && number <= 271)
        return zone.s8(d + 7 + (number - 262));
    switch (number)
    {
        case 257:
            return zone.s8(d + 2);
        case 260:
            // The 32-bit field is cast to int, so values above the int range come back negative.
            return static_cast<int>(zone.u32(d + 3));
        case 272:
        // 272 and 274 read the same byte, as do 273 and 275.
        case 274:
            return zone.s8(d + 17);
        case 273:
        case 275:
            return zone.s8(d + 18);
        case 276:
            return zone.s16(d + 19);
        case 278:
            return zone.s8(d + 23);
        case 281:
            return static_cast<int>(zone.u32(d + 27));
        case 285:
            return static_cast<int>(zone.u32(d + 31));
        case 288:
            return zone.s8(d + 33);
        case 290:
            return zone.s16(d + 34);
        case 291:
            return zone.s16(d + 36);
        case 292:
        {
            // Reads the same two bytes as 276, but unsigned, as hundredths. Values under 20 read
            // as 120; otherwise the result is the whole part, so 12050 gives 120 and 9000 gives
            // 90.
            const int hundredths = zone.u16(d + 19);
            return hundredths < 20 ? 120 : hundredths / 100;
        }
        default:
            return 0;
    }
}

namespace
{
// Reads two 16-byte arrays from b + 2 and b + 18. A zero first byte reads as 0 whatever the second
// byte holds; otherwise the result is their sum, so 3 and 5 give 8.
int channelPair(const RecordView& common, long long b, int channel)
{
    if (channel < 0 || channel > 15)
        return 0;
    const int first = common.u8(b + 2 + channel);
    return first == 0 ? 0 : first + common.u8(b + 18 + channel);
}

// Channel slots are 2 bytes apart in both widths. The 8-bit form reads only the first byte of each
// slot.
int perChannel(const RecordView& common, long long at, int channel, bool sixteenBit)
{
    if (channel < 0 || channel > 15)
        return 0;
    return sixteenBit ? common.s16(at + 2LL * channel) : common.u8(at + 2LL * channel);
}

// Numbers are 3000 + 100 * array + channel. For example, 3105 reads the 16-bit value for channel 5
// at b + 34 + 10. The scalar numbers from 3162 on fall outside every channel range, so the switch
// below sees them.
int commonParameter(const RecordView& common, bool extended, int p)
{
    const long long b = extended ? multi::partBExtended : multi::partBShort;
    // Per-channel arrays in the order of the common part.
    if (p >= 3000 && p <= 3015)
        return channelPair(common, b, p - 3000);
    if (p >= 3100 && p <= 3115)
        return perChannel(common, b + 34, p - 3100, true);
    if (p >= 3200 && p <= 3215)
        return perChannel(common, b + 66, p - 3200, true);
    if (p >= 3300 && p <= 3315)
        return perChannel(common, b + 131, p - 3300, false);
    if (p >= 3400 && p <= 3415)
        return perChannel(common, b + 163, p - 3400, false);
    switch (p)
    {
        case 3162:
            return common.s16(extended ? 294 : 212);
        case 3164:
            return common.s16(extended ? 296 : 214);
        case 3167:
            return common.u8(extended ? 301 : 217);
        case 3171:
            return common.u8(extended ? 307 : 221);
        case 3173:
            return common.u8(extended ? 309 : 223);
        case 3174:
            return common.u8(extended ? 312 : 224);
        case 3175:
            return common.u8(extended ? 313 : 225);
        default:
            return 0;
    }
}
} // namespace

// Groups 13, 17, 19, 23 and 25 take p as a channel 0 to 15, so out-of-range channels read 0.
// Groups 15, 21 and 46 pass p on in the 3000-based numbering. commonField has no entry for those
// three groups, so they can be read but not written.
int readCommon(const RecordView& common, bool extended, int group, int p)
{
    const long long b = extended ? multi::partBExtended : multi::partBShort;
    switch (group)
    {
        case 3:
            // Group 3 offsets are the same in both layouts.
            switch (p)
            {
                case 16:
                    return common.u8(39);
                case 22:
                    return common.u8(46);
                case 24:
                    return common.u8(48);
                default:
                    return 0;
            }
        case 13:
            return channelPair(common, b, p);
        case 15:
        case 21:
        case 46:
            return commonParameter(common, extended, p);
        case 17:
            return perChannel(common, b + 34, p, true);
        case 19:
            return perChannel(common, b + 131, p, false);
        case 23:
            return perChannel(common, b + 66, p, true);
        case 25:
            return perChannel(common, b + 163, p, false);
        case 27:
            return common.u8(extended ? 301 : 217);
        case 29:
            return common.u8(extended ? 307 : 221);
        case 31:
            return common.u8(extended ? 303 : 219);
        case 33:
            return common.u8(extended ? 309 : 223);
        case 271:
            return common.u8(extended ? 312 : 224);
        case 272:
            return common.s16(extended ? 294 : 212);
        case 311:
            return common.u8(extended ? 313 : 225);
        case 312:
            return common.s16(extended ? 296 : 214);
        default:
            return 0;
    }
}

// Mirrors readZoneHeaderOrTail offset for offset, with width 2 wherever the reader reads 16 bits.
// Tail fields are given only when t0 is not negative.
MultiField zoneHeaderOrTailField(const ZoneWalk& walk, int index)
{
    const long long z = walk.start;
    const long long t0 = walk.tail - 1;
    switch (index)
    {
        case 2:
            return {z + 2, 1};
        case 3:
            return {z + 3, 1};
        case 4:
            return {z + 5, 1};
        case 5:
            return {z + 6, 1};
        case 11:
            return {z + 11, 2};
        case 12:
            return {z + 13, 1};
        case 13:
            return {z + 14, 1};
        case 14:
            return {z + 15, 1};
        case 17:
            return {z + 18, 1};
        case 18:
            return {z + 19, 1};
        case 19:
            return {z + 20, 1};
        case 21:
            return {z + 21, 2};
        case 22:
            return {z + 23, 1};
        case 31:
            return {z + 27, 2};
        case 33:
            return {z + 29, 2};
        case 34:
            return {z + 31, 1};
        case 35:
            return {z + 32, 1};
        case 36:
            return {z + 33, 1};
        case 37:
            return {z + 34, 1};
        case 38:
            return {z + 35, 1};
        case 26:
            return t0 >= 0 ? MultiField{t0 + 12, 1} : MultiField{};
        case 28:
            return t0 >= 0 ? MultiField{t0 + 16, 1} : MultiField{};
        case 93:
            return t0 >= 0 ? MultiField{t0 + 1, 2} : MultiField{};
        case 95:
            return t0 >= 0 ? MultiField{t0 + 3, 1} : MultiField{};
        default:
            return {};
    }
}

MultiField controllerEntryField(const RecordView& zone, const ZoneWalk& walk, int number)
{
    if (number < 0)
        return {};
    // Uses the same decoding as readControllerEntry. An entry beyond the list or the bytes gives
    // an invalid field, so writeField writes nothing.
    const long long pos = controllerEntryPosition(zone, walk, number / 10);
    if (pos < 0)
        return {};
    switch (number % 10)
    {
        case 0:
            return {pos + 4, 2};
        case 2:
            return {pos + 14, 2};
        case 3:
            return {pos + 16, 2};
        case 4:
            return {pos + 21, 1};
        case 5:
            return {pos + 23, 1};
        case 6:
            return {pos + 18, 1};
        case 7:
            return {pos + 3, 1};
        default:
            return {};
    }
}

MultiField switchEntryField(const RecordView& zone, const ZoneWalk& walk, int number, bool extended)
{
    if (number < 0)
        return {};
    // Uses the same decoding as readSwitchEntry, including the shifted offsets of the extended
    // layout.
    const long long pos = switchEntryPosition(zone, walk, number / 100, extended);
    if (pos < 0)
        return {};
    const int selector = number % 100;
    if (selector >= 10 && selector <= 17)
        return {pos + (extended ? 46 : 42) + (selector - 10), 1};
    switch (selector)
    {
        case 0:
            return {pos + 5, 2};
        case 2:
            return extended ? MultiField{pos + 25, 2} : MultiField{pos + 25, 1};
        case 3:
            return extended ? MultiField{pos + 27, 2} : MultiField{pos + 26, 1};
        case 4:
            return {pos + (extended ? 33 : 29), 1};
        case 5:
            return {pos + (extended ? 35 : 31), 1};
        case 6:
            return {pos + 3, 1};
        case 7:
            return {pos + 4, 1};
        case 18:
            return {pos + (extended ? 45 : 41), 1};
        case 19:
            return {pos + (extended ? 54 : 50), 1};
        default:
            return {};
    }
}

MultiField commonField(bool extended, int group, int p)
{
    const long long b = extended ? multi::partBExtended : multi::partBShort;
    // Channel groups give a field only for p 0 to 15, matching the range checks in readCommon.
    const bool channel = p >= 0 && p <= 15;
    switch (group)
    {
        case 3:
            switch (p)
            {
                case 16:
                    return {39, 1};
                case 22:
                    return {46, 1};
                case 24:
                    return {48, 1};
                default:
                    return {};
            }
        case 13:
            // The first byte of the channel's pair; the writer clears the second.
            return channel ? MultiField{b + 2 + p, 1} : MultiField{};
        case 17:
            return channel ? MultiField{b + 34 + 2LL * p, 2} : MultiField{};
        case 19:
            return channel ? MultiField{b + 131 + 2LL * p, 1} : MultiField{};
        case 23:
            return channel ? MultiField{b + 66 + 2LL * p, 2} : MultiField{};
        case 25:
            return channel ? MultiField{b + 163 + 2LL * p, 1} : MultiField{};
        case 27:
            return {extended ? 301 : 217, 1};
        case 29:
            return {extended ? 307 : 221, 1};
        case 31:
            return {extended ? 303 : 219, 1};
        case 33:
            return {extended ? 309 : 223, 1};
        case 271:
            return {extended ? 312 : 224, 1};
        case 272:
            return {extended ? 294 : 212, 2};
        case 311:
            return {extended ? 313 : 225, 1};
        case 312:
            return {extended ? 296 : 214, 2};
        default:
            return {};
    }
}

bool writeField(uint8_t* data, long long size, const MultiField& field, int value)
{
    // Testing offset > size - width avoids computing offset + width. With size 100 and width 2,
    // offset 98 is accepted and offset 99 is rejected.
    if (data == nullptr || !field.isValid() || field.offset > size - field.width)
        return false;
    if (field.width == 2)
    {
        // Writes big-endian, high byte first. The value is masked to the width: 300 written in 1
        // byte becomes 44, and -1 written in 2 bytes becomes 0xFF 0xFF.
        data[field.offset] = static_cast<uint8_t>((value >> 8) & 0xFF);
        data[field.offset + 1] = static_cast<uint8_t>(value & 0xFF);
    }
    else
        data[field.offset] = static_cast<uint8_t>(value & 0xFF);
    return true;
}

bool keepZoneArpSettings(uint8_t* data, long long size, const ZoneWalk& walk, bool extended,
                         const uint8_t* settings, long long settingsSize)
{
    const long long first = walk.sequence, blockEnd = walk.block44;
    // The zone end is clipped to the bytes, so a zone that runs past them fails the settingsSize
    // check unless settings are equally short.
    const long long zoneEnd = std::min(walk.start + walk.length, size);
    // The positions must run start < sequence < block44 <= zone end, and settings must cover
    // exactly the bytes from sequence to the zone end.
    if (data == nullptr || settings == nullptr || first <= walk.start || blockEnd <= first ||
        zoneEnd < blockEnd || settingsSize != zoneEnd - first)
        return false;
    const long long blockLength = blockEnd - first;
    // The bytes after the sequence block (the 44-byte block and the tail) must match the record,
    // so only the sequence block may change.
    for (long long i = blockLength; i < settingsSize; ++i)
        if (data[first + i] != settings[i])
            return false;
    // The mode byte and a step sequencer's step count decide how the rest of
    // the block is laid out, even where the length happens to stay.
    constexpr long long modeAt = 41, stepCountAt = 51;
    // sequenceBlockEnd picks its layout from the mode byte. In mode 1 the step count is also the
    // first length byte it reads, so both must stay as stored.
    if (blockLength <= stepCountAt || settings[modeAt] != data[first + modeAt] ||
        (data[first + modeAt] == 1 && settings[stepCountAt] != data[first + stepCountAt]))
        return false;
    // Keeps the old block so the copy can be undone.
    std::vector<uint8_t> before(data + first, data + blockEnd);
    std::copy(settings, settings + blockLength, data + first);
    // Length bytes other than the step count can still move the block's end, so the zone is walked
    // again over the new bytes. If the 44-byte block moved, the old bytes are restored.
    if (walkZone(RecordView(data, size), walk.start, extended).block44 != blockEnd)
    {
        std::copy(before.begin(), before.end(), data + first);
        return false;
    }
    return true;
}

int zonesInside(const MultiWalk& walk, int storedCount, long long size)
{
    // Counts only zones that were both stored and walked, up to the table size of 16.
    const int limit = std::min({storedCount, walk.walkedZones, static_cast<int>(multi::maxZones)});
    int inside = 0;
    while (inside < limit)
    {
        const auto& z = walk.zones[inside];
        // Stops at the first zone that starts at 0 or less, has no length, or runs past size. For
        // example, with size 5000, a zone that starts at 4800 with length 300 ends the count
        // because 300 > 200.
        if (z.start <= 0 || z.length <= 0 || z.start > size || z.length > size - z.start)
            break;
        ++inside;
    }
    return inside;
}
} // namespace toren
