/*
 * Tests MidiByteStreamParser, which turns raw MIDI bytes, fed in pieces of any size, into whole
 * messages delivered through a callback. Running status and partial SysEx carry over between
 * feeds, and real-time bytes pass straight through. Stray data bytes, undefined status bytes,
 * unterminated SysEx and SysEx beyond the size limit are dropped, and drops are counted.
 */
#include "core/MidiByteStreamParser.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Feeds the stream to one parser in pieces that cycle through pieceSizes, with the last piece
// clipped to what remains. An empty list feeds the whole stream at once. Passing parserOut lets
// the caller read the parser's drop count afterwards.
std::vector<Bytes> parseInPieces(const Bytes& stream, const std::vector<size_t>& pieceSizes,
                                 MidiByteStreamParser* parserOut = nullptr)
{
    MidiByteStreamParser local;
    auto& parser = parserOut != nullptr ? *parserOut : local;
    std::vector<Bytes> out;
    size_t offset = 0;
    size_t i = 0;
    while (offset < stream.size())
    {
        const size_t n = pieceSizes.empty()
                             ? stream.size()
                             : std::min(pieceSizes[i++ % pieceSizes.size()], stream.size() - offset);
        parser.feed(stream.data() + offset, n,
                    [&](const juce::MidiMessage& m) { out.push_back(bytesOf(m)); });
        offset += n;
    }
    return out;
}
} // namespace

TEST(MidiByteStreamParser, StreamsBecomeMessages)
{
    // Real-time bytes such as F8 are expected before the message they interrupt, since that
    // message completes later. A new status byte ends an open SysEx without emitting it. SysEx
    // clears running status, so the trailing 20 is stray.
    struct Case
    {
        const char* name;
        const char* stream;
        std::vector<const char*> expected;
    } cases[] = {
        {"plain channel messages", "90 3C 64 80 3C 00 B1 07 7F", {"90 3C 64", "80 3C 00", "B1 07 7F"}},
        {"running status", "B0 6E 01 6F 00 70 05", {"B0 6E 01", "B0 6F 00", "B0 70 05"}},
        {"one-byte running status", "C2 05 06", {"C2 05", "C2 06"}},
        {"sysex", "F0 07 41 01 00 40 04 F7", {"F0 07 41 01 00 40 04 F7"}},
        {"real-time inside sysex", "F0 07 F8 41 FE 01 F7", {"F8", "FE", "F0 07 41 01 F7"}},
        {"real-time inside running status", "90 3C F8 64", {"F8", "90 3C 64"}},
        {"stray data bytes dropped", "12 34 90 3C 64", {"90 3C 64"}},
        {"lone F7 dropped", "F7 C0 01", {"C0 01"}},
        {"unterminated sysex dropped at next status", "F0 07 41 B0 07 10", {"B0 07 10"}},
        {"sysex cancels running status", "B0 07 10 F0 01 F7 20", {"B0 07 10", "F0 01 F7"}},
        {"system common", "F2 01 02 F1 05 F6", {"F2 01 02", "F1 05", "F6"}},
        {"undefined status dropped", "F4 F5 90 01 02", {"90 01 02"}},
    };

    for (const auto& c : cases)
    {
        const auto stream = hex(c.stream);
        std::vector<Bytes> expected;
        for (auto* e : c.expected)
            expected.push_back(hex(e));
        EXPECT_EQ(parseInPieces(stream, {}), expected) << c.name;
        // The same stream in every piece size gives the same messages.
        for (size_t piece = 1; piece <= 4; ++piece)
            EXPECT_EQ(parseInPieces(stream, {piece}), expected) << c.name << " in pieces of " << piece;
    }
}

TEST(MidiByteStreamParser, LargeSysExSplitAcrossManyReads)
{
    Bytes sysex = {0xF0, 0x07, 0x41, 0x01, 0x00, 0x5A, 0x01};
    for (int i = 0; i < 5000; ++i)
        sysex.push_back(static_cast<juce::uint8>(i % 128));
    sysex.push_back(0xF7);
    // 7 + 5000 + 1 = 5008 bytes, cut into pieces of 1, 7, 256 and 3000 in turn, must come back as
    // one message under the default limit.
    const auto out = parseInPieces(sysex, {1, 7, 256, 3000});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], sysex);
}

TEST(MidiByteStreamParser, OversizedSysExIsDroppedWholeAndParsingGoesOn)
{
    // With a limit of 64, the 102-byte SysEx is dropped whole, and parsing resumes so the short
    // SysEx and the note still come out.
    MidiByteStreamParser parser(64);
    Bytes stream = {0xF0};
    stream.insert(stream.end(), 100, 0x11);
    stream.push_back(0xF7);
    for (auto b : hex("F0 01 02 F7 90 3C 64"))
        stream.push_back(b);
    const auto out = parseInPieces(stream, {13}, &parser);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], hex("F0 01 02 F7"));
    EXPECT_EQ(out[1], hex("90 3C 64"));
    EXPECT_GE(parser.droppedCount(), 1);
}

TEST(MidiByteStreamParser, RandomGarbageNeverYieldsMalformedMessages)
{
    // The fixed seed makes the garbage stream reproducible.
    juce::Random random(42);
    MidiByteStreamParser parser(4096);
    Bytes garbage(200000);
    for (auto& b : garbage)
        b = static_cast<juce::uint8>(random.nextInt(256));
    size_t offset = 0;
    int messages = 0;
    while (offset < garbage.size())
    {
        // Pieces are 1 to 300 bytes, so messages straddle feed boundaries at random points.
        const size_t n =
            std::min<size_t>(1 + static_cast<size_t>(random.nextInt(300)), garbage.size() - offset);
        parser.feed(garbage.data() + offset, n,
                    [&](const juce::MidiMessage& m)
                    {
                        ++messages;
                        const auto bytes = bytesOf(m);
                        ASSERT_FALSE(bytes.empty());
                        EXPECT_GE(bytes[0], 0x80);
                        if (bytes[0] == 0xF0)
                        {
                            EXPECT_EQ(bytes.back(), 0xF7);
                            for (size_t i = 1; i + 1 < bytes.size(); ++i)
                                EXPECT_LT(bytes[i], 0x80);
                        }
                        else if (bytes[0] < 0xF0)
                        {
                            // A channel message must be complete: two bytes for status C0 and D0,
                            // three for the others.
                            EXPECT_EQ(bytes.size(),
                                      (bytes[0] & 0xF0) == 0xC0 || (bytes[0] & 0xF0) == 0xD0 ? 2u : 3u);
                        }
                    });
        offset += n;
    }
    // Requiring many messages keeps a parser that drops everything from passing the checks above.
    EXPECT_GT(messages, 1000);
}
