/*
 * Checks the arrangement library format and its file handling. A file is a ten-digit count, then
 * for each entry a ten-digit length and that many bytes, with every number written as ten 7-bit
 * digits, low digit first. Entries keep a trimmed name and the arrangement bytes the plug-in state
 * layer wrote, and their channel programs can be read back from those bytes. A damaged file is
 * refused as a whole and gives a reason, and writes go through a rename so a failed write leaves
 * any earlier file in place.
 */
#include "library/ArrangementLibraryFile.h"
#include "model/UserFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Lib = ArrangementLibraryFile;

// Builds a block from byte values, each cut to its low eight bits, so expected file bytes can be
// written out as plain numbers.
juce::MemoryBlock bytes(std::initializer_list<int> values)
{
    juce::MemoryBlock b;
    for (int v : values)
    {
        const auto c = static_cast<uint8_t>(v);
        b.append(&c, 1);
    }
    return b;
}

// Joins blocks end to end, for building a file from a header part and a body part.
juce::MemoryBlock concat(std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock out;
    for (const auto& p : parts)
        out.append(p.getData(), p.getSize());
    return out;
}

// An arrangement as the plug-in state layer writes it: header, version text,
// then the block with channel c's program at 24 + 2c.
juce::MemoryBlock arrangementWithPrograms(int first)
{
    // The 29-byte header text with no terminating zero, followed by a 300-byte zeroed block.
    juce::MemoryBlock blob("TorenPluginSettingsVersion100", 29);
    juce::MemoryBlock block(300, true);
    auto* b = static_cast<uint8_t*>(block.getData());
    for (int c = 0; c < 16; ++c)
    {
        // Big-endian: for first = 2000, channel 0 gets 7 at byte 24 and 208 at byte 25 (7 * 256 +
        // 208 = 2000), and channel 15 holds 2015.
        b[24 + 2 * c] = static_cast<uint8_t>((first + c) >> 8);
        b[25 + 2 * c] = static_cast<uint8_t>((first + c) & 0xFF);
    }
    blob.append(block.getData(), block.getSize());
    return blob;
}
} // namespace

TEST(ArrangementLibraryFile, NumbersAreTenSevenBitDigitsLowFirst)
{
    // One entry of 1000 bytes.
    Lib::Entry e;
    e.bytes.setSize(1000, true);
    const auto file = Lib::encode({e});
    // Ten bytes of count, ten bytes of length, then the body itself.
    ASSERT_EQ(file.getSize(), 10u + 10u + 1000u);
    // Count 1 gives digits 1,0,...; length 1000 = 7 * 128 + 104, so low first the digits are 104
    // then 7.
    EXPECT_EQ(juce::MemoryBlock(file.getData(), 20),
              bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 104, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Lib::encode({}), juce::MemoryBlock(10, true)) << "an empty list writes its count alone";

    uint8_t n[10];
    // 0x123456789 needs 33 bits, which is more than four 7-bit digits hold, so this round trip
    // uses the upper digits as well.
    Lib::putNumber(n, 0x123456789ull);
    EXPECT_EQ(Lib::number(n), 0x123456789ull);
    std::memset(n, 0x7F, sizeof(n));
    // Ten digits of 0x7F make a 70-bit value, which is more than 64 bits can hold.
    EXPECT_EQ(Lib::number(n), UINT64_MAX) << "saturates rather than wrapping round to a small number";
}

TEST(ArrangementLibraryFile, EntriesRoundTripWithNamesAndPrograms)
{
    // make trims the name, so the leading and trailing spaces are gone when the entry is read
    // back.
    auto a = Lib::Entry::make("  Sunday Service ", arrangementWithPrograms(100));
    auto b = Lib::Entry::make("Gig", arrangementWithPrograms(2000));
    const auto file = Lib::encode({a, b});
    const auto back = Lib::decode(file.getData(), file.getSize());
    ASSERT_TRUE(back.ok) << back.problem;
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].name(), "Sunday Service");
    EXPECT_EQ(back.entries[1].arrangement(), arrangementWithPrograms(2000));
    EXPECT_EQ(back.entries[1].channelPrograms()[0], 2000);
    EXPECT_EQ(back.entries[1].channelPrograms()[15], 2015);

    // The name holds characters outside ASCII, and it must come back unchanged after the rename.
    b.rename(juce::String::fromUTF8("Stage \xc3\xa9t\xc3\xa9")); // 8-bit characters
    EXPECT_EQ(b.name(), juce::String::fromUTF8("Stage \xc3\xa9t\xc3\xa9"));
    // A two-byte entry is too short to hold a name field, so rename must leave its bytes alone
    // rather than grow them.
    Lib::Entry tiny;
    tiny.bytes = bytes({'A', 'B'});
    tiny.rename("Longer");
    EXPECT_EQ(tiny.bytes, bytes({'A', 'B'})) << "no name field to write into";
    // Bytes without the arrangement header give sixteen zero programs, not garbage read from the
    // bytes.
    EXPECT_EQ(Lib::Entry::make("x", juce::MemoryBlock("other", 5)).channelPrograms(),
              (std::array<int, 16>{}));
}

TEST(ArrangementLibraryFile, DamagedFilesAreRefusedWholeAndNeverReadPastTheirEnd)
{
    const auto good = Lib::encode({Lib::Entry::make("One", arrangementWithPrograms(1)),
                                   Lib::Entry::make("Two", arrangementWithPrograms(2))});
    juce::Random rng(42);
    juce::MemoryBlock noise(5000);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = static_cast<char>(rng.nextInt(256));

    // Each case gives the input, whether decode accepts it, the entry count expected and a piece
    // of the reason. A count of zero is accepted even when bytes follow it. The "cut before a
    // length" case takes the first entry as 629 bytes, so the cut lands four bytes into the second
    // entry's ten-digit length. Digits 0,0,0,1 make a count of 128^3 = 2097152 in a 40-byte file.
    // A length of all 127 digits saturates, with 400 bytes behind it.
    struct Case
    {
        const char* what;
        juce::MemoryBlock file;
        bool ok;
        size_t entries;
        const char* problem;
    } cases[] = {
        {"eleven bytes", juce::MemoryBlock(11, true), true, 0, ""},
        {"a count of zero", juce::MemoryBlock(40, true), true, 0, ""},
        {"whole", good, true, 2, ""},
        {"cut in the second entry", juce::MemoryBlock(good.getData(), good.getSize() - 5), false, 0,
         "entry 2 of 2 claims"},
        {"cut before a length", juce::MemoryBlock(good.getData(), 10 + 10 + 629 + 4), false, 0,
         "cut short before entry 2 of 2"},
        {"a count beyond the file",
         concat({bytes({0, 0, 0, 1, 0, 0, 0, 0, 0, 0}), juce::MemoryBlock(30, true)}), false, 0,
         "more than its 40 bytes can hold"},
        {"random bytes", noise, false, 0, ""},
        {"a length past the end",
         concat({bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                 bytes({127, 127, 127, 127, 127, 127, 127, 127, 127, 127}), juce::MemoryBlock(400, true)}),
         false, 0, "but only 400 follow"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto read = Lib::decode(c.file.getData(), c.file.getSize());
        EXPECT_EQ(read.ok, c.ok) << read.problem;
        EXPECT_EQ(read.entries.size(), c.entries);
        // An empty expected piece is contained in any reason, so for random bytes only the refusal
        // itself is checked.
        EXPECT_TRUE(read.problem.contains(c.problem)) << read.problem;
        EXPECT_EQ(read.problem.isEmpty(), c.ok) << "a refusal always says why";
    }
}

TEST(ArrangementLibraryFile, WritesAtomicallyAndAMissingFileIsAnEmptyLibrary)
{
    const auto folder = UserFiles::libraryFolder();
    const auto file = folder.getChildFile("Test.torenarrlib");
    file.deleteFile();
    // A file that does not exist reads as an empty library and is not counted as a failure.
    const auto missing = Lib::read(file);
    EXPECT_TRUE(missing.ok);
    EXPECT_TRUE(missing.entries.empty());

    ASSERT_TRUE(Lib::write(file, {Lib::Entry::make("Kept", arrangementWithPrograms(7))}));
    EXPECT_EQ(Lib::read(file).entries.at(0).name(), "Kept");

    // A folder in the way of the rename: the write fails with its reason and
    // the earlier file stays as it was.
    const auto blocked = folder.getChildFile("Blocked.torenarrlib");
    // Creating a file inside the target path makes the target a folder, so the rename onto it
    // cannot succeed.
    ASSERT_TRUE(blocked.getChildFile("keep").create().wasOk());
    juce::String why;
    EXPECT_FALSE(Lib::write(blocked, {}, &why));
    EXPECT_TRUE(why.isNotEmpty());
    EXPECT_TRUE(blocked.getChildFile("keep").existsAsFile());
    blocked.deleteRecursively();
    file.deleteFile();
}
