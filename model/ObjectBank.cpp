#include "model/ObjectBank.h"

#include "model/ObjectKinds.h"
#include "model/ProgramLayout.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr int maxSlots = 9998; // slot numbers are written with four digits
constexpr int nameLength = 20;

// Every occurrence of the 10-character head tag followed by four decimal
// digits naming a slot from 1 to lastSlot, bucketed by slot number with the
// positions of each bucket in ascending order (compressed rows: the
// positions of slot d are positions[first[d] .. first[d + 1])).
struct TagIndex
{
    std::vector<int> first;
    std::vector<int> positions;
};

TagIndex indexHeadTags(const uint8_t* data, size_t size, const char* tagText, int lastSlot)
{
    TagIndex index;
    index.first.assign(static_cast<size_t>(lastSlot) + 2, 0);

    std::vector<std::pair<int, int>> found; // (slot, position) in position order
    found.reserve(std::min<size_t>(size / 48 + 1, static_cast<size_t>(lastSlot) + 16));
    const auto tagLen = static_cast<size_t>(toren::tagWordLength);
    const auto fullLen = static_cast<size_t>(toren::headTagLength);
    if (size >= fullLen)
    {
        const auto firstByte = static_cast<unsigned char>(tagText[0]);
        const uint8_t* p = data;
        const uint8_t* const last = data + (size - fullLen); // last possible tag start
        while (p <= last)
        {
            const auto* hit =
                static_cast<const uint8_t*>(std::memchr(p, firstByte, static_cast<size_t>(last - p) + 1));
            if (hit == nullptr)
                break;
            // Most hits of the first byte are payload bytes: reject them on
            // the second byte before comparing the whole tag.
            if (hit[1] == static_cast<unsigned char>(tagText[1]) &&
                std::memcmp(hit + 2, tagText + 2, tagLen - 2) == 0)
            {
                int slot = 0;
                bool digits = true;
                for (size_t k = tagLen; k < fullLen; ++k)
                {
                    const int c = hit[k];
                    if (c < '0' || c > '9')
                    {
                        digits = false;
                        break;
                    }
                    slot = slot * 10 + (c - '0');
                }
                if (digits && slot >= 1 && slot <= lastSlot)
                    found.emplace_back(slot, static_cast<int>(hit - data));
            }
            p = hit + 1;
        }
    }

    for (const auto& f : found)
        ++index.first[static_cast<size_t>(f.first) + 1];
    for (size_t d = 1; d < index.first.size(); ++d)
        index.first[d] += index.first[d - 1];
    index.positions.resize(found.size());
    auto fill = index.first;
    for (const auto& f : found)
        index.positions[static_cast<size_t>(fill[static_cast<size_t>(f.first)]++)] = f.second;
    return index;
}
} // namespace

void ObjectBank::load(int kind, const juce::MemoryBlock& image, int slots)
{
    load(kind, image.getData(), image.getSize(), slots);
}

void ObjectBank::load(int kind, const void* data, size_t size, int slots)
{
    // Copied before the old image goes: the bytes may be this bank's own.
    juce::MemoryBlock copy;
    if (data != nullptr && size > 0 && size <= static_cast<size_t>(INT_MAX / 2))
        copy.append(data, size);
    load(kind, std::move(copy), slots);
}

void ObjectBank::load(int kind, juce::MemoryBlock&& image, int slots)
{
    imageBytes.reset();
    if (image.getSize() <= static_cast<size_t>(INT_MAX / 2))
        imageBytes.swapWith(image);
    indexImage(kind, slots);
}

void ObjectBank::indexImage(int kind, int slots)
{
    slots = juce::jlimit(0, maxSlots, slots);
    offsets.assign(static_cast<size_t>(slots) + 2, 0);
    slotTotal = slots + 1;
    kindCode = kind;
    lengthAdjust = 0;

    const auto* info = toren::kindInfo(kind);
    if (info == nullptr || info->headTag == nullptr)
    {
        imageBytes.reset(); // no tag: the bank stays empty
        return;
    }

    bodyStart = info->bodyStart;
    frameLength = info->frameLength;
    lengthAdjust = info->lengthAdjust;
    categoryOffset = info->categoryOffset;
    subcategoryOffset = info->subcategoryOffset;

    // The records must stand in ascending slot order: slot d is the first
    // head tag with d's digits at or after the place where slot d - 1's
    // record began. Indexing every head tag once gives exactly that answer
    // without rescanning the image for each missing slot.
    const auto* bytes = static_cast<const uint8_t*>(imageBytes.getData());
    const auto index = indexHeadTags(bytes, imageBytes.getSize(), info->headTag, slotTotal);
    int scanPosition = 0;
    for (int d = 1; d <= slotTotal; ++d)
    {
        const auto begin = index.positions.begin() + index.first[static_cast<size_t>(d)];
        const auto end = index.positions.begin() + index.first[static_cast<size_t>(d) + 1];
        const auto it = std::lower_bound(begin, end, scanPosition);
        if (it != end)
        {
            offsets[static_cast<size_t>(d)] = *it + bodyStart;
            scanPosition = *it + bodyStart;
        }
    }
}

int ObjectBank::framedSlots() const
{
    int framed = 0;
    for (size_t d = 1; d < offsets.size() && d <= static_cast<size_t>(slotTotal); ++d)
        framed += offsets[d] != 0 ? 1 : 0;
    return framed;
}

int ObjectBank::offsetOf(int id) const
{
    if (id < 0 || id >= static_cast<int>(offsets.size()))
        return 0;
    return offsets[static_cast<size_t>(id)];
}

int ObjectBank::recordLength(int id) const
{
    const int start = offsetOf(id);
    if (start <= 0)
        return 0; // a slot without a head tag holds nothing
    const int next = offsetOf(id + 1);
    const long long length = static_cast<long long>(next) - start + lengthAdjust - frameLength;
    if (length <= 0)
        return 0;
    // Never beyond the image, whatever the offsets say.
    return static_cast<int>(
        std::min<long long>(length, static_cast<long long>(imageBytes.getSize()) - start));
}

int ObjectBank::recordOffset(int id) const
{
    return isOccupied(id) ? offsetOf(id) : -1;
}

bool ObjectBank::isOccupied(int id) const
{
    return recordLength(id) > nameLength;
}

const uint8_t* ObjectBank::recordData(int id) const
{
    if (recordLength(id) <= 0)
        return nullptr;
    return static_cast<const uint8_t*>(imageBytes.getData()) + offsetOf(id);
}

juce::MemoryBlock ObjectBank::recordBytes(int id) const
{
    const int length = recordLength(id);
    if (length <= nameLength || length <= 23)
        return {};
    return juce::MemoryBlock(recordData(id), static_cast<size_t>(length));
}

juce::MemoryBlock ObjectBank::rawName(int id) const
{
    if (recordLength(id) < 25)
        return {};
    return juce::MemoryBlock(recordData(id), nameLength);
}

juce::String ObjectBank::name(int id) const
{
    if (recordLength(id) < 25)
        return {};
    return toren::displayName(recordData(id), nameLength);
}

int ObjectBank::byteAt(int id, int k) const
{
    if (recordLength(id) <= 49 || k < 0)
        return 0;
    const long long pos = static_cast<long long>(offsetOf(id)) + k;
    if (pos >= static_cast<long long>(imageBytes.getSize()))
        return 0;
    return static_cast<const uint8_t*>(imageBytes.getData())[pos];
}

int ObjectBank::u16At(int id, int k) const
{
    if (recordLength(id) <= 19 || k < 0)
        return 0;
    const long long pos = static_cast<long long>(offsetOf(id)) + k;
    if (pos + 2 > static_cast<long long>(imageBytes.getSize()))
        return 0;
    const auto* b = static_cast<const uint8_t*>(imageBytes.getData()) + pos;
    return b[0] * 256 + b[1];
}

juce::String ObjectBank::categoryText(int id) const
{
    if (kindCode != toren::kind::program || recordLength(id) <= 23)
        return {};
    return toren::programCategoryText(byteAt(id, categoryOffset));
}

int ObjectBank::category(int id) const
{
    return byteAt(id, categoryOffset);
}

int ObjectBank::subcategory(int id) const
{
    return byteAt(id, subcategoryOffset);
}

void ObjectBank::shiftOffsetsAfter(int id, int delta)
{
    for (size_t i = static_cast<size_t>(id) + 1; i < offsets.size(); ++i)
        if (offsets[i] != 0)
            offsets[i] += delta;
}

bool ObjectBank::replaceRecord(int id, const juce::MemoryBlock& name20, const juce::MemoryBlock& body)
{
    // Only a slot framed in the image, whose end is framed too, can take a
    // record: bytes stored anywhere else could never be read back and would
    // pile up in the saved file.
    if (offsetOf(id) <= 0 || offsetOf(id + 1) <= 0)
        return false;

    juce::MemoryBlock record;
    if (kindCode != toren::kind::algorithm)
    {
        char name[nameLength];
        std::memset(name, ' ', sizeof(name));
        std::memcpy(name, name20.getData(), std::min(name20.getSize(), sizeof(name)));
        record.append(name, sizeof(name));
    }
    record.append(body.getData(), body.getSize());
    if (imageBytes.getSize() + record.getSize() > static_cast<size_t>(INT_MAX / 2))
        return false;

    removeRecord(id);
    const int at = offsetOf(id);
    imageBytes.insert(record.getData(), record.getSize(), static_cast<size_t>(at));
    shiftOffsetsAfter(id, static_cast<int>(record.getSize()));
    ++editCount;
    return true;
}

void ObjectBank::removeRecord(int id)
{
    const int length = recordLength(id);
    if (length <= 0)
        return;
    imageBytes.removeSection(static_cast<size_t>(offsetOf(id)), static_cast<size_t>(length));
    shiftOffsetsAfter(id, -length);
    ++editCount;
}

juce::Array<int> ObjectBank::listIds(int mode, int selector) const
{
    // IDs run up to the bank's slot number; the slot after it only bounds
    // the last record and can never hold one, so no list offers it.
    const int last = slotTotal - 1;
    juce::Array<int> ids;
    switch (mode)
    {
        case 0:
            for (int id = 1; id <= last; ++id)
                ids.add(id);
            break;
        case 1:
            if (selector == 0)
            {
                for (int id = 0; id <= std::min(1023, last); ++id)
                    if (isOccupied(id))
                        ids.add(id);
            }
            else if (selector == 1)
            {
                for (int id = 1024; id <= last; ++id)
                    if (isOccupied(id))
                        ids.add(id);
            }
            else if (selector == 100)
            {
                for (int id = 1024; id <= last; ++id)
                    ids.add(id);
            }
            break;
        case 2:
            // An empty slot has no category byte: its category reads as 0 and
            // would fill the uncategorised list with every free slot.
            for (int id = 0; id <= last; ++id)
                if (isOccupied(id) && category(id) == selector)
                    ids.add(id);
            break;
        case 4:
            for (int id = 1; id <= last; ++id)
                if (isOccupied(id))
                    ids.add(id);
            break;
        default:
            break;
    }
    return ids;
}

juce::MemoryBlock ObjectBank::copyRange(int id, int start, int count) const
{
    const int at = offsetOf(id);
    if (at <= 0 || start < 0 || count < 0)
        return {};
    if (static_cast<long long>(offsetOf(id + 1)) - at < nameLength)
        return {};
    const long long endPos = static_cast<long long>(at) + start + count;
    if (endPos > static_cast<long long>(imageBytes.getSize()))
        return {};
    return juce::MemoryBlock(static_cast<const uint8_t*>(imageBytes.getData()) + at + start,
                             static_cast<size_t>(count));
}
