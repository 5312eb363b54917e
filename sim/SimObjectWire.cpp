/*
 * Parses the system's object messages into a Request and builds the simulator's replies as raw
 * wire bytes. parse checks the fixed header, the closing F7 and that no inner byte exceeds 0x7F,
 * then reads kind and ID and, for read requests and data pieces, offset and size. Each reply
 * begins with start() and appends its numbers through put().
 */
#include "sim/SimObjectWire.h"

#include "sim/SimProgramWire.h"

namespace
{
// Reads groups 7-bit groups from at, low group first: bytes 0x05, 0x01 give 5 + 1 * 128 = 133.
// Bytes past the end count as zero.
int numberAt(const SimObjectWire::Bytes& m, size_t at, int groups)
{
    int value = 0;
    for (int g = groups - 1; g >= 0; --g)
        value = value * 128 +
                (at + static_cast<size_t>(g) < m.size() ? m[at + static_cast<size_t>(g)] & 0x7F : 0);
    return value;
}
} // namespace

SimObjectWire::Request SimObjectWire::parse(const Bytes& m)
{
    Request r;
    // The device byte m[4] is not checked, so any device number is accepted.
    if (m.size() < 13 || m[0] != 0xF0 || m[1] != 0x07 || m[2] != 0x41 || m[3] != 0x01 || m[5] != 0x5A ||
        m.back() != 0xF7)
        return r;
    for (size_t i = 1; i + 1 < m.size(); ++i)
        if (m[i] > 0x7F)
            return r;
    r.subCommand = m[6];
    r.kind = numberAt(m, 8, 2);
    r.id = numberAt(m, 10, 2);
    // Sub-commands other than the read request and data piece are valid with kind and ID alone.
    switch (r.subCommand)
    {
        case infoRequest:
            r.valid = true;
            break;
        case readRequest:
            if (m.size() < 19)
                return r;
            r.offset = numberAt(m, 12, 3);
            r.size = numberAt(m, 15, 3);
            r.valid = true;
            break;
        case dataPiece:
            // The packed piece runs from byte 18 up to the two bytes before the F7.
            if (m.size() < 21)
                return r;
            r.offset = numberAt(m, 12, 3);
            r.size = numberAt(m, 15, 3);
            r.data = SimProgramWire::unpack(m.data() + 18, m.size() - 21);
            r.valid = true;
            break;
        default:
            r.valid = true;
            break;
    }
    return r;
}

SimObjectWire::Bytes SimObjectWire::start(int subCommand)
{
    return {0xF0, 0x07, 0x41, 0x01, 0x00, 0x5A, static_cast<juce::uint8>(subCommand), 0x00};
}

void SimObjectWire::put(Bytes& m, int value, int groups)
{
    // Low group first, and bits beyond 7 * groups are dropped: 300 in two groups gives 0x2C, 0x02.
    for (int g = 0; g < groups; ++g)
        m.push_back(static_cast<juce::uint8>((value >> (7 * g)) & 0x7F));
}

SimObjectWire::Bytes SimObjectWire::infoReply(int kind, int id, int size, const Bytes& name20)
{
    auto m = start(0x05);
    put(m, kind, 2);
    put(m, id, 2);
    put(m, size, 3);
    m.push_back(0x00);
    // The name is padded with spaces to 20 bytes and each byte is masked to 7 bits.
    for (size_t i = 0; i < 20; ++i)
        m.push_back(static_cast<juce::uint8>((i < name20.size() ? name20[i] : ' ') & 0x7F));
    m.push_back(0xF7);
    return m;
}

SimObjectWire::Bytes SimObjectWire::dataReply(int kind, int id, int offset, const juce::uint8* piece,
                                              size_t size)
{
    auto m = start(dataPiece);
    put(m, kind, 2);
    put(m, id, 2);
    put(m, offset, 3);
    put(m, static_cast<int>(size), 3);
    const auto packed = SimProgramWire::pack(Bytes(piece, piece + size));
    m.insert(m.end(), packed.begin(), packed.end());
    m.push_back(0x00);
    m.push_back(0x00);
    m.push_back(0xF7);
    return m;
}

SimObjectWire::Bytes SimObjectWire::acknowledge(int kind, int id, int offset)
{
    auto m = start(0x02);
    put(m, kind, 2);
    put(m, id, 2);
    put(m, offset, 3);
    m.push_back(0xF7);
    return m;
}

SimObjectWire::Bytes SimObjectWire::refusal(int kind, int id, int reason, bool reasonFirst)
{
    auto m = start(0x03);
    // reasonFirst moves the reason byte ahead of kind and ID.
    if (reasonFirst)
        m.push_back(static_cast<juce::uint8>(reason & 0x7F));
    put(m, kind, 2);
    put(m, id, 2);
    if (!reasonFirst)
        m.push_back(static_cast<juce::uint8>(reason & 0x7F));
    m.push_back(0xF7);
    return m;
}
