/*
 * Checks how edit-buffer dumps are built, measured, parsed, applied to the device model's holders
 * and routed by the central state. The helpers build each test dump with
 * EditBufferDumps::dumpMessage and strip its leading 0xF0, so parse sees a message as the
 * dispatcher passes it on. parse yields a result with accepted, wrongLength, tooLarge, part and
 * data; apply writes an accepted result into a program edit, master or multi holder of a ZP8Class
 * and reports whether it did. Data bytes follow a seeded pattern, so a test can compare a holder's
 * contents with the block it sent.
 */
#include "core/EditBufferDumps.h"
#include "core/MidiCntrState.h"
#include "core/ObjectMessages.h"
#include "core/SysExMessages.h"
#include "model/FIFO_Class.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ZP8Class.h"
#include "support/ModelBuilders.h"
#include "support/TransferLink.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Byte i gets the low eight bits of i * 13 + seed, so seed 2 gives 2, 15, 28 and byte 20 of seed 0
// is 260 mod 256 = 4; different seeds give different blocks, which shows which dump's data reached
// a holder.
juce::MemoryBlock block(size_t size, int seed)
{
    juce::MemoryBlock b(size);
    for (size_t i = 0; i < size; ++i)
        static_cast<juce::uint8*>(b.getData())[i] =
            static_cast<juce::uint8>(i * 13 + static_cast<size_t>(seed));
    return b;
}

// A dump as the dispatcher hands it on: without its 0xF0.
juce::MemoryBlock body(const juce::MemoryBlock& wire)
{
    // Expects at least the 0xF0 byte; the result is one byte shorter and starts at the dump's
    // head.
    return juce::MemoryBlock(static_cast<const char*>(wire.getData()) + 1, wire.getSize() - 1);
}

// The data is seeded with the selector, so block(dataSize, selector) is what a holder should end
// up with; every caller that passes a name passes 20 characters.
juce::MemoryBlock dump(int type, int part, int selector, int index, size_t dataSize,
                       const char* name = nullptr)
{
    return body(EditBufferDumps::dumpMessage(type, part, selector, index, block(dataSize, selector),
                                             reinterpret_cast<const juce::uint8*>(name)));
}
} // namespace

TEST(EditBufferDumps, EveryDumpOfTheTableHasItsExactLength)
{
    // Lengths count the dump without its 0xF0. They fit 11 head bytes, 20 name bytes for the two
    // common dumps, the data with one byte added per started group of seven, and the 0xF7: a layer
    // gives 11 + 318 + 46 + 1 = 376, program common 11 + 20 + 133 + 19 + 1 = 184.
    struct Case
    {
        int type, selector;
        size_t dataSize;
        size_t length;
    } cases[] = {
        {2, 0, 133, 184},                                   // program common: name + common block
        {2, 1, 318, 376},                                   // one layer
        {2, 2, 92, 118},   {5, 0, 24, 40}, {11, 0, 45, 84}, // multi common part A: name + 45 bytes
        {11, 1, 394, 463},
    };
    for (const auto& c : cases)
    {
        // Every case gets a name, but only program common and multi common part A count it in
        // their lengths.
        const auto d = dump(c.type, 0, c.selector, 0, c.dataSize, "Name                ");
        EXPECT_EQ(d.getSize(), c.length) << c.type << "/" << c.selector;
        EXPECT_TRUE(EditBufferDumps::parse(d).accepted) << c.type << "/" << c.selector;

        // One byte more or less is not this dump.
        auto longer = d;
        // One 0x01 at offset 20 lands inside the payload, so the message is exactly one byte long
        // and still ends in its 0xF7.
        longer.insert("\x01", 1, 20);
        EXPECT_FALSE(EditBufferDumps::parse(longer).accepted) << c.type << "/" << c.selector;
        // Dropping the last data byte and the 0xF7, then closing again, leaves a well-formed
        // message one byte short.
        juce::MemoryBlock shorter(d.getData(), d.getSize() - 2);
        shorter.append("\xF7", 1);
        EXPECT_FALSE(EditBufferDumps::parse(shorter).accepted) << c.type << "/" << c.selector;
    }
    // Pairs with no fixed length report anyLength; pairs the table does not list at all report
    // notInTable.
    EXPECT_EQ(EditBufferDumps::requiredLength(2, 4), EditBufferDumps::anyLength);
    EXPECT_EQ(EditBufferDumps::requiredLength(4, 3), EditBufferDumps::anyLength);
    EXPECT_EQ(EditBufferDumps::requiredLength(4, 4), EditBufferDumps::notInTable);
    EXPECT_EQ(EditBufferDumps::requiredLength(2, 3), EditBufferDumps::notInTable);
    EXPECT_EQ(EditBufferDumps::requiredLength(7, 0), EditBufferDumps::notInTable);
}

TEST(EditBufferDumps, DumpsThatAreNotDataAreDropped)
{
    // Master selector 3 takes any length, so 200 bytes give an accepted base for the damaged
    // copies below.
    const auto good = dump(4, 0, 3, 0, 200);
    ASSERT_TRUE(EditBufferDumps::parse(good).accepted);

    auto request = body(SysExMessages::dumpRequest(4, 0, 3, 0, 0)); // flag 0, no data
    auto part32 = good;
    // In the body, which lacks the 0xF0, offset 7 holds the part and offset 10 the flag; a part of
    // 32 or a flag of 3 gets the dump dropped.
    static_cast<juce::uint8*>(part32.getData())[7] = 32;
    auto flag3 = good;
    static_cast<juce::uint8*>(flag3.getData())[10] = 3;
    // Losing only the closing 0xF7 also drops the dump.
    juce::MemoryBlock cutOff(good.getData(), good.getSize() - 1);
    // Part 16 is dropped although the layer length is right.
    const auto channel16 = dump(2, 16, 1, 0, 318);
    const auto headOnly = body(EditBufferDumps::dumpMessage(4, 0, 0, 0, {}));

    const juce::MemoryBlock* dropped[] = {&request, &part32, &flag3, &cutOff, &channel16};
    for (const auto* m : dropped)
        EXPECT_FALSE(EditBufferDumps::parse(*m).accepted);
    EXPECT_EQ(headOnly.getSize(), 12u) << "head and 0xF7: n = 12 carries no data";
    EXPECT_FALSE(EditBufferDumps::parse(headOnly).accepted);
    // An empty input is refused as well.
    EXPECT_FALSE(EditBufferDumps::parse(nullptr, 0).accepted);
}

TEST(EditBufferDumps, DumpsAreRoutedIntoTheHolders)
{
    ZP8Class model;
    // A multi of the extended layout with two zones' worth of room.
    juce::MemoryBlock multiRecord(1200, true);
    static_cast<juce::uint8*>(multiRecord.getData())[23] = 3;
    static_cast<juce::uint8*>(multiRecord.getData())[24] = 11;
    static_cast<juce::uint8*>(multiRecord.getData())[67] = 2;
    model.multi().setRecord(multiRecord);

    // A layer dump of 376 bytes for channel 3, index 5.
    const auto layer = block(318, 1);
    // The layer's index becomes the channel's change code, and its data, seeded with selector 1,
    // lands in layer 5 of channel 3 only.
    ASSERT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(2, 3, 1, 5, 318)), model));
    EXPECT_EQ(model.programEdit(3).getChangeCode(), 5);
    EXPECT_EQ(model.programEdit(3).layer(5).bytes(), layer);
    EXPECT_NE(model.programEdit(2).getChangeCode(), 5);

    // Selectors 2 and 4 each set their own change code; selector 4 takes any length, so 500 bytes
    // pass.
    EXPECT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(2, 7, 2, 0, 92)), model));
    EXPECT_EQ(model.programEdit(7).getChangeCode(), ObjProgramEditClass::changeSelector2Dump);
    EXPECT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(2, 8, 4, 0, 500)), model));
    EXPECT_EQ(model.programEdit(8).getChangeCode(), ObjProgramEditClass::changeProgramDump);
    // Selector 6 keeps its 77 bytes whole as the channel's auxiliary block.
    EXPECT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(2, 9, 6, 0, 77)), model));
    EXPECT_EQ(model.programEdit(9).getChangeCode(), ObjProgramEditClass::changeAuxiliary);
    EXPECT_EQ(model.programEdit(9).auxiliary(), block(77, 6));

    // Master blocks with their change codes.
    const int codes[] = {3, 2, 1, 4};
    // Selectors 0 to 3 set change codes 3, 2, 1 and 4, and each block is stored as sent.
    for (int selector = 0; selector < 4; ++selector)
    {
        ASSERT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(4, 0, selector, 0, 200)), model));
        EXPECT_EQ(model.master().getChangeCode(), codes[selector]);
        EXPECT_EQ(model.master().block(selector), block(200, selector));
    }

    // The multi common dump writes the 20 characters as the multi's name.
    ASSERT_TRUE(
        EditBufferDumps::apply(EditBufferDumps::parse(dump(11, 0, 0, 0, 45, "Live Multi Name     ")), model));
    // The name fills the first 20 bytes of the multi's common block.
    EXPECT_EQ(model.multi().getChangeCode(), ObjMultiClass::changeCommonA);
    EXPECT_EQ(juce::String(static_cast<const char*>(model.multi().common().bytes().getData()), 20),
              "Live Multi Name     ");
    ASSERT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(11, 0, 1, 0, 394)), model));
    EXPECT_EQ(model.multi().getChangeCode(), ObjMultiClass::changeCommonB);
    // A zone dump's index picks the zone and becomes the change code: index 1 writes zone 1's 900
    // bytes.
    ASSERT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(dump(11, 0, 2, 1, 900)), model));
    EXPECT_EQ(model.multi().getChangeCode(), 1);
    EXPECT_EQ(model.multi().zone(1).bytes(), block(900, 2));

    // The program common dump: the instrument's name and common block go into
    // the channel's record, what lies beyond a short record is left out.
    juce::MemoryBlock record(300, true);
    // A zeroed 300-byte record shows where the dump writes: the name, which name() then returns,
    // and the 133 common bytes at offsets 25 to 157.
    model.programEdit(6).setRecord(record);
    ASSERT_TRUE(
        EditBufferDumps::apply(EditBufferDumps::parse(dump(2, 6, 0, 0, 133, "Instrument Program  ")), model));
    EXPECT_EQ(model.programEdit(6).getChangeCode(), ObjProgramEditClass::changeCommon);
    EXPECT_EQ(model.programEdit(6).name(), "Instrument Program  ");
    EXPECT_EQ(bytesOf(model.programEdit(6).record()).size(), 300u);
    const auto common = bytesOf(block(133, 0));
    const auto stored = bytesOf(model.programEdit(6).record());
    EXPECT_EQ(Bytes(stored.begin() + 25, stored.begin() + 158), common);
    EXPECT_EQ(stored[158], 0) << "nothing written past the common block";
    // A 40-byte record has room for offsets 25 to 39 only, so 15 common bytes are written and the
    // last is common[14].
    model.programEdit(7).setRecord(juce::MemoryBlock(40, true));
    ASSERT_TRUE(
        EditBufferDumps::apply(EditBufferDumps::parse(dump(2, 7, 0, 0, 133, "Short               ")), model));
    EXPECT_EQ(model.programEdit(7).record().getSize(), 40u) << "a short record is not grown";
    EXPECT_EQ(bytesOf(model.programEdit(7).record())[39], common[14]);

    // Recognised and dropped.
    EXPECT_FALSE(EditBufferDumps::apply(EditBufferDumps::parse(dump(5, 0, 0, 0, 24)), model));
    // apply returns false for both, though type 5 has a fixed length in the table.
    EXPECT_FALSE(EditBufferDumps::apply(EditBufferDumps::parse(dump(13, 0, 9, 0, 10)), model));
}

// The instrument's part A dump carries the extended layout's 45 bytes. A
// multi of the short layout takes its name only: part B, which begins inside
// those 45 bytes there, and the zone count stay as they were.
TEST(EditBufferDumps, APartADumpKeepsAShortMultisPartB)
{
    ZP8Class model;
    modeltest::MultiPlan plan;
    plan.extended = false;
    plan.zones.assign(2, modeltest::ZonePlan{});
    model.multi().setRecord(modeltest::toBlock(modeltest::multiRecord(plan)));
    // The common bytes from before the dump are kept to compare everything past the name.
    const auto before = bytesOf(model.multi().common().bytes());

    auto partA = block(45, 0);
    // Byte 44 set to 9 marks the part A data, so any of it landing past the name would show below.
    static_cast<juce::uint8*>(partA.getData())[44] = 9;
    const auto message = body(EditBufferDumps::dumpMessage(
        11, 0, 0, 0, partA, reinterpret_cast<const juce::uint8*>("Multi Name          ")));
    // 11 head bytes, 20 name bytes, 45 data bytes packed to 52 and the 0xF7 make 84.
    ASSERT_EQ(message.getSize(), 84u);
    ASSERT_TRUE(EditBufferDumps::apply(EditBufferDumps::parse(message), model));

    const auto after = bytesOf(model.multi().common().bytes());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(model.multi().name().trimEnd(), "Multi Name");
    EXPECT_EQ(Bytes(after.begin() + 20, after.end()), Bytes(before.begin() + 20, before.end()));
    EXPECT_EQ(model.multi().zoneCount(), 2);
}

TEST(EditBufferDumps, AProgramDumpOfTheWrongLengthIsToldAndNotTaken)
{
    ZP8Class model;
    // One byte less leaves 375, a length the table does not give to type 2 selector 1.
    auto shortLayer = dump(2, 3, 1, 5, 318);
    shortLayer.removeSection(100, 1);
    const auto d = EditBufferDumps::parse(shortLayer);
    EXPECT_FALSE(d.accepted);
    EXPECT_TRUE(d.wrongLength);
    // The part is still reported although the dump is refused.
    EXPECT_EQ(d.part, 3);
    EXPECT_FALSE(EditBufferDumps::apply(d, model));
    EXPECT_NE(model.programEdit(3).getChangeCode(), 5);

    // Messages that are no data of the table are not "wrong".
    auto flag0 = dump(2, 3, 1, 5, 318);
    // With the flag at 0 the same 376 bytes count as no data, so their length is not judged.
    static_cast<juce::uint8*>(flag0.getData())[10] = 0;
    EXPECT_FALSE(EditBufferDumps::parse(flag0).wrongLength);
    EXPECT_FALSE(EditBufferDumps::parse(dump(2, 3, 3, 0, 40)).wrongLength)
        << "selector 3 is not in the table";
    EXPECT_FALSE(EditBufferDumps::parse(dump(2, 3, 1, 5, 318)).wrongLength);
}

TEST(EditBufferDumps, BlocksFarBeyondEveryLayoutAreNotKept)
{
    ZP8Class model;
    // Any-length blocks are measured against this limit; 8 bytes under it a master block is taken
    // whole.
    const size_t limit = EditBufferDumps::largestUsableBlock;
    // Below the limit every any-length block is stored whole.
    const auto master = EditBufferDumps::parse(dump(4, 0, 1, 0, limit - 8));
    ASSERT_TRUE(EditBufferDumps::apply(master, model));
    EXPECT_EQ(model.master().block(1).getSize(), limit - 8);

    struct Case
    {
        int type, part, selector;
        bool stored;
    };
    // At 64 bytes over the limit the four any-length holders report tooLarge and are refused,
    // while program selector 4 and type 13 selector 9 are accepted without tooLarge; none of the
    // six unpacks data.
    for (const auto& c : {Case{4, 0, 1, true}, Case{4, 0, 3, true}, Case{2, 2, 6, true}, Case{11, 0, 2, true},
                          Case{2, 2, 4, false}, Case{13, 0, 9, false}})
    {
        SCOPED_TRACE(juce::String(c.type) + "/" + juce::String(c.selector));
        const auto d = EditBufferDumps::parse(dump(c.type, c.part, c.selector, 0, limit + 64));
        EXPECT_EQ(d.tooLarge, c.stored);
        EXPECT_EQ(d.accepted, !c.stored) << "a notice whose data is not kept still counts";
        EXPECT_EQ(d.data.getSize(), 0u) << "nothing of it is unpacked";
    }
    // The holder keeps what it had.
    EXPECT_FALSE(EditBufferDumps::apply(EditBufferDumps::parse(dump(4, 0, 1, 0, limit + 64)), model));
    // The refused dump leaves the block stored earlier, limit - 8 bytes long.
    EXPECT_EQ(model.master().block(1).getSize(), limit - 8);
}

TEST(EditBufferDumps, DataMessagesCarryThePackedBlock)
{
    const auto m = EditBufferDumps::dataMessage(2, 4, 5, 0, 3, block(10, 0), 0);
    // With the 0xF0 counted, the arguments 2, 4, 5, 0 and 3 appear at offset 5 and offsets 8 to
    // 11.
    EXPECT_EQ(toHex(Bytes(static_cast<const juce::uint8*>(m.getData()),
                          static_cast<const juce::uint8*>(m.getData()) + 12)),
              "F0 07 41 01 00 02 00 00 04 05 00 03");
    // Ten data bytes pack as seven into 8 and three into 4, between the 12 head bytes and the
    // 0xF7.
    EXPECT_EQ(m.getSize(), 12u + 8u + 4u + 1u);
    EXPECT_EQ(static_cast<const juce::uint8*>(m.getData())[m.getSize() - 1], 0xF7);
}

TEST(EditBufferDumps, CentralStateRoutesDumpsOnlyOutsideTransferMode)
{
    // The test plays the instrument's part.
    LinkedState link(SimulatedLink::silent());
    auto& state = link.state();
    auto& mailbox = state.deviceModel().mailbox();
    auto& edit = state.deviceModel().programEdit(3);
    // Unlike dump(), these blocks are seeded with the index, so layer 5 is compared with
    // block(318, 5).
    const auto wireDump = [](int type, int part, int selector, int index, size_t size)
    { return bytesOf(EditBufferDumps::dumpMessage(type, part, selector, index, block(size, index))); };

    // The mailbox is emptied before each phase so pendingCount counts only that phase.
    mailbox.clearMessages();
    state.setTransferMode(true);
    link.receive(wireDump(2, 3, 1, 5, 318));
    EXPECT_EQ(mailbox.pendingCount(), 1u) << "in transfer mode every instrument message goes to the mailbox";
    // While the dump waits in the mailbox, the edit buffer keeps its old layer.
    EXPECT_NE(edit.layer(5).bytes(), block(318, 5));

    state.setTransferMode(false);
    mailbox.clearMessages();
    link.receive(wireDump(2, 3, 1, 5, 318));
    EXPECT_EQ(edit.layer(5).bytes(), block(318, 5));
    EXPECT_EQ(mailbox.pendingCount(), 0u);

    // Object messages still reach the mailbox; their 0x5B twins do not.
    auto object = bytesOf(SysExMessages::frame(ObjectMessages::acknowledge(138, 1, 0), 0));
    // A framed object acknowledge reaches the mailbox with transfer mode off.
    link.receive(object);
    EXPECT_EQ(mailbox.pendingCount(), 1u);
    object[5] = 0x5B;
    link.receive(object);
    EXPECT_EQ(mailbox.pendingCount(), 1u);

    link.forget();
    state.sendDump(2, 1, 4, 0, 3, block(20, 0));
    const auto sent = link.sentBytes(1);
    ASSERT_FALSE(sent.empty());
    // sendDump emits the same bytes as dataMessage with its last argument 0.
    EXPECT_EQ(sent[0], bytesOf(EditBufferDumps::dataMessage(2, 1, 4, 0, 3, block(20, 0), 0)));
}

TEST(EditBufferDumps, AnswersOfTheSimulatedInstrumentReachTheHolders)
{
    TransferLink link;
    auto& model = link.state().deviceModel();
    // Channels 3 and 4 of the simulated instrument play programs 1030 and 1031.
    link.instrument().setChannelProgram(3, 1030);
    link.instrument().setChannelProgram(4, 1031);
    const auto program = link.instrument().objectRecord(138, 1030);

    // Layer 0 of channel 3's program.
    link.state().requestDump(2, 3, 1, 0);
    // The reply to the layer request carries index 0, which becomes channel 3's change code.
    ASSERT_TRUE(waitFor([&] { return model.programEdit(3).getChangeCode() == 0; }));
    // Layer 0 is the 318 bytes starting at offset 249 of program 1030's object record.
    EXPECT_EQ(bytesOf(model.programEdit(3).layer(0).bytes()),
              Bytes(program.begin() + 249, program.begin() + 249 + 318));

    // Master block 3 names the channel programs; the channels that differ follow it.
    link.setLocal(138, 1031, link.instrument().objectRecord(138, 1031));
    link.state().requestDump(4, 0, 3, 0);
    // Master entry 4 takes channel 4's program 1031, with change code 4 as for any master selector
    // 3 dump.
    ASSERT_TRUE(waitFor([&] { return model.master().entryValue(4) == 1031; }));
    EXPECT_EQ(model.master().getChangeCode(), 4);
    // The central state then follows for channel 4, while channel 0, which the test never set,
    // reads 1.
    ASSERT_TRUE(waitFor([&] { return link.state().getChannelProgram(4) == 1031; }));
    EXPECT_EQ(link.state().getChannelProgram(0), 1);
}
