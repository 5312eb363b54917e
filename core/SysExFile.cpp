/*
 * Writes objects as framed info and data reply messages, and reads such a byte stream back. decode
 * walks the bytes message by message, skipping and counting whatever is not instrument object
 * data. It keeps one open object: an info reply opens it, data replies with a matching kind and ID
 * append to its body, and finish closes it once the announced size is reached. The counts of each
 * kind of trouble end up in Decoded, which problems turns into sentences.
 */
#include "core/SysExFile.h"

#include "core/ObjectMessages.h"
#include "core/SysExMessages.h"

namespace
{
constexpr juce::uint8 sysExStart = 0xF0, sysExEnd = 0xF7;

void appendFramed(juce::MemoryBlock& out, const juce::MemoryBlock& payload, juce::uint8 deviceId)
{
    const auto framed = SysExMessages::frame(payload, deviceId);
    out.append(framed.getData(), framed.getSize());
}

// body[3], the device ID, is not checked, so messages with any device ID are accepted.
bool isInstrumentObjectMessage(const juce::uint8* body, size_t size)
{
    // Without the F0: 07 41 01 <device> 5A ...
    return size >= 6 && body[0] == SysExMessages::manufacturerId && body[1] == SysExMessages::familyCode &&
           body[2] == 0x01 && body[4] == ObjectMessages::messageType;
}
} // namespace

juce::MemoryBlock SysExFile::encode(const std::vector<Object>& objects, juce::uint8 deviceId)
{
    juce::MemoryBlock out;
    for (const auto& o : objects)
    {
        juce::uint8 name[20];
        std::memset(name, ' ', sizeof(name));
        // A shorter name is padded with spaces and a longer one is cut at 20 bytes.
        std::memcpy(name, o.name20.getData(), juce::jmin(o.name20.getSize(), sizeof(name)));
        const auto size = static_cast<int>(o.body.getSize());
        appendFramed(out, ObjectMessages::infoReply(o.kind, o.id, size, name), deviceId);
        const auto* data = static_cast<const juce::uint8*>(o.body.getData());
        // With pieces of 2048 bytes, a body of 5000 bytes gives pieces at offsets 0, 2048 and
        // 4096, of 2048, 2048 and 904 bytes. An empty body gives only the info reply.
        for (int offset = 0; offset < size; offset += ObjectMessages::maxPieceSize)
        {
            const int piece = juce::jmin(ObjectMessages::maxPieceSize, size - offset);
            appendFramed(out, ObjectMessages::dataPiece(o.kind, o.id, offset, data + offset, (size_t)piece),
                         deviceId);
        }
    }
    return out;
}

SysExFile::Decoded SysExFile::decode(const juce::uint8* data, size_t size)
{
    Decoded d;
    struct Open
    {
        bool active = false;
        Object object;
        int announced = 0;
    } open;

    // An object ends when its data is complete; one byte short is still
    // taken, as a receive takes it, but never with no data at all: an empty
    // body stored over a slot would empty it.
    const auto finish = [&](bool atBoundary)
    {
        if (!open.active)
            return;
        const auto have = static_cast<int>(open.object.body.getSize());
        // With 100 bytes announced, a body of 100 finishes at once. A body of 99 finishes only at
        // a boundary, meaning the next info reply or the end of the data. Anything shorter is
        // counted incomplete at that boundary.
        if (have == open.announced || (atBoundary && have > 0 && have == open.announced - 1))
        {
            // An object that announced 0 bytes is closed without being kept or counted.
            if (open.announced > 0)
                d.objects.push_back(std::move(open.object));
            open = {};
        }
        else if (atBoundary)
        {
            ++d.incompleteObjects;
            open = {};
        }
    };

    size_t i = 0;
    while (i < size)
    {
        if (data[i] != sysExStart)
        {
            d.bytesOutsideMessages = true;
            ++i;
            continue;
        }
        // The message runs to its F7; a status byte before it means it was cut off.
        size_t end = i + 1;
        // The scan stops at the first status byte. Only an F7 there closes the message; any other
        // status byte, or the end of the data, marks the message as cut off.
        while (end < size && data[end] < 0x80)
            ++end;
        ++d.messages;
        if (end >= size || data[end] != sysExEnd)
        {
            ++d.damagedMessages;
            // Resuming at that status byte lets an F0 that cut the message off start the next
            // message.
            i = end;
            continue;
        }
        const auto* body = data + i + 1;
        // bodySize includes the F7, so F0 07 41 01 00 5A F7 gives 6.
        const auto bodySize = end - i; // up to and with the F7
        i = end + 1;

        if (!isInstrumentObjectMessage(body, bodySize))
        {
            ++d.foreignMessages;
            continue;
        }
        const auto m = ObjectMessages::parse(body, bodySize);
        if (!m.valid)
        {
            ++d.damagedMessages;
            continue;
        }
        if (m.subCommand == ObjectMessages::infoReplyCode)
        {
            // A new info reply first closes the open object, just as a boundary does.
            finish(true);
            open.active = true;
            open.object.kind = m.kind;
            open.object.id = m.id;
            open.object.name20 = juce::MemoryBlock(m.name, sizeof(m.name));
            open.announced = m.size;
            continue;
        }
        if (m.subCommand != ObjectMessages::dataCode)
        {
            ++d.foreignMessages;
            continue;
        }
        // A data reply for another object, or one that arrives with no object open, is a stray
        // piece and leaves the open object as it was.
        if (!open.active || m.kind != open.object.kind || m.id != open.object.id)
        {
            ++d.strayPieces;
            continue;
        }
        // Pieces follow each other without gaps; as in a receive, a piece
        // gives what it carries up to its size field and the announced size.
        const auto have = static_cast<int>(open.object.body.getSize());
        // take is the smallest of the bytes carried, the piece's size field and what the
        // announcement still lacks, so the body never grows past the announced size.
        const int take = juce::jmin(static_cast<int>(m.data.size()), m.size, open.announced - have);
        // A gap or an overlap in the offsets, or a piece that gives no bytes, drops the open
        // object.
        if (m.offset != have || take <= 0)
        {
            ++d.incompleteObjects;
            open = {};
            continue;
        }
        open.object.body.append(m.data.data(), static_cast<size_t>(take));
        finish(false);
    }
    // The end of the data counts as a boundary for the last open object.
    finish(true);
    return d;
}

juce::StringArray SysExFile::Decoded::problems() const
{
    juce::StringArray lines;
    // count picks the singular words only for exactly 1.
    const auto count = [](int n, const char* one, const char* many)
    { return juce::String(n) + " " + (n == 1 ? one : many); };
    if (damagedMessages > 0)
        lines.add(count(damagedMessages, "message was", "messages were") +
                  " damaged (cut off or garbled) and skipped.");
    if (incompleteObjects > 0)
        lines.add(count(incompleteObjects, "object was", "objects were") +
                  " incomplete in the file and not imported.");
    if (strayPieces > 0)
        lines.add(count(strayPieces, "data message belongs", "data messages belong") +
                  " to no object in the file and " + (strayPieces == 1 ? "was" : "were") + " skipped.");
    if (foreignMessages > 0)
        lines.add(count(foreignMessages, "message is", "messages are") +
                  " not object data of this instrument and " + (foreignMessages == 1 ? "was" : "were") +
                  " skipped.");
    if (bytesOutsideMessages)
        lines.add("Bytes outside SysEx messages were skipped.");
    return lines;
}
