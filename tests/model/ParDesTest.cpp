/*
 * Checks the text toren::formatValue gives a stored value under each display format code, grouped
 * by hundreds range or shared table, plus toren::noteName. Most tests pass no device, so only text
 * needing no bank contents is covered; the NamedObjects fixture loads a ZP8Class with one named
 * record per object kind for the codes from 2100 up. An empty expected string means formatValue
 * must return empty text, as it does for values past a table's end.
 */
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ParDes.h"
#include "model/ZP8Class.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

namespace
{

struct Case
{
    int value;
    int code;
    const char* expected;
};

// Formats with a null device and tags each failure with value and code, so one bad row in a long
// list can be found.
void expectTexts(std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(toren::formatValue(c.value, c.code, nullptr), juce::String(c.expected))
            << "value " << c.value << ", format " << c.code;
}

TEST(ParDes, TopLevelDispatch)
{
    // Codes 0, 99 and negative codes print the bare number; 778 shows both 1 and -1 as ON, while
    // 779 shows -1 as OFF and other values as numbers; 600, 700, 776, 785 and 2000 print nothing.
    expectTexts({
        {42, 0, "42"},      {-7, 99, "-7"},     {5, -3, "5"},       {60, 777, "C4"},   {1, 778, "ON"},
        {-1, 778, "ON"},    {0, 778, "OFF"},    {-1, 779, "OFF"},   {0, 779, "0"},     {12, 779, "12"},
        {-3, 780, "-3 ST"}, {50, 781, "50 ct"}, {100, 782, "100%"}, {-1, 783, "NONE"}, {0, 783, "0"},
        {-6, 784, "-6 dB"}, {5, 600, ""},       {5, 700, ""},       {5, 776, ""},      {5, 785, ""},
        {5, 2000, ""},
    });
}

TEST(ParDes, NoteNames)
{
    // Note 60 is C4, so 127 falls in octave 127 / 12 - 1 = 9 as G9. For negatives the expected
    // texts give octave -1 for -1 to -11 and -2 from -12, with a letter only on -12.
    const std::pair<int, const char*> cases[] = {
        {60, "C4"},
        {0, "C-1"},
        {127, "G9"},
        {61, "C#4"},
        {11, "B-1"},
        {12, "C0"},
        {70, "A#4"},
        // Negative values keep only the octave unless they fall on a C.
        {-1, "-1"},
        {-11, "-1"},
        {-12, "C-2"},
        {-13, "-2"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(toren::noteName(value), juce::String(expected)) << value;
}

TEST(ParDes, FamilyA)
{
    // Codes 118, 119 and 126 show value minus 96 in dB (102 reads 6 dB), though 118 names 0 OFF
    // and 126 names 0 and 1; 106 reads the rate table from 2 (1.0 + 2 × 0.2 = 1.4); 107 prints L
    // or R with the size.
    expectTexts({
        {7, 100, "7"},         {7, 101, "7"},      {0, 106, "Fixed"},  {1, 106, "+MIDI"},
        {2, 106, "1.4 Key/s"}, {0, 107, "< 0 >"},  {12, 107, "R: 12"}, {-64, 107, "L: 64"},
        {-6, 108, "-6 dB"},    {0, 109, "OFF"},    {1, 109, "Quel 1"}, {2, 109, "Quel 2"},
        {3, 109, "3 dB"},      {-1, 109, "-1 dB"}, {9, 112, ""},       {9, 117, ""},
        {9, 123, ""},          {9, 124, ""},       {9, 125, ""},       {9, 127, ""},
        {9, 113, "9"},         {9, 116, "9"},      {0, 118, "OFF"},    {96, 118, "0 dB"},
        {1, 119, "-95 dB"},    {102, 119, "6 dB"}, {0, 120, "Pre"},    {3, 120, "Post"},
        {0, 121, "MAIN"},      {1, 121, "SEC."},   {0, 122, "OFF"},    {1, 122, "ON"},
        {0, 126, "dB"},        {1, 126, "%"},      {90, 126, "-6 dB"}, {4, 150, "4"},
        {4, 199, "4"},
    });
}

TEST(ParDes, RateTableSegmentBoundaries)
{
    // Up to 20 each step adds 0.2 (20 reads 1.0 + 20 × 0.2 = 5.0), 23 to 31 add 0.5, 32 to 47 add
    // 1, 48 to 59 add 2; from 60 each value reads ten times the one 39 below, so 70 reads 10 ×
    // 10.0 = 100.0.
    expectTexts({
        {-1, 103, ""},
        {0, 103, "1.0 Key/s"},
        {1, 103, "1.2 Key/s"},
        {20, 103, "5.0 Key/s"},
        {21, 103, "5.3 Key/s"},
        {22, 103, "5.6 Key/s"},
        {23, 103, "6.0 Key/s"},
        {31, 103, "10.0 Key/s"},
        {32, 103, "11.0 Key/s"},
        {47, 103, "26.0 Key/s"},
        {48, 103, "28.0 Key/s"},
        {59, 103, "50.0 Key/s"},
        {60, 103, "53.0 Key/s"},
        {61, 103, "56.0 Key/s"},
        {62, 103, "60.0 Key/s"},
        {70, 103, "100.0 Key/s"},
        {71, 103, "110.0 Key/s"},
        {86, 103, "260.0 Key/s"},
        {87, 103, "280.0 Key/s"},
        {98, 103, "500.0 Key/s"},
        {99, 103, "530.0 Key/s"},
        {100, 103, "560.0 Key/s"},
        {101, 103, "600.0 Key/s"},
        {109, 103, "1000.0 Key/s"},
        {110, 103, "1100.0 Key/s"},
        {125, 103, "2600.0 Key/s"},
        {126, 103, "2800.0 Key/s"},
        {127, 103, "3000.0 Key/s"},
        {128, 103, ""},
        // The pan mode shares the table above its two named values.
        {127, 106, "3000.0 Key/s"},
        {128, 106, ""},
    });
}

// The table is not mirrored about 0: 20 reads 22 ct but -20 reads -20 ct, as the step of 2 starts
// at 20 above zero and at -21 below. Steps widen to 100 by 78, so 117 reads 1100 + 39 × 100 =
// 5000, and below -123 the 500-cent step carries on: -124 reads -7200 - 500.
TEST(ParDes, CentsTableSegmentBoundaries)
{
    // Stored value v = x - 123; the comment gives x.
    expectTexts({
        {-124, 104, "-7700 ct"}, // x = -1, below the usual range: first segment continues
        {-123, 104, "-7200 ct"}, // x = 0
        {-119, 104, "-5200 ct"}, // x = 4
        {-118, 104, "-5300 ct"}, // x = 5
        {-117, 104, "-5000 ct"}, // x = 6
        {-77, 104, "-1000 ct"},  // x = 46
        {-76, 104, "-950 ct"},   // x = 47
        {-65, 104, "-400 ct"},   // x = 58
        {-64, 104, "-380 ct"},   // x = 59
        {-55, 104, "-200 ct"},   // x = 68
        {-54, 104, "-190 ct"},   // x = 69
        {-45, 104, "-100 ct"},   // x = 78
        {-44, 104, "-95 ct"},    // x = 79
        {-35, 104, "-50 ct"},    // x = 88
        {-34, 104, "-48 ct"},    // x = 89
        {-21, 104, "-22 ct"},    // x = 102
        {-20, 104, "-20 ct"},    // x = 103
        {-19, 104, "-19 ct"},    // x = 104
        {0, 104, "0 ct"},        // x = 123
        {19, 104, "19 ct"},      // x = 142
        {20, 104, "22 ct"},      // x = 143
        {34, 104, "50 ct"},      // x = 157
        {35, 104, "55 ct"},      // x = 158
        {45, 104, "105 ct"},     // x = 168
        {46, 104, "110 ct"},     // x = 169
        {55, 104, "200 ct"},     // x = 178
        {56, 104, "220 ct"},     // x = 179
        {65, 104, "400 ct"},     // x = 188
        {66, 104, "450 ct"},     // x = 189
        {77, 104, "1000 ct"},    // x = 200
        {78, 104, "1100 ct"},    // x = 201
        {117, 104, "5000 ct"},   // x = 240
        {118, 104, "5300 ct"},   // x = 241
        {119, 104, "5500 ct"},   // x = 242
        {121, 104, "6500 ct"},   // x = 244
        {122, 104, "6700 ct"},   // x = 245
        {123, 104, "7200 ct"},   // x = 246
        {124, 104, ""},          // x = 247
    });
    // Family B's pitch formats use the same table.
    expectTexts({{20, 204, "22 ct"}, {-123, 254, "-7200 ct"}, {124, 259, ""}});
}

TEST(ParDes, DestinationList)
{
    // Values 0 to 127 name controllers, with unnamed ones as MIDI n; -1 is NONE, and below -1 or
    // above 181 nothing prints. The last rows show the same list behind codes in the 200s and
    // 300s.
    expectTexts({
        {-2, 105, ""},
        {-1, 105, "NONE"},
        {0, 105, "Bank"},
        {3, 105, "MIDI 3"},
        {7, 105, "Volume"},
        {65, 105, "MIDI 65"},
        {66, 105, "Sostenut"},
        {127, 105, "Mono OFF"},
        {128, 105, "Pitch"},
        {139, 105, "Multi Incr"},
        {140, 105, "Multi Decr"},
        {141, 105, "Multi GoTo"},
        {148, 105, "Unused"},
        {163, 105, "Unused"},
        {167, 105, "Unused"},
        {178, 105, "Shift Key Num+Vel"},
        {181, 105, "ChIntKey"},
        {182, 105, ""},
        {200, 105, ""},
        // Every code that shows the destination list.
        {64, 209, "Sustain"},
        {64, 214, "Sustain"},
        {64, 243, "Sustain"},
        {64, 249, "Sustain"},
        {64, 252, "Sustain"},
        {64, 319, "Sustain"},
        {64, 337, "Sustain"},
    });
}

TEST(ParDes, FamilyB)
{
    // Codes 202, 203 and 263 print nothing while neighbours such as 201 and 264 print the number.
    expectTexts({
        {-5, 200, "-5"},    {-5, 201, "-5"},    {-5, 264, "-5"}, {-5, 299, "-5"},  {-5, 202, ""},
        {-5, 203, ""},      {-5, 263, ""},      {0, 206, "OFF"}, {2, 260, "ON"},   {-12, 207, "-12 ST"},
        {12, 255, "12 ST"}, {33, 215, "33"},    {33, 220, "33"}, {33, 241, "33"},  {33, 262, "33"},
        {-3, 245, "-3 dB"}, {-3, 256, "-3 ct"}, {0, 261, "Pre"}, {1, 261, "Post"},
    });
}

TEST(ParDes, FamilyCEnumerations)
{
    // Some lists have gaps or offsets: 327 has no text for 3, 328 starts at 1, 355 puts Arp 1 to
    // 16 at 18 to 33, and 376 gives 17 to 32 as n - 16 MIDI and 0 or below as None.
    expectTexts({
        {0, 303, "MASTER"},
        {1, 303, "MULTI"},
        {0, 304, "EQ=>Compressor"},
        {1, 304, "Compressor=>EQ"},
        {0, 305, "Master FX Enabled"},
        {1, 305, "Master FX Bypassed"},
        {0, 312, "OUT"},
        {1, 312, "IN"},
        {0, 313, "L+R"},
        {2, 313, "RIGHT"},
        {0, 314, "(L + R) / 2"},
        {1, 314, "LEFT"},
        {0, 315, "N"},
        {1, 315, "(Y)"},
        {2, 315, "Y"},
        {4, 317, ""},
        {4, 338, ""},
        {4, 341, ""},
        {4, 342, ""},
        {4, 343, ""},
        {4, 367, ""},
        {4, 369, ""},
        {0, 318, "NO"},
        {1, 318, "YES"},
        {0, 320, "Zone Mutes "},
        {1, 320, "QB7 Control"},
        {0, 321, "None"},
        {2, 321, "Once"},
        {0, 324, "Channel 1"},
        {15, 324, "Channel 16"},
        {1, 327, "Muted"},
        {2, 327, "Active"},
        {5, 327, "Solo + Muted"},
        {6, 327, "Solo"},
        {3, 327, ""},
        {0, 328, ""},
        {1, 328, "LOCAL"},
        {6, 328, "USB_MIDI MIDI"},
        {7, 328, "USB_MIDI+MIDI+LOCAL"},
        {8, 328, ""},
        {0, 329, "---"},
        {3, 329, "Ctl 0/32"},
        {4, 329, "V4000"},
        {5, 329, ""},
        {-1, 330, "NONE"},
        {0, 330, "0"},
        {-2, 331, "-2 ST"},
        {0, 332, "OFF"},
        {2, 332, "1 of 2"},
        {10, 332, "4 of 4"},
        {12, 332, "Constant"},
        {13, 332, ""},
        {50, 333, "50%"},
        {50, 366, "50%"},
        {0, 336, ""},
        {1, 336, "Linear"},
        {9, 336, "Rvrs Crossfade"},
        {10, 336, ""},
        {1, 339, "Relative"},
        {1, 340, "Three Sections"},
        {0, 344, "OFF"},
        {3, 344, "Arp 3"},
        {-1, 352, "PROG"},
        {5, 352, "5 ST"},
        {-1, 353, "PROG"},
        {5, 353, "5 ct"},
        {-1, 354, "NONE"},
        {5, 354, "5"},
        {0, 355, "First Available"},
        {1, 355, "Riff 1"},
        {16, 355, "Riff 16"},
        {17, 355, "Main Seq."},
        {18, 355, "Arp 1"},
        {33, 355, "Arp 16"},
        {34, 355, "First Riff Avl"},
        {35, 355, "First Arp Avl"},
        {36, 355, ""},
        {16, 356, "1/16"},
        {0, 357, "-----"},
        {4, 357, "Any Beat Wait"},
        {10, 357, "Stop Wait"},
        {11, 357, ""},
        {-1, 358, "ALL"},
        {0, 358, "1"},
        {120, 359, "120 bpm"},
        {-1, 363, "NONE"},
        {60, 363, "C4"},
        {-1, 364, "PRG"},
        {3, 364, "3"},
        {0, 365, "OFF"},
        {1, 365, "ON"},
        {0, 368, "Internal"},
        {1, 368, "External"},
        {2, 368, ""},
        {0, 370, "AUTO"},
        {4, 370, "4"},
        {0, 384, "AUTO"},
        {1, 371, "All Zones"},
        {0, 372, "Start/Stop"},
        {1, 372, "One Shot"},
        {0, 373, "Parameter"},
        {1, 373, "Controller"},
        {0, 375, "PRG"},
        {2, 375, "PRE"},
        {3, 375, ""},
        {0, 376, "None"},
        {-5, 376, "None"},
        {1, 376, "1 Local + MIDI"},
        {16, 376, "16 Local + MIDI"},
        {17, 376, "1 MIDI"},
        {32, 376, "16 MIDI"},
        {33, 376, "Any Local + MIDI"},
        {34, 376, "Any MIDI"},
        {35, 376, ""},
        {3, 377, "Expand"},
        {1, 378, "Toggled"},
        {-1, 379, "NONE"},
        {0, 379, "OFF"},
        {1, 379, "ON"},
        {-2, 380, "SEQUENCE"},
        {-1, 380, "MULTI"},
        {0, 380, "EXTERNAL"},
        {120, 380, "BPM"},
        {-1, 382, "OFF"},
        {0, 382, "MIDI CC"},
        {1, 382, "Chord"},
        {0, 383, "Both"},
        {1, 383, "Only SW"},
        {2, 383, "2"},
        {0, 385, "Traditional"},
        {1, 385, "Fixed"},
        {7, 300, "7"},
        {7, 399, "7"},
    });
}

TEST(ParDes, ControlSourceList)
{
    // -1 and 0 both read OFF; names run to 132, then 133 and 251 print nothing before the named
    // values at 254 and 255.
    expectTexts({
        {-1, 381, "OFF"},
        {0, 381, "OFF"},
        {3, 381, "MIDI 3"},
        {32, 381, "Chan St"},
        {59, 381, "~ Bckl"},
        {70, 381, "MIDI 70"},
        {127, 381, "ON"},
        {128, 381, "-ON"},
        {132, 381, "GHiKey"},
        {133, 381, ""},
        {251, 381, ""},
        {254, 381, "Slider I + Sw 5"},
        {255, 381, "Soft Pd+ MW"},
        {256, 381, ""},
    });
}

TEST(ParDes, AttackAndReleaseTimes)
{
    // Code 306 shows tenths up to 99, value minus 90 from 100 (189 reads 99) and 2 mS steps from
    // 190 (255 reads 100 + 65 × 2 = 230). Code 307 steps by 5 from 103 (174 reads 140 + 71 × 5 =
    // 495), then 10, 50 and 100, ending at 3000.
    expectTexts({
        {-1, 306, ""},         {0, 306, "0 mS"},      {1, 306, "0.1 mS"},    {10, 306, "1 mS"},
        {15, 306, "1.5 mS"},   {99, 306, "9.9 mS"},   {100, 306, "10 mS"},   {189, 306, "99 mS"},
        {190, 306, "100 mS"},  {255, 306, "230 mS"},  {256, 306, ""},

        {-1, 307, ""},         {0, 307, "0 mS"},      {59, 307, "59 mS"},    {60, 307, "60 mS"},
        {102, 307, "144 mS"},  {103, 307, "140 mS"},  {174, 307, "495 mS"},  {175, 307, "500 mS"},
        {224, 307, "990 mS"},  {225, 307, "1000 mS"}, {244, 307, "1950 mS"}, {245, 307, "2000 mS"},
        {255, 307, "3000 mS"}, {256, 307, ""},
    });
}

TEST(ParDes, SmoothingTable)
{
    // 0 and 1 both read 0.010; two decimals show from 35, and the step is 0.05 from 60, so 151
    // reads 0.50 + 91 × 0.05 = 5.05.
    expectTexts({
        {-1, 308, ""},
        {0, 308, "0.010"},
        {1, 308, "0.010"},
        {3, 308, "0.013"},
        {12, 308, "0.024"},
        {24, 308, "0.048"},
        {25, 308, "0.050"},
        {26, 308, "0.055"},
        {34, 308, "0.095"},
        {35, 308, "0.10"},
        {44, 308, "0.19"},
        {45, 308, "0.20"},
        {59, 308, "0.48"},
        {60, 308, "0.50"},
        {61, 308, "0.55"},
        {151, 308, "5.05"},
        {152, 308, ""},
    });
}

TEST(ParDes, FrequencyTable)
{
    // Semitone steps with 57 at 440 Hz: 45, an octave down, reads 220 Hz. -11 and -20 both read 8
    // Hz, and -21 and 128 read 0 Hz rather than nothing.
    expectTexts({
        {-21, 309, "0 Hz"},  {-20, 309, "8 Hz"},     {-11, 309, "8 Hz"},  {-10, 309, "9 Hz"},
        {-9, 309, "9 Hz"},   {-8, 309, "10 Hz"},     {-7, 309, "11 Hz"},  {-6, 309, "11 Hz"},
        {-5, 309, "12 Hz"},  {-4, 309, "13 Hz"},     {-3, 309, "13 Hz"},  {-2, 309, "14 Hz"},
        {-1, 309, "15 Hz"},  {0, 309, "16 Hz"},      {45, 309, "220 Hz"}, {57, 309, "440 Hz"},
        {60, 309, "523 Hz"}, {127, 309, "25088 Hz"}, {128, 309, "0 Hz"},
    });
}

TEST(ParDes, RatioTable)
{
    // Steps are 0.1 to 39, 0.2 from 40 (64 reads 5 + 24 × 0.2 = 9.8) and 0.5 from 65; whole ratios
    // print without a decimal below 85, with one from 85.
    expectTexts({
        {-1, 310, ""},
        {0, 310, "1:1"},
        {5, 310, "1.5:1"},
        {39, 310, "4.9:1"},
        {40, 310, "5:1"},
        {41, 310, "5.2:1"},
        {64, 310, "9.8:1"},
        {65, 310, "10:1"},
        {66, 310, "10.5:1"},
        {84, 310, "19.5:1"},
        {85, 310, "20.0:1"},
        {86, 310, "30.0:1"},
        {87, 310, "50.0:1"},
        {88, 310, "100.0:1"},
        {89, 310, "INF"},
        {90, 310, ""},
    });
}

TEST(ParDes, GainTable)
{
    // Half-dB steps from -96 up (24 reads 12.0 dB), whole-dB steps below (-127 reads -48.0 - 31 =
    // -79.0 dB), -128 is OFF, and -129 reads as half its value.
    expectTexts({
        {-129, 311, "-64.5 dB"},
        {-128, 311, "OFF"},
        {-127, 311, "-79.0 dB"},
        {-96, 311, "-48.0 dB"},
        {-95, 311, "-47.5 dB"},
        {-1, 311, "-0.5 dB"},
        {0, 311, "0.0 dB"},
        {1, 311, "0.5 dB"},
        {24, 311, "12.0 dB"},
        {127, 311, "63.5 dB"},
    });
}

TEST(ParDes, FamilyD)
{
    expectTexts({
        {0, 400, "NONE"},
        {1, 400, "PROGRAM"},
        {2, 400, "MULTI"},
        {3, 400, "3"},
        {-1, 400, "-1"},
        {2, 401, "2"},
        {2, 499, "2"},
    });
}

TEST(ParDes, FamilyE)
{
    // 511 puts Human1 to 4 at 7 to 10, Chimp1 to 4 at 11 to 14 and MissNotes1 to 9 at 15 to 23;
    // 513 and 519 each name two values NONE; 516 shows hundredths after a point, so 5 reads .05.
    expectTexts({
        {1, 500, "ON"},
        {0, 500, "OFF"},
        {0, 501, "Keys"},
        {9, 501, "1NoteAutoHi"},
        {10, 501, ""},
        {4, 502, "UpDown Repeat"},
        {8, 502, "Simultaneous"},
        {9, 502, ""},
        {8, 504, "1/8"},
        {-1, 505, "Off"},
        {1, 505, "Step Sequencer"},
        {2, 505, ""},
        {6, 506, "Float Bipolar"},
        {7, 506, ""},
        {0, 507, "Fixed"},
        {1, 507, "Pattern"},
        {0, 508, "Alg"},
        {1, 508, "Pattern"},
        {2, 508, ""},
        {75, 509, "75%"},
        {4, 511, "MIDI 109"},
        {6, 511, "Pattern"},
        {7, 511, "Human1"},
        {10, 511, "Human4"},
        {11, 511, "Chimp1"},
        {14, 511, "Chimp4"},
        {15, 511, "MissNotes1"},
        {23, 511, "MissNotes9"},
        {24, 511, ""},
        {-12, 512, "-12 ST"},
        {-1, 513, "NONE"},
        {0, 513, "NONE"},
        {1, 513, "Long-Short"},
        {7, 513, "16 Short"},
        {8, 513, "8"},
        {19, 515, "System"},
        {20, 515, "20 bpm"},
        {0, 516, ".00"},
        {5, 516, ".05"},
        {15, 516, ".15"},
        {50, 516, ".50"},
        {-1, 518, "NONE"},
        {0, 518, "C-1"},
        {0, 519, "NONE"},
        {1, 519, "NONE"},
        {2, 519, "Any Beat"},
        {3, 519, "3"},
        {5, 503, "5"},
        {5, 599, "5"},
    });
}

TEST(ParDes, ObjectNameFormsWithoutModel)
{
    // Without a device, values below 1 read NONE and others the ID and a space, whatever the code;
    // 2900 still names 1 Edited Arp, while 2901 gives 1 no text.
    expectTexts({
        {0, 2100, "NONE"},
        {-1, 2101, "NONE"},
        {0, 2700, "NONE"},
        {0, 2001, "NONE"},
        {7, 2001, "7 "},
        {7, 2102, "7 "},
        {7, 9999, "7 "},
        {1, 2900, "Edited Arp"},
        {2, 2900, "2 "},
        {1, 2901, ""},
    });
}

// A device model whose banks hold a few named objects.
struct NamedObjects : ::testing::Test
{
    ZP8Class device;

    static modeltest::Bytes record(const std::string& name, size_t bodySize = 40)
    {
        auto r = modeltest::name20(name);
        r.resize(20 + bodySize, 0);
        return r;
    }

    // Builds an image with only the given slot IDs filled and loads it into the device's bank for
    // that kind, passing slots to both steps.
    void load(int kind, int slots, const std::map<int, modeltest::Bytes>& payloads)
    {
        device.bankForKind(kind)->load(kind, modeltest::toBlock(modeltest::bankImage(kind, slots, payloads)),
                                       slots);
    }

    // Each name sits at a different slot ID, so a lookup in the wrong kind's bank shows up as a
    // mismatch; arpeggiator slot 1 is filled so both of its forms can be checked.
    void SetUp() override
    {
        namespace kind = toren::kind;
        modeltest::ProgramPlan grand;
        grand.name = "Grand Piano";
        load(kind::program, 4095, {{5, modeltest::programRecord(grand)}});
        load(kind::fxChain, 8192, {{2, record("Hall Reverb")}});
        load(kind::song, 4095, {{3, record("Bossa")}});
        load(kind::shiftPattern, 4095, {{4, record("Shift Up")}});
        load(kind::velocityPattern, 4095, {{6, record("Accents")}});
        load(kind::intonation, 4095, {{7, record("Werckmeister")}});
        load(kind::keyMap, 8192, {{8, record("Steinway D")}});
        load(kind::arpeggiator, 4095, {{1, record("Slot One Arp")}, {9, record("Up Down")}});

        // Zero bytes in a name field are skipped, so this name reads "*/*".
        auto placeholder = record("");
        std::fill(placeholder.begin(), placeholder.begin() + 20, 0);
        placeholder[0] = '*';
        placeholder[1] = '/';
        placeholder[2] = '*';
        load(kind::multi, 4095, {{10, record("Split Bass")}, {11, placeholder}});
    }

    // Names come back padded with spaces to 20 characters; name must not be longer than that.
    std::string padded(const std::string& name) { return name + std::string(20 - name.size(), ' '); }
};

// Each kind has a pair of codes: xx00 prints ID, space and padded name, xx01 the padded name
// alone. An empty slot or an ID past the bank, such as 9999 in the 4095-slot program bank, keeps
// the ID and space in xx00 and gives nothing in xx01; codes outside the pairs print just the ID
// and a space.
TEST_F(NamedObjects, ObjectNameForms)
{
    struct ObjectCase
    {
        int value, code;
        std::string expected;
    };
    const ObjectCase cases[] = {
        {5, 2100, "5 " + padded("Grand Piano")},
        {5, 2101, padded("Grand Piano")},
        {2, 2200, "2 " + padded("Hall Reverb")},
        {2, 2201, padded("Hall Reverb")},
        {3, 2300, "3 " + padded("Bossa")},
        {3, 2301, padded("Bossa")},
        {4, 2400, "4 " + padded("Shift Up")},
        {4, 2401, padded("Shift Up")},
        {6, 2500, "6 " + padded("Accents")},
        {6, 2501, padded("Accents")},
        {7, 2600, "7 " + padded("Werckmeister")},
        {7, 2601, padded("Werckmeister")},
        {8, 2700, "8 " + padded("Steinway D")},
        {8, 2701, padded("Steinway D")},
        {10, 2800, "10 " + padded("Split Bass")},
        {10, 2801, padded("Split Bass")},
        {9, 2900, "9 " + padded("Up Down")},
        {9, 2901, padded("Up Down")},
        // Arpeggiator slot 1 is the edited arpeggiator in the ID-and-name form only.
        {1, 2900, "Edited Arp"},
        {1, 2901, padded("Slot One Arp")},
        // Empty slots: the ID and a space, or nothing.
        {6, 2100, "6 "},
        {6, 2101, ""},
        {4095, 2700, "4095 "},
        {9999, 2100, "9999 "},
        // Below 1 and other codes.
        {0, 2700, "NONE"},
        {-3, 2101, "NONE"},
        {5, 2102, "5 "},
        {5, 2001, "5 "},
        {5, 3100, "5 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toren::formatValue(c.value, c.code, &device), juce::String(c.expected))
            << c.value << ", " << c.code;
}

} // namespace
