/*
 * Keeps the simulated instrument's multi edit buffer and three master blocks behind one mutex, and
 * serves requests, incoming data messages, addressed parameter changes and the store command from
 * the same bytes. The private buffer() fills the buffer from source on first use, unless select()
 * or load() has already filled it; buffer(), write() and applyZoneArp() expect the lock to be held
 * by their caller. Name, part A and part B are cut at fixed offsets, and zones at the places
 * walkMulti reports; takeData writes blocks back to those same places. Addressed runs go through
 * targetOf to a zone, group and number that write() turns into a field, except zone arpeggiator
 * addresses, which applyZoneArp edits through ArpSettings.
 */
#include "sim/SimMultiEditBuffers.h"

#include "core/ArpParameterEdit.h"
#include "core/ArpTarget.h"
#include "model/ArpSettings.h"
#include "model/MultiLayout.h"
#include "sim/SimProgramWire.h"

using namespace toren;

namespace
{
using Bytes = SimMultiEditBuffers::Bytes;
// The name is the first 20 bytes and part A runs 45 bytes from offset 23; part B starts at 68
// (extended) or 50 (short) and runs 394 or 319 bytes, so the extended part B covers bytes 68 to
// 461.
constexpr size_t nameLength = 20, partA = 23, partALength = 45;
constexpr size_t partBExtended = 68, partBShort = 50, partBLengthExtended = 394, partBLengthShort = 319;
// Length of each zero-filled master block, and of block 3 when no masterBlock3 is set.
constexpr size_t masterLength = 200;

bool extendedOf(const Bytes& b)
{
    // The layout decides part B's offset and length and is passed to the switch entry readers.
    return isExtendedMultiLayout(RecordView(b.data(), b.size()));
}

// Always returns exactly size bytes, zero-filling whatever lies past the end of b; e.g. start 23,
// size 45 on a 40-byte buffer copies 17 bytes and adds 28 zeros.
Bytes slice(const Bytes& b, size_t start, size_t size)
{
    Bytes out(size, 0);
    for (size_t i = 0; i < size && start + i < b.size(); ++i)
        out[i] = b[start + i];
    return out;
}

// The instrument's own address table of the multi's parameters: the cell
// address (first byte 5: a zone's header, its controller and switch entries,
// the clock; 4: the common channels; 6: the effects) to the parameter it sets.
struct Target
{
    // known stays false when the address sets nothing written here; zone, group and number are
    // what write() takes.
    bool known = false;
    int zone = 0, group = 0, number = 0;
};

// Looks a5 up in plain when a3 is 0 and in velocity when a3 is 1; e.g. a3 0, a5 9 gives 12.
// Anything not listed gives -1, which targetOf treats as unknown.
int headerIndex(int a3, int a5)
{
    static const int plain[][2] = {{0, 2},   {1, 3},   {2, 4},   {8, 11},  {9, 12},  {10, 13},
                                   {11, 14}, {15, 17}, {16, 18}, {17, 19}, {18, 21}, {23, 26},
                                   {25, 28}, {14, 93}, {3, 5},   {34, 95}};
    static const int velocity[][2] = {{5, 37}, {6, 38}, {0, 31}, {1, 33}, {4, 36}, {2, 34}, {3, 35}};
    if (a3 == 0)
        for (const auto& r : plain)
            if (r[0] == a5)
                return r[1];
    if (a3 == 1)
        for (const auto& r : velocity)
            if (r[0] == a5)
                return r[1];
    return -1;
}

// The field within a controller entry; e.g. a5 5 gives 4, so entry a4 3 becomes number 34.
int sliderField(int a5)
{
    static const int rows[][2] = {{14, 7}, {0, 0}, {1, 2}, {2, 3}, {7, 6}, {5, 4}, {6, 5}};
    for (const auto& r : rows)
        if (r[0] == a5)
            return r[1];
    return -1;
}

// Both 0 and 1 give field 0; a5 outside the table and outside 21 to 28 gives -1.
int switchField(int a5)
{
    static const int rows[][2] = {{17, 7}, {6, 6}, {0, 0},   {1, 0},  {2, 2}, {3, 3},
                                  {4, 4},  {5, 5}, {20, 18}, {18, 9}, {19, 8}};
    for (const auto& r : rows)
        if (r[0] == a5)
            return r[1];
    // 21 gives 10 and 28 gives 17.
    if (a5 >= 21 && a5 <= 28)
        return 10 + (a5 - 21);
    return -1;
}

// a1 and a3 choose the group: a1 5 with a3 0 or 1 is group 43, with 2 group 37, with 3 group 39,
// all with a2 as the zone; a1 4 and 6 map to zone 0. Anything unmatched stays unknown.
Target targetOf(int a1, int a2, int a3, int a4, int a5)
{
    Target t;
    if (a1 == 5 && (a3 == 0 || a3 == 1))
    {
        const int index = headerIndex(a3, a5);
        if (index >= 0)
            t = {true, a2, 43, index};
    }
    else if (a1 == 5 && a3 == 2)
    {
        const int field = sliderField(a5);
        if (field >= 0)
            t = {true, a2, 37, a4 * 10 + field};
    }
    else if (a1 == 5 && a3 == 3)
    {
        const int field = switchField(a5);
        if (field >= 0)
            t = {true, a2, 39, a4 * 100 + field};
    }
    else if (a1 == 4 && a3 == 0 && (a5 == 9 || a5 == 10))
        t = {true, 0, 3, a5 == 9 ? 22 : 24};
    else if (a1 == 6 && a3 == 1)
    {
        // a5 1 maps to -1 and stays unknown; the other entries pass a4 on as the number.
        static const int groups[] = {13, -1, 17, 23, 19, 25};
        if (a5 >= 0 && a5 < 6 && groups[a5] >= 0)
            t = {true, 0, groups[a5], a4};
    }
    else if (a1 == 6 && a3 == 0)
    {
        // a5 4 and 5 stay unknown; the rest set number 0 of their group.
        static const int groups[] = {272, 312, 27, 31, -1, -1, 271, 311};
        if (a5 >= 0 && a5 < 8 && groups[a5] >= 0)
            t = {true, 0, groups[a5], 0};
    }
    return t;
}
} // namespace

SimMultiEditBuffers::SimMultiEditBuffers()
{
    for (auto& m : masters)
        m.assign(masterLength, 0);
    // 120.00 beats per minute.
    masters[0][23] = 12000 / 256;
    // 12000 is split into 46 and 224, since 46 * 256 + 224 = 12000.
    masters[0][24] = 12000 % 256;
}

Bytes& SimMultiEditBuffers::buffer()
{
    // The first call asks source for multiId (1 until select) and sets loaded even when source
    // returns empty, so source is not asked again; with no source, loaded stays false.
    if (!loaded && source)
    {
        multi = source(multiId);
        loaded = true;
    }
    return multi;
}

void SimMultiEditBuffers::select(int id)
{
    // source runs before the lock is taken, so the mutex is not held while it works.
    Bytes record = source ? source(id) : Bytes{};
    std::lock_guard<std::mutex> l(lock);
    // The id is recorded even when its slot is empty.
    multiId = id;
    // A slot without a multi leaves the buffer as it was.
    if (!record.empty())
    {
        multi = std::move(record);
        loaded = true;
    }
}

int SimMultiEditBuffers::selected() const
{
    std::lock_guard<std::mutex> l(lock);
    return multiId;
}

void SimMultiEditBuffers::load(const Bytes& record)
{
    std::lock_guard<std::mutex> l(lock);
    // Setting loaded keeps a later buffer() from replacing this record with source's.
    multi = record;
    loaded = true;
}

Bytes SimMultiEditBuffers::record()
{
    std::lock_guard<std::mutex> l(lock);
    // Returns a copy, so the caller holds no reference into the locked buffer.
    return buffer();
}

int SimMultiEditBuffers::zoneCount()
{
    std::lock_guard<std::mutex> l(lock);
    const auto& b = buffer();
    return walkMulti(RecordView(b.data(), b.size())).walkedZones;
}

Bytes SimMultiEditBuffers::zone(int index)
{
    std::lock_guard<std::mutex> l(lock);
    const auto& b = buffer();
    const auto walk = walkMulti(RecordView(b.data(), b.size()));
    if (index < 0 || index >= walk.walkedZones)
        return {};
    const auto& z = walk.zones[index];
    // The length is clipped to what remains: start 100 and length 50 in a 120-byte buffer give 20
    // bytes.
    if (z.start < 0 || z.start >= static_cast<long long>(b.size()))
        return {};
    const long long length = std::min<long long>(z.length, static_cast<long long>(b.size()) - z.start);
    return Bytes(b.begin() + z.start, b.begin() + z.start + length);
}

Bytes SimMultiEditBuffers::masterBlock(int n)
{
    // Block 3 is taken without the lock, from masterBlock3 or as 200 zeros; n outside 0 to 3 gives
    // empty.
    if (n == 3)
        return masterBlock3 ? masterBlock3() : Bytes(masterLength, 0);
    std::lock_guard<std::mutex> l(lock);
    return (n >= 0 && n < 3) ? masters[static_cast<size_t>(n)] : Bytes{};
}

std::vector<Bytes> SimMultiEditBuffers::answer(int type, int selector, int index)
{
    if (type == 4)
    {
        if (selector < 0 || selector > 3)
            return {};
        return {SimProgramWire::dump(4, 0, selector, 0, masterBlock(selector))};
    }
    if (type != 11)
        return {};
    if (selector == 2)
    {
        const auto z = zone(index);
        if (z.empty())
            return {};
        return {SimProgramWire::dump(11, 0, 2, index, z)};
    }
    // Taken only here because masterBlock and zone above lock for themselves, and a std::mutex
    // locked twice by one thread deadlocks.
    std::lock_guard<std::mutex> l(lock);
    const auto& b = buffer();
    if (selector == 0)
        return {SimProgramWire::dump(11, 0, 0, 0, slice(b, partA, partALength), slice(b, 0, nameLength))};
    if (selector == 1)
    {
        const bool extended = extendedOf(b);
        return {SimProgramWire::dump(11, 0, 1, 0,
                                     slice(b, extended ? partBExtended : partBShort,
                                           extended ? partBLengthExtended : partBLengthShort))};
    }
    return {};
}

bool SimMultiEditBuffers::takeData(int type, int selector, int index, const Bytes& block)
{
    std::lock_guard<std::mutex> l(lock);
    if (type == 4)
    {
        // Only blocks 0 to 2 take data, and any non-empty block is stored whatever its length.
        if (selector < 0 || selector > 2 || block.empty())
            return false;
        masters[static_cast<size_t>(selector)] = block;
        return true;
    }
    if (type != 11)
        return false;
    auto& b = buffer();
    const bool extended = extendedOf(b);
    switch (selector)
    {
        case 0:
            // The block must be exactly 65 bytes: the first 20 replace the name, the other 45
            // replace part A at 23, so the buffer needs at least 68 bytes.
            if (block.size() != nameLength + partALength || b.size() < partA + partALength)
                return false;
            std::copy(block.begin(), block.begin() + nameLength, b.begin());
            std::copy(block.begin() + nameLength, block.end(), b.begin() + partA);
            return true;
        case 1:
        {
            const size_t at = extended ? partBExtended : partBShort;
            const size_t length = extended ? partBLengthExtended : partBLengthShort;
            // The length must match the layout exactly: an extended buffer needs 394 bytes and a
            // record of at least 462.
            if (block.size() != length || b.size() < at + length)
                return false;
            std::copy(block.begin(), block.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
            return true;
        }
        case 2:
        {
            const auto walk = walkMulti(RecordView(b.data(), b.size()));
            if (index < 0 || index >= walk.walkedZones || block.empty())
                return false;
            const auto& z = walk.zones[index];
            // A zone running past the end is refused rather than cut short.
            if (z.start + z.length > static_cast<long long>(b.size()))
                return false;
            // A zone of another length moves the zones after it.
            Bytes next(b.begin(), b.begin() + z.start);
            // The block replaces exactly z.length bytes, so a 40-byte zone written with 44 bytes
            // grows the record by 4.
            next.insert(next.end(), block.begin(), block.end());
            next.insert(next.end(), b.begin() + z.start + z.length, b.end());
            b = std::move(next);
            return true;
        }
        default:
            return false;
    }
}

// Turns group and number into a MultiField, through the walked zone for groups 43, 37 and 39 and
// through commonField otherwise, then writeField stores the value; false for a bad zone, a refused
// mode change or a failed write.
bool SimMultiEditBuffers::write(int zone, int group, int number, int value)
{
    auto& b = buffer();
    const RecordView v(b.data(), b.size());
    const bool extended = extendedOf(b);
    MultiField field;
    if (group == 43 || group == 37 || group == 39)
    {
        const auto walk = walkMulti(v);
        if (zone < 0 || zone >= walk.walkedZones)
            return false;
        const auto& z = walk.zones[zone];
        // Turning an entry on or off would change its length: this
        // instrument keeps such entries as they are.
        const bool modeField = group != 43 && (group == 39 ? number % 100 == 7 : number % 10 == 7);
        if (modeField)
        {
            const int now =
                group == 39 ? readSwitchEntry(v, z, number, extended) : readControllerEntry(v, z, number);
            // -1 marks an entry that is off, so a change to or from -1 is refused, while a change
            // between two on values passes.
            if ((now == -1) != (value == -1))
                return false;
        }
        field = group == 43   ? zoneHeaderOrTailField(z, number)
                : group == 37 ? controllerEntryField(v, z, number)
                              : switchEntryField(v, z, number, extended);
    }
    else
        field = commonField(extended, group, number);
    if (!writeField(b.data(), static_cast<long long>(b.size()), field, value))
        return false;
    // Group 13 also clears the byte 16 past the written field, when that byte lies inside the
    // buffer.
    if (group == 13)
    {
        const long long second = field.offset + 16;
        if (second < static_cast<long long>(b.size()))
            b[static_cast<size_t>(second)] = 0;
    }
    return true;
}

// Copies the zone's settings from z.sequence to the zone's clipped end, edits the copy through
// ArpSettings, and writes it back with keepZoneArpSettings.
bool SimMultiEditBuffers::applyZoneArp(int zone, int a3, int a4, int a5, int value)
{
    auto& b = buffer();
    const auto walk = walkMulti(RecordView(b.data(), b.size()));
    // The zone must lie within both the walked and the declared zone counts.
    if (zone < 0 || zone >= std::min(walk.walkedZones, walk.zoneCount))
        return false;
    const auto& z = walk.zones[zone];
    const long long end = std::min(z.start + z.length, static_cast<long long>(b.size()));
    // The settings must begin after the zone's start and before its end, so a zone with no
    // sequence is refused.
    if (z.sequence <= z.start || end <= z.sequence)
        return false;
    juce::MemoryBlock settings(b.data() + z.sequence, static_cast<size_t>(end - z.sequence));
    const auto current = ArpSettings::read(settings);
    const auto target = ArpTarget::zone(zone);
    using F = ArpSettings::Field;
    // The simulator keeps a zone's layout as the multi brought it.
    const auto keepsLayout = [](F f) { return !ArpSettings::setsLayout(f); };

    if (a3 == target.presetAddrA() && a4 == 0 && a5 == target.presetAddrC())
    {
        const auto body = arpPresetBody ? arpPresetBody(value) : Bytes{};
        if (body.empty())
            return false;
        const auto preset = ArpSettings::read(RecordView(body.data(), body.size()));
        // A preset of another mode is refused; otherwise every field that keeps the layout is
        // copied, and steps only when both sides have the same step count.
        if (preset[ArpSettings::mode] != current[ArpSettings::mode])
            return false;
        for (int f = 0; f < ArpSettings::fieldCount; ++f)
            if (keepsLayout(static_cast<F>(f)))
                ArpSettings::write(settings, static_cast<F>(f), preset[static_cast<F>(f)]);
        if (preset.hasSteps && current.hasSteps && preset.steps == current.steps)
            for (int lane = 0; lane < ArpSettings::laneCount; ++lane)
                for (int k = 0; k < preset.steps; ++k)
                    ArpSettings::writeStep(settings, static_cast<ArpSettings::Lane>(lane), k,
                                           preset.lanes[static_cast<size_t>(lane)][static_cast<size_t>(k)]);
    }
    else if (a3 == target.addrA())
    {
        bool written = false;
        // A lane step: a4 is the step index, and the value is clamped to the lane's range.
        for (int lane = 0; lane < ArpSettings::laneCount; ++lane)
            if (a5 == ArpParameterEdit::laneNumber(static_cast<ArpSettings::Lane>(lane)))
            {
                const auto l = static_cast<ArpSettings::Lane>(lane);
                written = ArpSettings::writeStep(
                    settings, l, a4, juce::jlimit(ArpSettings::laneMin(l), ArpSettings::laneMax(l), value));
            }
        // Plain settings only at a4 0, and never a layout field; written keeps the result of the
        // last match.
        for (int f = 0; f < ArpSettings::fieldCount && a4 == 0; ++f)
            if (ArpParameterEdit::settingNumber(static_cast<F>(f)) == a5 && keepsLayout(static_cast<F>(f)))
                written = ArpSettings::write(settings, static_cast<F>(f), value);
        if (!written)
            return false;
    }
    else
        return false;
    return keepZoneArpSettings(b.data(), static_cast<long long>(b.size()), z, walk.extended,
                               static_cast<const uint8_t*>(settings.getData()),
                               static_cast<long long>(settings.getSize()));
}

bool SimMultiEditBuffers::applyAddressed(int, int a1, int a2, int a3, int a4, int a5, int value)
{
    // Zone arpeggiator addresses, with a2 as the zone, are tested first and bypass targetOf.
    const auto zoneArp = ArpTarget::zone(a2);
    if (a1 == 5 && (a3 == zoneArp.addrA() || (a3 == zoneArp.presetAddrA() && a5 == zoneArp.presetAddrC())))
    {
        std::lock_guard<std::mutex> l(lock);
        return applyZoneArp(a2, a3, a4, a5, value);
    }
    const auto t = targetOf(a1, a2, a3, a4, a5);
    if (!t.known)
        return false;
    std::lock_guard<std::mutex> l(lock);
    return write(t.zone, t.group, t.number, value);
}

Bytes SimMultiEditBuffers::storedRecord(const Bytes& name16)
{
    std::lock_guard<std::mutex> l(lock);
    // A copy, so the edit buffer keeps its own name; positions past name16 are filled with spaces,
    // e.g. four after a 16-byte name.
    auto b = buffer();
    if (b.size() < nameLength)
        return {};
    for (size_t i = 0; i < nameLength; ++i)
        b[i] = i < name16.size() ? name16[i] : ' ';
    return b;
}
