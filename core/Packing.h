#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The 8-to-7-bit packing of binary payloads on the wire: the block is a bit
// stream cut into 7-bit groups, least significant bits first; every 7 input
// bytes become 8 output bytes.
class Packing
{
public:
    // The packed block followed by one 0xF7, which ends the message it is in.
    static std::vector<juce::uint8> pack(const juce::uint8* data, size_t size);

    // The inverse; a trailing 0xF7 is dropped, a final group of one byte gives
    // nothing.
    static std::vector<juce::uint8> unpack(const juce::uint8* data, size_t size);

    static size_t packedSize(size_t size) { return 8 * (size / 7) + (size % 7 > 0 ? size % 7 + 1 : 0); }
};
