/*
 * Tests ObjectTransfer, which reads objects from the instrument one ID at a time. It sends an info
 * request, then read requests for pieces of at most 2048 bytes, and hands the finished object to
 * an ObjectStore. In a run it moves on to the next ID after a store, a refusal or a failure.
 * Fixture joins a FIFO_Class mailbox, the in-memory MapStore, a Recorder of listener calls and a
 * send function that parses each outgoing payload back into sent, so a test reads the last request
 * through lastRequest. Replies are built with ObjectMessages and handed in without their 0xF0.
 * noAnswer stands in for an expired answer timer and drives repeats and giving up.
 */
#include "core/ObjectMessages.h"
#include "core/ObjectTransfer.h"
#include "core/SysExMessages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace toren::test;

namespace
{
// ObjectStore kept in a map keyed by kind and ID. It also records removals in order, so tests can
// check which local copies were deleted.
struct MapStore : ObjectStore
{
    std::map<std::pair<int, int>, juce::MemoryBlock> records;
    std::vector<std::pair<int, int>> removed;

    // A record is the 20-byte name followed by the data, except for kind 149, which keeps the data
    // alone. Storing always succeeds and replaces an existing record.
    bool storeObject(int kind, int id, const juce::MemoryBlock& name20, const juce::MemoryBlock& b) override
    {
        juce::MemoryBlock r;
        if (kind != 149)
            r.append(name20.getData(), name20.getSize());
        r.append(b.getData(), b.getSize());
        records[{kind, id}] = r;
        return true;
    }
    void removeObject(int kind, int id) override
    {
        removed.push_back({kind, id});
        records.erase({kind, id});
    }
    // A missing key gives an empty block.
    juce::MemoryBlock objectRecord(int kind, int id) const override
    {
        auto it = records.find({kind, id});
        return it == records.end() ? juce::MemoryBlock() : it->second;
    }
};

// Counts each listener callback and keeps the last refusal reason, so tests can check which path a
// reply took.
struct Recorder : ObjectTransfer::Listener
{
    int stored = 0, refused = 0, ended = 0, finished = 0, failed = 0, repeated = 0, lastReason = 0;
    void objectStored() override { ++stored; }
    void objectRefused(int reason) override
    {
        ++refused;
        lastReason = reason;
    }
    void runEnded() override { ++ended; }
    void readFinished() override { ++finished; }
    void objectFailed() override { ++failed; }
    void requestRepeated(int) override { ++repeated; }
};

// Bytes derived from the index and the seed, so objects built with different seeds differ.
Bytes objectBytes(size_t size, int seed)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<juce::uint8>(i * 31 + static_cast<size_t>(seed));
    return b;
}

// The instrument's answers, as the dispatcher hands them on (without 0xF0).
juce::MemoryBlock reply(const juce::MemoryBlock& payload)
{
    // Frames with device ID 0, then the copy below drops the first byte.
    const auto framed = SysExMessages::frame(payload, 0);
    return juce::MemoryBlock(static_cast<const char*>(framed.getData()) + 1, framed.getSize() - 1);
}

// The default name is exactly 20 characters, the length a name field holds.
juce::MemoryBlock info(int kind, int id, int size, const char* name = "Test Object         ")
{
    return reply(ObjectMessages::infoReply(kind, id, size, reinterpret_cast<const juce::uint8*>(name)));
}

// Slices size bytes of object starting at offset. size may be less than what remains, to fake a
// short piece.
juce::MemoryBlock piece(int kind, int id, int offset, const Bytes& object, int size)
{
    return reply(
        ObjectMessages::dataPiece(kind, id, offset, object.data() + offset, static_cast<size_t>(size)));
}

struct Fixture
{
    FIFO_Class mailbox;
    MapStore store;
    Recorder events;
    std::vector<ObjectMessages::Parsed> sent;
    ObjectTransfer transfer{mailbox, store,
                            [this](const juce::MemoryBlock& payload)
                            { sent.push_back(ObjectMessages::parse(payload)); },
                            &events};

    const ObjectMessages::Parsed& last() const { return sent.back(); }
    // Only info and read requests have a text form; any other sub-command shows as "other".
    juce::String lastRequest() const
    {
        const auto& p = sent.back();
        if (p.subCommand == ObjectMessages::infoRequestCode)
            return "info " + juce::String(p.kind) + " " + juce::String(p.id);
        if (p.subCommand == ObjectMessages::readRequestCode)
            return "read " + juce::String(p.id) + " " + juce::String(p.offset) + " " + juce::String(p.size);
        return "other";
    }
};
} // namespace

TEST(ObjectTransfer, LargeObjectIsReadInPiecesOfAtMost2048Bytes)
{
    Fixture f;
    const auto object = objectBytes(5000, 1);
    f.transfer.startRead(138, 1025);
    EXPECT_EQ(f.lastRequest(), "info 138 1025");
    f.transfer.handle(info(138, 1025, 5000));
    // 5000 bytes are asked for as 2048, 2048 and the remaining 5000 - 4096 = 904.
    EXPECT_EQ(f.lastRequest(), "read 1025 0 2048");
    f.transfer.handle(piece(138, 1025, 0, object, 2048));
    EXPECT_EQ(f.lastRequest(), "read 1025 2048 2048");
    f.transfer.handle(piece(138, 1025, 2048, object, 2048));
    EXPECT_EQ(f.lastRequest(), "read 1025 4096 904");
    // The mailbox is not finished until the last piece has been handled.
    EXPECT_FALSE(f.mailbox.isFinished());
    f.transfer.handle(piece(138, 1025, 4096, object, 904));

    EXPECT_TRUE(f.mailbox.isFinished());
    EXPECT_EQ(f.mailbox.getState(), FIFO_Class::readFinished);
    EXPECT_EQ(f.events.finished, 1);
    const auto& record = f.store.records.at({138, 1025});
    // 5020 is the 20-byte name plus the 5000 data bytes.
    ASSERT_EQ(record.getSize(), 5020u);
    EXPECT_EQ(juce::String(static_cast<const char*>(record.getData()), 20), "Test Object         ");
    EXPECT_EQ(Bytes(static_cast<const juce::uint8*>(record.getData()) + 20,
                    static_cast<const juce::uint8*>(record.getData()) + 5020),
              object);
}

// One byte short of a one-byte object is nothing: the local object stays
// instead of being replaced by an empty record.
TEST(ObjectTransfer, AOneByteObjectThatArrivesEmptyIsNotStored)
{
    Fixture f;
    const auto localBytes = objectBytes(40, 9);
    const juce::MemoryBlock local(localBytes.data(), localBytes.size());
    f.store.records[{138, 5}] = local;
    f.transfer.startRead(138, 5);
    f.transfer.handle(info(138, 5, 1));
    auto message = bytesOf(piece(138, 5, 0, objectBytes(1, 3), 1));
    // The packed byte's carry is lost: the size field says 1, nothing arrives.
    message.erase(message.end() - 4);
    const juce::MemoryBlock damaged(message.data(), message.size());
    ASSERT_TRUE(ObjectMessages::parse(damaged).data.empty());
    f.transfer.handle(damaged);
    // The local 40-byte record is unchanged, and the read still finishes.
    EXPECT_EQ(f.store.records.at({138, 5}), local);
    EXPECT_EQ(f.events.stored, 0);
    EXPECT_EQ(f.events.finished, 1) << "the read ends";
}

TEST(ObjectTransfer, ShortLastPieceIsStoredOnlyWithinOneByte)
{
    const auto object = objectBytes(300, 2);
    {
        Fixture f;
        f.transfer.startRead(138, 5);
        f.transfer.handle(info(138, 5, 300));
        f.transfer.handle(piece(138, 5, 0, object, 299));
        ASSERT_EQ(f.store.records.count({138, 5}), 1u) << "one byte short is stored";
        // 319 is the name plus 299 data bytes.
        EXPECT_EQ(f.store.records.at({138, 5}).getSize(), 319u);
    }
    {
        Fixture f;
        f.transfer.startRead(138, 5);
        f.transfer.handle(info(138, 5, 300));
        f.transfer.handle(piece(138, 5, 0, object, 298));
        EXPECT_EQ(f.store.records.count({138, 5}), 0u) << "two bytes short is not";
        // Two bytes short: the missing 300 - 298 = 2 bytes are requested from offset 298.
        EXPECT_EQ(f.lastRequest(), "read 5 298 2") << "the rest is asked for";
        f.transfer.handle(piece(138, 5, 298, object, 2));
        ASSERT_EQ(f.store.records.count({138, 5}), 1u);
        EXPECT_EQ(f.store.records.at({138, 5}).getSize(), 320u);
    }
    {
        // A piece that answers with nothing is no answer: asked again a few
        // times, then given up, not asked for forever.
        Fixture f;
        f.transfer.startRun(138, 5, 6);
        f.transfer.handle(info(138, 5, 300));
        f.transfer.handle(piece(138, 5, 0, object, 0));
        // The empty piece brings no new request: only the info request and the first read have
        // been sent.
        EXPECT_EQ(f.sent.size(), 2u);
        EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::repeated);
        // The repeat asks again for the whole object from offset 0.
        EXPECT_EQ(f.lastRequest(), "read 5 0 300");
        f.transfer.handle(piece(138, 5, 0, object, 0));
        EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::repeated);
        // After two repeats the third timeout gives up: the ID fails, nothing is stored and the
        // run asks for ID 6.
        EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::gaveUp);
        EXPECT_EQ(f.events.failed, 1);
        EXPECT_EQ(f.store.records.count({138, 5}), 0u);
        EXPECT_EQ(f.lastRequest(), "info 138 6");
    }
}

TEST(ObjectTransfer, RunRemovesRefusedIdsAndEnds)
{
    Fixture f;
    f.store.records[{138, 1500}] = juce::MemoryBlock(40, true);
    f.store.records[{138, 1502}] = juce::MemoryBlock(40, true);
    const auto object = objectBytes(100, 3);
    f.transfer.startRun(138, 1500, 1502);
    // Refusal of 1500 with reason 4: the local record is removed and the next ID is requested.
    f.transfer.handle(reply(ObjectMessages::refusal(138, 1500, 4)));
    EXPECT_EQ(f.events.lastReason, 4);
    EXPECT_EQ(f.store.records.count({138, 1500}), 0u);
    EXPECT_EQ(f.lastRequest(), "info 138 1501") << "after a refusal of 1500 the next ID is asked for";

    f.transfer.handle(info(138, 1501, 100));
    f.transfer.handle(piece(138, 1501, 0, object, 100));
    EXPECT_EQ(f.lastRequest(), "info 138 1502");
    // A bare refusal (no kind and ID) refuses what was asked for.
    f.transfer.handle(reply(juce::MemoryBlock("\0\0\0\0\x5A\x03\xF7", 7)));
    EXPECT_EQ(f.store.records.count({138, 1502}), 0u);
    EXPECT_EQ(f.events.refused, 2);
    EXPECT_EQ(f.events.stored, 1);
    // The refusal of the last ID ends the run: the mailbox is finished and the transfer is no
    // longer active.
    EXPECT_EQ(f.events.ended, 1);
    EXPECT_TRUE(f.mailbox.isFinished());
    EXPECT_FALSE(f.mailbox.transfer().active);
    EXPECT_EQ(f.store.removed, (std::vector<std::pair<int, int>>{{138, 1500}, {138, 1502}}));
}

TEST(ObjectTransfer, RepliesThatDoNotAnswerTheOutstandingRequestAreDropped)
{
    const auto object = objectBytes(3000, 4);
    Fixture f;
    f.store.records[{138, 1501}] = juce::MemoryBlock(40, true);
    f.transfer.startRun(138, 1500, 1501);
    const auto requests = [&] { return f.sent.size(); };

    // Each of these is dropped without a new request, because none answers the outstanding info
    // request for 1500.
    const juce::MemoryBlock stray[] = {
        info(138, 1501, 3000),                                   // another ID
        info(155, 1500, 3000),                                   // another kind
        piece(138, 1500, 0, object, 2048),                       // data before its info
        reply(ObjectMessages::acknowledge(138, 1500, 0)),        // acknowledgement: nothing to do
        juce::MemoryBlock("\x07\x41\x01\x00\x5A\x05\x00", 7),    // cut off, no 0xF7
        juce::MemoryBlock("\x07\x41\x01\x00\x02\x00\x00\xF7", 8) // an edit-buffer message
    };
    for (const auto& m : stray)
        f.transfer.handle(m);
    // Only the first info request has been sent.
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(f.store.records.count({138, 1501}), 1u) << "ID 1501 was never asked for: untouched";

    f.transfer.handle(info(138, 1500, 3000));
    EXPECT_EQ(f.lastRequest(), "read 1500 0 2048");
    f.transfer.handle(info(138, 1500, 3000));               // duplicate info reply
    f.transfer.handle(piece(138, 1500, 2048, object, 952)); // out of order
    // The duplicate info reply and the piece at offset 2048, while offset 0 is awaited, are both
    // dropped.
    EXPECT_EQ(requests(), 2u);
    f.transfer.handle(piece(138, 1500, 0, object, 2048));
    // 3000 - 2048 = 952 bytes remain.
    EXPECT_EQ(f.lastRequest(), "read 1500 2048 952");
    f.transfer.handle(piece(138, 1500, 0, object, 2048)); // duplicate piece
    EXPECT_EQ(requests(), 3u);
    f.transfer.handle(piece(138, 1500, 2048, object, 952));
    // 3020 is the name plus 3000 bytes; storing moves the run to 1501.
    EXPECT_EQ(f.store.records.at({138, 1500}).getSize(), 3020u);
    EXPECT_EQ(f.lastRequest(), "info 138 1501");

    // After a cancel every answer is late.
    f.transfer.cancel();
    // After cancel, nothing is outstanding, so this refusal removes nothing.
    f.transfer.handle(reply(ObjectMessages::refusal(138, 1501, 4)));
    EXPECT_EQ(f.store.records.count({138, 1501}), 1u);
}

TEST(ObjectTransfer, EmptyObjectAndRangeEdges)
{
    {
        // Size 0: nothing is read or stored, the run goes on.
        Fixture f;
        f.transfer.startRun(112, 1, 2);
        // Info reports size 0, so no read is sent and the run moves to ID 2 without storing.
        f.transfer.handle(info(112, 1, 0));
        EXPECT_EQ(f.lastRequest(), "info 112 2");
        EXPECT_TRUE(f.store.records.empty());
    }
    {
        // A range whose first ID lies beyond its last ends at once.
        Fixture f;
        // First ID 10 lies beyond last ID 9: nothing is sent and runEnded is called once.
        f.transfer.startRun(138, 10, 9);
        EXPECT_TRUE(f.sent.empty());
        EXPECT_EQ(f.events.ended, 1);
    }
    {
        Fixture f;
        // A read of ID 0 sends nothing and leaves the transfer inactive.
        f.transfer.startRead(138, 0);
        EXPECT_TRUE(f.sent.empty());
        EXPECT_FALSE(f.mailbox.transfer().active);
    }
    // Selectors 2 and 11 map to kinds 138 and 155; selector 3 maps to none and gives 0.
    EXPECT_EQ(ObjectTransfer::kindForSelector(2), 138);
    EXPECT_EQ(ObjectTransfer::kindForSelector(11), 155);
    EXPECT_EQ(ObjectTransfer::kindForSelector(3), 0);
}

TEST(ObjectTransfer, AnyRefusalAnswersTheOutstandingInfoRequest)
{
    // Only "5A 03" of a refusal is fixed; where an instrument puts its reason,
    // kind and ID is not.
    const std::vector<std::pair<const char*, const char*>> layouts = {
        {"kind and ID, then reason", "07 41 01 00 5A 03 00 0A 01 5C 0B 04 F7"},
        {"reason before kind and ID", "07 41 01 00 5A 03 00 04 0A 01 5C 0B F7"},
        {"naming another ID", "07 41 01 00 5A 03 00 0A 01 00 08 04 F7"},
        {"bare", "07 41 01 00 5A 03 F7"},
        {"reason only", "07 41 01 00 5A 03 06 F7"},
    };
    // In each layout the refusal is taken for the outstanding ID 1500, even when it names 1501, so
    // only 1500 is removed and 1501 is asked for next.
    for (const auto& [what, text] : layouts)
    {
        SCOPED_TRACE(what);
        Fixture f;
        f.store.records[{138, 1500}] = juce::MemoryBlock(40, true);
        f.store.records[{138, 1501}] = juce::MemoryBlock(40, true);
        f.transfer.startRun(138, 1500, 1501);
        const auto bytes = hex(text);
        f.transfer.handle(juce::MemoryBlock(bytes.data(), bytes.size()));
        EXPECT_EQ(f.events.refused, 1);
        EXPECT_EQ(f.store.removed, (std::vector<std::pair<int, int>>{{138, 1500}}));
        EXPECT_EQ(f.lastRequest(), "info 138 1501");
        EXPECT_EQ(f.store.records.count({138, 1501}), 1u);
    }

    // An info reply whose sub-command was garbled into 03 is no refusal: it
    // must not remove the local copy.
    Fixture f;
    f.store.records[{138, 1500}] = juce::MemoryBlock(40, true);
    f.transfer.startRun(138, 1500, 1501);
    auto garbled = info(138, 1500, 300);
    static_cast<juce::uint8*>(garbled.getData())[5] = 0x03;
    // The garbled reply is dropped, not taken as a refusal: nothing is removed and no new request
    // is sent.
    f.transfer.handle(garbled);
    EXPECT_EQ(f.events.refused, 0);
    EXPECT_EQ(f.store.records.count({138, 1500}), 1u);
    EXPECT_EQ(f.lastRequest(), "info 138 1500");
}

TEST(ObjectTransfer, RefusedPieceOfAnExistingObjectKeepsTheLocalCopy)
{
    Fixture f;
    f.store.records[{138, 1500}] = juce::MemoryBlock(40, true);
    f.transfer.startRun(138, 1500, 1501);
    f.transfer.handle(info(138, 1500, 3000));
    // A refusal after the info reply, while a piece is outstanding, counts as a failure, not as a
    // refusal. The local copy stays and the run moves on.
    f.transfer.handle(reply(ObjectMessages::refusal(138, 1500, 7)));
    EXPECT_EQ(f.events.refused, 0);
    EXPECT_EQ(f.events.failed, 1);
    EXPECT_EQ(f.store.records.count({138, 1500}), 1u) << "the object exists on the instrument";
    EXPECT_EQ(f.lastRequest(), "info 138 1501");
}

TEST(ObjectTransfer, PiecesWhoseSizeDoesNotAddUpAreNoAnswer)
{
    const auto object = objectBytes(3000, 5);
    // A piece whose size field says more than its data holds: cut short.
    const auto cut = [&](int offset, int size, int keep)
    {
        auto m = piece(138, 1500, offset, object, size);
        const auto* p = static_cast<const juce::uint8*>(m.getData());
        Bytes b(p, p + 17 + keep);
        b.push_back(0);
        b.push_back(0);
        b.push_back(0xF7);
        return juce::MemoryBlock(b.data(), b.size());
    };
    Fixture f;
    f.transfer.startRun(138, 1500, 1500);
    // An info reply cut off inside its name is no answer either.
    auto cutInfo = info(138, 1500, 3000);
    const auto* ci = static_cast<const juce::uint8*>(cutInfo.getData());
    Bytes shortInfo(ci, ci + 20);
    shortInfo.push_back(0xF7);
    // An info reply cut inside its name is dropped, and the info request stays outstanding.
    f.transfer.handle(juce::MemoryBlock(shortInfo.data(), shortInfo.size()));
    EXPECT_EQ(f.lastRequest(), "info 138 1500");
    f.transfer.handle(info(138, 1500, 3000));
    ASSERT_EQ(f.lastRequest(), "read 1500 0 2048");
    const auto requests = f.sent.size();
    f.transfer.handle(cut(0, 2048, 1200));                // truncated
    f.transfer.handle(piece(138, 1500, 0, object, 2100)); // more than was asked for
    f.transfer.handle(piece(138, 1500, 0, object, 0));    // nothing
    // A truncated piece, a piece larger than the 2048 asked for and an empty piece are all
    // dropped, and none brings a new request.
    EXPECT_EQ(f.sent.size(), requests) << "nothing taken, nothing asked";
    EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::repeated);
    // The timeout repeats the outstanding read unchanged.
    EXPECT_EQ(f.lastRequest(), "read 1500 0 2048");
    // A shorter piece that holds what it says is taken; the rest is asked for.
    f.transfer.handle(piece(138, 1500, 0, object, 1000));
    // A 1000-byte piece is accepted, and the remaining 3000 - 1000 = 2000 bytes are asked for in
    // one piece.
    EXPECT_EQ(f.lastRequest(), "read 1500 1000 2000");
    f.transfer.handle(piece(138, 1500, 1000, object, 2000));
    ASSERT_EQ(f.store.records.count({138, 1500}), 1u);
    const auto& stored = f.store.records.at({138, 1500});
    EXPECT_EQ(Bytes(static_cast<const juce::uint8*>(stored.getData()) + 20,
                    static_cast<const juce::uint8*>(stored.getData()) + stored.getSize()),
              object);
}

TEST(ObjectTransfer, UnansweredRequestIsSentAgainThenTheIdFailsAndTheRunGoesOn)
{
    Fixture f;
    const auto kept = juce::MemoryBlock(40, true);
    f.store.records[{138, 1500}] = kept;
    f.store.records[{138, 1501}] = kept;
    f.transfer.startRun(138, 1500, 1502);
    // Two timeouts each repeat the info request for 1500; the third gives up, and the ID fails.
    EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::repeated);
    EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::repeated);
    EXPECT_EQ(f.events.repeated, 2);
    EXPECT_EQ(f.sent.size(), 3u);
    for (const auto& p : f.sent)
        EXPECT_EQ(p.id, 1500);
    EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::gaveUp);
    EXPECT_EQ(f.events.failed, 1);
    EXPECT_EQ(f.store.records.at({138, 1500}), kept) << "a failed ID keeps its local record";
    EXPECT_EQ(f.lastRequest(), "info 138 1501");

    // The three requests for 1500 are answered late, in a layout that names
    // no ID: those answers are not taken for 1501.
    for (int i = 0; i < 3; ++i)
        f.transfer.handle(reply(juce::MemoryBlock("\0\0\0\0\x5A\x03\xF7", 7)));
    EXPECT_EQ(f.store.records.at({138, 1501}), kept);
    EXPECT_EQ(f.lastRequest(), "info 138 1501");
    // Once they are used up, a refusal is again the answer.
    f.transfer.handle(reply(juce::MemoryBlock("\0\0\0\0\x5A\x03\xF7", 7)));
    EXPECT_EQ(f.store.records.count({138, 1501}), 0u);
    EXPECT_EQ(f.lastRequest(), "info 138 1502");
    // A refusal naming the ID asked for is taken at once.
    EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::repeated);
    f.transfer.handle(reply(ObjectMessages::refusal(138, 1502, 4)));
    EXPECT_EQ(f.events.ended, 1);
    EXPECT_EQ(f.transfer.noAnswer(), ObjectTransfer::Timeout::nothingOutstanding);
}

TEST(ObjectTransfer, AnswerTimeGrowsWithTheAnswerOnASlowLink)
{
    Fixture f;
    f.transfer.startRun(138, 1500, 1500);
    // For an info request the timeout is the given 3000 ms plus less than 100 ms.
    const int forInfo = f.transfer.answerTimeoutMs(3000);
    EXPECT_GE(forInfo, 3000);
    EXPECT_LT(forInfo, 3100);
    f.transfer.handle(info(138, 1500, 5000));
    // 2048 bytes packed are 2341, about 0.75 s at 3125 bytes per second.
    const int forPiece = f.transfer.answerTimeoutMs(3000);
    // After info reports 5000 bytes, a 2048-byte piece packs to 2341 bytes. At MIDI's 31250 bits
    // per second and ten bits per byte, that is 3125 bytes per second, so 2341 * 1000 / 3125 = 749
    // ms is added to the 3000 ms.
    EXPECT_GE(forPiece, 3000 + 2341 * 1000 / 3125);
    EXPECT_LT(forPiece, 3000 + 2400 * 1000 / 3125);
}
