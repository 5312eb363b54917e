// Multi records: the walk of the record and of every zone copy, and every
// parameter reader, on any bytes. Counts of four billion entries must not
// cost more than the record is long, and nothing reads outside the bytes.
//
// The field writers of the multi editor on the same walks: every field they
// name lies inside the bytes or is refused, and a write changes nothing
// outside its field.
//
// Input: the record (a layout version of 3, 11 is set on half the inputs).

#include "FuzzSupport.h"

#include "model/MultiLayout.h"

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
        for (size_t k = 0; k < written.size(); ++k)
            if (!inside || static_cast<long long>(k) < f.offset ||
                static_cast<long long>(k) >= f.offset + f.width)
                FUZZ_CHECK(written[k] == record[k]);
        written = record;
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
    return 0;
}
