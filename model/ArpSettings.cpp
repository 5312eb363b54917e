/*
 * Maps each arpeggiator field and step lane to its byte in a dump, and converts between those
 * bytes and the values shown. read walks the places table for the one-byte settings and splits the
 * 16-bit tempo word into whole beats and hundredths. It takes the step lanes only when the block
 * allows them. write and writeStep put single values back into a MemoryBlock through the same
 * offset functions, so a written value lands where read looks for it.
 */
#include "model/ArpSettings.h"

namespace
{
// Pairs a field with its byte; fields with no entry in places (tempo, fraction, syncType) have no
// byte of their own.
struct Place
{
    ArpSettings::Field field;
    int offset;
};

// Byte places of the one-byte settings.
constexpr Place places[] = {
    {ArpSettings::state, 6},         {ArpSettings::latch, 7},
    {ArpSettings::playOrder, 8},     {ArpSettings::velocityPattern, 11},
    {ArpSettings::beats, 13},        {ArpSettings::duration, 15},
    {ArpSettings::velocity, 18},     {ArpSettings::fixedVelocity, 19},
    {ArpSettings::amount, 21},       {ArpSettings::shiftLimit, 22},
    {ArpSettings::limitOption, 23},  {ArpSettings::shiftMode, 26},
    {ArpSettings::durationMode, 37}, {ArpSettings::durationPattern, 39},
    {ArpSettings::mode, 41},         {ArpSettings::shiftPattern, 45},
    {ArpSettings::keyLow, 4},        {ArpSettings::keyHigh, 5},
    {ArpSettings::stepCount, 51},
};

// Only the amount byte is read signed, so 0xFF reads as -1 there and as 255 everywhere else.
bool isSigned(ArpSettings::Field f)
{
    return f == ArpSettings::amount;
}

// The note and velocity lanes hold signed bytes; duration and beat lanes are read 0 to 255 before
// clamping.
bool laneIsSigned(ArpSettings::Lane lane)
{
    return lane == ArpSettings::note || lane == ArpSettings::stepVelocity;
}
} // namespace

// Linear search of places; tempo, fraction, syncType and fieldCount find no entry and give -1.
int ArpSettings::offsetOf(Field f)
{
    for (const auto& p : places)
        if (p.field == f)
            return p.offset;
    return -1;
}

// The lanes follow each other with gaps. For n = 16: note at 52..67, velocity at 74..89, duration
// at 96..111, beat at 122..137, so bytesForSteps(16) is 138.
long long ArpSettings::stepOffset(Lane lane, int n, int k)
{
    const long long nn = n, kk = k;
    switch (lane)
    {
        case note:
            return 52 + kk;
        case stepVelocity:
            return nn + 58 + kk;
        case stepDuration:
            return 2 * nn + 64 + kk;
        case beat:
        default:
            return 3 * nn + 74 + kk;
    }
}

int ArpSettings::laneMin(Lane lane)
{
    switch (lane)
    {
        case note:
            return -127;
        case stepVelocity:
            return -128;
        case stepDuration:
            return 0;
        case beat:
        default:
            return 1;
    }
}

int ArpSettings::laneMax(Lane lane)
{
    switch (lane)
    {
        case note:
        case stepVelocity:
            return 127;
        case stepDuration:
            return 100;
        case beat:
        default:
            return 64;
    }
}

ArpSettings ArpSettings::read(const toren::RecordView& block)
{
    ArpSettings s;
    for (const auto& p : places)
        s.values[static_cast<size_t>(p.field)] = isSigned(p.field) ? block.s8(p.offset) : block.u8(p.offset);

    // The word holds tempo times 100 plus the fraction. For example 12050 gives tempo 120 and
    // fraction 50, and any word below 2000 shows tempo 19.
    const int t = block.u16(tempoOffset);
    s.values[tempo] = t / 100 < 20 ? 19 : t / 100;
    s.values[fraction] = t % 100;
    // A set top bit overrides the mode value taken from places with modeOff, so such a block never
    // counts as step mode below.
    if ((block.u8(modeOffset) & 0x80) != 0)
        s.values[mode] = modeOff;
    s.values[syncType] = 0;

    // Steps need mode 1, a count of 1 to 48 and room for all four lanes. Otherwise stepCount is
    // zeroed so a count is never shown without its steps.
    const int n = block.u8(stepCountOffset);
    if (s.values[mode] == 1 && block.contains(stepCountOffset) && n >= 1 && n <= maxSteps &&
        block.size >= bytesForSteps(n))
    {
        s.hasSteps = true;
        s.steps = n;
        for (int l = 0; l < laneCount; ++l)
        {
            const auto lane = static_cast<Lane>(l);
            for (int k = 0; k < n; ++k)
            {
                const auto at = stepOffset(lane, n, k);
                const int v = laneIsSigned(lane) ? block.s8(at) : block.u8(at);
                // Out-of-range bytes are pulled into the lane's range, e.g. a beat byte of 0 reads
                // as 1.
                s.lanes[static_cast<size_t>(l)][static_cast<size_t>(k)] =
                    juce::jlimit(laneMin(lane), laneMax(lane), v);
            }
        }
    }
    else
        s.values[stepCount] = 0;
    return s;
}

bool ArpSettings::write(juce::MemoryBlock& block, Field f, int value)
{
    auto* bytes = static_cast<juce::uint8*>(block.getData());
    const auto size = static_cast<long long>(block.getSize());
    if (f == tempo || f == fraction)
    {
        if (size < tempoOffset + 2)
            return false;
        const toren::RecordView view(block.getData(), block.getSize());
        const int t = view.u16(tempoOffset);
        // In 64 bits: a tempo far beyond the field must clamp, not wrap.
        const long long next = f == tempo ? static_cast<long long>(value) * 100 + t % 100
                                          : (t / 100) * 100 + juce::jlimit(0, 99, value);
        const int clamped = static_cast<int>(juce::jlimit(0LL, 0xFFFFLL, next));
        bytes[tempoOffset] = static_cast<juce::uint8>(clamped >> 8);
        bytes[tempoOffset + 1] = static_cast<juce::uint8>(clamped & 0xFF);
        return true;
    }
    // syncType has no byte and returns false, as does a byte past the end of the block.
    const int at = offsetOf(f);
    if (at < 0 || at >= size)
        return false;
    // A negative mode stores only the top bit, the form read turns back into modeOff. Other values
    // keep their low 8 bits, so amount -1 is stored as 0xFF.
    if (f == mode && value < 0)
        bytes[at] = 0x80;
    else
        bytes[at] = static_cast<juce::uint8>(value & 0xFF);
    return true;
}

bool ArpSettings::writeStep(juce::MemoryBlock& block, Lane lane, int k, int value)
{
    const toren::RecordView view(block.getData(), block.getSize());
    // The step count is taken from the block itself, so the position matches the layout read would
    // see. A count of 0 rejects every k.
    const int n = view.u8(stepCountOffset);
    if (k < 0 || k >= n || n > maxSteps)
        return false;
    const auto at = stepOffset(lane, n, k);
    if (!view.contains(at))
        return false;
    static_cast<juce::uint8*>(block.getData())[at] = static_cast<juce::uint8>(value & 0xFF);
    return true;
}
