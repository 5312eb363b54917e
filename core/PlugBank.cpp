#include "core/PlugBank.h"

#include "core/HostParameterTable.h"

#include "model/FactoryData.h"

#include <cstring>

namespace
{
juce::Array<juce::MemoryBlock> builtInPresets()
{
    juce::Array<juce::MemoryBlock> presets;
    for (int i = 0; i < FactoryData::hostPresetCount; ++i)
        presets.add(FactoryData::hostPreset(i));
    return presets;
}

bool validIndex(int i)
{
    return i >= 0 && i < PlugBank::programCount;
}
} // namespace

PlugBank::PlugBank()
{
    fill(builtInPresets(), FactoryData::blankHostPreset());
}

PlugBank::PlugBank(const juce::Array<juce::MemoryBlock>& presets, const juce::MemoryBlock& blank)
{
    fill(presets, blank);
}

void PlugBank::fill(const juce::Array<juce::MemoryBlock>& presets, const juce::MemoryBlock& blank)
{
    bank.setSize((size_t)(programCount * blockSize), true);
    scratchBlock.setSize((size_t)blockSize, true);
    for (int i = 0; i < programCount; ++i)
    {
        // A preset shorter than a block (never the case with the built-in
        // data) leaves the rest of the block zero; its name field is spaces.
        writeName(programData(i), {});
        const auto& source = i < presets.size() ? presets.getReference(i) : blank;
        setProgram(i, source.getData(), source.getSize());
    }
}

juce::uint8* PlugBank::programData(int i)
{
    return static_cast<juce::uint8*>(bank.getData()) + (size_t)(i * blockSize);
}

juce::MemoryBlock PlugBank::program(int i) const
{
    if (!validIndex(i))
        return {};
    return juce::MemoryBlock(static_cast<const juce::uint8*>(bank.getData()) + (size_t)(i * blockSize),
                             (size_t)blockSize);
}

void PlugBank::setProgram(int i, const void* data, size_t size)
{
    if (!validIndex(i) || data == nullptr)
        return;
    std::memcpy(programData(i), data, juce::jmin(size, (size_t)blockSize));
}

juce::String PlugBank::programName(int i) const
{
    if (!validIndex(i))
        return {};
    return readName(static_cast<const juce::uint8*>(bank.getData()) + (size_t)(i * blockSize));
}

void PlugBank::setProgramName(int i, const juce::String& name)
{
    if (validIndex(i))
        writeName(programData(i), name);
}

void PlugBank::overwriteFromStart(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return;
    const size_t normalSize = static_cast<size_t>(programCount) * blockSize;
    if (size > bank.getSize())
        bank.setSize(size, true);
    else if (size <= normalSize && bank.getSize() > normalSize)
    {
        // A bank of the normal size replaces whatever a longer one carried
        // behind the 64 programs: that space goes back rather than staying
        // held for the rest of the session.
        juce::MemoryBlock normal(bank.getData(), normalSize);
        bank.swapWith(normal);
    }
    std::memcpy(bank.getData(), data, size);
}

void PlugBank::writeName(juce::uint8* field, const juce::String& name)
{
    auto p = name.getCharPointer();
    for (int k = 0; k < nameLength; ++k)
    {
        const juce::juce_wchar c = p.isEmpty() ? (juce::juce_wchar)' ' : p.getAndAdvance();
        field[k] = (juce::uint8)((c >= 20 && c <= 159) ? c : 32);
    }
}

juce::String PlugBank::readName(const juce::uint8* field)
{
    juce::String name;
    name.preallocateBytes(nameLength * 2);
    // A bank from a host may hold any bytes: the name is read with the rule
    // it is written with, so it always has its 24 characters (a zero byte
    // would otherwise end the text).
    for (int k = 0; k < nameLength; ++k)
    {
        const int c = field[k];
        name += juce::String::charToString((juce::juce_wchar)((c >= 20 && c <= 159) ? c : 32));
    }
    return name;
}

const std::array<PlugBank::Field, 8>& PlugBank::globalFields()
{
    static const std::array<Field, 8> fields{{{HostParameterTable::multi, 56, 2},
                                              {HostParameterTable::playingMode, 58, 1},
                                              {HostParameterTable::aux1Override, 59, 2},
                                              {HostParameterTable::aux1OverrideOn, 61, 1},
                                              {HostParameterTable::aux1OverrideMod, 62, 1},
                                              {HostParameterTable::aux2Override, 63, 2},
                                              {HostParameterTable::aux2OverrideOn, 65, 1},
                                              {HostParameterTable::aux2OverrideMod, 66, 1}}};
    return fields;
}
