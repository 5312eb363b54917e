/*
 * Reads and writes the instrument's SysEx framing for program edit-buffer messages. pack and
 * unpack convert between 8-bit data and the 7-bit stream carried on the wire. head and store parse
 * incoming messages at fixed byte positions, and dump builds an outgoing message around a packed
 * block.
 */
#include "sim/SimProgramWire.h"

namespace
{
bool instrumentHeader(const SimProgramWire::Bytes& m)
{
    // Checks only the four leading bytes and a minimum of 6 bytes; each caller adds its own length
    // checks.
    return m.size() >= 6 && m[0] == 0xF0 && m[1] == 0x07 && m[2] == 0x41 && m[3] == 0x01;
}
} // namespace

SimProgramWire::Bytes SimProgramWire::pack(const Bytes& data)
{
    // A stream of bits cut into 7-bit bytes, low bits first.
    Bytes out;
    // bits holds the bits not yet emitted and count says how many there are.
    unsigned int bits = 0;
    int count = 0;
    for (const auto byte : data)
    {
        // Each new byte is placed above the leftover bits, so the low bits go out first.
        bits |= static_cast<unsigned int>(byte) << count;
        count += 8;
        while (count >= 7)
        {
            out.push_back(static_cast<juce::uint8>(bits & 0x7F));
            bits >>= 7;
            count -= 7;
        }
    }
    if (count > 0)
        out.push_back(static_cast<juce::uint8>(bits & 0x7F));
    return out;
}

SimProgramWire::Bytes SimProgramWire::unpack(const juce::uint8* data, size_t size)
{
    // A closing F7 is not data, so it is left out before decoding.
    if (size > 0 && data[size - 1] == 0xF7)
        --size;
    Bytes out;
    unsigned int bits = 0;
    int count = 0;
    for (size_t i = 0; i < size; ++i)
    {
        bits |= static_cast<unsigned int>(data[i] & 0x7F) << count;
        count += 7;
        // Fewer than 8 leftover bits at the end are dropped, so pack followed by unpack gives back
        // the original length: 1 byte becomes 2 wire bytes, then 14 bits, then 1 byte.
        if (count >= 8)
        {
            out.push_back(static_cast<juce::uint8>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    return out;
}

SimProgramWire::Head SimProgramWire::head(const Bytes& m)
{
    Head h;
    if (!instrumentHeader(m) || m.size() < 13 || m.back() != 0xF7)
        return h;
    h.valid = true;
    h.type = m[5];
    // The ID is two 7-bit bytes, high first: 0x01 0x05 gives 133.
    h.id = m[6] * 128 + m[7];
    h.part = m[8];
    h.selector = m[9];
    h.index = m[10];
    h.flag = m[11];
    return h;
}

SimProgramWire::Bytes SimProgramWire::dataBlock(const Bytes& m)
{
    // The block starts at wire byte 12; a message of 12 bytes or fewer has none.
    if (m.size() <= 12)
        return {};
    return unpack(m.data() + 12, m.size() - 12);
}

SimProgramWire::Bytes SimProgramWire::dump(int type, int part, int selector, int index, const Bytes& block,
                                           const Bytes& name20)
{
    Bytes m = {0xF0,
               0x07,
               0x41,
               0x01,
               0x00,
               static_cast<juce::uint8>(type & 0x7F),
               0,
               0,
               static_cast<juce::uint8>(part & 0x7F),
               static_cast<juce::uint8>(selector & 0x7F),
               static_cast<juce::uint8>(index & 0x7F),
               1};
    // Only the common dumps of types 2 and 11 carry the name; the characters are masked to 7 bits
    // and padded with spaces.
    if ((type == 2 || type == 11) && selector == 0)
        for (size_t i = 0; i < 20; ++i)
            m.push_back(static_cast<juce::uint8>((i < name20.size() ? name20[i] : ' ') & 0x7F));
    const auto packed = pack(block);
    m.insert(m.end(), packed.begin(), packed.end());
    m.push_back(0xF7);
    return m;
}

SimProgramWire::Store SimProgramWire::store(const Bytes& m)
{
    Store s;
    // A store command is exactly 31 bytes, and its flag byte 11 must be 0x11.
    if (!instrumentHeader(m) || m.size() != 31 || m.back() != 0xF7 || m[11] != 0x11)
        return s;
    if (m[5] != 2 && m[5] != 11)
        return s;
    s.valid = true;
    s.type = m[5];
    s.id = m[6] * 128 + m[7];
    s.part = m[8];
    // The 16 name characters are wire bytes 12 to 27.
    s.name16.assign(m.begin() + 12, m.begin() + 28);
    return s;
}
