/*
 * Checks SysExAssembler, which joins SysEx pieces into whole F0…F7 messages. addPiece returns true
 * and fills its out block when a message completes, takePending hands over an unfinished one, and
 * a message over maxMessageSize is dropped.
 */
#include "core/SysExAssembler.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Feeds each hex piece in turn and collects every message completed along the way.
std::vector<Bytes> feed(SysExAssembler& a, const std::vector<const char*>& pieces)
{
    std::vector<Bytes> out;
    for (auto* p : pieces)
    {
        const auto b = hex(p);
        juce::MemoryBlock complete;
        if (a.addPiece(b.data(), static_cast<int>(b.size()), complete))
            out.push_back(bytesOf(complete));
    }
    return out;
}
} // namespace

TEST(SysExAssembler, ReassemblesPieces)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> pieces;
        std::vector<const char*> expected;
    } cases[] = {
        {"whole message", {"F0 07 41 01 00 40 04 F7"}, {"F0 07 41 01 00 40 04 F7"}},
        {"start then end", {"F0 07 41", "01 00 F7"}, {"F0 07 41 01 00 F7"}},
        {"three pieces and a lone F7", {"F0 01", "02", "03", "F7"}, {"F0 01 02 03 F7"}},
        {"piece without pending start ignored", {"01 02 F7", "F0 05 F7"}, {"F0 05 F7"}},
        {"new start replaces unfinished", {"F0 01 02", "F0 03 F7"}, {"F0 03 F7"}},
        {"real-time byte is no continuation", {"F0 01", "F8", "02 F7"}, {"F0 01 02 F7"}},
        {"two messages in a row", {"F0 01 F7", "F0 02", "F7"}, {"F0 01 F7", "F0 02 F7"}},
    };
    // Each case uses a new assembler, and after every case none is left half built.
    for (const auto& c : cases)
    {
        SysExAssembler a;
        std::vector<Bytes> expected;
        for (auto* e : c.expected)
            expected.push_back(hex(e));
        EXPECT_EQ(feed(a, c.pieces), expected) << c.name;
        EXPECT_FALSE(a.isPending()) << c.name;
    }
}

TEST(SysExAssembler, PartialNotificationHandsOverWhatIsPending)
{
    SysExAssembler a;
    feed(a, {"F0 07 41 01"});
    juce::MemoryBlock pending;
    ASSERT_TRUE(a.takePending(pending));
    EXPECT_EQ(bytesOf(pending), hex("F0 07 41 01"));
    // takePending clears what it handed over, so a second call finds nothing.
    EXPECT_FALSE(a.takePending(pending));
}

TEST(SysExAssembler, RunawayMessageIsDroppedAndTheNextOneArrives)
{
    SysExAssembler a;
    Bytes piece(1024 * 1024, 0x11);
    const auto start = hex("F0 07 41");
    juce::MemoryBlock complete;
    EXPECT_FALSE(a.addPiece(start.data(), static_cast<int>(start.size()), complete));
    // Sends 1 MiB pieces until more than maxMessageSize bytes have followed the start; none of
    // them may complete a message.
    for (size_t sent = 0; sent <= SysExAssembler::maxMessageSize; sent += piece.size())
        EXPECT_FALSE(a.addPiece(piece.data(), static_cast<int>(piece.size()), complete));
    EXPECT_FALSE(a.isPending()) << "dropped, not kept growing";
    const auto end = hex("11 F7");
    // After the drop the assembler waits for a new F0, so the tail and its F7 form nothing.
    EXPECT_FALSE(a.addPiece(end.data(), static_cast<int>(end.size()), complete)) << "its tail is no message";
    EXPECT_EQ(feed(a, {"F0 01 F7"}), std::vector<Bytes>{hex("F0 01 F7")});
}
