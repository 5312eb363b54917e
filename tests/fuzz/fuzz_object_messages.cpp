// Object messages: the parser never reads outside the message and takes only
// well-framed ones; whatever it takes as a data piece or an info reply comes
// out the same when built again from its fields.
//
// Input: an instrument message as the dispatcher hands it on (without 0xF0).

#include "FuzzSupport.h"

#include "core/ObjectMessages.h"

#include <cstring>

namespace
{
std::vector<uint8_t> bodyOf(const juce::MemoryBlock& payload)
{
    // Payload byte k is wire byte k + 1: the body without the 0xF0.
    std::vector<uint8_t> body(static_cast<const uint8_t*>(payload.getData()),
                              static_cast<const uint8_t*>(payload.getData()) + payload.getSize());
    const uint8_t header[4] = {0x07, 0x41, 0x01, 0x00};
    std::memcpy(body.data(), header, 4);
    return body;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is caught.
    std::vector<uint8_t> message(data, data + size);
    const auto p = ObjectMessages::parse(message.data(), message.size());
    if (!p.valid)
        return 0;

    FUZZ_CHECK(size >= 7 && message.back() == 0xF7);
    FUZZ_CHECK(p.type == ObjectMessages::messageType || p.type == ObjectMessages::altMessageType);
    FUZZ_CHECK(p.kind >= 0 && p.kind < 16384 && p.id >= 0 && p.id < 16384);
    FUZZ_CHECK(p.offset >= 0 && p.offset < (1 << 21) && p.size >= 0 && p.size < (1 << 21));
    for (auto c : p.name)
        FUZZ_CHECK((c >= 20 && c < 0x80) || (p.subCommand != ObjectMessages::infoReplyCode && c == 0));

    if (p.subCommand == ObjectMessages::dataCode)
    {
        // Packed data lies between byte 18 and the two trailing bytes.
        FUZZ_CHECK(p.data.size() <= (size - 20) * 7 / 8 + 1);
        const auto body =
            bodyOf(ObjectMessages::dataPiece(p.kind, p.id, p.offset, p.data.data(), p.data.size()));
        const auto again = ObjectMessages::parse(body.data(), body.size());
        FUZZ_CHECK(again.valid && again.data == p.data && again.kind == p.kind && again.id == p.id &&
                   again.offset == p.offset && again.size == static_cast<int>(p.data.size()));
    }
    if (p.subCommand == ObjectMessages::infoReplyCode)
    {
        const auto body = bodyOf(ObjectMessages::infoReply(p.kind, p.id, p.size, p.name));
        const auto again = ObjectMessages::parse(body.data(), body.size());
        FUZZ_CHECK(again.valid && again.size == p.size && std::memcmp(again.name, p.name, 20) == 0);
    }
    return 0;
}
