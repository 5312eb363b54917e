#pragma once

#include "model/ObjHolder.h"
#include "model/ProgramLayout.h"
#include "model/RecordView.h"
#include "model/SubObjLayerClass.h"
#include "model/SubObjProgramCommClass.h"
#include "model/VirtualParameterTable.h"

#include <array>

class ObjProgramBankClass;

// The program edit buffer of one MIDI channel: a complete program record read
// and written by fixed offsets, copies of its layer blocks (replaced by live
// layer dumps) and the auxiliary block of live dump selector 6.
//
// Getters answer 0 when the record is shorter than the field's end; setters
// write only when the field lies inside the record.
class ObjProgramEditClass : public ObjHolder
{
public:
    // Change codes besides 0 to 31 (layer i replaced by a live dump).
    static constexpr int changeCommon = 32; // name and common block from a common dump
    static constexpr int changeProgramDump = 33;
    static constexpr int changeSelector2Dump = 35;
    static constexpr int changeAuxiliary = 36;

    ObjProgramEditClass();
    ~ObjProgramEditClass() override;

    // Copies an occupied program from the bank; an empty slot leaves the
    // buffer unchanged (returns false). No change message is sent.
    bool loadFromBank(const ObjProgramBankClass& programs, int id);
    // Takes a whole record as the buffer (layers copied as by a bank load).
    void setRecord(const juce::MemoryBlock& record);
    const juce::MemoryBlock& record() const { return program; }
    toren::RecordView view() const { return toren::RecordView(program.getData(), program.getSize()); }

    juce::String name() const;
    juce::String engineLabel() const;
    bool isOrgan() const;

    // Layers whose blocks lie whole in the record (fewer than the layer count
    // when the record was cut short).
    int layersPresent() const;
    // A byte or 16-bit field of layer i (0 to 31): written into the layer's
    // copy and, where the record holds that layer, into the record too.
    void setLayerByte(int i, int k, int value);
    void setLayerU16(int i, int k, int value);

    SubObjLayerClass& layer(int i) { return layers[static_cast<size_t>(juce::jlimit(0, 31, i))]; }
    const SubObjLayerClass& layer(int i) const { return layers[static_cast<size_t>(juce::jlimit(0, 31, i))]; }
    SubObjProgramCommClass& common() { return commonPart; }
    const juce::MemoryBlock& auxiliary() const { return auxiliaryBlock; }
    // The arpeggiator editor keeps its edits here (nothing is told).
    juce::MemoryBlock& editableAuxiliary() { return auxiliaryBlock; }

    // The channel's virtual-parameter table, rebuilt by the central state
    // whenever the channel's program or one of its FX chains changes.
    VirtualParameterTable& virtualParameters() { return vpt; }
    const VirtualParameterTable& virtualParameters() const { return vpt; }

    // Common block fields.
    int category() const;
    int subcategory() const;
    int song() const;
    int layerCount() const;
    bool monophonic() const { return flag(toren::program::playFlagsOffset, 0); }
    bool portamento() const { return flag(toren::program::playFlagsOffset, 1); }
    bool globals() const { return flag(toren::program::playFlagsOffset, 2); }
    bool portamentoAttack() const { return flag(toren::program::playFlagsOffset, 3); }
    bool legatoPlay() const { return flag(toren::program::playFlagsOffset, 4); }
    int pitchBendRangeUp() const;
    int portamentoRate() const;
    int drumRemap() const;
    int pitchBendRangeDown() const; // shown value: minus the stored byte
    int outGain() const;
    int outPanMode() const;
    int outPan() const;
    bool insertOutputSecondary() const { return flag(toren::program::sendFlagsOffset, 0); }
    bool send1Type() const { return flag(toren::program::sendFlagsOffset, 1); }
    bool send2Type() const { return flag(toren::program::sendFlagsOffset, 2); }
    int insertFx() const;
    int send1Level() const;
    bool aux1PostFader() const { return flag(toren::program::aux1SendOffset, 7); }
    int send2Level() const;
    bool aux2PostFader() const { return flag(toren::program::aux2SendOffset, 7); }
    int mod1Amount() const;
    int mod2Amount() const;
    bool aux1OutputSecondary() const { return flag(120, 0); }
    int aux1Fx() const;
    bool aux2OutputSecondary() const { return flag(132, 0); }
    int aux2Fx() const;

    void setMonophonic(bool on) { setFlag(61, 0, on); }
    void setPortamento(bool on) { setFlag(61, 1, on); }
    void setGlobals(bool on) { setFlag(61, 2, on); }
    void setPortamentoAttack(bool on) { setFlag(61, 3, on); }
    void setLegatoPlay(bool on) { setFlag(61, 4, on); }
    void setInsertOutputSecondary(bool on) { setFlag(108, 0, on); }
    void setSend1Type(bool on) { setFlag(108, 1, on); }
    void setSend2Type(bool on) { setFlag(108, 2, on); }
    void setSend1Level(int level) { setLevel(111, level); }
    void setAux1PostFader(bool on) { setFlag(111, 7, on); }
    void setSend2Level(int level) { setLevel(112, level); }
    void setAux2PostFader(bool on) { setFlag(112, 7, on); }
    void setInsertFx(int chainId) { setU16(109, chainId); }
    void setAux1Fx(int chainId) { setU16(121, chainId); }
    void setAux2Fx(int chainId) { setU16(133, chainId); }

    // A shared flags byte: bit b of record offset k.
    bool flag(int k, int bit) const;
    void setFlag(int k, int bit, bool on);
    void setByte(int k, int value);
    void setU16(int k, int value);

    // Block A, the virtual parameter list (reads answer 0 or "" when block A
    // is shorter than 20 bytes).
    int blockAOffset() const;
    int blockASize() const;
    int blockAEntryCount() const;
    int blockAEntryOffset(int j) const;
    int blockAEntryTextLength(int j) const;
    juce::String blockAEntryText(int j) const;
    int blockAEntryId(int j) const;
    int blockAEntryController(int j) const;

    // Block B, the assignment table (reads answer 0 when block B is shorter
    // than 20 bytes).
    int blockBOffset() const;
    int blockBSize() const;
    int blockBEntryCount() const;
    int blockBByte(int index) const;
    void setBlockBByte(int index, int value);
    // Bytes 2 and 3 of entry j, unsigned: the entry value (a stored byte of
    // 128 and above means no value) and the controller; the organ drawbars
    // read and write these.
    int blockBEntryValue(int j) const;
    int blockBEntryController(int j) const;
    void setBlockBEntryValue(int j, int value);
    void setBlockBEntryController(int j, int controller);

    juce::MemoryBlock exportBlockA() const;
    juce::MemoryBlock exportBlockB() const;
    juce::MemoryBlock commonExport() const;

    // Live dumps (Part of the dump routing of the MIDI link). Each stores its
    // change code and broadcasts.
    void updateLayer(int i, const juce::MemoryBlock& block); // 318 bytes, i 0 to 31
    // The program common dump: the 20-byte name and the 133-byte common block
    // go into the record (what lies beyond a short record is left out); code 32.
    void updateCommon(const juce::MemoryBlock& name20, const juce::MemoryBlock& common);
    void notifyProgramDump();                              // code 33, data not stored
    void notifySelector2Dump();                            // code 35, data not stored
    void replaceAuxiliary(const juce::MemoryBlock& block); // code 36

private:
    void setLevel(int k, int level);
    void copyLayersFromRecord();
    void ensureLayerCopy(int i);
    bool blockAReadable() const { return blockASize() >= 20; }
    bool blockBReadable() const { return blockBSize() >= 20; }
    uint8_t* writable(long long k, long long width);

    juce::MemoryBlock program;
    std::array<SubObjLayerClass, 32> layers;
    SubObjProgramCommClass commonPart;
    juce::MemoryBlock auxiliaryBlock;
    VirtualParameterTable vpt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjProgramEditClass)
};
