/*
 * Converts binary data to and from 7-bit bytes. pack spreads each group of up to 7 bytes over one
 * more output byte and appends 0xF7. unpack rebuilds one byte from each adjacent pair within a
 * group of 8.
 */
#include "core/Packing.h"

std::vector<juce::uint8> Packing::pack(const juce::uint8* data, size_t size)
{
    std::vector<juce::uint8> out;
    out.reserve(packedSize(size) + 1);
    for (size_t start = 0; start < size; start += 7)
    {
        const size_t count = std::min<size_t>(7, size - start);
        const juce::uint8* in = data + start;
        juce::uint8 carry = 0;
        for (size_t k = 0; k < count; ++k)
        {
            // Output k holds the low (7 - k) bits of input k above the k bits
            // carried from input k - 1.
            out.push_back(static_cast<juce::uint8>(((in[k] << k) & 0x7F) | carry));
            // The bits shifted out go into the next output: 0xFF as input 0 gives 7F, then carry
            // 1.
            carry = static_cast<juce::uint8>(in[k] >> (7 - k));
        }
        out.push_back(carry);
    }
    out.push_back(0xF7);
    return out;
}

std::vector<juce::uint8> Packing::unpack(const juce::uint8* data, size_t size)
{
    if (size > 0 && data[size - 1] == 0xF7)
        --size;
    std::vector<juce::uint8> out;
    out.reserve(size * 7 / 8 + 1);
    for (size_t start = 0; start < size; start += 8)
    {
        const size_t count = std::min<size_t>(8, size - start);
        const juce::uint8* g = data + start;
        // A group of count bytes yields count - 1 bytes: 7F 01 gives (7F >> 0) | (01 << 7) = FF.
        for (size_t k = 0; k + 1 < count; ++k)
            out.push_back(static_cast<juce::uint8>((g[k] >> k) | (g[k + 1] << (7 - k))));
    }
    return out;
}
