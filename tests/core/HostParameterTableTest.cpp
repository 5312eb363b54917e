/*
 * Tests HostParameterTable, a fixed table of host parameter rows in three blocks: per-channel
 * rows, per-channel controller rows and global rows. Each row carries a send type, number, group,
 * channel, range, current value, display code, listed flag and name ID. Names come from the name
 * ID plus a channel suffix. Values convert to and from a 0-to-1 scale by the row's range, and
 * value texts follow the display code. Indices outside the table read as zero or empty and ignore
 * writes.
 */
#include "core/HostParameterTable.h"

#include <gtest/gtest.h>

namespace
{
struct RowCase
{
    int index;
    int position, sendType, number, group, channel, min, max, initial, displayCode, listed;
    const char* nameId;
};

TEST(HostParameterTable, RowsOfEveryBlock)
{
    HostParameterTable table;
    // 2312 rows are 256 channel rows (index = channel * 16 + position), then 2048 controller rows
    // from 256 (channel * 128 + controller), then 8 globals from 2304.
    ASSERT_EQ(table.size(), 2312);
    // The position column repeats every 16 rows while the channel column counts the blocks: 250 is
    // channel 15, position 10. Positions 14 and 15 share name ID "214". Controller rows are
    // unlisted and carry no name ID.
    const RowCase rows[] = {
        {0, 0, 12, 84, 15, 0, 0, 8192, 0, 2200, 1, "200"},
        {1, 1, 1, 83, 15, 0, 0, 1, 0, 778, 1, "201"},
        {2, 2, 1, 100, 15, 0, 0, 1, 0, 778, 1, "202"},
        {3 * 16 + 3, 3, 13, 96, 15, 3, 0, 8192, 0, 2200, 1, "203"},
        {4, 4, 1, 86, 15, 0, 0, 100, 0, 782, 1, "204"},
        {5, 5, 1, 95, 15, 0, 0, 1, 0, 778, 1, "205"},
        {6, 6, 14, 108, 15, 0, 0, 8192, 0, 2200, 1, "206"},
        {7, 7, 1, 87, 15, 0, 0, 120, 0, 118, 1, "207"},
        {8, 8, 1, 187, 15, 0, 0, 1, 0, 778, 1, "208"},
        {9, 9, 1, 58, 15, 0, -64, 64, 0, 107, 1, "209"},
        {15 * 16 + 10, 10, 1, 55, 15, 15, -96, 24, 0, 108, 1, "210"},
        {4 * 16 + 11, 11, 2, 0, 15, 4, 1, 4095, 0, 2100, 1, "211"},
        {12, 12, 0, 0, 15, 0, 0, 1, 0, 778, 1, "212"},
        {13, 13, 0, 0, 15, 0, 0, 1, 0, 778, 1, "213"},
        {14, 14, 0, 0, 15, 0, 0, 127, 0, 0, 1, "214"},
        {255, 15, 0, 0, 15, 15, 0, 127, 0, 0, 1, "214"},
        {256, 0, 18, 0, 17, 0, 0, 127, 0, 0, 0, ""},
        {256 + 2 * 128 + 7, 7, 18, 7, 17, 2, 0, 127, 0, 0, 0, ""},
        {2303, 127, 18, 127, 17, 15, 0, 127, 0, 0, 0, ""},
        {2304, 0, 3, 84, 19, 0, 1, 5000, 1, 2800, 1, "401"},
        {2305, 1, 5, 84, 19, 0, 1, 3, 1, 400, 1, "400"},
        {2306, 2, 6, 84, 19, 0, 1, 2048, 1, 2200, 1, "402"},
        {2307, 3, 8, 84, 19, 0, 0, 1, 0, 778, 1, "403"},
        {2308, 4, 10, 84, 19, 0, 0, 255, 0, 0, 1, "404"},
        {2309, 5, 7, 84, 19, 0, 1, 2048, 1, 2200, 1, "405"},
        {2310, 6, 9, 84, 19, 0, 0, 1, 0, 778, 1, "406"},
        {2311, 7, 11, 84, 19, 0, 0, 255, 0, 0, 1, "407"},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(table.position(r.index), r.position);
        EXPECT_EQ(table.sendType(r.index), r.sendType);
        EXPECT_EQ(table.number(r.index), r.number);
        EXPECT_EQ(table.group(r.index), r.group);
        EXPECT_EQ(table.channel(r.index), r.channel);
        EXPECT_EQ(table.minimum(r.index), r.min);
        EXPECT_EQ(table.maximum(r.index), r.max);
        EXPECT_EQ(table.value(r.index), r.initial);
        EXPECT_EQ(table.displayCode(r.index), r.displayCode);
        EXPECT_EQ(table.listed(r.index), r.listed);
        EXPECT_EQ(table.nameId(r.index), juce::String(r.nameId));
    }
}

TEST(HostParameterTable, ParameterNames)
{
    HostParameterTable table;
    // Names end in " Ch." and the 1-based channel. A name ID without text reads "Index <id>", and
    // a controller row without a name ID reads "MIDI <controller>". Indices 2312 and -1 give an
    // empty name.
    const std::pair<int, const char*> names[] = {
        {250, "Level Ch.16"},
        {0, "Insert Ch.1"},
        {3, "AUX 1 FXC Ch.1"},
        {20, "Aux 1 Level Ch.2"},
        {27, "Program Ch.2"},
        {13, "Mute Ch.1"},
        {14, "Index 214 Ch.1"},
        {15, "Index 214 Ch.1"},
        {256 + 2 * 128 + 7, "MIDI 7 Ch.3"},
        {256, "MIDI 0 Ch.1"},
        {2303, "MIDI 127 Ch.16"},
        {2304, "Multi"},
        {2305, "Playing Mode"},
        {2307, "AUX 1 Ovr On/Off"},
        {2311, "AUX 2 Ovr Mod"},
        {2312, ""},
        {-1, ""},
    };
    for (const auto& [index, name] : names)
        EXPECT_EQ(table.parameterName(index), juce::String(name)) << index;

    // A controller assigned to a virtual parameter takes its name.
    table.setNameId(256 + 2 * 128 + 7, "Filter Cutoff");
    EXPECT_EQ(table.parameterName(256 + 2 * 128 + 7), "Filter Cutoff Ch.3");
    table.setNameId(256 + 2 * 128 + 7, {});
    EXPECT_EQ(table.parameterName(256 + 2 * 128 + 7), "MIDI 7 Ch.3");
}

TEST(HostParameterTable, NameIdTexts)
{
    // nameForId returns the text for IDs that have one. Any other ID, inside or beside the known
    // range, falls back to "Index " plus the ID.
    EXPECT_EQ(HostParameterTable::nameForId("209"), "Pan");
    EXPECT_EQ(HostParameterTable::nameForId("407"), "AUX 2 Ovr Mod");
    EXPECT_EQ(HostParameterTable::nameForId("214"), "Index 214");
    EXPECT_EQ(HostParameterTable::nameForId("408"), "Index 408");
    EXPECT_EQ(HostParameterTable::nameForId("399"), "Index 399");
}

TEST(HostParameterTable, NormalisedValues)
{
    HostParameterTable table;
    // normalised is (value - minimum) / (maximum - minimum) without clamping. Pan 0 on -64..64
    // gives 64 / 128 = 0.5. Level 30 on -96..24 gives 126 / 120. Program 0 on 1..4095 gives -1 /
    // 4094. valueForNormalised inverts this exactly, so each case round-trips.
    struct Case
    {
        int index, value;
        float normalised;
    } cases[] = {
        {9, 0, 0.5f},             // Pan centre
        {9, -64, 0.0f},           // Pan hard left
        {10, 24, 1.0f},           // Level top
        {10, -96, 0.0f},          // Level bottom
        {11, 1, 0.0f},            // Program 1
        {11, 4095, 1.0f},         // Program 4095
        {11, 0, -1.0f / 4094.0f}, // below the range: stored unchanged, outside 0 to 1
        {10, 30, 126.0f / 120.0f},
        {300, 127, 1.0f},
        {2305, 2, 0.5f},
    };
    for (const auto& c : cases)
    {
        table.setValue(c.index, c.value);
        EXPECT_EQ(table.value(c.index), c.value);
        EXPECT_FLOAT_EQ(table.normalised(c.index), c.normalised) << c.index << " = " << c.value;
        EXPECT_EQ(table.valueForNormalised(c.index, table.normalised(c.index)), c.value);
    }
    EXPECT_EQ(table.normalised(5000), 0.0f);
}

TEST(HostParameterTable, OutOfRangeIndicesAreInert)
{
    HostParameterTable table;
    // Writes outside 0..2311 are ignored, so the reads below see the zero defaults.
    table.setValue(2312, 5);
    table.setValue(-1, 5);
    table.setNameId(2312, "x");
    for (int index : {-1, 2312, 100000})
    {
        EXPECT_EQ(table.value(index), 0);
        EXPECT_EQ(table.minimum(index), 0);
        EXPECT_EQ(table.nameId(index), "");
        EXPECT_EQ(table.valueText(index, nullptr), "");
    }
}

TEST(HostParameterTable, ValueTextsUseTheDisplayFormats)
{
    HostParameterTable table;
    table.setValue(9, -64);
    table.setValue(10, -12);
    table.setValue(2305, 2);
    table.setValue(4, 50);
    table.setValue(300, 64);
    // By display code: 107 prints a side and magnitude, 108 a dB value, 400 the mode name and 782
    // a percentage. Code 0 prints the bare number, and 778 prints OFF for index 12's initial 0.
    EXPECT_EQ(table.valueText(9, nullptr), "L: 64");
    EXPECT_EQ(table.valueText(10, nullptr), "-12 dB");
    EXPECT_EQ(table.valueText(2305, nullptr), "MULTI");
    EXPECT_EQ(table.valueText(4, nullptr), "50%");
    EXPECT_EQ(table.valueText(300, nullptr), "64");
    EXPECT_EQ(table.valueText(12, nullptr), "OFF");
}
} // namespace
