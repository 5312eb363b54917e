/*
 * Drives a SysExJoiner one byte piece at a time and checks the Result of each add. Pieces that are
 * not SysEx, or are a whole SysEx message, pass on. A SysEx start without its end is held, and the
 * piece that carries the end byte returns joined. A second start or a status byte drops whatever
 * is held.
 */
#include "core/SysExJoiner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;
using Result = SysExJoiner::Result;

namespace
{
// Wraps the pointer-and-length add so each test can pass a brace list; the size is narrowed to
// int, which these short pieces fit.
Result add(SysExJoiner& j, const Bytes& piece)
{
    return j.add(piece.data(), static_cast<int>(piece.size()));
}
} // namespace

TEST(SysExJoiner, PiecesOfALongMessageBecomeOneMessage)
{
    SysExJoiner j;
    EXPECT_EQ(add(j, {0xB0, 7, 100}), Result::passOn);
    EXPECT_EQ(add(j, {0xF0, 1, 2, 0xF7}), Result::passOn) << "a whole message goes as it is";
    EXPECT_EQ(add(j, {0xF0, 1, 2}), Result::held);
    EXPECT_EQ(add(j, {3, 4, 5}), Result::held);
    // The 0xF7 end byte in this piece completes the held message, so joined() holds the three
    // pieces in order, eight bytes in all.
    EXPECT_EQ(add(j, {6, 0xF7}), Result::joined);
    EXPECT_EQ(bytesOf(j.joined()), (Bytes{0xF0, 1, 2, 3, 4, 5, 6, 0xF7}));
    EXPECT_EQ(add(j, {7, 8}), Result::passOn) << "nothing held any more";
}

TEST(SysExJoiner, ABrokenOffMessageIsDroppedAndTheNextGoesThrough)
{
    SysExJoiner j;
    // A new start replaces an unfinished message.
    EXPECT_EQ(add(j, {0xF0, 1}), Result::held);
    EXPECT_EQ(add(j, {0xF0, 9}), Result::held);
    EXPECT_EQ(add(j, {0xF7}), Result::joined);
    EXPECT_EQ(bytesOf(j.joined()), (Bytes{0xF0, 9, 0xF7}));

    // A status byte breaks off the held message and passes on.
    EXPECT_EQ(add(j, {0xF0, 1}), Result::held);
    EXPECT_EQ(add(j, {0x90, 60, 100}), Result::passOn);
    EXPECT_EQ(add(j, {2, 0xF7}), Result::passOn) << "the held start is gone";
    // An empty piece with a null pointer passes on rather than being held.
    EXPECT_EQ(j.add(nullptr, 0), Result::passOn);
}
