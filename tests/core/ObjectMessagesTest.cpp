/*
 * Tests ObjectMessages, which builds the payloads of object-transfer SysEx messages and parses
 * them back into a Parsed record with a valid flag. wire frames a payload with
 * SysExMessages::frame and device ID 0. body strips the leading 0xF0, as the dispatcher does
 * before handing a message on, since the parser expects the message without it.
 */
#include "core/ObjectMessages.h"
#include "core/SysExMessages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
Bytes wire(const juce::MemoryBlock& payload)
{
    return bytesOf(SysExMessages::frame(payload, 0));
}

// As the dispatcher hands an instrument message on: without its 0xF0.
juce::MemoryBlock body(const Bytes& wireBytes)
{
    return juce::MemoryBlock(wireBytes.data() + 1, wireBytes.size() - 1);
}
} // namespace

TEST(ObjectMessages, RequestsOnTheWire)
{
    // Both requests are compared byte for byte with the expected wire form.
    EXPECT_EQ(toHex(wire(ObjectMessages::infoRequest(138, 1025))), "F0 07 41 01 00 5A 20 00 0A 01 01 08 F7");
    EXPECT_EQ(toHex(wire(ObjectMessages::readRequest(156, 8191, 4096, 904))),
              "F0 07 41 01 00 5A 00 00 1C 01 7F 3F 00 20 00 08 07 00 F7");
}

TEST(ObjectMessages, DataPieceRoundTripsThroughTheParser)
{
    Bytes piece(2048);
    // The pattern reaches byte values with the top bit set, so the 7-bit packing and unpacking of
    // data is exercised.
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = static_cast<juce::uint8>(i * 37 + 11);
    const auto w = wire(ObjectMessages::dataPiece(138, 1500, 2048, piece.data(), piece.size()));
    // 18 head bytes, 2341 packed bytes, two ignored bytes, 0xF7.
    ASSERT_EQ(w.size(), 18u + 2341u + 3u);
    EXPECT_EQ(w[w.size() - 3], 0);
    EXPECT_EQ(w[w.size() - 2], 0);

    const auto p = ObjectMessages::parse(body(w));
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.subCommand, ObjectMessages::dataCode);
    EXPECT_EQ(p.kind, 138);
    EXPECT_EQ(p.id, 1500);
    EXPECT_EQ(p.offset, 2048);
    EXPECT_EQ(p.size, 2048);
    EXPECT_EQ(p.data, piece);
}

TEST(ObjectMessages, InfoReplyNameTurnsControlBytesIntoSpaces)
{
    juce::uint8 name[20];
    // The name holds the control bytes 0x01 and 0x13, which the parser turns into spaces.
    std::memcpy(name, "Warm\x01Pad\x13          ", 20);
    const auto p = ObjectMessages::parse(body(wire(ObjectMessages::infoReply(155, 1024, 5000, name))));
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.size, 5000);
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(p.name), 20), "Warm Pad            ");

    // A reply that ends inside the name: the rest is padded with spaces.
    auto w = wire(ObjectMessages::infoReply(155, 1024, 5000, name));
    // Cuts the message after "Warm" and closes it with 0xF7; the parser still accepts it.
    w.resize(20);
    w.push_back(0xF7);
    const auto shortReply = ObjectMessages::parse(body(w));
    ASSERT_TRUE(shortReply.valid);
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(shortReply.name), 20), "Warm                ");
}

TEST(ObjectMessages, GarbledMessagesAreNotValid)
{
    // A null name is accepted when building an info reply.
    const auto good = wire(ObjectMessages::infoReply(138, 7, 100, nullptr));
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    const Bytes noEnd(good.begin(), good.end() - 1);
    Bytes highBit = good;
    // Index 20 falls inside the data, and a byte there with the top bit set makes the message
    // invalid.
    highBit[20] = 0x85;
    Bytes tooShort = hex("F0 07 41 01 00 5A 05 00 0A 01 F7");
    Bytes otherType = good;
    // Changing index 5 makes the message no object message.
    otherType[5] = 0x02;
    Bytes shortData = hex("F0 07 41 01 00 5A 01 00 0A 01 07 00 00 00 00 10 00 F7");
    const Case cases[] = {{"no 0xF7", noEnd},
                          {"data byte with top bit", highBit},
                          {"info reply too short", tooShort},
                          {"not an object message", otherType},
                          {"data reply without room for data", shortData}};
    for (const auto& c : cases)
        EXPECT_FALSE(ObjectMessages::parse(body(c.bytes)).valid) << c.what;

    // A null pointer with zero length is invalid.
    EXPECT_FALSE(ObjectMessages::parse(nullptr, 0).valid);
    EXPECT_TRUE(ObjectMessages::parse(body(good)).valid);
}

TEST(ObjectMessages, AcknowledgementsAndRefusalsMayBeBare)
{
    // A refusal with nothing after its sub-command is valid; it has no kind or ID, and its reason
    // is -1.
    const auto bare = ObjectMessages::parse(body(hex("F0 07 41 01 00 5A 03 F7")));
    ASSERT_TRUE(bare.valid);
    EXPECT_EQ(bare.subCommand, ObjectMessages::refusalCode);
    EXPECT_FALSE(bare.hasKindAndId);
    EXPECT_EQ(bare.reason, -1);

    const auto full = ObjectMessages::parse(body(wire(ObjectMessages::refusal(138, 1500, 9))));
    ASSERT_TRUE(full.valid);
    EXPECT_TRUE(full.hasKindAndId);
    EXPECT_EQ(full.id, 1500);
    EXPECT_EQ(full.reason, 9);
    EXPECT_EQ(ObjectMessages::reasonText(full.reason), "Nack_object_being_edited");
    // A reason code without a known text gives an empty string.
    EXPECT_EQ(ObjectMessages::reasonText(5), "");

    const auto ack = ObjectMessages::parse(body(wire(ObjectMessages::acknowledge(156, 8000, 4096))));
    ASSERT_TRUE(ack.valid);
    EXPECT_TRUE(ack.hasOffset);
    EXPECT_EQ(ack.offset, 4096);
    EXPECT_EQ(ack.id, 8000);
}
