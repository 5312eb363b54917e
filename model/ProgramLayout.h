#pragma once

#include "model/RecordView.h"

#include <juce_core/juce_core.h>

// The program record layout: texts of categories and names, the engine label
// and the two variable blocks after the layers (block A, the virtual
// parameter list; block B, the assignment table). Pure functions over bytes,
// shared by the program bank and the edit buffers.
namespace toren
{
namespace program
{
constexpr int nameLength = 20;
constexpr int commonStart = 25;
constexpr int commonLength = 133;
constexpr int categoryOffset = 30;
constexpr int subcategoryOffset = 31;
constexpr int layerCountOffset = 60;
constexpr int playFlagsOffset = 61; // bits 0 to 4: mono, portamento, globals, attack, legato
constexpr int engineMarkerOffset = 157;
constexpr int firstLayerOffset = 249;
constexpr int layerLength = 318;
constexpr int maxLayers = 32;
constexpr int blockAFor32Layers = 10425;
constexpr int layerNameOffset = 290;

// Common fields the mixer follows (signedness as the record stores them).
constexpr int outGainOffset = 80;      // signed byte, dB
constexpr int outPanModeOffset = 82;   // byte
constexpr int outPanOffset = 83;       // signed byte, -64 to 64
constexpr int sendFlagsOffset = 108;   // bit 0 insert output, bits 1 and 2 send types
constexpr int insertChainOffset = 109; // 16-bit signed FX chain ID
constexpr int aux1SendOffset = 111;    // 7-bit level, bit 7 post fader
constexpr int aux2SendOffset = 112;
constexpr int aux1ChainOffset = 121; // 16-bit signed FX chain ID
constexpr int aux2ChainOffset = 133;

// Common fields the program editor edits.
constexpr int songOffset = 32;           // 16-bit signed song ID
constexpr int pitchBendUpOffset = 62;    // byte
constexpr int portamentoRateOffset = 63; // byte
constexpr int drumRemapOffset = 65;      // byte, 0 to 2
constexpr int pitchBendDownOffset = 78;  // signed byte, stored negated
constexpr int mod1Offset = 115;          // byte
constexpr int mod2Offset = 116;          // byte
constexpr int aux1FlagsOffset = 120;     // bit 0 aux 1 output main/secondary
constexpr int aux2FlagsOffset = 132;     // bit 0 aux 2 output main/secondary

// Bits of the play flags byte.
constexpr int monophonicBit = 0, portamentoBit = 1, globalsBit = 2, attackBit = 3, legatoBit = 4;
// Bit 5 is carried by the instrument's own documents; the editor keeps the
// mono sample crossfade switch there so that it has a place of its own.
constexpr int sampleXfadeBit = 5;

// Fields of a layer block (offsets inside the 318 bytes).
constexpr int layerZoneLowOffset = 2;  // MIDI note
constexpr int layerZoneHighOffset = 3; // MIDI note
constexpr int layerFlagsOffset = 7;    // bit 5: a second key map
constexpr int layerSecondKeyMapBit = 5;
constexpr int layerKeyMap2Offset = 138; // 16-bit key map ID
constexpr int layerKeyMap1Offset = 142; // 16-bit key map ID
constexpr int layerLevelOffset = 208;   // signed byte, dB
} // namespace program

// A name field shown as text: only bytes 1 to 127 are taken.
juce::String displayName(const uint8_t* bytes, size_t length);

juce::String programCategoryText(int category);
juce::String programSubcategoryText(int category, int subcategory);
// "QB7" for an organ program (engine marker "x"), "MERA" otherwise.
juce::String engineLabel(const RecordView& record);

// Record offset of layer i's block.
constexpr long long layerOffset(int i)
{
    return program::firstLayerOffset + static_cast<long long>(program::layerLength) * i;
}
// How many of the layers the layer count names lie whole inside the record
// (a record cut short holds fewer than its count says).
int layersPresent(const RecordView& record);

// Offset of block A: 10425 with 32 layers, else 250 + 318 * layer count.
long long blockAOffset(const RecordView& record);
// Size of block A from its entry lengths (4 when it has no entries).
long long blockASize(const RecordView& record);
long long blockBOffset(const RecordView& record);
long long blockBSize(const RecordView& record);

// A block with a 4-byte big-endian length in front, as the instrument takes
// it; empty when the block does not lie inside the record.
juce::MemoryBlock exportBlockA(const RecordView& record);
juce::MemoryBlock exportBlockB(const RecordView& record);
// The 133-byte common block followed by the 20 raw name bytes; empty when the
// record is shorter than the common block.
juce::MemoryBlock commonExport(const RecordView& record);

// Offset of block A entry j relative to the first entry (sum of the earlier
// entries' sizes), or -1 when j is not below the entry count.
long long blockAEntryOffset(const RecordView& record, int j);
} // namespace toren
