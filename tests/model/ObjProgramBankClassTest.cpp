/*
 * Checks ObjProgramBankClass against program records made by programRecord. It covers where blocks
 * A and B sit for a given layer count, how their exports are framed, that damaged or empty slots
 * export nothing, how the common export is assembled, and the layer, engine and category reads.
 * Each test loads one or two records into a 4095-slot program bank. It then compares what the
 * class returns with byte ranges cut straight from the same record, so the expected values follow
 * from the record layout rather than from the class.
 */
#include "model/ObjProgramBankClass.h"
#include "model/ObjectKinds.h"
#include "model/ProgramLayout.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
void loadPrograms(ObjProgramBankClass& programs, const std::map<int, Bytes>& records)
{
    programs.loadBank(toBlock(bankImage(toren::kind::program, 4095, records)));
}

// Parameter texts of 6, 5 and 0 bytes set block A's size, and the three assignments set block B's
// at 4 bytes each behind a 4-byte head.
ProgramPlan withLists(int layers)
{
    ProgramPlan plan;
    plan.layers = layers;
    // The explicit length keeps the trailing NUL, so this text counts as 5 bytes rather than 4.
    plan.parameters = {{1, 12, "Cutoff"}, {2, 200, std::string("Reso\0", 5)}, {3, 1, ""}};
    plan.assignments = {{1, 1, 64, 12}, {4, 2, -1, 13}, {0, 3, 0, 1}};
    plan.trailer = Bytes(17, 0xAB);
    return plan;
}
} // namespace

TEST(ObjProgramBank, BlockLocationsAndExports)
{
    struct Case
    {
        int layers;
        int blockA;
    };
    // Layers start at 249 and take 318 bytes each, and block A begins one byte after the last
    // layer: 249 + 318 + 1 = 568 for one layer and 249 + 31 * 318 + 1 = 10108 for 31. With 32
    // layers it starts at exactly 249 + 32 * 318 = 10425.
    for (const auto& c : {Case{1, 568}, Case{2, 886}, Case{31, 10108}, Case{32, 10425}})
    {
        SCOPED_TRACE(c.layers);
        const auto record = programRecord(withLists(c.layers));
        ObjProgramBankClass programs;
        loadPrograms(programs, {{7, record}});
        const toren::RecordView v(record.data(), record.size());
        EXPECT_EQ(toren::blockAOffset(v), c.blockA);
        // Block A: 4 + (8 + 6) + (8 + 5) + (8 + 0); block B: 4 + 3 * 4.
        EXPECT_EQ(toren::blockASize(v), 4 + 14 + 13 + 8);
        EXPECT_EQ(toren::blockBSize(v), 16);

        // The export is a 4-byte big-endian length, here 0, 0, 0, 39, followed by block A copied
        // from the record at its offset.
        const auto a = fromBlock(programs.exportBlockA(7));
        ASSERT_EQ(a.size(), 4u + 39u);
        EXPECT_EQ(Bytes(a.begin(), a.begin() + 4), (Bytes{0, 0, 0, 39}));
        EXPECT_EQ(Bytes(a.begin() + 4, a.end()),
                  Bytes(record.begin() + c.blockA, record.begin() + c.blockA + 39));
        // Block B starts where block A ends in the record, and its export is again a 4-byte head
        // plus the 16 block bytes.
        const auto b = fromBlock(programs.exportBlockB(7));
        ASSERT_EQ(b.size(), 20u);
        EXPECT_EQ(Bytes(b.begin() + 4, b.end()),
                  Bytes(record.begin() + c.blockA + 39, record.begin() + c.blockA + 39 + 16));
        EXPECT_EQ(programs.layerCount(7), c.layers);
    }
}

TEST(ObjProgramBank, ExportsOfDamagedRecordsAreEmpty)
{
    // With two layers block A starts at 886, so 886 + 3 is the last byte of its 4-byte head, the
    // byte raised below.
    auto record = programRecord(withLists(2));
    // Block A claims 255 entries: it runs beyond the record.
    record[886 + 3] = 255;
    ObjProgramBankClass programs;
    loadPrograms(programs, {{1, record}});
    EXPECT_TRUE(programs.exportBlockA(1).isEmpty());
    // Block B is refused as well, though none of its own bytes changed.
    EXPECT_TRUE(programs.exportBlockB(1).isEmpty());

    // A layer count beyond 32 or negative puts block A outside the record.
    for (int n : {33, 127, -1, -128})
    {
        auto r = programRecord(withLists(1));
        // Byte 60 is the layer count that layerCount reads; the cast stores -1 as 255 and -128 as
        // 128.
        r[60] = static_cast<uint8_t>(n);
        loadPrograms(programs, {{1, r}});
        EXPECT_TRUE(programs.exportBlockA(1).isEmpty()) << n;
        // A layer index of 40 reads an empty name whatever the count byte holds.
        EXPECT_EQ(programs.layerName(1, 40), "");
    }

    // Slot 2 was never given a record in any load, so both of its exports are empty.
    EXPECT_TRUE(programs.exportBlockA(2).isEmpty()); // empty slot
    EXPECT_TRUE(programs.commonExport(2).isEmpty());
}

TEST(ObjProgramBank, CommonExportIsCommonBlockThenRawName)
{
    const auto record = programRecord(withLists(1));
    ObjProgramBankClass programs;
    loadPrograms(programs, {{3, record}});
    const auto e = fromBlock(programs.commonExport(3));
    // The 153 bytes are the 133-byte common block at record offsets 25 to 157, followed by the
    // 20-byte raw name from offset 0.
    ASSERT_EQ(e.size(), 153u);
    EXPECT_EQ(Bytes(e.begin(), e.begin() + 133), Bytes(record.begin() + 25, record.begin() + 158));
    EXPECT_EQ(Bytes(e.begin() + 133, e.end()), Bytes(record.begin(), record.begin() + 20));
    // commonBlock alone returns just the 133 bytes, without the name.
    EXPECT_EQ(fromBlock(programs.commonBlock(3)), Bytes(record.begin() + 25, record.begin() + 158));
}

TEST(ObjProgramBank, LayerReadsAndLabels)
{
    auto plan = withLists(3);
    plan.organ = true;
    auto record = programRecord(plan);
    // Layer 1 unnamed (placeholder), layer 2 twenty spaces.
    const char* placeholder = "LayerNameHere0123456";
    // Each layer's 20-byte name field sits 290 bytes into its 318-byte layer, so layer 1's name
    // starts at 249 + 318 + 290 and layer 2's at 249 + 636 + 290.
    std::copy(placeholder, placeholder + 20, record.begin() + 249 + 318 + 290);
    std::fill(record.begin() + 249 + 636 + 290, record.begin() + 249 + 636 + 310, ' ');
    ObjProgramBankClass programs;
    // Slot 2 holds a default plan without the organ flag, which reads a different engine label.
    loadPrograms(programs, {{1, record}, {2, programRecord(ProgramPlan{})}});

    EXPECT_EQ(programs.engineLabel(1), "QB7");
    EXPECT_TRUE(programs.isOrgan(1));
    EXPECT_EQ(programs.engineLabel(2), "MERA");
    EXPECT_EQ(programs.layerName(1, 0).trimEnd(), "Layer 1");
    // Only layer 0 keeps its own name; a placeholder text or a name of only spaces counts as none.
    EXPECT_TRUE(programs.layerHasOwnName(1, 0));
    EXPECT_FALSE(programs.layerHasOwnName(1, 1));
    EXPECT_FALSE(programs.layerHasOwnName(1, 2));
    EXPECT_EQ(programs.layerKeyMap1(1, 2), 102);
    EXPECT_EQ(programs.layerZoneLow(1, 1), 37);
    EXPECT_EQ(programs.layerZoneHigh(1, 1), 96);
    EXPECT_EQ(programs.layerLevel(1, 0), -6);
    EXPECT_EQ(programs.layerByte(1, 0, 310), 'L');
    // Layer indexes outside 0 to 31 read 0.
    EXPECT_EQ(programs.layerByte(1, -1, 0), 0);
    EXPECT_EQ(programs.layerByte(1, 32, 0), 0);
}

TEST(ObjProgramBank, CategoryAndSubcategoryTexts)
{
    struct Case
    {
        int category;
        int subcategory;
        const char* text;
        const char* subText;
    };
    // Category 0 shows dashes. A subcategory without a text, such as 5 under PIANO, gives an empty
    // string, and a category past the named ones, such as 25, shows its number.
    const Case cases[] = {
        {0, 0, "-----------", ""},     {4, 4, "ORGAN", "Pipe"},     {5, 1, "LEADS", ""},
        {1, 2, "PIANO", "Japanese"},   {2, 3, "E. PIANO", "Wurly"}, {3, 2, "CLAVIER", "Harpsichord"},
        {13, 2, "GUITAR", "Electric"}, {14, 1, "BASS", "Acoustic"}, {14, 3, "BASS", ""},
        {20, 1, "MISC", ""},           {25, 1, "25", ""},           {1, 5, "PIANO", ""}};
    for (const auto& c : cases)
    {
        ProgramPlan plan;
        plan.category = c.category;
        plan.subcategory = c.subcategory;
        ObjProgramBankClass programs;
        loadPrograms(programs, {{9, programRecord(plan)}});
        EXPECT_EQ(programs.categoryText(9), c.text) << c.category;
        EXPECT_EQ(programs.subcategoryText(9), c.subText) << c.category << "/" << c.subcategory;
        // The free function agrees with the bank method in every case.
        EXPECT_EQ(toren::programCategoryText(c.category), c.text);
    }
}
