#include "core/ObjectMessages.h"
#include "core/ObjectTransfer.h"
#include "core/SysExMessages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace toren::test;

namespace
{
struct MapStore : ObjectStore
{
    std::map<std::pair<int, int>, juce::MemoryBlock> records;
    std::vector<std::pair<int, int>> removed;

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
    juce::MemoryBlock objectRecord(int kind, int id) const override
    {
        auto it = records.find({kind, id});
        return it == records.end() ? juce::MemoryBlock() : it->second;
    }
};

struct Recorder : ObjectTransfer::Listener
{
    int stored = 0, refused = 0, ended = 0, finished = 0, unreadable = 0, lastReason = 0;
    void objectStored() override { ++stored; }
    void objectRefused(int reason) override
    {
        ++refused;
        lastReason = reason;
    }
    void runEnded() override { ++ended; }
    void readFinished() override { ++finished; }
    void objectUnreadable() override { ++unreadable; }
};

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
    const auto framed = SysExMessages::frame(payload, 0);
    return juce::MemoryBlock(static_cast<const char*>(framed.getData()) + 1, framed.getSize() - 1);
}

juce::MemoryBlock info(int kind, int id, int size, const char* name = "Test Object         ")
{
    return reply(ObjectMessages::infoReply(kind, id, size, reinterpret_cast<const juce::uint8*>(name)));
}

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
    EXPECT_EQ(f.lastRequest(), "read 1025 0 2048");
    f.transfer.handle(piece(138, 1025, 0, object, 2048));
    EXPECT_EQ(f.lastRequest(), "read 1025 2048 2048");
    f.transfer.handle(piece(138, 1025, 2048, object, 2048));
    EXPECT_EQ(f.lastRequest(), "read 1025 4096 904");
    EXPECT_FALSE(f.mailbox.isFinished());
    f.transfer.handle(piece(138, 1025, 4096, object, 904));

    EXPECT_TRUE(f.mailbox.isFinished());
    EXPECT_EQ(f.mailbox.getState(), FIFO_Class::readFinished);
    EXPECT_EQ(f.events.finished, 1);
    const auto& record = f.store.records.at({138, 1025});
    ASSERT_EQ(record.getSize(), 5020u);
    EXPECT_EQ(juce::String(static_cast<const char*>(record.getData()), 20), "Test Object         ");
    EXPECT_EQ(Bytes(static_cast<const juce::uint8*>(record.getData()) + 20,
                    static_cast<const juce::uint8*>(record.getData()) + 5020),
              object);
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
        EXPECT_EQ(f.store.records.at({138, 5}).getSize(), 319u);
    }
    {
        Fixture f;
        f.transfer.startRead(138, 5);
        f.transfer.handle(info(138, 5, 300));
        f.transfer.handle(piece(138, 5, 0, object, 298));
        EXPECT_EQ(f.store.records.count({138, 5}), 0u) << "two bytes short is not";
        EXPECT_EQ(f.lastRequest(), "read 5 298 2") << "the rest is asked for";
        f.transfer.handle(piece(138, 5, 298, object, 2));
        ASSERT_EQ(f.store.records.count({138, 5}), 1u);
        EXPECT_EQ(f.store.records.at({138, 5}).getSize(), 320u);
    }
    {
        // A piece that answers with nothing is given up, not asked for forever.
        Fixture f;
        f.transfer.startRun(138, 5, 6);
        f.transfer.handle(info(138, 5, 300));
        f.transfer.handle(piece(138, 5, 0, object, 0));
        EXPECT_EQ(f.events.unreadable, 1);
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

    const juce::MemoryBlock stray[] = {
        info(138, 1501, 3000),                                   // another ID
        info(155, 1500, 3000),                                   // another kind
        piece(138, 1500, 0, object, 2048),                       // data before its info
        reply(ObjectMessages::refusal(138, 1501, 4)),            // refusal for another ID
        reply(ObjectMessages::acknowledge(138, 1500, 0)),        // acknowledgement: nothing to do
        juce::MemoryBlock("\x07\x41\x01\x00\x5A\x05\x00", 7),    // cut off, no 0xF7
        juce::MemoryBlock("\x07\x41\x01\x00\x02\x00\x00\xF7", 8) // an edit-buffer message
    };
    for (const auto& m : stray)
        f.transfer.handle(m);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(f.store.records.count({138, 1501}), 1u) << "ID 1501 was never asked for: untouched";

    f.transfer.handle(info(138, 1500, 3000));
    EXPECT_EQ(f.lastRequest(), "read 1500 0 2048");
    f.transfer.handle(info(138, 1500, 3000));               // duplicate info reply
    f.transfer.handle(piece(138, 1500, 2048, object, 952)); // out of order
    EXPECT_EQ(requests(), 2u);
    f.transfer.handle(piece(138, 1500, 0, object, 2048));
    EXPECT_EQ(f.lastRequest(), "read 1500 2048 952");
    f.transfer.handle(piece(138, 1500, 0, object, 2048)); // duplicate piece
    EXPECT_EQ(requests(), 3u);
    f.transfer.handle(piece(138, 1500, 2048, object, 952));
    EXPECT_EQ(f.store.records.at({138, 1500}).getSize(), 3020u);
    EXPECT_EQ(f.lastRequest(), "info 138 1501");

    // After a cancel every answer is late.
    f.transfer.cancel();
    f.transfer.handle(reply(ObjectMessages::refusal(138, 1501, 4)));
    EXPECT_EQ(f.store.records.count({138, 1501}), 1u);
}

TEST(ObjectTransfer, EmptyObjectAndRangeEdges)
{
    {
        // Size 0: nothing is read or stored, the run goes on.
        Fixture f;
        f.transfer.startRun(112, 1, 2);
        f.transfer.handle(info(112, 1, 0));
        EXPECT_EQ(f.lastRequest(), "info 112 2");
        EXPECT_TRUE(f.store.records.empty());
    }
    {
        // A range whose first ID lies beyond its last ends at once.
        Fixture f;
        f.transfer.startRun(138, 10, 9);
        EXPECT_TRUE(f.sent.empty());
        EXPECT_EQ(f.events.ended, 1);
    }
    {
        Fixture f;
        f.transfer.startRead(138, 0);
        EXPECT_TRUE(f.sent.empty());
        EXPECT_FALSE(f.mailbox.transfer().active);
    }
    EXPECT_EQ(ObjectTransfer::kindForSelector(2), 138);
    EXPECT_EQ(ObjectTransfer::kindForSelector(11), 155);
    EXPECT_EQ(ObjectTransfer::kindForSelector(3), 0);
}
