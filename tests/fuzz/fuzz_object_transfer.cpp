// The object reader against an instrument that answers anything:
// replies for the request outstanding, for other kinds and IDs, stale,
// duplicated, cut off, garbled, refusals and acknowledgements at any time,
// cancels and restarts. The store checks on every write that only the ID
// asked for is touched, only with an object complete within one byte, and
// the sender that never more than one request follows one message.
//
// Input: a run to start, then a sequence of operations, each a control byte
// and its arguments.

#include "FuzzSupport.h"

#include "core/ObjectMessages.h"
#include "core/ObjectTransfer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <map>

namespace
{
constexpr int kinds[] = {138, 149, 155, 156, 112};

struct CheckingStore : ObjectStore
{
    FIFO_Class* mailbox = nullptr;
    std::map<std::pair<int, int>, juce::MemoryBlock> records;

    bool storeObject(int kind, int id, const juce::MemoryBlock& name20,
                     const juce::MemoryBlock& body) override
    {
        const auto& t = mailbox->transfer();
        FUZZ_CHECK(kind == t.kind && id == t.currentId);
        FUZZ_CHECK(id >= t.fromId && id <= t.toId);
        FUZZ_CHECK(name20.getSize() == 20);
        FUZZ_CHECK(static_cast<int>(body.getSize()) <= t.totalSize);
        FUZZ_CHECK(t.totalSize - static_cast<int>(body.getSize()) <= 1);
        records[{kind, id}] = body;
        return true;
    }
    void removeObject(int kind, int id) override
    {
        const auto& t = mailbox->transfer();
        FUZZ_CHECK(kind == t.kind && id == t.currentId && id >= t.fromId && id <= t.toId);
        records.erase({kind, id});
    }
    juce::MemoryBlock objectRecord(int kind, int id) const override
    {
        // Every third slot is empty; sizes vary around the piece size.
        if (id % 3 == 0)
            return {};
        juce::MemoryBlock record(static_cast<size_t>(21 + (id * 977 + kind) % 5000), true);
        return record;
    }
};

std::vector<uint8_t> bodyOf(const juce::MemoryBlock& payload)
{
    std::vector<uint8_t> body(static_cast<const uint8_t*>(payload.getData()),
                              static_cast<const uint8_t*>(payload.getData()) + payload.getSize());
    const uint8_t header[4] = {0x07, 0x41, 0x01, 0x00};
    std::memcpy(body.data(), header, 4);
    return body;
}

int takeNumber(FuzzInput& in, int bytes)
{
    int v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v * 256 + in.take();
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI(); // kept for the whole run
    (void)gui;

    FuzzInput in{data, size};
    FIFO_Class mailbox;
    CheckingStore store;
    store.mailbox = &mailbox;
    int sent = 0;
    ObjectTransfer transfer(mailbox, store, [&](const juce::MemoryBlock&) { ++sent; });
    const auto& t = mailbox.transfer();

    const auto startSomething = [&]
    {
        const int what = in.take() % 2;
        const int kind = kinds[in.take() % 5];
        const int first = 1 + takeNumber(in, 2) % 9000;
        const int last = first - 2 + in.take() % 12;
        if (what == 0)
            transfer.startRun(kind, first, last);
        else
            transfer.startRead(kind, first);
    };
    startSomething();

    for (int steps = 0; in.size > 0 && steps < 400; ++steps)
    {
        const int op = in.take();
        // Most replies are built around the request outstanding so that the
        // reader gets deep into objects; the low bits pull them off course.
        const int kind = (op & 0x10) ? kinds[in.take() % 5] : t.kind;
        const int id = (op & 0x20) ? t.currentId + (in.take() % 5) - 2 : t.currentId;
        std::vector<uint8_t> body;
        switch (op % 8)
        {
            case 0:
            {
                const int length = in.take();
                for (int i = 0; i < length && in.size > 0; ++i)
                    body.push_back(static_cast<uint8_t>(in.take()));
                break;
            }
            case 1:
            {
                uint8_t name[20];
                for (auto& c : name)
                    c = static_cast<uint8_t>(in.take() & 0x7F);
                body = bodyOf(ObjectMessages::infoReply(kind, id, takeNumber(in, 2) % 9000, name));
                break;
            }
            case 2:
            {
                const int offset = (op & 0x40) ? takeNumber(in, 2) : t.offset;
                const int pieceSize = (op & 0x80) ? takeNumber(in, 2) % 2100 : t.pieceSize;
                const int length = juce::jmax(0, pieceSize - (in.take() % 4));
                std::vector<uint8_t> piece(static_cast<size_t>(length), static_cast<uint8_t>(op));
                body = bodyOf(ObjectMessages::dataPiece(kind, id, offset, piece.data(), piece.size()));
                // The size field may disagree with the data.
                if (op & 0x08)
                    body[15] = static_cast<uint8_t>(in.take() & 0x7F);
                break;
            }
            case 3:
                body = (op & 0x40) ? std::vector<uint8_t>{0x07, 0x41, 0x01, 0x00, 0x5A, 0x03, 0xF7}
                                   : bodyOf(ObjectMessages::refusal(kind, id, in.take() & 0x7F));
                break;
            case 4:
                body = (op & 0x40) ? std::vector<uint8_t>{0x07, 0x41, 0x01, 0x00, 0x5A, 0x02, 0xF7}
                                   : bodyOf(ObjectMessages::acknowledge(
                                         kind, id, (op & 0x80) ? takeNumber(in, 2) : t.offset));
                break;
            case 5:
                if (op & 0x40)
                    transfer.cancel();
                else
                    startSomething();
                continue;
            case 6:
            {
                // A good reply, then damaged: a byte changed, or cut off.
                body = bodyOf(ObjectMessages::infoReply(kind, id, takeNumber(in, 2) % 9000, nullptr));
                const size_t at = static_cast<size_t>(in.take()) % body.size();
                if (op & 0x40)
                    body.resize(at);
                else
                    body[at] = static_cast<uint8_t>(in.take());
                break;
            }
            default:
                body = bodyOf(ObjectMessages::infoRequest(kind, id)); // not an answer at all
                break;
        }
        const int before = sent;
        transfer.handle(juce::MemoryBlock(body.data(), body.size()));
        FUZZ_CHECK(sent - before <= 1);
        FUZZ_CHECK(!t.active || t.currentId <= t.toId);
    }
    return 0;
}
