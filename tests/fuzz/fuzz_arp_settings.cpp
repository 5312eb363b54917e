// Arpeggiator settings (a channel's auxiliary block, an arpeggiator object's
// body): the reader and the writers on any bytes. Step counts and lists that
// do not fit the block must never be read, and writes never reach past it.
//
// Input: the block. Its first byte, when there is one, also picks a step
// count to try the writers with.

#include "FuzzSupport.h"

#include "model/ArpSettings.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so a read past it is caught.
    std::vector<uint8_t> block(data, data + size);
    const auto s = ArpSettings::read(toren::RecordView(block.data(), block.size()));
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
    FUZZ_CHECK(s[ArpSettings::mode] >= ArpSettings::modeOff && s[ArpSettings::mode] <= 127);

    juce::MemoryBlock writable(data, size);
    const int pick = size > 0 ? data[0] : 0;
    for (int f = 0; f < ArpSettings::fieldCount; ++f)
        ArpSettings::write(writable, static_cast<ArpSettings::Field>(f), pick * 3 - 200);
    for (int l = 0; l < ArpSettings::laneCount; ++l)
        for (int k : {-1, 0, pick % 50, 47, 48, 63})
            ArpSettings::writeStep(writable, static_cast<ArpSettings::Lane>(l), k, pick);
    FUZZ_CHECK(writable.getSize() == size);
    return 0;
}
