// Multi records: the walk of the record and of every zone copy, and every
// parameter reader, on any bytes. Counts of four billion entries must not
// cost more than the record is long, and nothing reads outside the bytes.
//
// The field writers of the multi editor on the same walks: every field they
// name lies inside the bytes or is refused, and a write changes nothing
// outside its field.
//
// The multi edit buffer takes the same record, and the live dumps' updates
// get blocks of any length cut from the input: part A and part B blocks of
// the wrong length change nothing but the name, a zone the multi lacks is
// not taken, and no update changes the common part's length.
//
// Each zone copy's arpeggiator settings are read as an arpeggiator record,
// edited field by field as the ARP tab keeps them, and taken back, as is a
// record of bytes from the input: only bytes of the sequence block change,
// and never the zone's length or layout.
//
// Input: the record (a layout version of 3, 11 is set on half the inputs).
// Its last byte also picks the length of the blocks handed to the updates.

#include "FuzzSupport.h"

#include "model/ArpSettings.h"
#include "model/MultiLayout.h"
#include "model/ObjMultiClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
void readZone(const toren::RecordView& zone, const toren::ZoneWalk& walk, bool extended)
{
    static const int numbers[] = {-1,  0,   2,   3,   4,    5,    7,      11,        17,  18,
                                  21,  26,  28,  93,  95,   99,   107,    247,       257, 260,
                                  276, 281, 292, 507, 2907, 3000, 250007, 0x7FFFFFFF};
    for (int n : numbers)
    {
        toren::readZoneHeaderOrTail(zone, walk, n);
        toren::readControllerEntry(zone, walk, n);
        toren::readSwitchEntry(zone, walk, n, extended);
        toren::readSequenceBlock(zone, walk, n);
        toren::readBlock44(zone, walk, n);
    }
    for (int n = 0; n < 30; ++n)
    {
        toren::readSwitchEntry(zone, walk, n * 100 + 7, extended);
        toren::readControllerEntry(zone, walk, n * 10 + 7);
    }
}

bool unchangedFrom(const juce::MemoryBlock& now, const juce::MemoryBlock& before, size_t from)
{
    if (now.getSize() != before.getSize())
        return false;
    return from >= now.getSize() ||
           std::memcmp(static_cast<const char*>(now.getData()) + from,
                       static_cast<const char*>(before.getData()) + from, now.getSize() - from) == 0;
}

// Bytes outside [from, to) are as they were, and so is the length.
bool sameOutside(const juce::MemoryBlock& now, const juce::MemoryBlock& before, long long from, long long to)
{
    if (now.getSize() != before.getSize())
        return false;
    const auto size = static_cast<long long>(now.getSize());
    from = std::clamp(from, 0LL, size);
    to = std::clamp(to, from, size);
    const auto* a = static_cast<const char*>(now.getData());
    const auto* b = static_cast<const char*>(before.getData());
    return (from == 0 || std::memcmp(a, b, static_cast<size_t>(from)) == 0) &&
           (to == size || std::memcmp(a + to, b + to, static_cast<size_t>(size - to)) == 0);
}

void zoneArpeggiator(subObjZone& zone, const std::vector<uint8_t>& input)
{
    const auto walk = zone.walk();
    const size_t zoneLength = zone.bytes().getSize();
    const auto settings = zone.arpSettings();
    if (settings.isEmpty())
    {
        FUZZ_CHECK(!zone.keepArpSettings(settings));
        return;
    }
    FUZZ_CHECK(walk.sequence > 0 && walk.sequence + static_cast<long long>(settings.getSize()) <=
                                        static_cast<long long>(zone.bytes().getSize()));
    const auto read = ArpSettings::read(settings);
    if (read.hasSteps)
        FUZZ_CHECK(static_cast<long long>(settings.getSize()) >= ArpSettings::bytesForSteps(read.steps));

    const auto keep = [&](const juce::MemoryBlock& edited)
    {
        const auto before = zone.bytes();
        if (zone.keepArpSettings(edited))
        {
            FUZZ_CHECK(sameOutside(zone.bytes(), before, walk.sequence, walk.block44));
            FUZZ_CHECK(toren::walkZone(zone.view(), 0, zone.isExtended()).block44 == walk.block44);
        }
        else
            FUZZ_CHECK(zone.bytes() == before);
    };
    // Edits as the ARP tab keeps them: every field but the two that lay the
    // block out, and steps.
    const int pick = input.empty() ? 0 : input[input.size() / 2];
    for (int f = 0; f < ArpSettings::fieldCount; ++f)
    {
        const auto field = static_cast<ArpSettings::Field>(f);
        if (field == ArpSettings::mode || field == ArpSettings::stepCount)
            continue;
        auto edited = zone.arpSettings();
        if (ArpSettings::write(edited, field, pick * 7 - 300))
            keep(edited);
    }
    for (int l = 0; l < ArpSettings::laneCount; ++l)
        for (int k : {0, pick % 48, 47})
        {
            auto edited = zone.arpSettings();
            if (ArpSettings::writeStep(edited, static_cast<ArpSettings::Lane>(l), k, pick - 128))
                keep(edited);
        }
    // A record of the input's bytes over the block, and one of another length.
    auto foreign = zone.arpSettings();
    if (!input.empty())
        std::memcpy(foreign.getData(), input.data(), std::min(input.size(), foreign.getSize()));
    keep(foreign);
    foreign.setSize(foreign.getSize() + 1, true);
    keep(foreign);
    FUZZ_CHECK(zone.bytes().getSize() == zoneLength);
}

void liveDumps(const std::vector<uint8_t>& record, const toren::MultiWalk& walk)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    static auto* multi = new ObjMultiClass();
    (void)gui;
    multi->setRecord(juce::MemoryBlock(record.data(), record.size()));
    FUZZ_CHECK(multi->walkedZones() == walk.walkedZones);
    const auto commonLength = static_cast<size_t>(multi->isExtended() ? toren::multi::commonLengthExtended
                                                                      : toren::multi::commonLengthShort);
    FUZZ_CHECK(multi->common().bytes().getSize() == std::min(commonLength, record.size()));
    for (int i = 0; i < multi->walkedZones(); ++i)
        zoneArpeggiator(multi->zone(i), record);

    static const size_t lengths[] = {ObjMultiClass::commonALength,
                                     ObjMultiClass::commonALengthShort,
                                     ObjMultiClass::commonBLengthExtended,
                                     ObjMultiClass::commonBLengthShort,
                                     ObjMultiClass::commonALength - 1,
                                     ObjMultiClass::commonALength + 1,
                                     0,
                                     20};
    const size_t pick = record.empty() ? 0 : record.back();
    const size_t wanted = pick % 9 < 8 ? lengths[pick % 9] : pick * 3;
    const juce::MemoryBlock block(record.data(), std::min(wanted, record.size()));
    const juce::MemoryBlock name(record.data(), std::min<size_t>(pick % 24, record.size()));

    // Part A ends where part B begins, in either layout.
    const bool extended = multi->isExtended();
    auto before = multi->common().bytes();
    multi->updateCommonA(name, block);
    FUZZ_CHECK(unchangedFrom(
        multi->common().bytes(), before,
        static_cast<size_t>(extended ? toren::multi::partBExtended : toren::multi::partBShort)));
    const auto partA =
        static_cast<size_t>(extended ? ObjMultiClass::commonALength : ObjMultiClass::commonALengthShort);
    if (block.getSize() == partA && before.getSize() >= 23 + partA)
        FUZZ_CHECK(std::memcmp(static_cast<const char*>(multi->common().bytes().getData()) + 23,
                               block.getData(), partA) == 0);
    else if (block.getSize() != partA)
        FUZZ_CHECK(unchangedFrom(multi->common().bytes(), before, 20));

    before = multi->common().bytes();
    multi->updateCommonB(block);
    const auto partB = static_cast<size_t>(extended ? ObjMultiClass::commonBLengthExtended
                                                    : ObjMultiClass::commonBLengthShort);
    if (block.getSize() == partB)
        FUZZ_CHECK(multi->common().bytes().getSize() == before.getSize());
    else
        FUZZ_CHECK(multi->common().bytes() == before);

    const int count = multi->zoneCount();
    for (int i : {-1, 0, count - 1, count, 15, 16})
    {
        const auto zoneBefore = multi->zoneBytes(i);
        multi->updateZone(i, block);
        if (i >= 0 && i < std::min(count, toren::multi::maxZones))
        {
            FUZZ_CHECK(multi->zoneBytes(i) == block);
            readZone(multi->zone(i).view(), multi->zone(i).walk(), multi->zone(i).isExtended());
            zoneArpeggiator(multi->zone(i), record);
        }
        else
            FUZZ_CHECK(multi->zoneBytes(i) == zoneBefore);
    }
    for (int z = -1; z <= 16; z += 3)
        for (int group : {7, 35, 39, 43, 470, 3, 13, 17, 272})
            for (int number : {0, 7, 16, 22, 107, 260, 292})
                (void)multi->readParameter(z, group, number);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record(data, data + size);
    if (size > 0 && (data[0] & 1) != 0 && record.size() > 24)
    {
        record[23] = 3;
        record[24] = 11;
    }
    const toren::RecordView view(record.data(), record.size());
    const auto walk = toren::walkMulti(view);
    FUZZ_CHECK(walk.walkedZones >= 0 && walk.walkedZones <= toren::multi::maxZones);
    if (record.size() < 1000)
        FUZZ_CHECK(walk.walkedZones == 0);

    for (int i = 0; i < walk.walkedZones; ++i)
    {
        const auto& w = walk.zones[i];
        FUZZ_CHECK(w.length > 0);
        FUZZ_CHECK(w.end >= w.start);
        readZone(view, w, walk.extended);

        // The zone copy, as the edit buffer keeps it.
        if (w.start < view.size)
        {
            const long long length = std::min(w.length, view.size - w.start);
            const toren::RecordView zone(record.data() + w.start, static_cast<size_t>(length));
            const auto zw = toren::walkZone(zone, 0, walk.extended);
            readZone(zone, zw, walk.extended);
        }
    }
    // The zones the overview shows lie wholly inside the record.
    const int stored = record.size() > 67 ? record[walk.extended ? 67 : 49] : 0;
    const int inside = toren::zonesInside(walk, stored, static_cast<long long>(record.size()));
    FUZZ_CHECK(inside >= 0 && inside <= walk.walkedZones && inside <= stored);
    for (int i = 0; i < inside; ++i)
        FUZZ_CHECK(walk.zones[i].start + walk.zones[i].length <= static_cast<long long>(record.size()));

    for (int group : {3, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 46, 271, 272, 311, 312, 4})
        for (int p : {-1, 0, 15, 16, 22, 24, 3000, 3115, 3162, 3175, 3415})
            toren::readCommon(view, walk.extended, group, p);
    // Writes: through a copy, checked byte for byte against the original.
    std::vector<uint8_t> written(record);
    const auto writeAndCheck = [&](const toren::MultiField& f)
    {
        const bool inside = f.isValid() && f.offset <= static_cast<long long>(written.size()) - f.width;
        FUZZ_CHECK(toren::writeField(written.data(), static_cast<long long>(written.size()), f, -2) ==
                   inside);
        // Compared and restored by range: a byte-by-byte pass over the whole
        // record for every field made each input cost milliseconds.
        const size_t from = inside ? static_cast<size_t>(f.offset) : written.size();
        const size_t to = inside ? static_cast<size_t>(f.offset + f.width) : written.size();
        FUZZ_CHECK(from == 0 || std::memcmp(written.data(), record.data(), from) == 0);
        FUZZ_CHECK(to == written.size() ||
                   std::memcmp(written.data() + to, record.data() + to, written.size() - to) == 0);
        if (inside)
            std::memcpy(written.data() + from, record.data() + from, to - from);
    };
    static const int numbers[] = {-1, 0, 2, 3, 7, 17, 26, 28, 93, 95, 99, 507, 2907, 3000, 0x7FFFFFFF};
    for (int i = 0; i < walk.walkedZones; ++i)
        for (int n : numbers)
        {
            writeAndCheck(toren::zoneHeaderOrTailField(walk.zones[i], n));
            writeAndCheck(toren::controllerEntryField(view, walk.zones[i], n));
            writeAndCheck(toren::switchEntryField(view, walk.zones[i], n, walk.extended));
        }
    for (int group : {3, 13, 17, 19, 23, 25, 27, 29, 31, 33, 271, 272, 311, 312, 4})
        for (int p : {-1, 0, 15, 16, 22, 24})
            writeAndCheck(toren::commonField(walk.extended, group, p));

    liveDumps(record, walk);
    return 0;
}
