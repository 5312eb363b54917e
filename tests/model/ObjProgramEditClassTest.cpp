/*
 * Checks ObjProgramEditClass, which keeps one program record as an editable buffer. The tests
 * cover loading it from a program bank, decoding common fields (signed bytes, packed bits, 16-bit
 * values) and setters that rewrite only their own bits. They also cover buffers too short for a
 * field, the parameter and assignment entries in blocks A and B, and live layer dumps. Live
 * updates set a change code and notify listeners through juce's change broadcaster. Those messages
 * are delivered later from the message loop, so the last test runs that loop before counting.
 */
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
// Two parameters with texts of 11 and 16 bytes, the second starting with a newline and ending in a
// NUL. Nine assignments follow with values 100 to 108 and controllers 12, 13, then 22 to 28 (j = 2
// gives 20 + 2).
ProgramPlan organPlan(int layers)
{
    ProgramPlan plan;
    plan.layers = layers;
    plan.organ = true;
    plan.parameters = {{1, 12, "Drawbar 16'"}, {2, 13, std::string("\nDrawbar 5 1/3'\0", 16)}};
    for (int j = 0; j < 9; ++j)
        plan.assignments.push_back({0, j + 1, 100 + j, j < 2 ? 12 + j : 20 + j});
    return plan;
}

// Counts change callbacks so the test can see that notifications arrive.
struct ChangeCounter : juce::ChangeListener
{
    int calls = 0;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
};
} // namespace

TEST(ObjProgramEdit, LoadFromBankCopiesRecordAndLayers)
{
    ObjProgramBankClass programs;
    programs.loadBank(toBlock(
        bankImage(toren::kind::program, 4095, {{1, programRecord(organPlan(32))}, {2, programRecord({})}})));
    ObjProgramEditClass edit;
    ASSERT_TRUE(edit.loadFromBank(programs, 1));
    // The edit buffer holds the slot's bytes exactly as the bank returns them.
    EXPECT_EQ(edit.record(), programs.bank().recordBytes(1));
    // 32 layers put block A at 10425, the same offset the bank tests expect.
    EXPECT_EQ(edit.blockAOffset(), 10425);
    EXPECT_EQ(edit.layer(31).keyMap1(), 131);
    EXPECT_EQ(edit.engineLabel(), "QB7");

    // A program with fewer layers leaves the later layer copies as they were.
    ASSERT_TRUE(edit.loadFromBank(programs, 2));
    // Slot 2's default plan has one layer, so block A moves back to 568.
    EXPECT_EQ(edit.layerCount(), 1);
    EXPECT_EQ(edit.blockAOffset(), 568);
    EXPECT_EQ(edit.layer(0).keyMap1(), 100);
    EXPECT_EQ(edit.layer(31).keyMap1(), 131);

    // An empty slot leaves the buffer unchanged.
    EXPECT_FALSE(edit.loadFromBank(programs, 3));
    // The failed load leaves slot 2's record in place.
    EXPECT_EQ(edit.record(), programs.bank().recordBytes(2));
}

TEST(ObjProgramEdit, CommonFieldsReadSignedWhereSigned)
{
    auto record = programRecord({});
    put(record, 32, {0x0F, 0xFF});         // song 4095
    put(record, 61, {0b10110});            // portamento, globals, legato
    put(record, 62, {12, 90, 0, 2});       // bend up, rate, -, drum remap
    put(record, 78, {0xFE, 0, 0xA0});      // bend down stored -2, out gain -96
    put(record, 82, {2, 0xC0});            // pan mode, pan -64
    put(record, 108, {0b101, 0x20, 0x00}); // insert main/sec, send 2 type; insert FX 8192
    put(record, 111, {0x85, 0x7F});        // send 1 level 5 + post, send 2 level 127
    put(record, 115, {33, 44});
    put(record, 120, {1, 0x00, 0x07});
    put(record, 132, {0, 0x01, 0x00});
    ObjProgramEditClass edit;
    edit.setRecord(toBlock(record));

    // Bytes 32 and 33 read as a big-endian 16-bit value: 0x0F * 256 + 0xFF = 4095.
    EXPECT_EQ(edit.song(), 4095);
    // Byte 61 is a set of flags: 0b10110 has bits 1, 2 and 4 on, read here as portamento, globals
    // and legato, while monophonic and portamento attack read off.
    EXPECT_FALSE(edit.monophonic());
    EXPECT_TRUE(edit.portamento());
    EXPECT_TRUE(edit.globals());
    EXPECT_FALSE(edit.portamentoAttack());
    EXPECT_TRUE(edit.legatoPlay());
    EXPECT_EQ(edit.pitchBendRangeUp(), 12);
    EXPECT_EQ(edit.portamentoRate(), 90);
    EXPECT_EQ(edit.drumRemap(), 2);
    // The stored 0xFE is -2 as a signed byte and reads back as its magnitude, 2.
    EXPECT_EQ(edit.pitchBendRangeDown(), 2);
    // 0xA0 is 160, read as a signed byte: 160 - 256 = -96; the pan byte 0xC0 gives -64 the same
    // way.
    EXPECT_EQ(edit.outGain(), -96);
    EXPECT_EQ(edit.outPanMode(), 2);
    EXPECT_EQ(edit.outPan(), -64);
    EXPECT_TRUE(edit.insertOutputSecondary());
    EXPECT_FALSE(edit.send1Type());
    EXPECT_TRUE(edit.send2Type());
    // Bytes 109 and 110 form the value big-endian: 0x20 * 256 + 0 = 8192.
    EXPECT_EQ(edit.insertFx(), 8192);
    // Byte 111 keeps the post-fader flag in its top bit and the level in the low seven: 0x85 is
    // post plus 5, while 0x7F at byte 112 is level 127 without the flag.
    EXPECT_EQ(edit.send1Level(), 5);
    EXPECT_TRUE(edit.aux1PostFader());
    EXPECT_EQ(edit.send2Level(), 127);
    EXPECT_FALSE(edit.aux2PostFader());
    EXPECT_EQ(edit.mod1Amount(), 33);
    EXPECT_EQ(edit.mod2Amount(), 44);
    EXPECT_TRUE(edit.aux1OutputSecondary());
    // Byte 120 is aux 1's secondary-output flag and bytes 121 and 122 its effect number 7; byte
    // 132 and bytes 133 and 134 do the same for aux 2, where 0x01 0x00 gives 256.
    EXPECT_EQ(edit.aux1Fx(), 7);
    EXPECT_FALSE(edit.aux2OutputSecondary());
    EXPECT_EQ(edit.aux2Fx(), 256);
}

TEST(ObjProgramEdit, SettersChangeOnlyTheirBits)
{
    auto record = programRecord({});
    put(record, 61, {0b10100}); // globals and legato on
    put(record, 111, {0x85});
    ObjProgramEditClass edit;
    edit.setRecord(toBlock(record));

    // Setting portamento turns on bit 1 alone: 0b10100 becomes 0b10110 and the other flags read as
    // before.
    edit.setPortamento(true);
    EXPECT_TRUE(edit.portamento());
    EXPECT_TRUE(edit.globals());
    EXPECT_TRUE(edit.legatoPlay());
    EXPECT_FALSE(edit.monophonic());
    EXPECT_EQ(edit.view().u8(61), 0b10110);
    // Clearing globals clears bit 2 alone.
    edit.setGlobals(false);
    EXPECT_EQ(edit.view().u8(61), 0b10010);

    // The level fills the low seven bits and the post-fader bit already set by 0x85 stays: 128 +
    // 100; clearing the flag then leaves 100.
    edit.setSend1Level(100);
    EXPECT_EQ(edit.view().u8(111), 128 + 100);
    edit.setAux1PostFader(false);
    EXPECT_EQ(edit.view().u8(111), 100);
    edit.setSend2Type(true);
    edit.setInsertFx(6824);
    EXPECT_EQ(edit.insertFx(), 6824);
    // The high byte of 6824 lands in byte 109: 6824 >> 8 = 26.
    EXPECT_EQ(edit.view().u8(109), 6824 >> 8);
    // Writing -1 reads back as -1, so this 16-bit field is read as signed.
    edit.setAux2Fx(-1);
    EXPECT_EQ(edit.aux2Fx(), -1);
}

TEST(ObjProgramEdit, ShortBufferReadsZeroAndDropsWrites)
{
    // A new object has an empty record; reads give 0 or an empty name and every setter below
    // writes nothing.
    ObjProgramEditClass edit;
    EXPECT_EQ(edit.insertFx(), 0);
    EXPECT_EQ(edit.name(), "");
    EXPECT_EQ(edit.blockAEntryCount(), 0);
    edit.setInsertFx(5);
    edit.setPortamento(true);
    edit.setBlockBByte(4, 1);
    EXPECT_TRUE(edit.record().isEmpty());

    // 110 bytes cover offsets 0 to 109.
    edit.setRecord(toBlock(Bytes(110, 0)));
    EXPECT_EQ(edit.insertFx(), 0); // bytes 109 and 110: the second lies outside
    // Writing 300 needs bytes 109 and 110; since 110 is missing the whole write is dropped, and
    // byte 109 stays 0 rather than taking 300 >> 8 = 1.
    edit.setInsertFx(300);
    EXPECT_EQ(edit.view().u8(109), 0);
    // Byte 61 lies inside the buffer, so this setter works.
    edit.setPortamento(true);
    EXPECT_TRUE(edit.portamento());
}

TEST(ObjProgramEdit, VirtualParameterListAndAssignments)
{
    ObjProgramEditClass edit;
    edit.setRecord(toBlock(programRecord(organPlan(2))));
    // Offsets count from the first entry, and each entry takes 8 bytes plus its text, so entry 1
    // starts at 8 + 11 = 19.
    EXPECT_EQ(edit.blockAEntryCount(), 2);
    EXPECT_EQ(edit.blockAEntryOffset(0), 0);
    EXPECT_EQ(edit.blockAEntryOffset(1), 8 + 11);
    // The length counts all 16 stored bytes, but the text read below drops the trailing NUL and
    // keeps the leading newline.
    EXPECT_EQ(edit.blockAEntryTextLength(1), 16);
    EXPECT_EQ(edit.blockAEntryText(0), "Drawbar 16'");
    EXPECT_EQ(edit.blockAEntryText(1), "\nDrawbar 5 1/3'");
    EXPECT_EQ(edit.blockAEntryId(1), 2);
    EXPECT_EQ(edit.blockAEntryController(0), 12);
    // There is no entry 2, so its text reads empty.
    EXPECT_EQ(edit.blockAEntryText(2), "");

    EXPECT_EQ(edit.blockBEntryCount(), 9);
    // Block B entries are 4 bytes after a 4-byte head, and the value is an entry's third byte:
    // entry 2's value sits at 4 + 4 * 2 + 2 = 14.
    EXPECT_EQ(edit.blockBEntryValue(0), 100);
    EXPECT_EQ(edit.blockBEntryController(1), 13);
    EXPECT_EQ(edit.blockBEntryController(8), 28);
    edit.setBlockBEntryValue(2, 90);
    edit.setBlockBEntryController(2, 22);
    EXPECT_EQ(edit.blockBEntryValue(2), 90);
    EXPECT_EQ(edit.blockBEntryController(2), 22);
    EXPECT_EQ(edit.blockBByte(4 + 4 * 2 + 2), 90);
    // The exports follow the edits.
    const auto b = fromBlock(edit.exportBlockB());
    EXPECT_EQ(b[4 + 4 + 4 * 2 + 2], 90);
}

TEST(ObjProgramEdit, ShortBlocksReadZero)
{
    ProgramPlan plan; // block A of 4 bytes, block B of 4 bytes
    plan.assignments = {{0, 1, 5, 12}, {0, 2, 6, 13}, {0, 3, 7, 22}}; // 16 bytes: still short
    ObjProgramEditClass edit;
    edit.setRecord(toBlock(programRecord(plan)));
    EXPECT_EQ(edit.blockASize(), 4);
    // With no parameters block A is only its 4-byte head, so it has no entries.
    EXPECT_EQ(edit.blockAEntryCount(), 0);
    EXPECT_EQ(edit.blockBSize(), 16);
    // Sixteen bytes holding three assignments still count zero entries, and entry reads give 0
    // instead of the stored values.
    EXPECT_EQ(edit.blockBEntryCount(), 0);
    EXPECT_EQ(edit.blockBEntryValue(0), 0);
}

TEST(ObjProgramEdit, LiveDumpsSetChangeCodes)
{
    ObjProgramEditClass edit;
    edit.setRecord(toBlock(programRecord({})));
    ChangeCounter counter;
    edit.addChangeListener(&counter);

    Bytes layer(318, 0x33);
    // A layer dump of exactly 318 bytes at index 5 becomes layer 5's copy and sets the change code
    // to the layer index.
    edit.updateLayer(5, toBlock(layer));
    EXPECT_EQ(edit.getChangeCode(), 5);
    EXPECT_EQ(fromBlock(edit.layer(5).bytes()), layer);
    // The record itself is not changed by a live layer.
    EXPECT_EQ(fromBlock(edit.record()), programRecord({}));

    // Index 32, index -1 and a 317-byte dump are all ignored: the change code stays 5 and layer 6
    // gets no bytes.
    edit.updateLayer(32, toBlock(layer));
    edit.updateLayer(-1, toBlock(layer));
    edit.updateLayer(6, toBlock(Bytes(317, 1)));
    EXPECT_EQ(edit.getChangeCode(), 5);
    EXPECT_TRUE(edit.layer(6).bytes().isEmpty());

    // Whole-program, selector 2 and auxiliary dumps use codes 33, 35 and 36, clear of the layer
    // indexes 0 to 31.
    edit.notifyProgramDump();
    EXPECT_EQ(edit.getChangeCode(), 33);
    edit.notifySelector2Dump();
    EXPECT_EQ(edit.getChangeCode(), 35);
    edit.replaceAuxiliary(toBlock(Bytes(12, 9)));
    EXPECT_EQ(edit.getChangeCode(), 36);
    EXPECT_EQ(edit.auxiliary().getSize(), 12u);

    // Change messages are posted asynchronously, so the loop runs for 50 ms to deliver them;
    // several changes may merge into one callback, hence at least one.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_GE(counter.calls, 1); // coalesced
    // The listener is removed before the counter goes out of scope.
    edit.removeChangeListener(&counter);
}
