#pragma once

#include <juce_core/juce_core.h>

// The store command: the instrument stores the edit buffer of a channel (a
// program) or its multi edit buffer under an ID and a name. Wire bytes:
//   F0 07 41 01 <device ID>, 2 (program) or 11 (multi), ID high 7 bits,
//   ID low 7 bits, the channel (programs) or 0 (multis), 00 00, 11,
//   16 name characters padded with spaces, 00 00, F7.
// The system reads the object back afterwards to learn what was stored.
class StoreCommand
{
public:
    static constexpr int programType = 2;
    static constexpr int multiType = 11;
    static constexpr int flag = 0x11;
    static constexpr int nameLength = 16;
    static constexpr int length = 31;

    // Empty for an ID below 1 (or beyond the two 7-bit groups) and for a type
    // other than 2 or 11.
    static juce::MemoryBlock build(int type, int id, int channel0to15, const juce::String& name,
                                   juce::uint8 deviceId = 0);

    // The 16 characters the command carries for a name: printable ASCII as it
    // is, every other character (and the padding) a space. A byte of 128 or
    // more would end the message on the wire.
    static juce::String storedName(const juce::String& name);
};
