/*
 * Keeps one zone's bytes and walks them again whenever they are replaced or cleared, so the cached
 * positions follow each new block. The arpeggiator record is cut from those bytes and written back
 * into them through those positions.
 */
#include "model/subObjZone.h"

#include <algorithm>

subObjZone::subObjZone()
{
    // Walks the empty block so that positions holds a defined result before any dump arrives.
    rewalk();
}

subObjZone::~subObjZone() = default;

void subObjZone::setBytes(const void* data, size_t size, bool extendedLayout)
{
    block.replaceAll(data, size);
    extended = extendedLayout;
    rewalk();
}

void subObjZone::clear()
{
    block.reset();
    rewalk();
}

void subObjZone::rewalk()
{
    positions = toren::walkZone(view(), 0, extended);
}

juce::MemoryBlock subObjZone::arpSettings() const
{
    const auto size = static_cast<long long>(block.getSize());
    // A zone dump may leave out the bytes that follow a zone in a record.
    const long long first = positions.sequence, end = std::min(positions.start + positions.length, size);
    // No record when the walk found no sequence block, the block 44 position is not after it, or
    // the bytes end before it; e.g. sequence 40, block44 90, zone end 120 but only 100 bytes held
    // gives bytes 40 to 99.
    if (first <= 0 || positions.block44 <= first || end <= first)
        return {};
    return juce::MemoryBlock(static_cast<const char*>(block.getData()) + first,
                             static_cast<size_t>(end - first));
}

bool subObjZone::keepArpSettings(const juce::MemoryBlock& settings)
{
    return toren::keepZoneArpSettings(
        static_cast<uint8_t*>(block.getData()), static_cast<long long>(block.getSize()), positions, extended,
        static_cast<const uint8_t*>(settings.getData()), static_cast<long long>(settings.getSize()));
}
