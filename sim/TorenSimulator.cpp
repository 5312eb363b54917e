/*
 * Simulates the instrument's answers to incoming messages. handleMessage logs each message,
 * answers identity requests, applies live-state changes to the channel programs and edit buffers,
 * and routes instrument SysEx by type to the object protocol, the program edit buffers or the
 * other edit-buffer dumps. The object memory is one map per kind from ID to name and body: the
 * factory set of a kind is loaded on first access, and generated user objects are added at
 * construction. The edit-buffer helpers read the memory through callbacks set in the constructor.
 * The helpers objectsOf and applyReplyFaults take no lock, so their callers hold lock.
 */
#include "sim/TorenSimulator.h"

#include "sim/SimObjectWire.h"
#include "sim/SimProgramWire.h"

#include "model/FactoryData.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"

namespace
{
struct ModelRow
{
    const char* name;
    TorenSimulator::Identity identity;
};

// Each model name maps to the identity bytes that identityReply returns.
const ModelRow modelRows[] = {
    {"toren", {0x41, 0x00, 0x01, 0x00}}, {"se", {0x42, 0x00, 0x01, 0x00}},
    {"zp8", {0x00, 0x40, 0x00, 64}},     {"zp8le", {0x00, 0x40, 0x00, 10}},
    {"zp8k", {0x00, 0x40, 0x00, 15}},    {"rl4", {0x00, 0x40, 0x00, 11}},
    {"rl5", {0x00, 0x40, 0x00, 16}},     {"orvan", {0x00, 0x40, 0x00, 19}},
    {"unknown", {0x00, 0x40, 0x00, 33}}, {"mismatch", {0x41, 0x00, 0x02, 0x00}},
};

bool isInstrumentMessage(const TorenSimulator::Bytes& m)
{
    // At least 7 bytes are required so that the type byte at 5 exists.
    return m.size() >= 7 && m[0] == 0xF0 && m[1] == 0x07 && m[2] == 0x41 && m[3] == 0x01;
}
} // namespace

bool TorenSimulator::identityForModel(const juce::String& model, Identity& result)
{
    for (const auto& row : modelRows)
        if (model.equalsIgnoreCase(row.name))
        {
            result = row.identity;
            return true;
        }
    return false;
}

juce::StringArray TorenSimulator::modelNames()
{
    juce::StringArray names;
    for (const auto& row : modelRows)
        names.add(row.name);
    return names;
}

TorenSimulator::TorenSimulator()
{
    // Every channel starts on program 1.
    for (int ch = 0; ch < 16; ++ch)
        channelPrograms[ch] = 1;
    for (int kind : {toren::kind::program, toren::kind::multi, toren::kind::fxChain, toren::kind::keyMap})
        addUserObjects(kind, defaultUserFirstId, defaultUserLastId);
    // The channel's current program is read when its edit buffer is first needed, not now.
    programBuffers.source = [this](int channel)
    { return objectRecord(toren::kind::program, getChannelProgram(channel)); };
    arpBuffers.presetBody = [this](int id)
    {
        const auto record = objectRecord(toren::kind::arpeggiator, id);
        constexpr size_t name = 20;
        // The preset body is the record without its 20 name bytes; a record of 20 bytes or fewer
        // gives an empty body.
        return record.size() > name ? Bytes(record.begin() + name, record.end()) : Bytes{};
    };
    multiBuffers.source = [this](int id) { return objectRecord(toren::kind::multi, id); };
    multiBuffers.masterBlock3 = [this] { return masterBlock3(); };
    multiBuffers.arpPresetBody = arpBuffers.presetBody;
}

void TorenSimulator::clearUserObjects()
{
    std::lock_guard<std::mutex> l(lock);
    for (auto& kind : memory)
        kind.second.erase(kind.second.lower_bound(1024), kind.second.end());
}

void TorenSimulator::setIdentity(const Identity& i)
{
    std::lock_guard<std::mutex> l(lock);
    identity = i;
}

TorenSimulator::Identity TorenSimulator::getIdentity() const
{
    std::lock_guard<std::mutex> l(lock);
    return identity;
}

void TorenSimulator::setChannelProgram(int channel, int programId)
{
    // The live state is updated first, then this table; a channel outside 0..15 changes only the
    // live state.
    liveState.setChannelProgram(channel, programId);
    std::lock_guard<std::mutex> l(lock);
    if (channel >= 0 && channel < 16)
        channelPrograms[channel] = programId;
}

int TorenSimulator::getChannelProgram(int channel) const
{
    std::lock_guard<std::mutex> l(lock);
    // A channel outside 0..15 gives 0.
    return (channel >= 0 && channel < 16) ? channelPrograms[channel] : 0;
}

std::vector<TorenSimulator::Bytes> TorenSimulator::received() const
{
    std::lock_guard<std::mutex> l(lock);
    return log;
}

void TorenSimulator::clearReceived()
{
    std::lock_guard<std::mutex> l(lock);
    log.clear();
}

TorenSimulator::Bytes TorenSimulator::identityReply() const
{
    std::lock_guard<std::mutex> l(lock);
    // The universal identity reply, with the four identity bytes at positions 6 to 9.
    return {0xF0,
            0x7E,
            0x00,
            0x06,
            0x02,
            0x07,
            static_cast<juce::uint8>(identity.familyLow),
            static_cast<juce::uint8>(identity.familyHigh),
            static_cast<juce::uint8>(identity.memberLow),
            static_cast<juce::uint8>(identity.memberHigh),
            0x01,
            0x00,
            0x09,
            0x00,
            0xF7};
}

TorenSimulator::Bytes TorenSimulator::masterBlock3() const
{
    std::lock_guard<std::mutex> l(lock);
    // 200 zero bytes, with each channel's program in bytes 8·ch + 2 (high) and + 3 (low): channel
    // 1 on program 300 sets bytes 10 and 11 to 0x01 and 0x2C.
    Bytes block(200, 0);
    for (int ch = 0; ch < 16; ++ch)
    {
        block[static_cast<size_t>(8 * ch + 2)] = static_cast<juce::uint8>((channelPrograms[ch] >> 8) & 0xFF);
        block[static_cast<size_t>(8 * ch + 3)] = static_cast<juce::uint8>(channelPrograms[ch] & 0xFF);
    }
    return block;
}

TorenSimulator::Bytes TorenSimulator::masterBlock3Dump() const
{
    // Sent as type 4, selector 3.
    return SimProgramWire::dump(4, 0, 3, 0, masterBlock3());
}

std::vector<TorenSimulator::Bytes> TorenSimulator::handleMessage(const Bytes& message)
{
    {
        std::lock_guard<std::mutex> l(lock);
        // Bounded: the oldest quarter goes when the log is full.
        if (log.size() >= maxLogEntries)
            log.erase(log.begin(), log.begin() + static_cast<long>(maxLogEntries / 4));
        log.push_back(message);
    }

    std::vector<Bytes> replies;
    // A read past the end of the message gives 0.
    const auto at = [&](size_t i) -> int { return i < message.size() ? message[i] : 0; };

    // Universal identity request F0 7E <any> 06 01 F7.
    if (at(0) == 0xF0 && at(1) == 0x7E && at(3) == 0x06 && at(4) == 0x01)
    {
        replies.push_back(identityReply());
        return replies;
    }

    // apply fills run when it recognises a change; live-state messages get no reply.
    InstrumentLiveState::Change run{InstrumentLiveState::Change::controller, {}, 0};
    if (liveState.apply(message, &run))
    {
        // A program select changes what master block 3 reports, and loads
        // the program into the channel's edit buffer.
        if (at(0) == 0xF0 && at(5) == 0x20)
        {
            const int channel = at(6) & 0x0F;
            setChannelProgram(channel, liveState.channelProgram(channel));
            programBuffers.load(channel,
                                objectRecord(toren::kind::program, liveState.channelProgram(channel)));
        }
        if (at(0) == 0xF0 && at(5) == 0x11)
            multiBuffers.select(liveState.multi());
        if (run.kind == InstrumentLiveState::Change::addressed)
        {
            const auto& a = run.address;
            // The address goes to all three buffer sets, and each one ignores addresses that are
            // not its own.
            programBuffers.applyAddressed(a.channel, a.a1, a.a2, a.a3, a.a4, a.a5, run.value);
            arpBuffers.applyAddressed(a.channel, a.a1, a.a2, a.a3, a.a4, a.a5, run.value);
            multiBuffers.applyAddressed(a.channel, a.a1, a.a2, a.a3, a.a4, a.a5, run.value);
        }
        return replies;
    }

    if (!isInstrumentMessage(message))
        return replies;

    const int type = at(5);
    // Type 0x5A messages belong to the object protocol.
    if (type == 0x5A)
        return objectReplies(message);
    // A type 2 result is returned even when empty. A 31-byte type 11 message goes to
    // editBufferReplies only when programBufferReplies gives nothing.
    if (type == 2 || (type == 11 && message.size() == 31))
        if (auto answers = programBufferReplies(message); !answers.empty() || type == 2)
            return answers;
    if (type == 4 || type == 5 || type == 11 || type == 13)
        return editBufferReplies(message);
    return replies;
}

// ---- Object memory and the object protocol ------------------------------------------

namespace
{
constexpr int nameLength = 20;
constexpr int maxPieceSize = 2048; // the most a read request may ask for

// Only algorithm records are nameless.
bool hasName(int kind)
{
    return kind != toren::kind::algorithm;
}

// Only kinds with slots can be read or written through the object protocol.
bool isTransferKind(int kind)
{
    const auto* info = toren::kindInfo(kind);
    return info != nullptr && info->slots > 0;
}

TorenSimulator::StoredObject fromRecord(int kind, const TorenSimulator::Bytes& record)
{
    TorenSimulator::StoredObject o;
    if (!hasName(kind))
    {
        o.body = record;
        return o;
    }
    // The name is padded to 20 with spaces; a record of 20 bytes or fewer leaves the body empty.
    o.name.assign(nameLength, ' ');
    std::copy_n(record.begin(), std::min<size_t>(nameLength, record.size()), o.name.begin());
    if (record.size() > nameLength)
        o.body.assign(record.begin() + nameLength, record.end());
    return o;
}
} // namespace

std::map<int, TorenSimulator::StoredObject>& TorenSimulator::objectsOf(int kind)
{
    auto& objects = memory[kind];
    // insert succeeds only the first time, so each kind's factory set loads once, and IDs already
    // present are kept.
    if (factoryLoaded.insert(kind).second)
    {
        // The factory set of the kind, as the application carries it too.
        const auto image = FactoryData::builtInImage(kind);
        const auto* info = toren::kindInfo(kind);
        if (!image.isEmpty() && info != nullptr)
        {
            ObjectBank bank;
            bank.load(kind, image, info->slots);
            for (int id = 1; id <= info->slots; ++id)
                if (bank.isOccupied(id) && objects.count(id) == 0)
                {
                    const auto* data = bank.recordData(id);
                    objects[id] = fromRecord(kind, Bytes(data, data + bank.recordLength(id)));
                }
        }
    }
    return objects;
}

TorenSimulator::Bytes TorenSimulator::objectRecord(int kind, int id)
{
    std::lock_guard<std::mutex> l(lock);
    auto& objects = objectsOf(kind);
    const auto it = objects.find(id);
    if (it == objects.end())
        return {};
    // The record is the name, then the body; a nameless kind has an empty name.
    Bytes record = it->second.name;
    record.insert(record.end(), it->second.body.begin(), it->second.body.end());
    return record;
}

bool TorenSimulator::hasObject(int kind, int id)
{
    std::lock_guard<std::mutex> l(lock);
    return objectsOf(kind).count(id) > 0;
}

void TorenSimulator::setObject(int kind, int id, const Bytes& record)
{
    std::lock_guard<std::mutex> l(lock);
    objectsOf(kind)[id] = fromRecord(kind, record);
}

void TorenSimulator::removeObject(int kind, int id)
{
    std::lock_guard<std::mutex> l(lock);
    objectsOf(kind).erase(id);
}

std::vector<int> TorenSimulator::objectIds(int kind)
{
    std::lock_guard<std::mutex> l(lock);
    std::vector<int> ids;
    for (const auto& entry : objectsOf(kind))
        ids.push_back(entry.first);
    return ids;
}

TorenSimulator::Bytes TorenSimulator::generatedRecord(int kind, int id)
{
    Bytes record;
    if (hasName(kind))
    {
        auto name = ("User " + juce::String(kind) + " " + juce::String(id)).paddedRight(' ', nameLength);
        record.assign(name.toRawUTF8(), name.toRawUTF8() + nameLength);
    }
    // Sizes from a few hundred bytes to several pieces.
    const size_t size = 200 + static_cast<size_t>((id * 7919 + kind * 131) % 6000);
    const size_t start = record.size();
    record.resize(start + size);
    // The seed depends only on kind and ID, so the same record is generated every time.
    juce::uint32 x = static_cast<juce::uint32>(id * 2654435761u + static_cast<juce::uint32>(kind));
    for (size_t i = 0; i < size; ++i)
    {
        x = x * 1664525u + 1013904223u;
        // A linear congruential step; the top byte of each state becomes the next data byte.
        record[start + i] = static_cast<juce::uint8>(x >> 24);
    }
    if (kind == toren::kind::program || kind == toren::kind::multi)
    {
        record[start] = 'Z';
        record[start + 1] = 'P';
        record[start + 2] = '8';
    }
    return record;
}

void TorenSimulator::addUserObjects(int kind, int firstId, int lastId, bool withGaps)
{
    std::lock_guard<std::mutex> l(lock);
    // User IDs lie above the factory ones: no need to load the factory set.
    auto& objects = memory[kind];
    for (int id = firstId; id <= lastId; ++id)
        if (!withGaps || id % 7 != 3)
            objects[id] = fromRecord(kind, generatedRecord(kind, id));
}

void TorenSimulator::setReplyFaults(const ReplyFaults& faults)
{
    std::lock_guard<std::mutex> l(lock);
    replyFaults = faults;
    // The count restarts, so every n counts from the new settings.
    objectAnswerCount = 0;
    faultRandom.setSeed(static_cast<juce::int64>(faults.seed));
}

std::map<std::vector<int>, TorenSimulator::Bytes> TorenSimulator::dataMessages() const
{
    std::lock_guard<std::mutex> l(lock);
    return receivedData;
}

TorenSimulator::Bytes TorenSimulator::applyReplyFaults(Bytes reply)
{
    ++objectAnswerCount;
    // n of zero or less turns the fault off; n = 3 hits the 3rd, 6th and later answers.
    const auto every = [&](int n) { return n > 0 && objectAnswerCount % n == 0; };
    if (every(replyFaults.wrongIdEvery) && reply.size() > 12)
    {
        // The ID is read from bytes 10 and 11, low first, and raised by one.
        const int id = reply[10] + 128 * reply[11] + 1;
        reply[10] = static_cast<juce::uint8>(id & 0x7F);
        reply[11] = static_cast<juce::uint8>((id >> 7) & 0x7F);
    }
    if (every(replyFaults.corruptEvery) && reply.size() > 8)
    {
        // The position lies between 6 and size - 2, so F7 is untouched; adding 1 to 126 modulo 128
        // always gives a different 7-bit value.
        const int position = 6 + faultRandom.nextInt(static_cast<int>(reply.size()) - 7);
        reply[static_cast<size_t>(position)] = static_cast<juce::uint8>(
            (reply[static_cast<size_t>(position)] + 1 + faultRandom.nextInt(126)) & 0x7F);
    }
    if (every(replyFaults.truncateEvery) && reply.size() > 8)
    {
        // Keeps between 7 and size - 2 bytes, then closes with F7, so the result is always
        // shorter.
        reply.resize(static_cast<size_t>(7 + faultRandom.nextInt(static_cast<int>(reply.size()) - 8)));
        reply.push_back(0xF7);
    }
    return reply;
}

std::vector<TorenSimulator::Bytes> TorenSimulator::objectReplies(const Bytes& message)
{
    const auto m = SimObjectWire::parse(message);
    if (!m.valid)
        return {};

    std::lock_guard<std::mutex> l(lock);
    std::vector<Bytes> replies;
    const auto answer = [&](const Bytes& reply) { replies.push_back(applyReplyFaults(reply)); };
    // The reason-first layout checks that the system takes a refusal
    // whatever follows "5A 03".
    const auto refuse = [&](int reason)
    { answer(SimObjectWire::refusal(m.kind, m.id, reason, replyFaults.refusalReasonFirst)); };
    // IDs in refuseIds get a refusal for reads and writes, checked before existence, so even
    // absent IDs are refused this way.
    const bool refused = replyFaults.refuseIds.count(m.id) > 0;

    switch (m.subCommand)
    {
        case SimObjectWire::infoRequest:
        case SimObjectWire::readRequest:
        {
            if (!isTransferKind(m.kind))
            {
                refuse(3); // Nack_bad_type_or_id
                break;
            }
            auto& objects = objectsOf(m.kind);
            const auto it = objects.find(m.id);
            if (refused)
            {
                refuse(9); // Nack_object_being_edited
                break;
            }
            if (it == objects.end())
            {
                refuse(4); // Nack_object_not_found
                break;
            }
            const auto& body = it->second.body;
            if (m.subCommand == SimObjectWire::infoRequest)
            {
                answer(
                    SimObjectWire::infoReply(m.kind, m.id, static_cast<int>(body.size()), it->second.name));
                break;
            }
            // A piece may not exceed 2048 bytes or run past the end of the body.
            if (m.size > maxPieceSize || m.offset + m.size > static_cast<int>(body.size()))
            {
                refuse(7); // Nack_size_or_offset_bad
                break;
            }
            answer(SimObjectWire::dataReply(m.kind, m.id, m.offset, body.data() + m.offset,
                                            static_cast<size_t>(m.size)));
            break;
        }

        case SimObjectWire::dataPiece:
        {
            // A piece of an object the system stores: the record's bytes
            // (name first), acknowledged piece by piece.
            if (!isTransferKind(m.kind) || m.id < 1)
            {
                refuse(3);
                break;
            }
            if (refused)
            {
                refuse(9);
                break;
            }
            // The record being built is keyed by kind and ID, and created empty on its first
            // piece.
            auto& pending = writesInProgress[{m.kind, m.id}];
            // Each piece must carry at least its stated size and continue where the last one
            // ended; offset 0 restarts the record.
            if (m.size > maxPieceSize || static_cast<int>(m.data.size()) < m.size ||
                (m.offset != 0 && m.offset != static_cast<int>(pending.size())))
            {
                refuse(7);
                break;
            }
            if (m.offset == 0)
                pending.clear();
            pending.insert(pending.end(), m.data.begin(), m.data.begin() + m.size);
            // Memory is updated after every piece, so a partly written object is already readable.
            objectsOf(m.kind)[m.id] = fromRecord(m.kind, pending);
            answer(SimObjectWire::acknowledge(m.kind, m.id, m.offset));
            break;
        }

        default:
            break;
    }
    return replies;
}

// ---- Edit-buffer and master dumps -------------------------------------------------------

TorenSimulator::Bytes TorenSimulator::editBufferDump(int type, int part, int selector, int index)
{
    // The channel's program and multi 1 stand for the instrument's edit buffers.
    const auto blockOf = [](const Bytes& record, size_t start, size_t size)
    {
        // The block is zero-filled, so any part missing from the record stays zero.
        juce::MemoryBlock b(size, true);
        if (start < record.size())
            std::memcpy(b.getData(), record.data() + start, std::min(size, record.size() - start));
        return b;
    };
    Bytes program, multi;
    // The part selects the channel, clamped to 0..15.
    if (type == 2)
        program = objectRecord(toren::kind::program, getChannelProgram(juce::jlimit(0, 15, part)));
    if (type == 11)
        multi = objectRecord(toren::kind::multi, 1);
    Bytes name(nameLength, ' ');
    const auto& source = type == 2 ? program : multi;
    std::copy_n(source.begin(), std::min<size_t>(nameLength, source.size()), name.begin());

    juce::MemoryBlock block;
    // The key combines type and selector: type 2, selector 1 gives 201.
    switch (type * 100 + selector)
    {
        case 200:
            block = blockOf(program, 25, 133);
            break; // common block
        case 201:
            block = blockOf(program, 249 + 318 * static_cast<size_t>(index), 318);
            break; // layer
        case 202:
            block = juce::MemoryBlock(92, true);
            break;
        case 204:
            block = blockOf(program, 0, program.size());
            break;
        case 206:
        {
            const auto arp = arpBuffers.block(part);
            block = juce::MemoryBlock(arp.data(), arp.size());
            break;
        }
        case 400:
        {
            block = juce::MemoryBlock(200, true);
            static_cast<juce::uint8*>(block.getData())[23] = 12000 / 256; // 120.00 beats per minute
            static_cast<juce::uint8*>(block.getData())[24] = 12000 % 256;
            break;
        }
        case 401:
        case 402:
            block = juce::MemoryBlock(200, true);
            break;
        case 403:
        {
            const auto b = masterBlock3();
            block = juce::MemoryBlock(b.data(), b.size());
            break;
        }
        case 1100:
            block = blockOf(multi, 23, 45);
            break;
        case 1101:
            block = blockOf(multi, 68, 394);
            break;
        case 1102:
            // The block grows by one byte per index.
            block = juce::MemoryBlock(400 + static_cast<size_t>(index), true);
            break;
        default:
            // Unknown combinations give an empty dump, which callers turn into no reply.
            return {};
    }
    const auto* b = static_cast<const juce::uint8*>(block.getData());
    return SimProgramWire::dump(type, part, selector, index, Bytes(b, b + block.getSize()), name);
}

std::vector<TorenSimulator::Bytes> TorenSimulator::programBufferReplies(const Bytes& message)
{
    const auto store = SimProgramWire::store(message);
    if (store.valid)
    {
        // The edit buffer (the channel's, or the multi playing) goes into the
        // object memory under the command's ID and name.
        if (refuseStores || store.id < 1)
            return {};
        if (store.type == 2)
        {
            // Only the low four bits of the part select the channel.
            const auto record = programBuffers.storedRecord(store.part & 0x0F, store.name16);
            if (!record.empty())
                setObject(toren::kind::program, store.id, record);
        }
        else
        {
            const auto record = multiBuffers.storedRecord(store.name16);
            if (!record.empty())
                setObject(toren::kind::multi, store.id, record);
        }
        return {};
    }
    const auto head = SimProgramWire::head(message);
    if (!head.valid || head.type != 2 || head.part > 15)
        return {};
    // A 13-byte message with flag 0 is a request.
    if (message.size() == 13 && head.flag == 0)
    {
        auto answers = programBuffers.answer(head.part, head.selector, head.index);
        // editBufferReplies covers selectors that the program buffers do not answer.
        return answers.empty() ? editBufferReplies(message) : answers;
    }
    if (head.flag == 1 || head.flag == 3)
    {
        programBuffers.takeData(head.part, head.selector, head.index, SimProgramWire::dataBlock(message));
        // The result is thrown away; the call only records the data.
        editBufferReplies(message); // kept among the data messages received
    }
    return {};
}

std::vector<TorenSimulator::Bytes> TorenSimulator::editBufferReplies(const Bytes& message)
{
    const auto at = [&](size_t i) -> int { return i < message.size() ? message[i] : 0; };
    const int type = at(5), part = at(8), selector = at(9), index = at(10), flag = at(11);
    // Requests of types 4 and 11 are answered from the multi edit buffers.
    if (message.size() == 13 && flag == 0 && (type == 4 || type == 11))
        return multiBuffers.answer(type, selector, index);
    if (message.size() == 13 && flag == 0)
    {
        auto dump = editBufferDump(type, part, selector, index);
        if (dump.empty())
            return {};
        return {dump};
    }
    if (message.size() > 13 && (flag == 1 || flag == 3))
    {
        // Data for an edit buffer: taken, nothing is answered.
        const auto data = SimProgramWire::dataBlock(message);
        if (type == 4 || type == 11)
            multiBuffers.takeData(type, selector, index, data);
        std::lock_guard<std::mutex> l(lock);
        // Keyed by type, part, selector and index; a later message with the same key replaces the
        // earlier data.
        receivedData[{type, part, selector, index}] = data;
    }
    return {};
}
