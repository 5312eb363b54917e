/*
 * Checks ObjectBank, which holds a bank image and finds each slot's record by scanning for
 * per-slot head tags. A record runs from the body after its slot's tag to the tag of the next
 * slot, so a slot reads only when its successor's tag is found too. The load tests compare found
 * offsets with a plain forward scan over random, out-of-order and damaged images. The read tests
 * pin how record length gates occupancy, bytes, names and byte reads. The edit tests replace and
 * remove records and check that other records and a reload stay the same; listIds and copyRange
 * are checked for their modes and bounds.
 */
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace modeltest;
namespace kind = toren::kind;

namespace
{
// The scan as the bank format defines it: for each slot, search forward from
// where the previous found record began for the first full head tag.
std::vector<int> naiveOffsets(int kindCode, const Bytes& image, int slots)
{
    // kindInfo gives the kind's head tag and where the body starts relative to the tag.
    const auto* info = toren::kindInfo(kindCode);
    // Indexes run from 0 to slots + 1; index 0 is never set and stays 0, and slot slots + 1 is
    // scanned because its tag bounds the last real slot.
    std::vector<int> offsets(static_cast<size_t>(slots) + 2, 0);
    // The head tag takes 10 characters and four zero-padded decimal digits follow it, making the
    // 14-byte full tag compared below.
    std::string tag = std::string(info->headTag) + "0000";
    size_t scan = 0;
    for (int d = 1; d <= slots + 1; ++d)
    {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%04d", d);
        std::memcpy(&tag[10], digits, 4);
        // A tag cut short at the end of the image cannot match, since all 14 bytes must lie inside
        // it.
        for (size_t p = scan; p + 14 <= image.size(); ++p)
        {
            // The first-byte check only skips most positions quickly; the match is decided by all
            // 14 bytes.
            if (image[p] == static_cast<uint8_t>(tag[0]) && std::memcmp(&image[p], tag.data(), 14) == 0)
            {
                offsets[static_cast<size_t>(d)] = static_cast<int>(p) + info->bodyStart;
                // The next search starts at this record's body, not after its end, so a later slot
                // whose tag lies before here is never found and keeps 0. A slot that is not found
                // leaves scan where it was.
                scan = p + static_cast<size_t>(info->bodyStart);
                break;
            }
        }
    }
    return offsets;
}

// Loads an image of the given kind and slot count into a fresh bank.
ObjectBank loaded(int kindCode, const Bytes& image, int slots)
{
    ObjectBank bank;
    bank.load(kindCode, image.data(), image.size(), slots);
    return bank;
}

// A record as the bank stores it: the 20-byte name field from name20, then bodyLength bytes of
// fill, 20 + bodyLength in all.
Bytes payload(const std::string& name, size_t bodyLength, uint8_t fill = 0x41)
{
    Bytes p = name20(name);
    p.resize(20 + bodyLength, fill);
    return p;
}

// A name as shown: the 20-byte field with its padding.
juce::String padded(const juce::String& name)
{
    // name() returns the field's characters including its padding, so expected names are padded
    // with spaces to 20.
    return name.paddedRight(' ', 20);
}

Bytes randomBytes(juce::Random& rng, size_t n)
{
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<uint8_t>(rng.nextInt(256));
    return b;
}

// Damages a valid image the ways files get damaged: cut, truncated, frames
// out of order or repeated, stray tags with random slot numbers, noise.
Bytes damage(Bytes image, juce::Random& rng, int kindCode, int slots)
{
    const auto* info = toren::kindInfo(kindCode);
    // One to six damage steps are applied to each image.
    const int steps = 1 + rng.nextInt(6);
    // The loop stops once the image is empty, since the positions below are drawn from its size.
    for (int s = 0; s < steps && !image.empty(); ++s)
    {
        const size_t at = static_cast<size_t>(rng.nextInt(static_cast<int>(image.size())));
        switch (rng.nextInt(6))
        {
            case 0: // cut a range
            {
                // The cut is limited to what lies after the position, up to 399 bytes.
                const size_t n = std::min(image.size() - at, static_cast<size_t>(rng.nextInt(400)));
                image.erase(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + n));
                break;
            }
            case 1: // truncate
                image.resize(at);
                break;
            case 2: // move a range to another place (records out of order)
            {
                const size_t n = std::min(image.size() - at, static_cast<size_t>(rng.nextInt(600)));
                Bytes piece(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + n));
                image.erase(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + n));
                // The destination is drawn from the shortened image, or is 0 if nothing is left.
                const size_t to =
                    image.empty() ? 0 : static_cast<size_t>(rng.nextInt(static_cast<int>(image.size())));
                image.insert(image.begin() + static_cast<long>(to), piece.begin(), piece.end());
                break;
            }
            case 3: // stray head tags
            {
                for (int k = 0; k < 1 + rng.nextInt(20); ++k)
                {
                    char digits[16];
                    // Slot numbers range from 0 to slots + 2, so stray tags also name slot 0, the
                    // end-bound slot and one past it.
                    std::snprintf(digits, sizeof(digits), "%04d", rng.nextInt(slots + 3));
                    std::string t = std::string(info->headTag) + digits;
                    // The position may equal the size, so a tag can land at the very end.
                    const size_t to = static_cast<size_t>(rng.nextInt(static_cast<int>(image.size()) + 1));
                    image.insert(image.begin() + static_cast<long>(to), t.begin(), t.end());
                }
                break;
            }
            case 4: // noise
            {
                const auto noise = randomBytes(rng, static_cast<size_t>(rng.nextInt(200)));
                image.insert(image.begin() + static_cast<long>(at), noise.begin(), noise.end());
                break;
            }
            default: // a partial tag (prefix without digits or cut short)
            {
                // Prefixes of 1 to 10 characters cut the tag short; lengths 11 and 12 give the
                // whole 10-character tag with no digits.
                std::string t =
                    std::string(info->headTag).substr(0, static_cast<size_t>(1 + rng.nextInt(12)));
                image.insert(image.begin() + static_cast<long>(at), t.begin(), t.end());
                break;
            }
        }
    }
    return image;
}
} // namespace

TEST(ObjectBankLoad, MatchesTheForwardScanOnRandomAndDamagedImages)
{
    const int kinds[] = {kind::program, kind::multi, kind::fxChain, kind::keyMap, kind::arpeggiator};
    // A fixed seed makes each failing round reproducible.
    juce::Random rng(20240611);
    for (int round = 0; round < 300; ++round)
    {
        // The five kinds take turns, 60 rounds each.
        const int k = kinds[round % 5];
        const int slots = 1 + rng.nextInt(60);
        std::map<int, Bytes> payloads;
        // About two slots in three get a record, with a body under 120 bytes and a random fill
        // byte.
        for (int slot = 1; slot <= slots; ++slot)
            if (rng.nextInt(3) != 0)
                payloads[slot] = payload("Obj " + std::to_string(slot), static_cast<size_t>(rng.nextInt(120)),
                                         static_cast<uint8_t>(rng.nextInt(256)));
        // About one slot in eight, the end-bound slot slots + 1 included, is written without a
        // frame.
        std::vector<int> unframed;
        for (int slot = 1; slot <= slots + 1; ++slot)
            if (rng.nextInt(8) == 0)
                unframed.push_back(slot);
        auto image = bankImage(k, slots, payloads, unframed);
        // Every fourth round keeps the undamaged image, so clean banks are compared as well.
        if (round % 4 != 0)
            image = damage(image, rng, k, slots);

        const auto bank = loaded(k, image, slots);
        const auto expected = naiveOffsets(k, image, slots);
        // Every ID from 0 to slots + 1 is compared, so slot 0 and the end-bound slot must match
        // the reference too.
        for (int id = 0; id <= slots + 1; ++id)
            ASSERT_EQ(bank.slotOffset(id), expected[static_cast<size_t>(id)])
                << "round " << round << " kind " << k << " slot " << id;
    }
}

TEST(ObjectBankLoad, EveryFramedRecordLoadsBackIdentically)
{
    std::map<int, Bytes> payloads{{1, payload("One", 40)}, {2, payload("Two", 400)}, {4, payload("Four", 4)}};
    for (int k : {kind::program, kind::fxChain, kind::keyMap, kind::velocityPattern})
    {
        const auto bank = loaded(k, bankImage(k, 6, payloads), 6);
        for (const auto& [slot, bytes] : payloads)
            EXPECT_EQ(fromBlock(bank.recordBytes(slot)), bytes) << k << " slot " << slot;
        // Slot 3 is framed but has no record, so its length is 0.
        EXPECT_EQ(bank.recordLength(3), 0);
        EXPECT_EQ(bank.name(2), padded("Two"));
    }
}

TEST(ObjectBankLoad, SlotWithMissingSuccessorReadsEmpty)
{
    // Slots 1 and 3 framed, 2 missing: slot 1 has no end bound.
    auto image = bankImage(kind::program, 3, {{1, payload("One", 300)}, {3, payload("Three", 300)}}, {2});
    // Slot 1's tag is found, but without slot 2's tag it has no end, so it reads as empty.
    auto bank = loaded(kind::program, image, 3);
    EXPECT_FALSE(bank.isOccupied(1));
    EXPECT_EQ(bank.name(1), "");
    EXPECT_EQ(bank.recordLength(2), 0); // no head tag: empty, never the bytes before it
    EXPECT_TRUE(bank.isOccupied(3));

    image = bankImage(kind::program, 3, {{1, payload("One", 300)}, {3, payload("Three", 300)}});
    // With slot 2 framed, slot 1 gets its end and reads 20 + 300 = 320 bytes.
    EXPECT_EQ(loaded(kind::program, image, 3).recordLength(1), 320);
}

TEST(ObjectBankLoad, RecordsOutOfOrderAreNotFound)
{
    Bytes image;
    // The bank head is written by hand so the frames can follow in the order 1, 3, 2, 4, 5.
    append(image, "Prog*Bank>");
    for (int slot : {1, 3, 2, 4, 5})
    {
        const auto f = frame(kind::program, slot, payload("P" + std::to_string(slot), 100));
        image.insert(image.end(), f.begin(), f.end());
    }
    // Only four slots are loaded; slot 5's frame serves as the end bound of slot 4.
    const auto bank = loaded(kind::program, image, 4);
    // Slot 2 is found after slot 3, so the scan for slot 3 starts beyond it.
    EXPECT_NE(bank.slotOffset(2), 0);
    EXPECT_EQ(bank.slotOffset(3), 0);
    EXPECT_NE(bank.slotOffset(4), 0);
    EXPECT_EQ(bank.name(2), ""); // its successor is missing
    // Slot 4 still reads, since the scan from slot 2's body finds the tags of 4 and 5 after it.
    EXPECT_EQ(bank.name(4), padded("P4"));
}

TEST(ObjectBankLoad, DegenerateImages)
{
    // Only the bank head: every ID reads empty.
    Bytes head;
    append(head, "Prog*Bank>");
    // Over just the head, mode 4 lists no occupied slot while mode 0 still lists every one of the
    // 4095 IDs.
    auto bank = loaded(kind::program, head, 4095);
    EXPECT_EQ(bank.slots(), 4095);
    EXPECT_TRUE(bank.listIds(4, 0).isEmpty());
    EXPECT_EQ(bank.listIds(0, 0).size(), 4095);

    // Empty, 13 bytes, random noise.
    for (size_t n : {0u, 13u, 14u, 5000u})
    {
        juce::Random rng(static_cast<juce::int64>(n));
        const auto noise = randomBytes(rng, n);
        bank = loaded(kind::keyMap, noise, 8192);
        EXPECT_TRUE(bank.listIds(4, 0).isEmpty());
    }

    // Kind 151 has no tag: the bank stays empty whatever the image.
    bank = loaded(kind::fxPreset, bankImage(kind::program, 3, {{1, payload("X", 100)}}), 3);
    // The image is not kept at all, not only its slots.
    EXPECT_TRUE(bank.image().isEmpty());
    EXPECT_FALSE(bank.isOccupied(1));

    // A tag at the very end without its last digit.
    Bytes cut = bankImage(kind::program, 2, {{1, payload("A", 50)}, {2, payload("B", 50)}});
    cut.resize(cut.size() - 45); // the last frame keeps 13 bytes of its head tag
    // Slot 1 is still bounded by slot 2's full tag, while slot 2 loses its end because the 13
    // bytes left cannot match.
    bank = loaded(kind::program, cut, 2);
    EXPECT_TRUE(bank.isOccupied(1));
    EXPECT_FALSE(bank.isOccupied(2));
}

TEST(ObjectBankLoad, LoadingItsOwnImageAgain)
{
    const auto image = bankImage(kind::program, 3, {{1, payload("One", 100)}, {2, payload("Two", 50)}});
    auto bank = loaded(kind::program, image, 3);
    // Slot 2 now holds a 20-byte name and 70 body bytes.
    bank.replaceRecord(2, toBlock(name20("Edited")), toBlock(Bytes(70, 1)));
    const auto edited = bank.image();
    // Loading the bank's own edited image reproduces it byte for byte and keeps both names.
    bank.load(kind::program, bank.image(), 3);
    EXPECT_EQ(bank.image(), edited);
    EXPECT_EQ(bank.name(2), padded("Edited"));
    EXPECT_EQ(bank.name(1), padded("One"));
}

TEST(ObjectBankLoad, LoadingAgainReplacesEverything)
{
    ObjectBank bank;
    auto first = bankImage(kind::program, 3, {{1, payload("First", 100)}, {2, payload("Second", 100)}});
    bank.load(kind::program, first.data(), first.size(), 3);
    auto second = bankImage(kind::program, 3, {{2, payload("Other", 10)}});
    // The second load drops what the first found: slot 1 is gone and slot 2 reads 20 + 10 = 30
    // bytes.
    bank.load(kind::program, second.data(), second.size(), 3);
    EXPECT_FALSE(bank.isOccupied(1));
    EXPECT_EQ(bank.recordLength(2), 30);
    // The image is the second one alone, not a merge.
    EXPECT_EQ(bank.image().getSize(), second.size());
}

TEST(ObjectBankReads, ThresholdsByRecordLength)
{
    struct Case
    {
        size_t length;
        bool occupied;
        bool bytes;
        bool named;
        bool byteRead;
        bool u16Read;
    };
    // A 20-byte record is only a name and is not occupied, though u16At already reads it. From 21
    // bytes it is occupied, from 24 recordBytes returns it, from 25 name() returns the name and
    // from 50 byteAt reads it.
    const Case cases[] = {
        {0, false, false, false, false, false}, {19, false, false, false, false, false},
        {20, false, false, false, false, true}, {21, true, false, false, false, true},
        {23, true, false, false, false, true},  {24, true, true, false, false, true},
        {25, true, true, true, false, true},    {49, true, true, true, false, true},
        {50, true, true, true, true, true},     {300, true, true, true, true, true},
    };
    for (const auto& c : cases)
    {
        Bytes p = name20("Name");
        p.resize(c.length, 0x42);
        // Lengths below 20 cut into the name field itself.
        if (c.length < 20)
            p.resize(c.length);
        const auto bank = loaded(kind::program, bankImage(kind::program, 3, {{2, p}}), 3);
        SCOPED_TRACE(c.length);
        EXPECT_EQ(bank.recordLength(2), static_cast<int>(c.length));
        EXPECT_EQ(bank.isOccupied(2), c.occupied);
        EXPECT_EQ(bank.recordOffset(2) >= 0, c.occupied);
        EXPECT_EQ(bank.recordBytes(2).getSize(), c.bytes ? c.length : 0u);
        EXPECT_EQ(bank.name(2), c.named ? padded("Name") : "");
        // Byte 1 of "Name" is 'a'; u16At at 0 reads bytes 0 and 1 big-endian, 'N' * 256 + 'a'.
        EXPECT_EQ(bank.byteAt(2, 1), c.byteRead ? 'a' : 0);
        EXPECT_EQ(bank.u16At(2, 0), c.u16Read ? 'N' * 256 + 'a' : 0);
    }
}

TEST(ObjectBankReads, OutOfRangeIdsAndOffsets)
{
    const auto bank = loaded(kind::program, bankImage(kind::program, 3, {{1, payload("One", 100)}}), 3);
    // With 3 slots, 0, 5 and larger IDs, and negative ones, read as nothing: length 0, offset -1,
    // empty name, bytes and ranges.
    for (int id : {-1, 0, 5, 4096, 1 << 30})
    {
        EXPECT_EQ(bank.recordLength(id), 0);
        EXPECT_EQ(bank.recordOffset(id), -1);
        EXPECT_EQ(bank.name(id), "");
        EXPECT_EQ(bank.byteAt(id, 0), 0);
        EXPECT_TRUE(bank.recordBytes(id).isEmpty());
        EXPECT_TRUE(bank.copyRange(id, 0, 4).isEmpty());
    }
    // Offsets before the image or past its end read 0, and a 16-bit read at the image size has no
    // bytes inside it.
    EXPECT_EQ(bank.byteAt(1, -1), 0);
    EXPECT_EQ(bank.byteAt(1, 1 << 30), 0);
    EXPECT_EQ(bank.u16At(1, static_cast<int>(bank.image().getSize())), 0);
    // Slot 0 has no record, so recordData gives a null pointer.
    EXPECT_EQ(bank.recordData(0), nullptr);
    // byteAt is not limited to the record: it reads on into the frame.
    EXPECT_EQ(bank.byteAt(1, 120), '<');
}

TEST(ObjectBankReads, NamesTakeOnlyCharactersOneTo127)
{
    // Bytes 0xE9 and 0x00 lie outside 1 to 127 and are dropped from the shown name, so 'c' follows
    // "Ab".
    Bytes p = name20("Ab");
    p[2] = 0xE9;
    p[3] = 0x00;
    p[4] = 'c';
    p.resize(60, 0);
    const auto bank = loaded(kind::program, bankImage(kind::program, 3, {{1, p}}), 3);
    // Two of the 20 bytes are dropped, leaving "Abc" and 15 padding spaces, 18 characters rather
    // than 20.
    EXPECT_EQ(bank.name(1), "Abc" + juce::String::repeatedString(" ", 15));
    // rawName keeps all 20 bytes, the dropped ones included.
    EXPECT_EQ(fromBlock(bank.rawName(1)), Bytes(p.begin(), p.begin() + 20));
}

TEST(ObjectBankReads, CategoryTextOnlyForPrograms)
{
    Bytes p = payload("Organ", 100);
    // For programs byte 30 is the category and byte 31 the subcategory; byte 26 is what category()
    // reads for multis.
    p[30] = 4;
    p[31] = 4;
    p[26] = 7;
    EXPECT_EQ(loaded(kind::program, bankImage(kind::program, 2, {{1, p}}), 2).categoryText(1), "ORGAN");
    const auto multis = loaded(kind::multi, bankImage(kind::multi, 2, {{1, p}}), 2);
    // Only program banks give a category text.
    EXPECT_EQ(multis.categoryText(1), "");
    EXPECT_EQ(multis.category(1), 7);
    const auto programs = loaded(kind::program, bankImage(kind::program, 2, {{1, p}}), 2);
    EXPECT_EQ(programs.category(1), 4);
    EXPECT_EQ(programs.subcategory(1), 4);
    p[30] = 25;
    // Category 25 has no name and shows as its number.
    EXPECT_EQ(loaded(kind::program, bankImage(kind::program, 2, {{1, p}}), 2).categoryText(1), "25");
}

TEST(ObjectBankEdit, ReplaceAndRemoveKeepOtherRecords)
{
    std::map<int, Bytes> payloads;
    // Slots 1 to 9 get bodies of 31 to 39 bytes so each record differs in length; slot 10 is
    // framed but empty.
    for (int slot = 1; slot <= 9; ++slot)
        payloads[slot] = payload("Slot " + std::to_string(slot), static_cast<size_t>(30 + slot));
    auto bank = loaded(kind::program, bankImage(kind::program, 10, payloads), 10);

    Bytes body(500, 0x77);
    // 20 + 500 = 520 bytes, far longer than before, so every later record has to move.
    bank.replaceRecord(5, toBlock(name20("Longer")), toBlock(body));
    EXPECT_EQ(bank.name(5), padded("Longer"));
    EXPECT_EQ(bank.recordLength(5), 520);
    for (int slot = 1; slot <= 9; ++slot)
    {
        if (slot != 5)
        {
            EXPECT_EQ(fromBlock(bank.recordBytes(slot)), payloads[slot]) << slot;
        }
    }

    bank.replaceRecord(5, toBlock(name20("Short")), toBlock(Bytes(4, 1)));
    // Shrinking again gives 20 + 4 = 24.
    EXPECT_EQ(bank.recordLength(5), 24);

    bank.removeRecord(5);
    EXPECT_FALSE(bank.isOccupied(5));
    EXPECT_EQ(bank.recordLength(5), 0);
    for (int slot = 1; slot <= 9; ++slot)
    {
        if (slot != 5)
        {
            EXPECT_EQ(fromBlock(bank.recordBytes(slot)), payloads[slot]) << slot;
        }
    }

    // The slot keeps its frame and takes a record again.
    bank.replaceRecord(5, toBlock(name20("Again")), toBlock(Bytes(100, 3)));
    EXPECT_EQ(bank.name(5), padded("Again"));

    // The edited image loads back to the same records.
    const auto again = loaded(kind::program, fromBlock(bank.image()), 10);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(fromBlock(again.recordBytes(slot)), fromBlock(bank.recordBytes(slot))) << slot;
}

TEST(ObjectBankEdit, NamesArePaddedOrCut)
{
    auto bank = loaded(kind::program, bankImage(kind::program, 3, {}), 3);
    // A 2-byte name is padded to the same 20 bytes that name20 gives.
    bank.replaceRecord(1, toBlock({'A', 'b'}), toBlock(Bytes(40, 1)));
    EXPECT_EQ(fromBlock(bank.rawName(1)), name20("Ab"));
    auto longName = name20("");
    longName.resize(30, 'x');
    bank.replaceRecord(2, toBlock(longName), toBlock(Bytes(40, 1)));
    // A 30-byte name is cut to 20, so the record is 20 + 40 = 60.
    EXPECT_EQ(bank.recordLength(2), 60);
}

TEST(ObjectBankEdit, UnframedSlotsNeverTakeRecords)
{
    // Slots 2 and 4 have no frame.
    auto bank = loaded(kind::program, bankImage(kind::program, 4, {{1, payload("One", 50)}}, {2, 4}), 4);
    const auto before = fromBlock(bank.image());
    bank.replaceRecord(2, toBlock(name20("X")), toBlock(Bytes(50, 1))); // no frame
    bank.replaceRecord(3, toBlock(name20("X")), toBlock(Bytes(50, 1))); // next slot has no frame
    bank.replaceRecord(0, toBlock(name20("X")), toBlock(Bytes(50, 1)));
    bank.replaceRecord(99, toBlock(name20("X")), toBlock(Bytes(50, 1)));
    // Removing from an unframed slot changes nothing either.
    bank.removeRecord(2);
    // After all five calls the image is byte for byte as before.
    EXPECT_EQ(fromBlock(bank.image()), before);
}

TEST(ObjectBankEdit, AlgorithmsAreStoredWithoutName)
{
    auto bank = loaded(kind::algorithm, bankImage(kind::algorithm, 3, {}), 3);
    // For this kind only the body is stored; the name argument is dropped and the record is the 30
    // body bytes.
    bank.replaceRecord(1, toBlock(name20("ignored")), toBlock(Bytes(30, 9)));
    EXPECT_EQ(fromBlock(bank.recordBytes(1)), Bytes(30, 9));
}

TEST(ObjectBankList, Modes)
{
    // Slots: 1 and 3 factory, 1024 and 1030 user, 2 framed empty.
    std::map<int, Bytes> payloads;
    for (int slot : {1, 3, 1024, 1030})
    {
        payloads[slot] = payload("P", 100);
        // Byte 30 is the category: 5 for slot 3, 2 for the others.
        payloads[slot][30] = static_cast<uint8_t>(slot == 3 ? 5 : 2);
    }
    const auto bank = loaded(kind::program, bankImage(kind::program, 1100, payloads), 1100);

    // Mode 0 lists every ID from 1 to 1100, occupied or not.
    EXPECT_EQ(bank.listIds(0, 0).size(), 1100);
    // Mode 1 with 0 lists occupied factory IDs, and with 1 occupied user IDs from 1024 on.
    EXPECT_EQ(bank.listIds(1, 0), juce::Array<int>({1, 3}));
    EXPECT_EQ(bank.listIds(1, 1), juce::Array<int>({1024, 1030}));
    // With 100 it lists every user ID, occupied or not: 1024 to 1100 is 1100 - 1023 = 77 IDs.
    const auto user = bank.listIds(1, 100);
    EXPECT_EQ(user.size(), 1100 - 1023);
    EXPECT_EQ(user.getFirst(), 1024);
    EXPECT_EQ(user.getLast(), 1100);
    EXPECT_TRUE(bank.listIds(1, 7).isEmpty());
    // Mode 2 lists occupied IDs whose category equals the second argument.
    EXPECT_EQ(bank.listIds(2, 5), juce::Array<int>({3}));
    EXPECT_EQ(bank.listIds(2, 2), juce::Array<int>({1, 1024, 1030}));
    EXPECT_TRUE(bank.listIds(2, 0).isEmpty()) << "empty slots have no category";
    // Mode 4 lists every occupied slot; 3, 5 and -1 are not modes and list nothing.
    EXPECT_EQ(bank.listIds(4, 0), juce::Array<int>({1, 3, 1024, 1030}));
    EXPECT_TRUE(bank.listIds(3, 0).isEmpty());
    EXPECT_TRUE(bank.listIds(5, 0).isEmpty());
    EXPECT_TRUE(bank.listIds(-1, 0).isEmpty());
}

TEST(ObjectBankList, FactoryListStopsAt1023)
{
    std::map<int, Bytes> payloads{{1023, payload("A", 40)}, {1024, payload("B", 40)}};
    const auto bank = loaded(kind::program, bankImage(kind::program, 1030, payloads), 1030);
    // 1023 is the last factory ID, so 1024 falls outside the list.
    EXPECT_EQ(bank.listIds(1, 0), juce::Array<int>({1023}));
}

TEST(ObjectBankCopyRange, BoundsOfImageNotRecord)
{
    const auto bank = loaded(kind::fxChain, bankImage(kind::fxChain, 3, {{1, payload("C", 100, 7)}}), 3);
    // Offset 20 skips the name, so the 3 bytes are body fill 7.
    EXPECT_EQ(fromBlock(bank.copyRange(1, 20, 3)), Bytes(3, 7));
    // The record is 120 bytes, yet 140 are copied because the bound is the image end.
    EXPECT_EQ(bank.copyRange(1, 0, 140).getSize(), 140u); // into the frame, still inside the image
    // Lengths or offsets beyond the image or below zero give an empty block.
    EXPECT_TRUE(bank.copyRange(1, 0, 1 << 30).isEmpty());
    EXPECT_TRUE(bank.copyRange(1, -1, 3).isEmpty());
    EXPECT_TRUE(bank.copyRange(1, 0, -3).isEmpty());
    EXPECT_TRUE(bank.copyRange(4, 0, 3).isEmpty()); // last slot: no end bound
}
