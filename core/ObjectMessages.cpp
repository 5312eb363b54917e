/*
 * Builds and parses the object messages exchanged with the instrument. Each builder starts from
 * head, which places the type and sub-command after four header placeholders, appends kinds, IDs,
 * offsets and sizes with putNumber, ends with 0xF7 and copies the bytes into a MemoryBlock. parse
 * reverses this through WireReader, which addresses the body by wire position so that it reads the
 * fields where the builders put them: kind at wire 8, ID at 10, offset at 12, size at 15.
 */
#include "core/ObjectMessages.h"

#include "core/Packing.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

// Payload head: four placeholders for the header, then type and sub-command.
Bytes head(int subCommand)
{
    // Payload bytes 4, 5 and 6 become wire bytes 5, 6 and 7: the type, the sub-command and a zero
    // byte that every builder keeps.
    return {0,
            0,
            0,
            0,
            static_cast<juce::uint8>(ObjectMessages::messageType),
            static_cast<juce::uint8>(subCommand),
            0};
}

juce::MemoryBlock toBlock(const Bytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

// Wire byte w of a message given without its 0xF0.
struct WireReader
{
    const juce::uint8* body;
    size_t size;

    // Wire bytes that exist before the closing 0xF7.
    size_t wireLength() const { return size + 1; }
    // The body lacks the leading 0xF0, so body index k is wire byte k + 1. Wire 0 and positions
    // past the body read as 0, so a field read never leaves the message.
    int at(size_t wire) const { return wire >= 1 && wire - 1 < size ? body[wire - 1] : 0; }
    int number(size_t wire, int groups) const
    {
        // Groups are read high first, and each step shifts the earlier ones up 7 bits: wire bytes
        // 05 01 with two groups give 1, then 1 * 128 + 5 = 133.
        int value = 0;
        for (int g = groups - 1; g >= 0; --g)
            value = value * 128 + at(wire + static_cast<size_t>(g));
        return value;
    }
};
} // namespace

void ObjectMessages::putNumber(Bytes& out, int value, int groups)
{
    // Low group first, the inverse of WireReader::number: 133 gives 05 then 01. Bits above 7 *
    // groups are dropped.
    for (int g = 0; g < groups; ++g)
    {
        out.push_back(static_cast<juce::uint8>(value & 0x7F));
        value >>= 7;
    }
}

juce::MemoryBlock ObjectMessages::infoRequest(int kind, int id)
{
    auto p = head(infoRequestCode);
    putNumber(p, kind, 2);
    putNumber(p, id, 2);
    p.push_back(0xF7);
    return toBlock(p);
}

juce::MemoryBlock ObjectMessages::readRequest(int kind, int id, int offset, int size)
{
    auto p = head(readRequestCode);
    putNumber(p, kind, 2);
    putNumber(p, id, 2);
    putNumber(p, offset, 3);
    putNumber(p, size, 3);
    p.push_back(0xF7);
    return toBlock(p);
}

juce::MemoryBlock ObjectMessages::dataPiece(int kind, int id, int offset, const juce::uint8* data,
                                            size_t size)
{
    auto p = head(dataCode);
    putNumber(p, kind, 2);
    putNumber(p, id, 2);
    putNumber(p, offset, 3);
    // The size field counts unpacked bytes, not the packed bytes that follow.
    putNumber(p, static_cast<int>(size), 3);
    const auto packed = Packing::pack(data, size);
    // The packed bytes start at wire 18. The two zero bytes and the 0xF7 bring the bytes around
    // them to 21, which parse subtracts. Example: 7 bytes pack to 8, so the message is 29 wire
    // bytes.
    p.insert(p.end(), packed.begin(), packed.end() - 1); // without its 0xF7
    p.push_back(0);
    p.push_back(0);
    p.push_back(0xF7);
    return toBlock(p);
}

juce::MemoryBlock ObjectMessages::infoReply(int kind, int id, int size, const juce::uint8* name20)
{
    auto p = head(infoReplyCode);
    putNumber(p, kind, 2);
    putNumber(p, id, 2);
    putNumber(p, size, 3);
    // This zero is wire 15, so the name fills wire 16 to 35 and the 0xF7 is wire 36: 37 wire bytes
    // in all.
    p.push_back(0);
    for (int i = 0; i < 20; ++i)
        p.push_back(static_cast<juce::uint8>(name20 != nullptr ? name20[i] & 0x7F : 0x20));
    p.push_back(0xF7);
    return toBlock(p);
}

juce::MemoryBlock ObjectMessages::acknowledge(int kind, int id, int offset)
{
    auto p = head(acknowledgeCode);
    putNumber(p, kind, 2);
    putNumber(p, id, 2);
    putNumber(p, offset, 3);
    p.push_back(0xF7);
    return toBlock(p);
}

juce::MemoryBlock ObjectMessages::refusal(int kind, int id, int reason)
{
    auto p = head(refusalCode);
    putNumber(p, kind, 2);
    putNumber(p, id, 2);
    p.push_back(static_cast<juce::uint8>(reason & 0x7F));
    p.push_back(0xF7);
    return toBlock(p);
}

juce::String ObjectMessages::reasonText(int reason)
{
    // Codes 0, 1, 5 and anything above 10 give an empty string.
    switch (reason)
    {
        case 2:
            return "Nack_bad_checksum";
        case 3:
            return "Nack_bad_type_or_id";
        case 4:
            return "Nack_object_not_found";
        case 6:
            return "Nack_object_not_prepared";
        case 7:
            return "Nack_size_or_offset_bad";
        case 8:
            return "Nack_no_mem_to_process";
        case 9:
            return "Nack_object_being_edited";
        case 10:
            return "Nack_mismatched_type_id";
        default:
            return {};
    }
}

ObjectMessages::Parsed ObjectMessages::parse(const juce::uint8* body, size_t size)
{
    Parsed r;
    // Seven body bytes hold wire 1 to 6 plus the closing 0xF7. Every byte before that 0xF7 must
    // have its top bit clear.
    if (body == nullptr || size < 7 || body[size - 1] != 0xF7)
        return r;
    for (size_t i = 0; i + 1 < size; ++i)
        if (body[i] >= 0x80)
            return r;

    const WireReader w{body, size};
    r.type = w.at(5);
    if (r.type != messageType && r.type != altMessageType)
        return r;
    r.subCommand = w.at(6);

    // Wire length counted with the 0xF0; the 0xF7 is wire byte n - 1.
    const size_t n = w.wireLength();
    const auto readKindAndId = [&]
    {
        // Thirteen wire bytes reach the ID's second group at wire 11, with the 0xF7 at 12.
        r.hasKindAndId = n >= 13;
        if (r.hasKindAndId)
        {
            r.kind = w.number(8, 2);
            r.id = w.number(10, 2);
        }
    };

    switch (r.subCommand)
    {
        case infoRequestCode:
            if (n < 13)
                return r;
            readKindAndId();
            break;
        case readRequestCode:
            // The size groups end at wire 17, so the 0xF7 makes 19.
            if (n < 19)
                return r;
            readKindAndId();
            r.offset = w.number(12, 3);
            r.size = w.number(15, 3);
            r.hasOffset = true;
            break;
        case infoReplyCode:
        {
            // Sixteen wire bytes reach the size field; name characters the message does not reach
            // read as spaces.
            if (n < 16)
                return r;
            readKindAndId();
            r.size = w.number(12, 3);
            // The name as far as the message reaches, padded with spaces.
            for (size_t i = 0; i < 20; ++i)
            {
                const size_t wire = 16 + i;
                // wire + 1 < n keeps the read before the closing 0xF7 at wire n - 1.
                const int c = wire + 1 < n ? w.at(wire) : 0x20;
                r.name[i] = static_cast<juce::uint8>(c < 20 ? 0x20 : c);
            }
            break;
        }
        case dataCode:
        {
            if (n < 21)
                return r;
            readKindAndId();
            r.offset = w.number(12, 3);
            r.size = w.number(15, 3);
            r.hasOffset = true;
            // Packed data: wire bytes 18 to n - 4.
            r.data = Packing::unpack(body + 17, n - 21);
            break;
        }
        case acknowledgeCode:
            // There is no length check, so a bare acknowledgement is valid with hasKindAndId
            // false. Its offset is read only when wire 12 to 14 come before the 0xF7.
            readKindAndId();
            if (n >= 16)
            {
                r.offset = w.number(12, 3);
                r.hasOffset = true;
            }
            break;
        case refusalCode:
            readKindAndId();
            // reason stays -1 when the message ends before wire 12.
            if (n >= 14)
                r.reason = w.at(12);
            break;
        default:
            break;
    }
    // Unknown sub-commands also come back valid, with only type and sub-command set.
    r.valid = true;
    return r;
}
