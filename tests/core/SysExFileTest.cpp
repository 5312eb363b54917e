/*
 * Checks SysExFile::encode and decode. Each object becomes a 37-byte info reply giving kind, id,
 * size and a 20-character name, followed by data replies whose 7-bit packed pieces carry at most
 * 2048 bytes each with their offset. The first test reads the encoded file back with helpers of
 * its own and the simulator's unpacking. The rest feed damaged or crafted files to decode and
 * check which objects it returns and which problems it counts.
 */
#include "core/SysExFile.h"
#include "sim/SimProgramWire.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace toren::test;

// The exported file is checked by a reader written here from the message
// layouts alone (info reply and data reply of the object protocol), with the
// simulated instrument's own unpacking, not by the product's parser.
namespace
{
// Cuts the file after every F7 and expects no bytes after the last one.
std::vector<Bytes> splitMessages(const juce::MemoryBlock& file)
{
    const auto bytes = bytesOf(file);
    std::vector<Bytes> out;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0xF7)
        {
            out.emplace_back(bytes.begin() + (long)start, bytes.begin() + (long)i + 1);
            start = i + 1;
        }
    EXPECT_EQ(start, bytes.size()) << "nothing after the last message";
    return out;
}

// Works from the last group down, multiplying by 128 each step: bytes 06 08 give 8 × 128 + 6 =
// 1030.
int number(const Bytes& m, size_t at, int groups) // 7-bit groups, low group first
{
    int v = 0;
    for (int g = groups - 1; g >= 0; --g)
        v = v * 128 + m[at + (size_t)g];
    return v;
}

juce::MemoryBlock block(const Bytes& b)
{
    return juce::MemoryBlock(b.data(), b.size());
}

// Byte i is i × 37 + seed, cut to 8 bits, so bodies of different objects and offsets differ.
Bytes patterned(size_t n, int seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<juce::uint8>(i * 37 + (size_t)seed);
    return b;
}

SysExFile::Object object(int kind, int id, const char* name, const Bytes& body)
{
    return {kind, id, juce::MemoryBlock(name, std::strlen(name)), block(body)};
}
} // namespace

TEST(SysExFile, WritesTheMessagesOfAReadInPiecesOfAtMost2048Bytes)
{
    // Sizes around the 2048-byte piece limit: 2049 needs pieces of 2048 and 1, and 5000 needs
    // 2048, 2048 and 904.
    const size_t sizes[] = {1, 2047, 2048, 2049, 5000};
    std::vector<SysExFile::Object> objects;
    int id = 1024;
    for (auto n : sizes)
    {
        objects.push_back(object(138, id, "Warm Pad", patterned(n, id)));
        ++id;
    }
    objects.push_back(object(156, 5, "Hall", patterned(300, 1)));

    const auto messages = splitMessages(SysExFile::encode(objects));
    size_t m = 0;
    for (const auto& o : objects)
    {
        ASSERT_LT(m, messages.size());
        const auto& info = messages[m++];
        // An 8-byte header, kind and id in two groups each from 8 and 10, size in three from 12,
        // the name at 16 to 35, then F7.
        ASSERT_EQ(info.size(), 37u);
        EXPECT_EQ(Bytes(info.begin(), info.begin() + 8),
                  (Bytes{0xF0, 0x07, 0x41, 0x01, 0x00, 0x5A, 0x05, 0x00}));
        EXPECT_EQ(number(info, 8, 2), o.kind);
        EXPECT_EQ(number(info, 10, 2), o.id);
        EXPECT_EQ(number(info, 12, 3), (int)o.body.getSize());
        EXPECT_EQ(juce::String((const char*)info.data() + 16, 20),
                  o.kind == 156 ? "Hall                " : "Warm Pad            ")
            << "the name padded with spaces";
        Bytes data;
        // Collects data replies until the body's length is reached; each must start where the
        // previous one ended.
        while (data.size() < o.body.getSize())
        {
            ASSERT_LT(m, messages.size());
            const auto& piece = messages[m++];
            EXPECT_EQ(Bytes(piece.begin(), piece.begin() + 8),
                      (Bytes{0xF0, 0x07, 0x41, 0x01, 0x00, 0x5A, 0x01, 0x00}));
            EXPECT_EQ(number(piece, 8, 2), o.kind);
            EXPECT_EQ(number(piece, 10, 2), o.id);
            EXPECT_EQ(number(piece, 12, 3), (int)data.size()) << "pieces follow each other";
            const int pieceSize = number(piece, 15, 3);
            EXPECT_LE(pieceSize, 2048);
            // Packed data runs from byte 18 to before the last three bytes, which are skipped.
            const Bytes packed(piece.begin() + 18, piece.end() - 3);
            auto unpacked = SimProgramWire::unpack(packed.data(), packed.size());
            // The last 7-bit group can unpack to more bytes than the piece holds, so only
            // pieceSize bytes are kept.
            ASSERT_GE(unpacked.size(), (size_t)pieceSize);
            data.insert(data.end(), unpacked.begin(), unpacked.begin() + pieceSize);
        }
        EXPECT_EQ(data, bytesOf(o.body));
    }
    EXPECT_EQ(m, messages.size());

    // And the importer reads back exactly what was written.
    const auto file = SysExFile::encode(objects);
    const auto d = SysExFile::decode((const juce::uint8*)file.getData(), file.getSize());
    ASSERT_EQ(d.objects.size(), objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        EXPECT_EQ(d.objects[i].kind, objects[i].kind);
        EXPECT_EQ(d.objects[i].id, objects[i].id);
        EXPECT_EQ(d.objects[i].body, objects[i].body);
    }
    EXPECT_TRUE(d.problems().isEmpty()) << d.problems().joinIntoString("\n");
}

TEST(SysExFile, DamagedFilesGiveWhatIsWholeAndSayWhatWasNot)
{
    const auto good = object(138, 1030, "Good", patterned(3000, 3));
    const auto other = object(138, 1031, "Other", patterned(100, 4));
    const auto file = bytesOf(SysExFile::encode({good, other}));
    // The file of good alone ends where other's info reply starts in the joined file, and
    // otherInfoEnd is where other's data begins.
    const auto goodEnd = bytesOf(SysExFile::encode({good})).size();
    const auto otherInfoEnd = goodEnd + 37;

    struct Case
    {
        const char* what;
        std::function<Bytes()> make;
        std::vector<int> ids; // the objects taken
        // Expected tallies of damaged, foreign, incomplete and stray messages, and whether bytes
        // lay outside messages.
        int damaged, foreign, incomplete, stray;
        bool outside;
    };
    const std::vector<Case> cases = {
        {"cut inside the second object's data",
         [&] { return Bytes(file.begin(), file.end() - 10); },
         {1030},
         1,
         0,
         1,
         0,
         false},
        {"cut after the first object",
         [&] { return Bytes(file.begin(), file.begin() + (long)otherInfoEnd); },
         {1030},
         0,
         0,
         1,
         0,
         false},
        {"a byte with its top bit set inside a piece",
         [&]
         {
             auto b = file;
             // Offset 30 into other's first data reply lies past byte 18, inside its packed data,
             // where 0x90 is a status byte.
             b[goodEnd + 37 + 30] = 0x90;
             return b;
         },
         {1030},
         1,
         0,
         1,
         0,
         true},
        {"another maker's message between the objects",
         [&]
         {
             auto b = Bytes(file.begin(), file.begin() + (long)goodEnd);
             // A message whose header differs from F0 07 41.
             const auto foreign = hex("F0 43 10 4C 00 00 7E 00 F7");
             b.insert(b.end(), foreign.begin(), foreign.end());
             b.insert(b.end(), file.begin() + (long)goodEnd, file.end());
             return b;
         },
         {1030, 1031},
         0,
         1,
         0,
         0,
         false},
        {"the second object's info reply missing",
         [&]
         {
             auto b = Bytes(file.begin(), file.begin() + (long)goodEnd);
             // Drops other's info reply but keeps its single data reply, which then belongs to
             // nothing.
             b.insert(b.end(), file.begin() + (long)otherInfoEnd, file.end());
             return b;
         },
         {1030},
         0,
         0,
         0,
         1,
         false},
        {"text around the messages",
         [&]
         {
             Bytes b = {'h', 'i', '\n'};
             b.insert(b.end(), file.begin(), file.end());
             b.push_back('\n');
             return b;
         },
         {1030, 1031},
         0,
         0,
         0,
         0,
         true},
        {"an empty file", [] { return Bytes(); }, {}, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        const auto bytes = c.make();
        const auto d = SysExFile::decode(bytes.data(), bytes.size());
        std::vector<int> ids;
        for (const auto& o : d.objects)
        {
            ids.push_back(o.id);
            // Each returned body must match the object with its id, so a partial one can't pass.
            EXPECT_EQ(o.body, (o.id == 1030 ? good : other).body) << c.what;
        }
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(d.damagedMessages, c.damaged) << c.what;
        EXPECT_EQ(d.foreignMessages, c.foreign) << c.what;
        EXPECT_EQ(d.incompleteObjects, c.incomplete) << c.what;
        EXPECT_EQ(d.strayPieces, c.stray) << c.what;
        EXPECT_EQ(d.bytesOutsideMessages, c.outside) << c.what;
        EXPECT_EQ(d.problems().isEmpty(), !(c.damaged || c.foreign || c.incomplete || c.stray || c.outside))
            << c.what;
    }
}

TEST(SysExFile, ALastPieceOneByteShortIsTakenAsAReceiveTakesIt)
{
    // The info reply announces one byte more than the data carries.
    auto file = bytesOf(SysExFile::encode({object(138, 1030, "Short", patterned(100, 5))}));
    // The size 100 fits in the low group, so setting byte 12 to 101 announces one byte more than
    // the data holds.
    file[12] = 101 & 0x7F; // size, low group first
    auto d = SysExFile::decode(file.data(), file.size());
    ASSERT_EQ(d.objects.size(), 1u);
    EXPECT_EQ(d.objects[0].body.getSize(), 100u);

    file[12] = 102 & 0x7F; // two bytes short: not taken
    d = SysExFile::decode(file.data(), file.size());
    // Two bytes short is no longer taken; the object counts as incomplete.
    EXPECT_TRUE(d.objects.empty());
    EXPECT_EQ(d.incompleteObjects, 1);
}

// One byte short of a one-byte object is no data at all: an empty body
// stored over a slot would empty it. The info reply alone at the end of the
// file (as the fuzzer reduced it), and followed by the next object.
TEST(SysExFile, AOneByteObjectWithoutItsByteIsNotTaken)
{
    auto oneByte = bytesOf(SysExFile::encode({object(138, 1030, "One Byte", patterned(1, 5))}));
    // Keeps only the first message, the info reply, dropping the single data reply.
    oneByte.resize(static_cast<size_t>(std::find(oneByte.begin(), oneByte.end(), 0xF7) - oneByte.begin()) +
                   1);
    auto followed = oneByte;
    const auto next = bytesOf(SysExFile::encode({object(138, 1031, "Next", patterned(10, 6))}));
    followed.insert(followed.end(), next.begin(), next.end());

    const struct
    {
        const char* what;
        Bytes file;
        size_t taken;
    } cases[] = {
        {"reduced",
         hex("F0 07 41 01 01 5A 05 00 0A 01 06 29 01 00 00 00 00 00 00 21 00 00 00 00 00 00 00 15 F7"), 0},
        {"info reply alone", oneByte, 0},
        {"followed by the next object", followed, 1},
    };
    for (const auto& c : cases)
    {
        const auto d = SysExFile::decode(c.file.data(), c.file.size());
        ASSERT_EQ(d.objects.size(), c.taken) << c.what;
        EXPECT_EQ(d.incompleteObjects, 1) << c.what;
        // With a following object, only that one is taken, and the cut one still counts as
        // incomplete.
        if (c.taken == 1)
        {
            EXPECT_EQ(d.objects[0].id, 1031) << c.what;
        }
    }
}

TEST(SysExFile, AnnouncedSizesAllocateNothingByThemselves)
{
    // An info reply announcing the largest size, with no data behind it.
    const auto file = hex("F0 07 41 01 00 5A 05 00 0A 01 06 08 7F 7F 7F 00 "
                          "41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 F7");
    // 7F 7F 7F at bytes 12 to 14 announce 128³ − 1 = 2,097,151 bytes; with no data behind it
    // decode returns no object and one incomplete.
    const auto d = SysExFile::decode(file.data(), file.size());
    EXPECT_TRUE(d.objects.empty());
    EXPECT_EQ(d.incompleteObjects, 1);
}
