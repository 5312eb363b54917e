#include "model/FactoryData.h"

#include "model/ObjectKinds.h"

#include "TorenBinaryData.h"

namespace
{
juce::MemoryBlock resource(const juce::String& name)
{
    int size = 0;
    const char* data = TorenData::getNamedResource(name.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::MemoryBlock(data, static_cast<size_t>(size));
}

juce::MemoryBlock unpack(const juce::MemoryBlock& packed)
{
    if (packed.isEmpty())
        return {};
    juce::MemoryInputStream in(packed, false);
    juce::GZIPDecompressorInputStream unzip(&in, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock out;
    unzip.readIntoMemoryBlock(out);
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
    return unpack(resource("factory_" + juce::String(kind) + "_zimg"));
}

juce::MemoryBlock FactoryData::blankImage(int kind)
{
    const auto* info = toren::kindInfo(kind);
    if (info == nullptr || info->headTag == nullptr)
        return {};
    juce::MemoryOutputStream out;
    out << info->bankHead;
    for (int slot = 1; slot <= info->slots + 1; ++slot)
    {
        const auto digits = juce::String(slot).paddedLeft('0', 4);
        out << info->headTag << digits;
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
