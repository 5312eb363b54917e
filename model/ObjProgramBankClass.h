#pragma once

#include "model/ObjBankHolder.h"
#include "model/VirtualParameterTable.h"

#include <array>

// The program bank (kind 138). Reads by program ID go through the bank, so an
// empty program reads as 0, "" or an empty block.
class ObjProgramBankClass : public ObjBankHolder
{
public:
    ObjProgramBankClass();
    ~ObjProgramBankClass() override;

    bool isOccupied(int id) const { return bank().isOccupied(id); }
    int recordOffset(int id) const { return bank().recordOffset(id); }

    juce::String programName(int id) const { return bank().name(id); }
    juce::MemoryBlock rawName(int id) const { return bank().rawName(id); }
    int category(int id) const;
    int subcategory(int id) const;
    juce::String categoryText(int id) const;
    juce::String subcategoryText(int id) const;
    int layerCount(int id) const;
    juce::String engineLabel(int id) const;
    bool isOrgan(int id) const;

    // The 133-byte common block from offset 25 (empty when the record is
    // shorter).
    juce::MemoryBlock commonBlock(int id) const;
    // Blocks A and B with their 4-byte big-endian length in front.
    juce::MemoryBlock exportBlockA(int id) const;
    juce::MemoryBlock exportBlockB(int id) const;
    // Common block followed by the 20 raw name bytes (153 bytes).
    juce::MemoryBlock commonExport(int id) const;

    // Layer i (0 to 31) of program id; reads beyond the record give 0 or "".
    int layerByte(int id, int layer, int k) const;
    int layerKeyMap1(int id, int layer) const;
    juce::String layerName(int id, int layer) const;
    bool layerHasOwnName(int id, int layer) const;
    int layerZoneLow(int id, int layer) const;
    int layerZoneHigh(int id, int layer) const;
    int layerLevel(int id, int layer) const;

    // One virtual-parameter table per MIDI channel (index 0 to 15; clamped),
    // kept in step with the edit buffers' own tables.
    VirtualParameterTable& channelTable(int channelIndex0to15)
    {
        return channelTables[(size_t)juce::jlimit(0, 15, channelIndex0to15)];
    }

private:
    toren::RecordView layerView(int id, int layer) const;

    std::array<VirtualParameterTable, 16> channelTables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjProgramBankClass)
};
