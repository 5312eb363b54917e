/*
 * Holds one layer block as raw bytes and reads and writes fields inside it through view(), which
 * bounds each access by the block's current size. The layer name is a 20-byte field at offset 290.
 * The static nameOf and hasOwnNameOf apply the same name rules to a layer block viewed anywhere
 * else, and the member versions simply pass their own view to them.
 */
#include "model/SubObjLayerClass.h"

#include "model/ProgramLayout.h"

#include <cstring>

namespace
{
constexpr int nameOffset = 290;
constexpr int nameLength = 20;
} // namespace

SubObjLayerClass::SubObjLayerClass() = default;

SubObjLayerClass::~SubObjLayerClass() = default;

void SubObjLayerClass::setBytes(const void* data, size_t size)
{
    block.replaceAll(data, size);
}

void SubObjLayerClass::setByte(int k, int value)
{
    if (view().contains(k, 1))
        static_cast<uint8_t*>(block.getData())[k] = static_cast<uint8_t>(value);
}

void SubObjLayerClass::setU16(int k, int value)
{
    if (view().contains(k, 2))
    {
        auto* b = static_cast<uint8_t*>(block.getData()) + k;
        // Example: value 0x1234 at k = 10 puts 0x12 in byte 10 and 0x34 in byte 11; bits above the
        // low 16 are dropped.
        b[0] = static_cast<uint8_t>(value >> 8);
        b[1] = static_cast<uint8_t>(value);
    }
}

juce::String SubObjLayerClass::name() const
{
    return nameOf(view());
}

bool SubObjLayerClass::hasOwnName() const
{
    return hasOwnNameOf(view());
}

juce::String SubObjLayerClass::nameOf(const toren::RecordView& layer)
{
    // A block shorter than 310 bytes has no name field, so the name is empty.
    if (!layer.contains(nameOffset, nameLength))
        return {};
    return toren::displayName(layer.data + nameOffset, nameLength);
}

bool SubObjLayerClass::hasOwnNameOf(const toren::RecordView& layer)
{
    if (!layer.contains(nameOffset, nameLength))
        return false;
    const auto* n = layer.data + nameOffset;
    if (std::memcmp(n, placeholderName, nameLength) == 0)
        return false;
    // The name counts as the layer's own only when at least one of the 20 bytes is not a space.
    for (int i = 0; i < nameLength; ++i)
        if (n[i] != ' ')
            return true;
    return false;
}
