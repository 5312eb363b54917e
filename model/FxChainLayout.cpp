/*
 * Walks an effect-chain record by finding a marker byte, then stepping over variable-length effect
 * entries to reach the parameter list after them. fxParameterList copies that list out only when
 * the record holds all of it. The category helpers map between numbers 0 to 17 and the selector's
 * texts.
 */
#include "model/FxChainLayout.h"

namespace toren
{
FxChainWalk walkFxChainRecord(const RecordView& record)
{
    FxChainWalk w;
    // The marker is the first byte of value 20 preceded by two zero bytes, searched from 20 to 59.
    for (int p = 20; p < 60; ++p)
    {
        if (record.u8(p) == 20 && record.u8(p - 1) == 0 && record.u8(p - 2) == 0)
        {
            w.marker = p;
            break;
        }
    }
    if (w.marker < 0)
        return w;

    // The effect count is a signed byte; a negative count walks no effects.
    const int n = record.s8(w.marker + 349);
    w.effectCount = n > 0 ? n : 0;
    long long pos = w.marker + 350;
    for (int e = 0; e < w.effectCount; ++e)
    {
        const int type = record.u16(pos);
        // Each entry is 8 bytes plus two per word counted at pos+6, e.g. 10 words make 28 bytes.
        const long long size = 8 + 2LL * record.u16(pos + 6);
        // Only the first maxStored entries are recorded, but pos advances over all of them.
        if (e < FxChainWalk::maxStored)
        {
            w.position[e] = pos;
            w.type[e] = type;
            w.size[e] = size;
            w.stored = e + 1;
        }
        pos += size;
    }
    w.parameterList = pos;
    return w;
}

long long parameterListSize(const RecordView& bytes, long long start)
{
    // Byte 3 is the entry count. An entry adds 8 bytes plus its length byte, so one entry with
    // length 5 gives 3 + 13 + 1 = 17.
    const int m = bytes.u8(start + 3);
    if (m == 0)
        return 4;
    long long c = 3;
    for (int e = 0; e < m; ++e)
        c += bytes.u8(start + c + 8) + 8;
    return c + 1;
}

juce::MemoryBlock fxParameterList(const RecordView& record)
{
    const auto w = walkFxChainRecord(record);
    if (w.marker < 0)
        return {};
    const long long size = parameterListSize(record, w.parameterList);
    if (!record.contains(w.parameterList, size))
        return {};
    return juce::MemoryBlock(record.data + w.parameterList, static_cast<size_t>(size));
}

namespace
{
const char* const categoryTexts[] = {"------",   "Reverb", "Chorus", "Flanger", "Phaser",     "Tremolo",
                                     "Panner",   "Organ",  "Delay",  "Echo",    "Distortion", "Compressor",
                                     "Enhancer", "Filter", "Drums",  "Pitcher", "Guitar",     "EQ"};
}

juce::String fxCategoryText(int category)
{
    if (category >= 0 && category <= 17)
        return categoryTexts[category];
    // Codes 18 to 20 show as blank; any other unknown code shows as its number.
    if (category >= 18 && category <= 20)
        return {};
    return juce::String(category);
}

// Texts not found, including "------", give 0.
int fxCategoryForText(const juce::String& text)
{
    for (int c = 1; c <= 17; ++c)
        if (text == categoryTexts[c])
            return c;
    return 0;
}
} // namespace toren
