/*
 * Builds binary blocks by hand and feeds them to VirtualParameterTable::build: the program's
 * parameter list, the assignment table, and one more list per further slot. Both block kinds start
 * with a 16-bit word and a 16-bit count. A list entry holds a carried word, id, controller, text
 * length and text; a table row is four single bytes. The tests cover how each assignment row takes
 * its name from the first list holding its id, the grid texts, cleaning of names, limits on short
 * or damaged blocks, and the fixed index table.
 */
#include "model/VirtualParameterTable.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<juce::uint8>;

// One list entry as stored: id, controller and the raw bytes of its name.
struct ListEntry
{
    int id;
    int controller;
    Bytes text;
};

Bytes textOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Appends v high byte first and keeps only its low 16 bits, so 0x0102 becomes 0x01, 0x02.
void u16(Bytes& b, int v)
{
    b.push_back((juce::uint8)((v >> 8) & 0xFF));
    b.push_back((juce::uint8)(v & 0xFF));
}

// With one entry named "A", the block is 4 header bytes plus 8 + 1 entry bytes, 13 in all.
juce::MemoryBlock list(int word, const std::vector<ListEntry>& entries)
{
    Bytes b;
    u16(b, word);
    u16(b, (int)entries.size());
    for (const auto& e : entries)
    {
        u16(b, 0x0102); // carried
        u16(b, e.id);
        u16(b, e.controller);
        u16(b, (int)e.text.size());
        b.insert(b.end(), e.text.begin(), e.text.end());
    }
    return juce::MemoryBlock(b.data(), b.size());
}

// The block is 4 header bytes plus four per row, so rows(3) gives 16 bytes and rows(4) gives 20.
juce::MemoryBlock table(int word, const std::vector<std::array<int, 4>>& entries)
{
    Bytes b;
    u16(b, word);
    u16(b, (int)entries.size());
    for (const auto& e : entries)
        for (int v : e)
            b.push_back((juce::uint8)v);
    return juce::MemoryBlock(b.data(), b.size());
}

// Row i is {1, 10 + i, i, 20 + i}; its second byte is the id that is looked up in the lists, 10,
// 11, 12 and so on.
std::vector<std::array<int, 4>> rows(int n)
{
    std::vector<std::array<int, 4>> r;
    for (int i = 0; i < n; ++i)
        r.push_back({1, 10 + i, i, 20 + i});
    return r;
}
} // namespace

TEST(VirtualParameterTable, JoinsAssignmentsWithTheFirstMatchingParameter)
{
    VirtualParameterTable t;
    // The insert list also holds id 10, but the program's list is searched first, so row 0 keeps
    // "Cutoff".
    const auto program = list(258, {{10, 20, textOf("Cutoff")}, {11, 200, textOf("Resonance")}});
    const auto insert = list(1, {{10, 5, textOf("Chain Cutoff")}, {12, 7, textOf("Drive")}});
    const auto aux2 = list(1, {{13, 7, textOf("Reverb Mix")}, {14, 7, textOf("Reverb Time")}});
    // The further lists are the insert list, an empty block and aux2. Rows with ids 10 to 14 find
    // 10 and 11 in the program, 12 in the insert list, and 13 and 14 in aux2.
    t.build(program, table(3, rows(5)), {insert, juce::MemoryBlock(), aux2});

    EXPECT_EQ(t.listWord(), 258);
    EXPECT_EQ(t.assignmentWord(), 3);
    ASSERT_EQ(t.assignmentCount(), 5);
    EXPECT_EQ(t.parameterName(0), "Cutoff") << "the program's own name wins";
    EXPECT_EQ(t.parameterName(1), "Resonance");
    EXPECT_EQ(t.parameterName(2), "Drive");
    EXPECT_EQ(t.parameterName(3), "Reverb Mix");
    EXPECT_EQ(t.parameterName(4), "Reverb Time");
    // Row 5 lies past the five rows, so it has no name.
    EXPECT_EQ(t.parameterName(5), "");
    EXPECT_EQ(t.parameter(0, 1).controller, -1) << "controllers of 128 and above mean none";
    EXPECT_EQ(t.parameter(0, 0).controller, 20);
    EXPECT_EQ(t.parameterCount(0), 2);
    // Index 0 is the program's list and the further lists follow from 1, so index 2 is the empty
    // block.
    EXPECT_EQ(t.parameterCount(2), 0);
    EXPECT_EQ(t.parameter(0, 2).name, "");
    EXPECT_EQ(t.parameter(7, 0).name, "");

    // Rebuilding with another program forgets the old lists.
    t.build(list(258, {{99, 1, textOf("Other")}, {98, 1, textOf("Two")}}), table(3, rows(2)), {});
    EXPECT_EQ(t.parameterName(0), "");
    EXPECT_EQ(t.parameterCount(1), 0);
}

TEST(VirtualParameterTable, GridTexts)
{
    VirtualParameterTable t;
    const auto params = list(258, {{7, 1, textOf("Tone")}, {8, 1, textOf("Level")}});
    // In a row {a, id, v, c}, column 0 shows the id and column 1 its name. Column 2 is chosen from
    // a, and column 3 from c, where a named controller shows its name and others show "CC# c".
    // Column 4 is "# c", and column 5 is v, with 0xFF shown as "---". For row 1 {4, 8, 0xFF, 12}
    // this gives "Level", "Prg Insert", "Slider A", "# 12" and "---".
    t.build(params,
            table(3, {{1, 7, 64, 1}, {4, 8, 0xFF, 12}, {0, 9, 5, 22}, {12, 9, 5, 5}, {13, 9, 0, 128}}), {});
    struct Case
    {
        int row, column;
        const char* text;
    } cases[] = {
        {0, 0, "7"},           {0, 1, "Tone"},       {0, 2, "Synth"},
        {0, 3, "Modwheel"},    {0, 4, "# 1"},        {0, 5, "64"},
        {1, 1, "Level"},       {1, 2, "Prg Insert"}, {1, 3, "Slider A"},
        {1, 4, "# 12"},        {1, 5, "---"},        {2, 2, "Global"},
        {2, 3, "Slider C"},    {2, 4, "# 22"},       {3, 2, "Layer Insert 8"},
        {3, 3, "CC# 5"},       {3, 4, "# 5"},        {4, 2, ""},
        {4, 3, "Description"}, {4, 1, ""},           {5, 0, ""},
        {-1, 0, ""},           {0, 6, ""},
    };
    // Out-of-range cells (row -1, row 5, column 6) all give empty text.
    for (const auto& c : cases)
        EXPECT_EQ(t.gridText(c.row, c.column), juce::String(c.text)) << c.row << "/" << c.column;
    EXPECT_STREQ(VirtualParameterTable::columnHeading(0), "Unique ID#");
    EXPECT_STREQ(VirtualParameterTable::columnHeading(3), "Assigned to:");
    EXPECT_STREQ(VirtualParameterTable::columnHeading(5), "Entry Value");

    // Changes byte v and byte c of row 1, seen through columns 5 and 3.
    t.setAssignmentValue(1, 33);
    t.setAssignmentController(1, 64);
    EXPECT_EQ(t.gridText(1, 5), "33");
    EXPECT_EQ(t.gridText(1, 3), "Switch Pedal");
    // An index past the rows is ignored, and the row count does not change.
    t.setAssignmentValue(9, 1); // beyond the rows: nothing
    EXPECT_EQ(t.assignmentCount(), 5);
}

TEST(VirtualParameterTable, NamesSkipALeadingControlCharacterAndZeroBytes)
{
    VirtualParameterTable t;
    // The leading 0x0A is a control character and is dropped from the name.
    Bytes withLength = {0x0A, 'S', 'w', 'e', 'e', 'p'};
    Bytes withZero = {'M', 'i', 'x', 0};
    // A zero byte inside the text is dropped as well, joining "A" and "B".
    Bytes inner = {'A', 0, 'B'};
    t.build(list(258, {{1, 1, withLength}, {2, 1, withZero}, {3, 1, inner}}), table(3, rows(4)), {});
    EXPECT_EQ(t.parameter(0, 0).name, "Sweep");
    EXPECT_EQ(t.parameter(0, 1).name, "Mix");
    EXPECT_EQ(t.parameter(0, 2).name, "AB");
}

TEST(VirtualParameterTable, ShortAndDamagedBlocks)
{
    VirtualParameterTable t;
    // A 24-entry table shows 24 rows.
    t.build(list(258, {{1, 1, textOf("A")}, {2, 2, textOf("B")}}), table(3, rows(24)), {});
    EXPECT_EQ(t.assignmentCount(), 24);

    // Blocks under 20 bytes are not parsed: one entry of a list, four of a table.
    t.build(list(258, {{1, 1, textOf("A")}}), table(3, rows(3)), {});
    EXPECT_EQ(t.parameterCount(0), 0);
    EXPECT_EQ(t.assignmentCount(), 0);

    // A count larger than the data stops at the data's end.
    auto damaged = table(3, rows(6));
    // Byte 3 is the low byte of the count, so the table claims 200 rows but holds the data of six.
    static_cast<juce::uint8*>(damaged.getData())[3] = 200;
    auto longList = list(258, {{1, 1, textOf("Alpha")}, {2, 2, textOf("Beta")}});
    // The list claims 90 entries but holds two.
    static_cast<juce::uint8*>(longList.getData())[3] = 90;
    t.build(longList, damaged, {});
    EXPECT_EQ(t.assignmentCount(), 6);
    EXPECT_EQ(t.parameterCount(0), 2);

    // A text length running past the end reads only what is there.
    auto cut = list(258, {{1, 1, textOf("Alpha")}, {2, 2, textOf("Beta")}});
    // The changed byte lies inside Beta's 16-bit length field, which sits just before its four
    // text bytes, so the length now runs past the end of the data.
    static_cast<juce::uint8*>(cut.getData())[cut.getSize() - 5 - 1] = 0xFF; // low byte of Beta's length
    t.build(cut, table(3, rows(5)), {});
    EXPECT_EQ(t.parameter(0, 1).name, "Beta");

    // More than 39 entries: the first 39 are kept.
    std::vector<ListEntry> many;
    for (int i = 0; i < 45; ++i)
        many.push_back({i + 1, 1, textOf("P" + std::to_string(i + 1))});
    // The further lists are the 45-entry list, a 9-byte zeroed block that is under 20 bytes and so
    // not parsed, and an empty block.
    t.build(list(258, many), table(3, rows(5)), {list(1, many), juce::MemoryBlock(9, true), {}});
    EXPECT_EQ(t.parameterCount(0), 39);
    EXPECT_EQ(t.parameter(0, 38).name, "P39");
    EXPECT_EQ(t.parameterCount(1), 39);
    EXPECT_EQ(t.parameterCount(2), 0);
}

TEST(VirtualParameterTable, IndexTableHoldsItsFixedEntries)
{
    VirtualParameterTable t;
    const auto& index = t.indexTable();
    // The table exists without any build call, so these entries are fixed from construction.
    EXPECT_EQ(index[72], 1);
    EXPECT_EQ(index[74], 25);
    EXPECT_EQ(index[80], 9);
    EXPECT_EQ(index[9], 18);
    EXPECT_EQ(index[12], 19);
    EXPECT_EQ(index[0], 0);
}
