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
} // namespace program

// A name field shown as text: only bytes 1 to 127 are taken.
juce::String displayName(const uint8_t* bytes, size_t length);

juce::String programCategoryText(int category);
juce::String programSubcategoryText(int category, int subcategory);
// "QB7" for an organ program (engine marker "x"), "MERA" otherwise.
juce::String engineLabel(const RecordView& record);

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
