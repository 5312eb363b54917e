/*
 * Decodes a program record through RecordView: name and category texts, the engine label, how many
 * layers the record really holds, and where the two variable blocks after the layers lie. Block
 * A's offset follows from the layer count byte, its size comes from parameterListSize, and block B
 * starts right after it and takes its size from its own count. The export functions wrap these
 * blocks, or the common block plus the name, with the lengths computed here. Every read goes
 * through RecordView, so a short or damaged record gives zeros or empty blocks instead of reads
 * past its end.
 */
#include "model/ProgramLayout.h"

#include "model/FxChainLayout.h"

namespace toren
{
juce::String displayName(const uint8_t* bytes, size_t length)
{
    juce::String text;
    if (bytes == nullptr)
        return text;
    // At most 255 characters are kept; bytes 0 and 128 to 255 are dropped, not replaced, so the
    // bytes 'A', 0, 'B' give "AB".
    char buffer[256];
    size_t n = 0;
    for (size_t i = 0; i < length && n < sizeof(buffer) - 1; ++i)
        if (bytes[i] >= 1 && bytes[i] <= 127)
            buffer[n++] = static_cast<char>(bytes[i]);
    return juce::String(buffer, n);
}

juce::String programCategoryText(int category)
{
    static const char* const texts[] = {
        "-----------", "PIANO",     "E. PIANO",   "CLAVIER", "ORGAN",   "LEADS",    "PADS",
        "SYNTH",       "SYN. BASS", "STRINGS",    "BRASS",   "WINDS",   "ENSEMBLE", "GUITAR",
        "BASS",        "DRUMS",     "PERCUSSION", "VOICES",  "MALLETS", "HYBRID",   "MISC"};
    // The table holds 21 texts for codes 0 to 20; any other code shows as its number, e.g. 25
    // gives "25".
    if (category >= 0 && category <= 20)
        return texts[category];
    return juce::String(category);
}

juce::String programSubcategoryText(int category, int subcategory)
{
    // Subcategories 1 to 4 select entries 0 to 3; an empty entry means that slot has no name, and
    // categories 13 and 14 share one table.
    if (subcategory < 1 || subcategory > 4)
        return {};
    static const char* const piano[] = {"German", "Japanese", "Triple", ""};
    static const char* const epiano[] = {"77 Rhodes", "73 Rhodes", "Wurly", ""};
    static const char* const clavier[] = {"Clavier", "Harpsichord", "Celeste", ""};
    static const char* const organ[] = {"B3", "Farsifa", "Vox", "Pipe"};
    static const char* const strings[] = {"Acoustic", "Electric", "", ""};
    const int i = subcategory - 1;
    switch (category)
    {
        case 1:
            return piano[i];
        case 2:
            return epiano[i];
        case 3:
            return clavier[i];
        case 4:
            return organ[i];
        case 13:
        case 14:
            return strings[i];
        default:
            return {};
    }
}

juce::String engineLabel(const RecordView& record)
{
    return record.u8(program::engineMarkerOffset) == 'x' ? "QB7" : "MERA";
}

int layersPresent(const RecordView& record)
{
    // A negative stored count reads as 0 and one above 32 as 32. Counting stops at the first layer
    // not wholly inside the record: with count 3 and a record of 249 + 318 * 2 + 100 bytes, the
    // result is 2.
    const int n = juce::jlimit(0, program::maxLayers, record.s8(program::layerCountOffset));
    int present = 0;
    while (present < n && record.contains(layerOffset(present), program::layerLength))
        ++present;
    return present;
}

long long blockAOffset(const RecordView& record)
{
    // The raw count is used here, without the clamp of layersPresent.
    const int n = record.s8(program::layerCountOffset);
    // With 32 layers the fixed offset 10425 is used instead of 250 + 318 * 32 = 10426.
    if (n == program::maxLayers)
        return program::blockAFor32Layers;
    // Layer n - 1 ends at byte 249 + 318 * n, so block A starts one byte after the last layer.
    return 250 + static_cast<long long>(program::layerLength) * n;
}

long long blockASize(const RecordView& record)
{
    // Block A is a parameter list of the same form as an FX chain's.
    return parameterListSize(record, blockAOffset(record));
}

long long blockBOffset(const RecordView& record)
{
    return blockAOffset(record) + blockASize(record);
}

long long blockBSize(const RecordView& record)
{
    // The 16-bit count at byte 2 of block B times 4, plus 4: a count of 3 gives 16. A block beyond
    // the record reads a count of 0, which gives 4.
    return 4LL * record.u16(blockBOffset(record) + 2) + 4;
}

namespace
{
juce::MemoryBlock exportBlock(const RecordView& record, long long start, long long size)
{
    // Sizes computed from damaged counts can run past the record; such a block is not exported at
    // all.
    if (!record.contains(start, size))
        return {};
    juce::MemoryBlock out;
    // Big-endian length: a size of 300 gives the bytes 00 00 01 2C.
    const uint8_t head[4] = {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                             static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    out.append(head, sizeof(head));
    out.append(record.data + start, static_cast<size_t>(size));
    return out;
}
} // namespace

juce::MemoryBlock exportBlockA(const RecordView& record)
{
    return exportBlock(record, blockAOffset(record), blockASize(record));
}

juce::MemoryBlock exportBlockB(const RecordView& record)
{
    return exportBlock(record, blockBOffset(record), blockBSize(record));
}

juce::MemoryBlock commonExport(const RecordView& record)
{
    if (!record.contains(program::commonStart, program::commonLength))
        return {};
    // The contains check makes the record at least 158 bytes long, so the 20 name bytes at offset
    // 0 are always inside it. They are appended raw, without the filtering of displayName.
    juce::MemoryBlock out(record.data + program::commonStart, program::commonLength);
    out.append(record.data, program::nameLength);
    return out;
}

long long blockAEntryOffset(const RecordView& record, int j)
{
    const long long p = blockAOffset(record);
    // The entry count is byte 3 of block A. Each entry's size is its length byte (at p + 11 plus
    // the offset so far) plus 8. If the first entry's length byte is 5, entry 1 lies at offset 13.
    // Length bytes beyond the record read as 0, so each of those steps adds 8.
    const int m = record.u8(p + 3);
    if (j < 0 || j >= m)
        return -1;
    long long offset = 0;
    for (int e = 0; e < j; ++e)
        offset += record.u8(p + 11 + offset) + 8;
    return offset;
}
} // namespace toren
