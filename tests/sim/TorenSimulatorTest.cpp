/*
 * Tests TorenSimulator directly, without ports or threads. It checks the byte layouts the
 * simulator writes for object replies, and that requests built by the editor's ObjectMessages
 * parse the same way on the instrument's side. It also covers info and read answers from object
 * memory with their refusal reasons, writes taken piece by piece, the injected reply faults, and
 * edit-buffer dump requests. The helpers frame an editor payload as one SysEx message with wire,
 * hand it to handleMessage, and parse the single reply with parsed, starting after its leading F0.
 */
#include "core/EditBufferDumps.h"
#include "core/ObjectMessages.h"
#include "core/SysExMessages.h"
#include "sim/SimObjectWire.h"
#include "sim/TorenSimulator.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
Bytes wire(const juce::MemoryBlock& payload)
{
    // The payload is framed with the second argument 0 and turned into a byte vector.
    return bytesOf(SysExMessages::frame(payload, 0));
}

ObjectMessages::Parsed parsed(const Bytes& w)
{
    // Parsing starts after F0; the length passed still includes the closing F7.
    return ObjectMessages::parse(w.data() + 1, w.size() - 1);
}

// One request, exactly one answer.
ObjectMessages::Parsed ask(TorenSimulator& sim, const juce::MemoryBlock& payload)
{
    const auto replies = sim.handleMessage(wire(payload));
    EXPECT_EQ(replies.size(), 1u);
    // When no reply arrives, a default Parsed is returned instead of indexing an empty vector; the
    // expectation above has already failed.
    return replies.empty() ? ObjectMessages::Parsed{} : parsed(replies[0]);
}
} // namespace

TEST(TorenSimulator, LaysOutItsObjectRepliesFromTheMessageTables)
{
    // Kind 138 = 0A 01, ID 1030 = 06 08, 300 = 2C 02 00, offset 2048 = 00 10 00.
    const juce::uint8 piece[] = {0xFF, 0x80};
    struct Case
    {
        SimObjectWire::Bytes message;
        const char* hex;
    } cases[] = {
        {SimObjectWire::infoReply(138, 1030, 300, {'A', 'B'}),
         "F0 07 41 01 00 5A 05 00 0A 01 06 08 2C 02 00 00 41 42 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
         "20 "
         "20 20 F7"},
        {SimObjectWire::dataReply(138, 1030, 2048, piece, 2),
         "F0 07 41 01 00 5A 01 00 0A 01 06 08 00 10 00 02 00 00 7F 01 02 00 00 F7"},
        {SimObjectWire::acknowledge(138, 1030, 2048), "F0 07 41 01 00 5A 02 00 0A 01 06 08 00 10 00 F7"},
        {SimObjectWire::refusal(138, 1030, 4, false), "F0 07 41 01 00 5A 03 00 0A 01 06 08 04 F7"},
        {SimObjectWire::refusal(138, 1030, 4, true), "F0 07 41 01 00 5A 03 00 04 0A 01 06 08 F7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toHex(c.message), c.hex);

    // What the editor sends reads the same on the instrument's side.
    const auto read = SimObjectWire::parse(wire(ObjectMessages::readRequest(138, 1030, 2048, 904)));
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.subCommand, SimObjectWire::readRequest);
    EXPECT_EQ(read.kind, 138);
    EXPECT_EQ(read.id, 1030);
    EXPECT_EQ(read.offset, 2048);
    EXPECT_EQ(read.size, 904);
    // Values above 127 check that full 8-bit data survives the 7-bit wire encoding and decoding.
    const juce::uint8 bytes[] = {1, 2, 3, 250, 251, 252, 253, 254, 255};
    const auto data =
        SimObjectWire::parse(wire(ObjectMessages::dataPiece(138, 1030, 0, bytes, sizeof(bytes))));
    ASSERT_TRUE(data.valid);
    EXPECT_EQ(data.data, Bytes(std::begin(bytes), std::end(bytes)));
    auto garbled = wire(ObjectMessages::infoRequest(138, 1030));
    // Index 9 is the high byte of the kind. A byte with the top bit set inside the body makes the
    // whole message invalid.
    garbled[9] = 0x81;
    EXPECT_FALSE(SimObjectWire::parse(garbled).valid);
}

TEST(TorenSimulator, AnswersInfoAndReadRequestsFromItsObjectMemory)
{
    TorenSimulator sim;
    const auto record = TorenSimulator::generatedRecord(138, 1030);
    // A fresh simulator fills its memory with generated records, so the stored record can be
    // predicted from the kind and id alone.
    ASSERT_EQ(sim.objectRecord(138, 1030), record) << "a user object of a new instrument";

    const auto info = ask(sim, ObjectMessages::infoRequest(138, 1030));
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.subCommand, ObjectMessages::infoReplyCode);
    // The first 20 record bytes are the name, and the reported size counts only what follows. A
    // record of N bytes therefore reports N - 20.
    EXPECT_EQ(info.size, static_cast<int>(record.size()) - 20);
    EXPECT_EQ(Bytes(info.name, info.name + 20), Bytes(record.begin(), record.begin() + 20));

    const auto piece = ask(sim, ObjectMessages::readRequest(138, 1030, 100, 2048));
    EXPECT_EQ(piece.subCommand, ObjectMessages::dataCode);
    EXPECT_EQ(piece.offset, 100);
    // Read offsets count from after the name: offset 100 returns record bytes 120 to 2167.
    EXPECT_EQ(piece.data, Bytes(record.begin() + 120, record.begin() + 120 + 2048));

    struct Refused
    {
        juce::MemoryBlock request;
        int reason;
    } refusals[] = {
        {ObjectMessages::infoRequest(138, 1025), 4},            // an empty slot (every seventh)
        {ObjectMessages::infoRequest(151, 1), 3},               // a kind without objects
        {ObjectMessages::readRequest(138, 1030, 0, 2049), 7},   // more than one piece
        {ObjectMessages::readRequest(138, 1030, 99999, 10), 7}, // beyond the object
    };
    // Each refused request gets a refusal reply carrying its reason, rather than silence. Reading
    // 2049 bytes exceeds the 2048-byte piece limit, and offset 99999 lies beyond the record.
    for (const auto& r : refusals)
    {
        const auto answer = ask(sim, r.request);
        EXPECT_EQ(answer.subCommand, ObjectMessages::refusalCode);
        EXPECT_EQ(answer.reason, r.reason);
    }
}

TEST(TorenSimulator, TakesWrittenObjectsPieceByPiece)
{
    TorenSimulator sim;
    const auto record = TorenSimulator::generatedRecord(156, 2002);
    ASSERT_GT(record.size(), 2048u);
    // Writes here send the record from its first byte at offset 0. The stored record must equal
    // what was sent, name included.
    const auto first = ask(sim, ObjectMessages::dataPiece(156, 2002, 0, record.data(), 2048));
    EXPECT_EQ(first.subCommand, ObjectMessages::acknowledgeCode);
    EXPECT_EQ(first.id, 2002);
    EXPECT_EQ(first.offset, 0);
    // Only 2048 bytes are stored so far, so the next piece must start at 2048; a piece at 4096 is
    // refused.
    const auto gap = ask(sim, ObjectMessages::dataPiece(156, 2002, 4096, record.data(), 10));
    EXPECT_EQ(gap.subCommand, ObjectMessages::refusalCode) << "pieces must follow each other";
    // The refused gap did not disturb the write: the loop continues from 2048 and the pieces are
    // accepted in order. The last piece may be shorter than 2048.
    for (size_t offset = 2048; offset < record.size(); offset += 2048)
    {
        const auto n = std::min<size_t>(2048, record.size() - offset);
        const auto ack = ask(
            sim, ObjectMessages::dataPiece(156, 2002, static_cast<int>(offset), record.data() + offset, n));
        EXPECT_EQ(ack.subCommand, ObjectMessages::acknowledgeCode);
    }
    EXPECT_EQ(sim.objectRecord(156, 2002), record);

    // Algorithms have no name: the record is the body.
    const Bytes alg = {1, 2, 3, 4, 5};
    ask(sim, ObjectMessages::dataPiece(149, 7, 0, alg.data(), alg.size()));
    EXPECT_EQ(sim.objectRecord(149, 7), alg);
}

TEST(TorenSimulator, ReplyFaults)
{
    TorenSimulator sim;
    TorenSimulator::ReplyFaults faults;
    faults.refuseIds = {1030};
    sim.setReplyFaults(faults);
    // Reason 9 refuses a listed id for both info and data requests; here the data piece is empty.
    EXPECT_EQ(ask(sim, ObjectMessages::infoRequest(138, 1030)).reason, 9);
    EXPECT_EQ(ask(sim, ObjectMessages::dataPiece(138, 1030, 0, nullptr, 0)).reason, 9);

    faults = {};
    faults.wrongIdEvery = 2;
    sim.setReplyFaults(faults);
    EXPECT_EQ(ask(sim, ObjectMessages::infoRequest(138, 1030)).id, 1030);
    // With wrongIdEvery 2, only the second reply carries the id one higher, 1031.
    EXPECT_EQ(ask(sim, ObjectMessages::infoRequest(138, 1030)).id, 1031);

    faults = {};
    faults.truncateEvery = 1;
    sim.setReplyFaults(faults);
    const auto cut = sim.handleMessage(wire(ObjectMessages::readRequest(138, 1030, 0, 2048)));
    ASSERT_EQ(cut.size(), 1u);
    // Truncation cuts a 2048-byte read reply below 2300 bytes but keeps the closing F7, so the cut
    // reply is still a framed message.
    EXPECT_LT(cut[0].size(), 2300u);
    EXPECT_EQ(cut[0].back(), 0xF7);

    faults = {};
    faults.corruptEvery = 1;
    sim.setReplyFaults(faults);
    // This is the reply an uncorrupted simulator would give. The corrupted one must keep its
    // length and framing but differ in at least one byte.
    const auto clean =
        wire(ObjectMessages::infoReply(138, 1030, static_cast<int>(sim.objectRecord(138, 1030).size()) - 20,
                                       sim.objectRecord(138, 1030).data()));
    const auto corrupt = sim.handleMessage(wire(ObjectMessages::infoRequest(138, 1030)));
    ASSERT_EQ(corrupt.size(), 1u);
    ASSERT_EQ(corrupt[0].size(), clean.size());
    EXPECT_NE(corrupt[0], clean);
    for (size_t i = 1; i + 1 < corrupt[0].size(); ++i)
        EXPECT_LT(corrupt[0][i], 0x80) << "still a well-framed SysEx message";
}

TEST(TorenSimulator, AnswersEveryEditBufferRequestWithADumpOfTheRequiredLength)
{
    TorenSimulator sim;
    // Channel 2 gets program 1030, so the common dump for part 2 below comes from that program's
    // record.
    sim.setChannelProgram(2, 1030);
    struct Case
    {
        int type, part, selector, index;
    } cases[] = {{2, 2, 0, 0}, {2, 2, 1, 3},  {2, 2, 6, 0},  {4, 0, 0, 0},
                 {4, 0, 3, 0}, {11, 0, 0, 0}, {11, 0, 1, 0}, {11, 0, 2, 2}};
    for (const auto& c : cases)
    {
        // Every case must be answered with exactly one dump, accepted by the editor's parser, that
        // echoes the requested part and index.
        const auto replies =
            sim.handleMessage(bytesOf(SysExMessages::dumpRequest(c.type, c.part, c.selector, c.index, 0)));
        ASSERT_EQ(replies.size(), 1u) << c.type << "/" << c.selector;
        const auto d = EditBufferDumps::parse(replies[0].data() + 1, replies[0].size() - 1);
        EXPECT_TRUE(d.accepted) << c.type << "/" << c.selector;
        EXPECT_EQ(d.part, c.part);
        EXPECT_EQ(d.index, c.index);
    }
    // Multi 1 has three zones: a fourth is not answered.
    EXPECT_TRUE(sim.handleMessage(bytesOf(SysExMessages::dumpRequest(11, 0, 2, 3, 0))).empty());

    // The common dump carries the channel's program name and common block.
    const auto common = sim.handleMessage(bytesOf(SysExMessages::dumpRequest(2, 2, 0, 0, 0)));
    const auto d = EditBufferDumps::parse(common[0].data() + 1, common[0].size() - 1);
    const auto record = sim.objectRecord(138, 1030);
    EXPECT_EQ(bytesOf(d.name20), Bytes(record.begin(), record.begin() + 20));
    // The common block is record bytes 25 to 157, which is 133 bytes.
    EXPECT_EQ(bytesOf(d.data), Bytes(record.begin() + 25, record.begin() + 158));

    // Data messages are taken without an answer.
    juce::MemoryBlock blockA("\x00\x00\x00\x04\x01\x02\x03\x04", 8);
    // A data message is stored under its first four arguments, type 2, part 5, selector 4 and
    // index 0, holding the 8 bytes of block A.
    EXPECT_TRUE(sim.handleMessage(bytesOf(EditBufferDumps::dataMessage(2, 5, 4, 0, 3, blockA, 0))).empty());
    EXPECT_EQ(sim.dataMessages().at({2, 5, 4, 0}), bytesOf(blockA));
}
