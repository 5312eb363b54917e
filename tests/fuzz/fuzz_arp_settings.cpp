// Arpeggiator settings (a channel's auxiliary block, an arpeggiator object's
// body): the reader and the writers on any bytes. Step counts and lists that
// do not fit the block must never be read, and writes never reach past it.
//
// The same bytes as a whole arpeggiator object record (its name, then the
// settings) go through the bank list's description and the settings reader
// of its body.
//
// Input: the block. Its first byte, when there is one, also picks a step
// count to try the writers with.

#include "FuzzSupport.h"

#include "model/ArpSettings.h"
#include "model/ObjArpClass.h"

#include <climits>
#include <vector>

namespace
{
constexpr size_t arpNameBytes = 20;

void checkSettings(const ArpSettings& s, size_t size)
{
    if (s.hasSteps)
    {
        FUZZ_CHECK(s.steps >= 1 && s.steps <= ArpSettings::maxSteps);
        FUZZ_CHECK(static_cast<long long>(size) >= ArpSettings::bytesForSteps(s.steps));
        for (int l = 0; l < ArpSettings::laneCount; ++l)
            for (int k = 0; k < s.steps; ++k)
            {
                const int v = s.lanes[static_cast<size_t>(l)][static_cast<size_t>(k)];
                const auto lane = static_cast<ArpSettings::Lane>(l);
                FUZZ_CHECK(v >= ArpSettings::laneMin(lane) && v <= ArpSettings::laneMax(lane));
            }
    }
    else
        FUZZ_CHECK(s[ArpSettings::stepCount] == 0);
    FUZZ_CHECK(s[ArpSettings::mode] >= ArpSettings::modeOff && s[ArpSettings::mode] <= 127);
    FUZZ_CHECK(s[ArpSettings::fraction] >= 0 && s[ArpSettings::fraction] <= 99);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so a read past it is caught.
    std::vector<uint8_t> block(data, data + size);
    checkSettings(ArpSettings::read(toren::RecordView(block.data(), block.size())), size);

    // As an object record: the description and the body after the name.
    const toren::RecordView record(block.data(), block.size());
    const auto text = ObjArpClass::describe(record);
    FUZZ_CHECK(text.isEmpty() || text == "CLASSIC" || text.startsWith("STEP. SEQ: "));
    if (size > arpNameBytes)
        checkSettings(ArpSettings::read(toren::RecordView(block.data() + arpNameBytes, size - arpNameBytes)),
                      size - arpNameBytes);

    juce::MemoryBlock writable(data, size);
    const int pick = size > 0 ? data[0] : 0;
    for (int f = 0; f < ArpSettings::fieldCount; ++f)
        for (int value : {pick * 3 - 200, INT_MIN, INT_MAX})
            ArpSettings::write(writable, static_cast<ArpSettings::Field>(f), value);
    for (int l = 0; l < ArpSettings::laneCount; ++l)
        for (int k : {-1, 0, pick % 50, 47, 48, 63, INT_MIN, INT_MAX})
            ArpSettings::writeStep(writable, static_cast<ArpSettings::Lane>(l), k, pick);
    FUZZ_CHECK(writable.getSize() == size);
    // What the writers left reads back within the lanes' ranges.
    checkSettings(ArpSettings::read(writable), size);
    return 0;
}
