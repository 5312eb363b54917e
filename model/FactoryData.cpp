/*
 * Turns embedded resources into usable images. builtInImage looks up "factory_<kind>_zimg" and
 * unpacks it; blankImage builds empty slot frames from the kind's tags. The other accessors return
 * copies of raw resources, empty when a resource is missing.
 */
#include "model/FactoryData.h"

#include "model/ObjectKinds.h"

#include "TorenBinaryData.h"

#include <zlib.h>

namespace
{
// Copies the resource bytes; a missing or zero-sized resource gives an empty block.
juce::MemoryBlock resource(const juce::String& name)
{
    int size = 0;
    const char* data = TorenData::getNamedResource(name.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::MemoryBlock(data, static_cast<size_t>(size));
}

// A packed image: its size (4 bytes, high byte first), then the image
// zlib-packed. Unpacked in one pass into a block of that size.
juce::MemoryBlock unpack(const char* packed, int packedSize)
{
    constexpr uLong maxImageSize = 64 * 1024 * 1024;
    if (packed == nullptr || packedSize <= 4)
        return {};
    const auto* p = reinterpret_cast<const unsigned char*>(packed);
    // The size header is read high byte first, so 00 01 00 00 means 65536. Zero or more than 64
    // MiB is refused before anything is allocated.
    const uLong size = (uLong(p[0]) << 24) | (uLong(p[1]) << 16) | (uLong(p[2]) << 8) | uLong(p[3]);
    if (size == 0 || size > maxImageSize)
        return {};
    juce::MemoryBlock out(static_cast<size_t>(size), false);
    uLongf unpacked = size;
    // The result counts only when zlib succeeds and fills exactly the announced size; anything
    // else gives an empty block.
    if (uncompress(static_cast<Bytef*>(out.getData()), &unpacked, p + 4,
                   static_cast<uLong>(packedSize - 4)) != Z_OK ||
        unpacked != size)
        return {};
    return out;
}

const char* const presetResources[FactoryData::hostPresetCount] = {
    "host_preset_edm_bin", "host_preset_hiphop_bin", "host_preset_rock_bin"};
} // namespace

juce::MemoryBlock FactoryData::builtInImage(int kind)
{
    const auto* info = toren::kindInfo(kind);
    if (info == nullptr || !info->hasFactoryImage)
        return {};
    int size = 0;
    const char* data =
        TorenData::getNamedResource(("factory_" + juce::String(kind) + "_zimg").toRawUTF8(), size);
    return unpack(data, size);
}

juce::MemoryBlock FactoryData::blankImage(int kind)
{
    const auto* info = toren::kindInfo(kind);
    if (info == nullptr || info->headTag == nullptr)
        return {};
    juce::MemoryOutputStream out;
    out << info->bankHead;
    // Writes slots+1 frames numbered from 1, each number as four digits used after both the head
    // and tail tag, e.g. "0007".
    for (int slot = 1; slot <= info->slots + 1; ++slot)
    {
        const auto digits = juce::String(slot).paddedLeft('0', 4);
        out << info->headTag << digits;
        // Kinds without an inner head get frames with nothing between the tags.
        if (info->innerHead != nullptr)
            out << info->innerHead << info->innerTail;
        out << info->tailTag << digits;
    }
    out << info->bankTail;
    return out.getMemoryBlock();
}

juce::MemoryBlock FactoryData::effectTypeTable()
{
    return resource("fx_type_table_bin");
}

juce::MemoryBlock FactoryData::hostPreset(int index)
{
    if (index < 0 || index >= hostPresetCount)
        return {};
    return resource(presetResources[index]);
}

juce::MemoryBlock FactoryData::blankHostPreset()
{
    return resource("host_preset_blank_bin");
}

size_t FactoryData::embeddedSize()
{
    size_t total = 0;
    // Sums the sizes of the resources as embedded (the factory images packed) whose names match
    // the factory, preset or type-table names.
    for (int i = 0; i < TorenData::namedResourceListSize; ++i)
    {
        const juce::String name(TorenData::namedResourceList[i]);
        if (name.startsWith("factory_") || name.startsWith("host_preset_") || name == "fx_type_table_bin")
        {
            int size = 0;
            TorenData::getNamedResource(TorenData::namedResourceList[i], size);
            total += static_cast<size_t>(size);
        }
    }
    return total;
}
