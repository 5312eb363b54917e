/*
 * Builds the fixed 31-byte store command, with storedName reducing the name to 16 printable ASCII
 * characters.
 */
#include "core/StoreCommand.h"

juce::String StoreCommand::storedName(const juce::String& name)
{
    juce::String out;
    auto p = name.getCharPointer();
    for (int i = 0; i < nameLength; ++i)
    {
        const auto c = p.isEmpty() ? juce::juce_wchar(' ') : p.getAndAdvance();
        // Characters outside 32 to 126 become spaces, spaces pad past the name's end, and a longer
        // name is cut at 16 characters.
        out += (c >= 32 && c <= 126) ? c : juce::juce_wchar(' ');
    }
    return out;
}

juce::MemoryBlock StoreCommand::build(int type, int id, int channel, const juce::String& name,
                                      juce::uint8 deviceId)
{
    if ((type != programType && type != multiType) || id < 1 || id > 16383)
        return {};
    const auto text = storedName(name);
    juce::MemoryBlock m;
    const auto add = [&m](int b)
    {
        const auto byte = static_cast<juce::uint8>(b);
        m.append(&byte, 1);
    };
    for (int b : {0xF0, 0x07, 0x41, 0x01})
        add(b);
    add(deviceId & 0x7F);
    add(type);
    // ID 300 splits into 2 as the high byte and 44 as the low byte, since 2 × 128 + 44 = 300.
    add((id >> 7) & 0x7F);
    add(id & 0x7F);
    // The channel is clamped to 0 to 15, so it stays a valid data byte.
    add(type == programType ? juce::jlimit(0, 15, channel) : 0);
    add(0);
    add(0);
    add(flag);
    for (int i = 0; i < nameLength; ++i)
        add(static_cast<int>(text[i]));
    add(0);
    add(0);
    add(0xF7);
    return m;
}
