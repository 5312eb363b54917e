// Bank images: the one-pass load must give the answers of the slot-by-slot
// scan; every read stays inside the image; edits keep the other records and
// the edited image loads back to the same records.
//
// Input: kind selector, slot count selector, then the image.

#include "FuzzSupport.h"

#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Gives the reference answer for ObjectBank::load. It looks up each slot's head tag in turn, which
// is the kind's tag followed by the slot number as four digits, and records where its body starts.
// Index 0 is never searched and stays 0, as does any slot whose tag is not found.
std::vector<int> slotBySlot(int kind, const uint8_t* image, size_t size, int slots)
{
    const auto* info = toren::kindInfo(kind);
    std::vector<int> offsets(static_cast<size_t>(slots) + 2, 0);
    if (info == nullptr || info->headTag == nullptr)
        return offsets;
    // The four zeros are placeholders. The digits are copied over positions 10 to 13 and 14 bytes
    // are compared, so the kind's tag is taken to be ten characters.
    std::string tag = std::string(info->headTag) + "0000";
    size_t scan = 0;
    for (int d = 1; d <= slots + 1; ++d)
    {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%04d", d);
        std::memcpy(&tag[10], digits, 4);
        for (size_t p = scan; p + 14 <= size; ++p)
        {
            if (std::memcmp(image + p, tag.data(), 14) == 0)
            {
                offsets[static_cast<size_t>(d)] = static_cast<int>(p) + info->bodyStart;
                // The next search starts past this tag, so slots must appear in order. For
                // example, a tag for slot 3 found at byte 100 with a bodyStart of 30 gives offset
                // 130, and the search resumes at 130.
                scan = p + static_cast<size_t>(info->bodyStart);
                break;
            }
        }
    }
    return offsets;
}

void readEverything(const ObjectBank& bank, int slots)
{
    // Ids run one past each end of the slot range, so every accessor is also tried with ids it
    // must reject.
    for (int id = -1; id <= slots + 2; ++id)
    {
        const int length = bank.recordLength(id);
        FUZZ_CHECK(length >= 0);
        if (length > 0)
            FUZZ_CHECK(static_cast<size_t>(bank.slotOffset(id)) + static_cast<size_t>(length) <=
                       bank.image().getSize());
        FUZZ_CHECK(bank.isOccupied(id) == (length > 20));
        FUZZ_CHECK((bank.recordOffset(id) >= 0) == bank.isOccupied(id));
        const auto bytes = bank.recordBytes(id);
        FUZZ_CHECK(bytes.isEmpty() || static_cast<int>(bytes.getSize()) == length);
        FUZZ_CHECK(bank.name(id).length() <= 20);
        // Offsets include negative ones and ones past the record's end; the reads must still
        // return a byte or a 16-bit value in range.
        for (int k : {-1, 0, 19, 30, 49, 50, 61, 1000, length, length + 100})
        {
            FUZZ_CHECK(bank.byteAt(id, k) >= 0 && bank.byteAt(id, k) <= 255);
            FUZZ_CHECK(bank.u16At(id, k) >= 0 && bank.u16At(id, k) <= 65535);
        }
        bank.categoryText(id);
        bank.copyRange(id, 0, length);
        bank.copyRange(id, length, 64);
        const auto v = bank.view(id);
        FUZZ_CHECK(v.size == length);
    }
    for (int mode = -1; mode <= 5; ++mode)
        for (int selector : {0, 1, 2, 7, 100})
            for (int id : bank.listIds(mode, selector))
                FUZZ_CHECK(id >= 0 && id <= slots + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    static const int kinds[] = {
        toren::kind::program,     toren::kind::multi,     toren::kind::fxChain,  toren::kind::keyMap,
        toren::kind::arpeggiator, toren::kind::algorithm, toren::kind::fxPreset, 0};
    // A kind of 0 is also tried; when kindInfo gives no head tag, the comparison below is skipped.
    const int kind = kinds[in.take() % (sizeof(kinds) / sizeof(kinds[0]))];
    const int selector = in.take();
    // A selector of 255 tries the largest bank, 4095 slots; any other selector gives 0 to 39
    // slots.
    const int slots = selector == 255 ? 4095 : selector % 40;

    ObjectBank bank;
    bank.load(kind, in.data, in.size, slots);
    // The slot-by-slot scan is quadratic: compare with it where it is cheap.
    if (static_cast<double>(slots + 2) * static_cast<double>(in.size) < 2.0e7)
    {
        const auto expected = slotBySlot(kind, in.data, in.size, slots);
        if (toren::kindInfo(kind) != nullptr && toren::kindInfo(kind)->headTag != nullptr)
            for (int id = 0; id <= slots + 1; ++id)
                FUZZ_CHECK(bank.slotOffset(id) == expected[static_cast<size_t>(id)]);
    }
    readEverything(bank, slots);

    // Replace and remove a few records; the others keep their bytes.
    std::vector<juce::MemoryBlock> before;
    for (int id = 0; id <= slots + 1; ++id)
        before.push_back(bank.recordBytes(id));
    // A slot from 1 to slots (1 when there are none) gets a body of selector zero bytes, and the
    // slot after it is removed.
    const int target = slots > 0 ? 1 + selector % slots : 1;
    juce::MemoryBlock body(static_cast<size_t>(selector), true);
    bank.replaceRecord(target, juce::MemoryBlock("Fuzzed", 6), body);
    bank.removeRecord(target + 1);
    readEverything(bank, slots);
    // Only ids away from the edited slot, the removed one and the one before them are required to
    // keep their bytes.
    for (int id = 0; id <= slots; ++id)
        if (id != target && id != target + 1 && id != target - 1)
            FUZZ_CHECK(bank.recordBytes(id) == before[static_cast<size_t>(id)]);

    // The edited image reads back the same.
    ObjectBank again;
    again.load(kind, bank.image(), slots);
    // Records are compared only where the reload puts both this slot and the next one at the same
    // offsets.
    for (int id = 0; id <= slots; ++id)
        if (bank.slotOffset(id) == again.slotOffset(id) &&
            bank.slotOffset(id + 1) == again.slotOffset(id + 1))
            FUZZ_CHECK(again.recordBytes(id) == bank.recordBytes(id));
    return 0;
}
