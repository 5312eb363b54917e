/*
 * Checks that ProgramParameters::write stores each parameter at its record offset in an
 * ObjProgramEditClass and that read returns the value clamped to its range. Ranges can depend on
 * other fields, layer writes must stay in their layer, and a record shorter than its layer count
 * needs must neither grow nor be read past its end.
 */
#include "model/ObjProgramEditClass.h"
#include "model/ProgramLayout.h"
#include "model/ProgramParameters.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;
using P = ProgramParameters;

namespace
{
ObjProgramEditClass& loaded(ObjProgramEditClass& edit, const Bytes& record)
{
    edit.setRecord(toBlock(record));
    return edit;
}
} // namespace

TEST(ProgramParameters, EachFieldIsWrittenWhereTheRecordKeepsIt)
{
    ProgramPlan plan;
    plan.layers = 2;
    auto record = programRecord(plan);
    put(record, 61, {0b11100100}); // globals and the carried top bits
    put(record, 108, {0b00000100});
    put(record, 111, {0x80 | 40});
    ObjProgramEditClass edit;
    loaded(edit, record);

    struct Case
    {
        P::Id id;
        int value;
        int offset;
        std::vector<int> bytes; // the record bytes from offset on afterwards
    } cases[] = {
        {P::pitchBendDown, 2, 78, {0xFE}}, // stored negated
        {P::pitchBendUp, -12, 62, {0xF4}},
        {P::outGain, -96, 80, {0xA0}},
        {P::outPan, 64, 83, {64}},
        {P::song, 4095, 32, {0x0F, 0xFF}}, // high byte first
        {P::insertChain, 1030, 109, {0x04, 0x06}},
        {P::monophonic, 1, 61, {0b11100101}}, // one bit, the others kept
        {P::monoSampleXfade, 1, 61, {0b11100101}},
        {P::globals, 0, 61, {0b11100001}},
        {P::send1Type, 1, 108, {0b00000110}},
        {P::send1, 17, 111, {0x80 | 17}}, // the level keeps the post flag
        {P::aux1PrePost, 0, 111, {17}},
        {P::aux2Output, 1, 132, {1}},
        {P::drumRemap, 9, 65, {2}}, // clamped to the range
    };
    // Cases write in turn into the same edit, so each sees the bytes left above: globals 0 clears
    // one bit of 0b11100101 to give 0b11100001, and aux1PrePost 0 drops the top bit send1 kept,
    // leaving 17. Two-byte values go high byte first: 1030 is 0x04 0x06, as 4 × 256 + 6.
    for (const auto& c : cases)
    {
        P::write(edit, c.id, 0, c.value);
        const auto bytes = fromBlock(edit.record());
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(bytes[static_cast<size_t>(c.offset) + i], c.bytes[i])
                << P::info(c.id).label << " " << i;
        // Compared with the written value clamped to the range, so an out-of-range write such as
        // drumRemap's 9 passes only if it reads back clamped.
        EXPECT_EQ(P::read(edit, c.id),
                  juce::jlimit(P::range(edit, c.id).min, P::range(edit, c.id).max, c.value))
            << P::info(c.id).label;
    }
    EXPECT_EQ(fromBlock(edit.record()).size(), record.size()) << "the record keeps its length";
}

TEST(ProgramParameters, ASendOfPercentTypeRunsToOneHundred)
{
    ObjProgramEditClass edit;
    loaded(edit, programRecord({}));
    // The send2 range follows send2Type: type 0 allows 120 under format 118, the minus-96 dB
    // display, and type 1 allows 100 under format 782, percent, so 120 written afterwards is
    // clamped to 100.
    P::write(edit, P::send2Type, 0, 0);
    EXPECT_EQ(P::range(edit, P::send2).max, 120);
    EXPECT_EQ(P::range(edit, P::send2).format, 118);
    P::write(edit, P::send2Type, 0, 1);
    EXPECT_EQ(P::range(edit, P::send2).max, 100);
    EXPECT_EQ(P::range(edit, P::send2).format, 782);
    P::write(edit, P::send2, 0, 120);
    EXPECT_EQ(P::read(edit, P::send2), 100);
}

TEST(ProgramParameters, LayerFieldsGoToTheLayerAndNeverIntoTheTablesAfterIt)
{
    ProgramPlan plan;
    plan.layers = 2;
    plan.parameters = {{1, 12, "Cutoff"}};
    // Four entries: an assignment table shorter than 20 bytes reads as empty.
    plan.assignments = {{1, 1, 64, 12}, {1, 1, 10, 13}, {1, 1, 20, 14}, {1, 1, 30, 15}};
    ObjProgramEditClass edit;
    loaded(edit, programRecord(plan));
    const auto before = fromBlock(edit.record());

    // -20 lands as 0xEC at layer byte 208 and 4097 as 0x10 0x01, high byte first.
    P::write(edit, P::layerLevel, 1, -20);
    P::write(edit, P::layerKeyMap1, 1, 4097);
    EXPECT_EQ(P::read(edit, P::layerLevel, 1), -20);
    EXPECT_EQ(P::read(edit, P::layerKeyMap1, 1), 4097);
    const auto after = fromBlock(edit.record());
    const size_t layer1 = static_cast<size_t>(toren::layerOffset(1));
    EXPECT_EQ(after[layer1 + 208], 0xEC);
    EXPECT_EQ(after[layer1 + 142], 0x10);
    EXPECT_EQ(after[layer1 + 143], 0x01);

    // Layer 5 lies beyond the two this program has: only its copy changes.
    P::write(edit, P::layerZoneLow, 5, 36);
    EXPECT_EQ(P::read(edit, P::layerZoneLow, 5), 36);
    const auto later = fromBlock(edit.record());
    EXPECT_EQ(Bytes(later.begin() + edit.blockAOffset(), later.end()),
              Bytes(before.begin() + edit.blockAOffset(), before.end()));
    EXPECT_EQ(edit.blockBEntryValue(0), 64);
}

TEST(ProgramParameters, ARecordCutShortHoldsFewerLayersThanItsCount)
{
    ProgramPlan plan;
    plan.layers = 8;
    auto record = programRecord(plan);
    ObjProgramEditClass edit;
    EXPECT_EQ(loaded(edit, record).layersPresent(), 8);
    record.resize(static_cast<size_t>(toren::layerOffset(3) + 100));
    EXPECT_EQ(loaded(edit, record).layersPresent(), 3);
    EXPECT_EQ(edit.layerCount(), 8);
    record.resize(100);
    EXPECT_EQ(loaded(edit, record).layersPresent(), 0);
    // Reads beyond the record are 0; writes there are dropped, writes inside it are kept.
    P::write(edit, P::insertChain, 0, 1030);
    EXPECT_EQ(P::read(edit, P::insertChain), 0);
    P::write(edit, P::outGain, 0, -10);
    EXPECT_EQ(P::read(edit, P::outGain), -10);
    EXPECT_EQ(edit.record().getSize(), 100u);
}
