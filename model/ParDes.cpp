/*
 * Turns a stored integer parameter into the text shown for it, chosen by a numeric format code.
 * formatValue sends each code to a helper by its hundreds band: 100s, 200s, 300s, 400s and 500s
 * each have a family function, a few 700s codes are handled inline, and codes above 2000 name
 * objects held in a ZP8Class bank. The helpers rely on static Entry tables searched in order and
 * on piecewise formulas that map a stored step to a unit value. No state is shared between calls,
 * and only the object-name path reads the model.
 */
#include "model/ParDes.h"

#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ZP8Class.h"

#include <cmath>
#include <iterator>

namespace toren
{
namespace
{

// One row of a lookup table: a stored value and the literal text shown for it. Texts may repeat,
// as "Unused" or "OFF" do, and values may be negative, like the -1 rows.
struct Entry
{
    int value;
    // Points at a string literal, so a pointer handed back by find stays valid after any temporary
    // table is gone.
    const char* text;
};

// N is deduced from the argument, so this takes both the named arrays and the braced lists written
// inline at call sites. The scan is linear and stops at the first matching row, and nullptr means
// the value has no row.
template <size_t N> const char* find(const Entry (&table)[N], int value)
{
    for (const auto& e : table)
        if (e.value == value)
            return e.text;
    return nullptr;
}

// Enumerations: a value the list does not name shows nothing. The pages never
// produce such values; an empty text makes a stray one stand out on screen.
template <size_t N> juce::String listed(const Entry (&table)[N], int value)
{
    // Converts the literal to juce::String here, so the return type stays the same for the named
    // and the empty case.
    if (auto* text = find(table, value))
        return text;
    return {};
}

juce::String dec(int value)
{
    return juce::String(value);
}

juce::String onOff(int value)
{
    // Any non-zero value counts as on, so 2 or -1 both show "ON".
    return value != 0 ? "ON" : "OFF";
}

// Tenths written with exactly one decimal: 53 -> "5.3", -5 -> "-0.5".
juce::String tenthsFixed(int tenths)
{
    // The sign is handled apart from the digits because -5 / 10 is 0 in integer division, which
    // would print "0.5" and lose the minus.
    const auto sign = tenths < 0 ? juce::String("-") : juce::String();
    const int magnitude = std::abs(tenths);
    return sign + dec(magnitude / 10) + "." + dec(magnitude % 10);
}

// Tenths in shortest form: 10 -> "1", 15 -> "1.5".
juce::String tenthsShortest(int tenths)
{
    // Negative whole values are caught as well: -20 % 10 is 0, giving "-2", while -15 % 10 is -5,
    // so it goes on to "-1.5".
    if (tenths % 10 == 0)
        return dec(tenths / 10);
    return tenthsFixed(tenths);
}

// Non-negative hundredths or thousandths with a fixed number of decimals.
juce::String fixedPoint(int units, int decimals)
{
    // Any decimals other than 3 uses hundredths. The remainder is zero-padded to the decimal
    // count, so 50 units at 3 decimals gives "0" + "." + "050" = "0.050".
    const int scale = decimals == 3 ? 1000 : 100;
    return dec(units / scale) + "." + juce::String(units % scale).paddedLeft('0', decimals);
}

// Portamento and pan rates, kept in tenths of a key per second so that the
// one decimal shown is exact.
juce::String rateText(int v)
{
    // Only the 0..127 range has a rate, and anything outside it shows empty text.
    if (v < 0 || v > 127)
        return {};
    int tenths;
    // Each segment continues the one before with a larger step, the step growing from 0.2 to 200
    // key/s. For example v = 21 gives 50 + 3 = 53, shown "5.3 Key/s", and v = 127 gives 28000 +
    // 2000 = 30000, shown "3000.0 Key/s".
    if (v <= 20)
        tenths = 10 + 2 * v;
    else if (v <= 22)
        tenths = 50 + 3 * (v - 20);
    else if (v <= 31)
        tenths = 60 + 5 * (v - 23);
    else if (v <= 47)
        tenths = 100 + 10 * (v - 31);
    else if (v <= 59)
        tenths = 260 + 20 * (v - 47);
    else if (v <= 61)
        tenths = 530 + 30 * (v - 60);
    else if (v <= 70)
        tenths = 600 + 50 * (v - 62);
    else if (v <= 86)
        tenths = 1000 + 100 * (v - 70);
    else if (v <= 98)
        tenths = 2800 + 200 * (v - 87);
    else if (v <= 100)
        tenths = 5300 + 300 * (v - 99);
    else if (v <= 109)
        tenths = 6000 + 500 * (v - 101);
    else if (v <= 125)
        tenths = 11000 + 1000 * (v - 110);
    else
        tenths = 28000 + 2000 * (v - 126);
    return tenthsFixed(tenths) + " Key/s";
}

// Pitch offsets: fine steps around zero, ever coarser towards six octaves.
// Stored values below -123 fall into the first segment like the instrument's
// own table does.
juce::String centsText(int v)
{
    // Shifting by 123 puts the stored zero at x = 123, so each segment below is written against a
    // non-negative index, and anything above v = 123 is empty.
    const int x = v + 123;
    if (x > 246)
        return {};
    int cents;
    // Steps shrink from 500 ct at the ends to 1 ct around zero. Worked values: v = 0 gives x = 123
    // and 123 - 123 = 0 ct. v = -30 gives x = 93 and 2*93 - 226 = -40 ct. v = 50 gives x = 173 and
    // 10*(173 - 158) = 150 ct. v = 123 gives 7200 ct.
    if (x <= 4)
        cents = 500 * x - 7200;
    else if (x == 5)
        cents = -5300;
    else if (x <= 46)
        cents = 100 * (x - 56);
    else if (x <= 58)
        cents = 50 * (x - 66);
    else if (x <= 68)
        cents = 20 * (x - 78);
    else if (x <= 78)
        cents = 10 * (x - 88);
    else if (x <= 88)
        cents = 5 * (x - 98);
    else if (x <= 103)
        cents = 2 * x - 226;
    else if (x <= 142)
        cents = x - 123;
    else if (x <= 157)
        cents = 2 * x - 264;
    else if (x <= 168)
        cents = 5 * (x - 147);
    else if (x <= 178)
        cents = 10 * (x - 158);
    else if (x <= 188)
        cents = 20 * (x - 168);
    else if (x <= 200)
        cents = 50 * (x - 180);
    else if (x <= 240)
        cents = 100 * (x - 190);
    else if (x == 241)
        cents = 5300;
    else if (x <= 244)
        cents = 500 * (x - 231);
    else if (x == 245)
        cents = 6700;
    else
        cents = 7200;
    return dec(cents) + " ct";
}

// Assignment targets. Values 0..127 that have no row fall back to "MIDI n" in destinationText, and
// the rows from 128 up name actions that have no MIDI controller number.
const Entry destinations[] = {
    {-1, "NONE"},        {0, "Bank"},
    {1, "Mod Wheel"},    {2, "Breath"},
    {4, "Foot"},         {5, "Port Time"},
    {6, "Data"},         {7, "Volume"},
    {8, "Balance"},      {10, "Pan"},
    {11, "Expression"},  {16, "Control A"},
    {17, "Control B"},   {18, "Control C"},
    {19, "Control D"},   {32, "Bank MSB"},
    {64, "Sustain"},     {65, "MIDI 65"},
    {66, "Sostenut"},    {67, "Soft Ped"},
    {68, "Legato Sw"},   {69, "Freeze"},
    {80, "MIDI 80"},     {81, "MIDI 81"},
    {82, "MIDI 82"},     {83, "MIDI 83"},
    {84, "Portamento"},  {91, "GM Reverb"},
    {93, "GM Chorus"},   {96, "Data Incr"},
    {97, "Data Decr"},   {98, "NRegParL"},
    {99, "NRegParM"},    {100, "RegParL"},
    {101, "RegParM"},    {120, "Sound OFF"},
    {121, "Rst Cntrs"},  {122, "Local"},
    {123, "Notes OFF"},  {124, "Poly"},
    {125, "Omni"},       {126, "Mono ON"},
    {127, "Mono OFF"},   {128, "Pitch"},
    {129, "Pitch Rev"},  {130, "Pitch Up"},
    {131, "Pitch Down"}, {132, "Pressure"},
    {133, "Tempo"},      {134, "Key Num"},
    {135, "Key Vel"},    {136, "Prog Incr"},
    {137, "Prog Decr"},  {138, "Prog Goto"},
    {139, "Multi Incr"}, {140, "Multi Decr"},
    {141, "Multi GoTo"}, {142, "Start"},
    {143, "Stop"},       {144, "Continue"},
    {145, "Transp Up"},  {146, "Transp Down"},
    {147, "Arp ON"},     {148, "Unused"},
    {149, "Mute Zn"},    {150, "Arp Order"},
    {151, "Arp Beats"},  {152, "Arp Shift"},
    {153, "Arp Limit"},  {154, "Arp Lmt Op"},
    {155, "Arp Vel"},    {156, "Arp Dur"},
    {157, "Latch"},      {158, "Latch 2"},
    {159, "Arp Gliss"},  {160, "Sus Latch"},
    {161, "Panic"},      {162, "Solo Zone"},
    {163, "Unused"},     {164, "Unused"},
    {165, "Unused"},     {166, "Unused"},
    {167, "Unused"},     {168, "Tap Tempo"},
    {169, "QB7 Mutes"},  {170, "-Arp Shift"},
    {171, "Shift Patt"}, {172, "Shift Bank"},
    {173, "Vel Patt"},   {174, "Vel Bank"},
    {175, "Vel Fixed"},  {176, "Shift Key Num"},
    {177, "Shift Key"},  {178, "Shift Key Num+Vel"},
    {179, "Favorites"},  {180, "ChInt"},
    {181, "ChIntKey"},
};

// Looks the value up in the named rows first. Only 0..127 has a numbered fallback, so 3 shows
// "MIDI 3", while an unlisted -2 or 200 shows nothing.
juce::String destinationText(int v)
{
    if (auto* text = find(destinations, v))
        return text;
    if (v >= 0 && v <= 127)
        return "MIDI " + dec(v);
    return {};
}

// Control sources. -1 and 0 both read "OFF", and the rows from 252 up are combined sources.
const Entry controlSources[] = {
    {-1, "OFF"},          {0, "OFF"},         {1, "Mod Wheel"},
    {2, "Breath"},        {4, "Foot"},        {5, "Port Time"},
    {6, "Data"},          {7, "Volume"},      {8, "Balance"},
    {10, "Pan"},          {11, "Expression"}, {16, "Control A"},
    {17, "Control B"},    {18, "Control C"},  {19, "Control D"},
    {32, "Chan St"},      {33, "MPress"},     {34, "BMPRESS"},
    {35, "PWheel"},       {36, "Bi-Mw1"},     {37, "AbsPw1"},
    {43, "Vol Ctl"},      {44, "Bal Ctl"},    {45, "Pan Ctl"},
    {46, "Chan Cnt"},     {47, "A Clk4"},     {48, "~AClk4"},
    {49, "BClk4"},        {50, "~BCkl4"},     {51, "A CLk2"},
    {52, "~A Ckl2"},      {53, "BCkl2"},      {54, "~BCkl2"},
    {55, "Tempo"},        {56, "AClock"},     {57, "~A Clk"},
    {58, "BClock"},       {59, "~ Bckl"},     {60, "GPhase1"},
    {61, "GPhase2"},      {62, "GRand1"},     {63, "GRand2"},
    {64, "Sustain"},      {65, "Port Sw"},    {66, "Sos Ped"},
    {67, "Soft Ped"},     {68, "Legato Sw"},  {69, "Frez Pd"},
    {80, "Control E"},    {81, "Control F"},  {82, "Control G"},
    {83, "Control H"},    {91, "FX Depth"},   {96, "Note St"},
    {97, "Key St"},       {98, "Key Num"},    {99, "BKeyNum"},
    {100, "Attvel"},      {101, "InvAVel"},   {102, "PPress"},
    {103, "BPPress"},     {104, "RelVel"},    {105, "B-AVel"},
    {106, "VTrig1"},      {107, "VTrig2"},    {108, "RandV1"},
    {109, "RandV2"},      {110, "ASR1"},      {111, "ASR2"},
    {112, "FUN1"},        {113, "FUN2"},      {114, "LFO1"},
    {115, "LFO1PH"},      {116, "LFO2"},      {117, "Data+MP"},
    {118, "FUN 3"},       {119, "FUN 4"},     {120, "AMPENV"},
    {121, "ENV2"},        {122, "ENV3"},      {123, "Loop St"},
    {124, "PB Rate"},     {125, "Atk State"}, {126, "Rel Stat"},
    {127, "ON"},          {128, "-ON"},       {129, "GKeyNum"},
    {130, "GAttVel"},     {131, "GLowKey"},   {132, "GHiKey"},
    {252, "Roll Off"},    {253, "MPrs+MW"},   {254, "Slider I + Sw 5"},
    {255, "Soft Pd+ MW"},
};

juce::String controlSourceText(int v)
{
    if (auto* text = find(controlSources, v))
        return text;
    // The bound here is only an upper one. Any unlisted value under 128, negatives included, gets
    // the "MIDI " prefix, while an unlisted 128 or above, such as 200, is empty.
    if (v < 128)
        return "MIDI " + dec(v);
    return {};
}

// ---- Table A: levels, pitch, pan and other program settings ---------------

juce::String familyA(int v, int code)
{
    switch (code)
    {
        // Codes 103 and 104 reuse the key-rate and cent scales above, and 105 uses the destination
        // list.
        case 103:
            return rateText(v);
        case 104:
            return centsText(v);
        case 105:
            return destinationText(v);
        // Values 0 and 1 are taken as modes, so the rate scale is only reached from 2 upwards,
        // which shows "1.4 Key/s".
        case 106:
            if (v == 0)
                return "Fixed";
            if (v == 1)
                return "+MIDI";
            return rateText(v);
        // A signed pan position: 0 is centre, 5 reads "R: 5" and -5 reads "L: 5". The sign is
        // dropped for the left side.
        case 107:
            if (v == 0)
                return "< 0 >";
            return v > 0 ? "R: " + dec(v) : "L: " + dec(-v);
        case 108:
            return dec(v) + " dB";
        // The three lowest values are modes, and from 3 up the value is printed as plain decibels.
        case 109:
            if (v == 0)
                return "OFF";
            if (v == 1)
                return "Quel 1";
            if (v == 2)
                return "Quel 2";
            return dec(v) + " dB";
        // These codes deliberately show no text whatever the value.
        case 112:
        case 117:
        case 123:
        case 124:
        case 125:
        case 127:
            return {};
        // Levels are stored offset by 96, with 0 reserved for off, so 90 shows "-6 dB" and 96
        // shows "0 dB".
        case 118:
        case 119:
            return v == 0 ? juce::String("OFF") : dec(v - 96) + " dB";
        case 120:
            return v == 0 ? "Pre" : "Post";
        case 121:
            return v == 0 ? "MAIN" : "SEC.";
        case 122:
            return onOff(v);
        // Same offset of 96 as above, but values 0 and 1 pick the unit labels "dB" and "%" instead
        // of a level.
        case 126:
            if (v == 0)
                return "dB";
            if (v == 1)
                return "%";
            return dec(v - 96) + " dB";
        // Every other code in the 100s prints the raw number.
        default:
            return dec(v);
    }
}

// ---- Family B ---------------------------------------------------------------

juce::String familyB(int v, int code)
{
    // Only codes 202 to 263 get special text, and codes outside that range print the raw number.
    if (code <= 201 || code > 263)
        return dec(v);
    switch (code)
    {
        case 204:
        case 254:
        case 259:
            return centsText(v);
        case 206:
        case 260:
            return onOff(v);
        case 207:
        case 255:
            return dec(v) + " ST";
        case 209:
        case 210:
        case 211:
        case 212:
        case 213:
        case 214:
        case 243:
        case 249:
        case 252:
            return destinationText(v);
        // These codes are listed only so that they print the number. Inside the 202..263 range,
        // any code not named here falls to the default and shows nothing, for example 203.
        case 215:
        case 220:
        case 241:
        case 262:
            return dec(v);
        case 245:
            return dec(v) + " dB";
        case 256:
            return dec(v) + " ct";
        case 261:
            return v == 0 ? "Pre" : "Post";
        default:
            return {};
    }
}

// ---- Family C: multi, master and master FX settings -------------------------

juce::String attackText(int v)
{
    // Three segments with ms resolution growing from 0.1 to 2. For example 5 gives "0.5 mS", 10
    // gives "1 mS", 100 gives 10 mS, 189 gives 99 mS, 190 gives 100 mS, and 255 gives 2*255 - 280
    // = 230 mS.
    if (v < 0 || v > 255)
        return {};
    if (v <= 99)
        return tenthsShortest(v) + " mS";
    if (v <= 189)
        return dec(v - 90) + " mS";
    return dec(2 * v - 280) + " mS";
}

juce::String releaseText(int v)
{
    if (v < 0 || v > 255)
        return {};
    int ms;
    // Piecewise with steps of 1, 2, 5, 10, 50 and 100 ms. For example v = 200 gives 10*(200 - 125)
    // = 750 mS, and v = 255 gives 100*30 = 3000 mS.
    if (v <= 59)
        ms = v;
    else if (v <= 102)
        ms = 2 * v - 60;
    else if (v <= 174)
        ms = 5 * (v - 75);
    else if (v <= 224)
        ms = 10 * (v - 125);
    else if (v <= 244)
        ms = 50 * (v - 205);
    else
        ms = 100 * (v - 225);
    return dec(ms) + " mS";
}

juce::String smoothingText(int v)
{
    // Values 0..24 read straight from this list of 25 texts. std::size below keeps the cutoff tied
    // to the list length.
    static const char* const low[] = {"0.010", "0.010", "0.011", "0.013", "0.014", "0.015", "0.015",
                                      "0.016", "0.018", "0.019", "0.020", "0.021", "0.024", "0.025",
                                      "0.028", "0.030", "0.031", "0.034", "0.035", "0.038", "0.040",
                                      "0.041", "0.044", "0.045", "0.048"};
    if (v < 0 || v > 151)
        return {};
    if (v < (int)std::size(low))
        return low[v];
    // From 25 the text is computed. 25..34 are thousandths 0.050 to 0.095, 35..44 are hundredths
    // 0.10 to 0.19, 45..59 step by 0.02 up to 0.48, and 60..151 step by 0.05, so 151 gives 50 +
    // 455 = 505, shown "5.05".
    if (v <= 34)
        return fixedPoint(50 + 5 * (v - 25), 3);
    if (v <= 44)
        return fixedPoint(10 + (v - 35), 2);
    if (v <= 59)
        return fixedPoint(20 + 2 * (v - 45), 2);
    return fixedPoint(50 + 5 * (v - 60), 2);
}

juce::String frequencyText(int v)
{
    // -10 to -3 keep the instrument's own table entries rather than the flat
    // "8 Hz" the lowest values share: that way the shown frequency never drops
    // as the value rises across the whole range.
    static const int veryLow[] = {9, 9, 10, 11, 11, 12, 13, 13}; // -10 .. -3
    int hz;
    // An out-of-range value is not left blank but shows "0 Hz".
    if (v < -20 || v > 127)
        hz = 0;
    else if (v <= -11)
        hz = 8;
    else if (v <= -3)
        hz = veryLow[v + 10];
    else if (v == -2)
        hz = 14;
    else
        hz = (int)std::lround(440.0 * std::pow(2.0, (v - 57) / 12.0));
    return dec(hz) + " Hz";
}

juce::String ratioText(int v)
{
    if (v < 0)
        return {};
    // Ratios are built in tenths and shown in shortest form. 0 gives "1:1", 5 gives "1.5:1", 40
    // gives "5:1", 64 gives 98 or "9.8:1", 65 gives "10:1", and 84 gives 195 or "19.5:1".
    if (v <= 39)
        return tenthsShortest(10 + v) + ":1";
    if (v <= 64)
        return tenthsShortest(50 + 2 * (v - 40)) + ":1";
    if (v <= 84)
        return tenthsShortest(100 + 5 * (v - 65)) + ":1";
    // Values 85..89 jump to fixed ratios. Anything above 89, or below 0, shows nothing.
    switch (v)
    {
        case 85:
            return "20.0:1";
        case 86:
            return "30.0:1";
        case 87:
            return "50.0:1";
        case 88:
            return "100.0:1";
        case 89:
            return "INF";
        default:
            return {};
    }
}

juce::String gainText(int v)
{
    // -128 is reserved for off.
    if (v == -128)
        return "OFF";
    // At the bottom of the range each step is 1 dB: -96 gives -480 tenths, "-48.0 dB", and -127
    // gives "-79.0 dB".
    if (v >= -127 && v <= -96)
        return tenthsFixed((v + 48) * 10) + " dB";
    // Elsewhere a step is half a decibel, so -95 continues the lower part at "-47.5 dB" and 12
    // gives "6.0 dB".
    return tenthsFixed(v * 5) + " dB";
}

// Zone states. Values 3 and 4 have no row, so they show empty text.
const Entry zoneStates[] = {{1, "Muted"}, {2, "Active"}, {5, "Solo + Muted"}, {6, "Solo"}};
const Entry midiDestinations[] = {
    {1, "LOCAL"},          {2, "MIDI"},          {3, "MIDI+LOCAL"},         {4, "USB_MIDI"},
    {5, "USB_MIDI+LOCAL"}, {6, "USB_MIDI MIDI"}, {7, "USB_MIDI+MIDI+LOCAL"}};
const Entry bankModes[] = {{0, "---"}, {1, "Ctl 0"}, {2, "Ctl 32"}, {3, "Ctl 0/32"}, {4, "V4000"}};
const Entry velocityScalings[] = {{0, "OFF"},      {1, "Linear"}, {2, "1 of 2"},  {3, "2 of 2"},
                                  {4, "1 of 3"},   {5, "2 of 3"}, {6, "3 of 3"},  {7, "1 of 4"},
                                  {8, "2 of 4"},   {9, "3 of 4"}, {10, "4 of 4"}, {11, "Inverse"},
                                  {12, "Constant"}};
const Entry curves[] = {{1, "Linear"},      {2, "Compress"},      {3, "Expand"},
                        {4, "Crossfade"},   {5, "Bump"},          {6, "Rvrs Linear"},
                        {7, "Rvrs Expand"}, {8, "Rvrs Compress"}, {9, "Rvrs Crossfade"}};
const Entry triggers[] = {{0, "-----"},         {1, "Down Beat"}, {2, "Any Beat"},  {3, "DownBeat Wait"},
                          {4, "Any Beat Wait"}, {5, "Start"},     {6, "Loop"},      {7, "Stop"},
                          {8, "Start Wait"},    {9, "Loop Wait"}, {10, "Stop Wait"}};

// 1..16 are riffs and 18..33 are arpeggiators numbered from 1, so 20 reads "Arp 3". Values below 0
// or above 35 show nothing.
juce::String sequenceSourceText(int v)
{
    if (v == 0)
        return "First Available";
    if (v >= 1 && v <= 16)
        return "Riff " + dec(v);
    if (v == 17)
        return "Main Seq.";
    if (v >= 18 && v <= 33)
        return "Arp " + dec(v - 17);
    if (v == 34)
        return "First Riff Avl";
    if (v == 35)
        return "First Arp Avl";
    return {};
}

juce::String idFilterText(int v)
{
    // Zero and every negative value read "None".
    if (v < 1)
        return "None";
    // 1..16 include local input, and 17..32 repeat the same sixteen IDs for MIDI only, so 20 reads
    // "4 MIDI". Values above 34 are empty.
    if (v <= 16)
        return dec(v) + " Local + MIDI";
    if (v <= 32)
        return dec(v - 16) + " MIDI";
    if (v == 33)
        return "Any Local + MIDI";
    if (v == 34)
        return "Any MIDI";
    return {};
}

juce::String familyC(int v, int code)
{
    switch (code)
    {
        case 303:
            // Small enumerations are written inline. An unlisted value gives empty text through
            // listed.
            return listed({{0, "MASTER"}, {1, "MULTI"}}, v);
        case 304:
            return listed({{0, "EQ=>Compressor"}, {1, "Compressor=>EQ"}}, v);
        case 305:
            return listed({{0, "Master FX Enabled"}, {1, "Master FX Bypassed"}}, v);
        case 306:
            return attackText(v);
        case 307:
            return releaseText(v);
        case 308:
            return smoothingText(v);
        case 309:
            return frequencyText(v);
        case 310:
            return ratioText(v);
        case 311:
            return gainText(v);
        case 312:
            return listed({{0, "OUT"}, {1, "IN"}}, v);
        case 313:
            return listed({{0, "L+R"}, {1, "LEFT"}, {2, "RIGHT"}}, v);
        case 314:
            return listed({{0, "(L + R) / 2"}, {1, "LEFT"}, {2, "RIGHT"}}, v);
        case 315:
            return listed({{0, "N"}, {1, "(Y)"}, {2, "Y"}}, v);
        // These codes deliberately show nothing.
        case 317:
        case 338:
        case 341:
        case 342:
        case 343:
        case 367:
        case 369:
            return {};
        case 318:
            return listed({{0, "NO"}, {1, "YES"}}, v);
        case 319:
        case 337:
            return destinationText(v);
        case 320:
            return listed({{0, "Zone Mutes "}, {1, "QB7 Control"}}, v);
        case 321:
            return listed({{0, "None"}, {1, "Forever"}, {2, "Once"}}, v);
        // Channels are stored from zero and shown from one, so 0 reads "Channel 1".
        case 324:
            return "Channel " + dec(v + 1);
        case 327:
            return listed(zoneStates, v);
        case 328:
            return listed(midiDestinations, v);
        case 329:
            return listed(bankModes, v);
        case 330:
        case 354:
            return v < 0 ? juce::String("NONE") : dec(v);
        case 331:
            return dec(v) + " ST";
        case 332:
            return listed(velocityScalings, v);
        case 333:
        case 366:
            return dec(v) + "%";
        case 336:
            return listed(curves, v);
        case 339:
            return listed({{0, "Absolute"}, {1, "Relative"}}, v);
        case 340:
            return listed({{0, "One Section"}, {1, "Three Sections"}}, v);
        case 344:
            return v == 0 ? juce::String("OFF") : "Arp " + dec(v);
        case 352:
            return v < 0 ? juce::String("PROG") : dec(v) + " ST";
        case 353:
            return v < 0 ? juce::String("PROG") : dec(v) + " ct";
        case 355:
            return sequenceSourceText(v);
        case 356:
            return "1/" + dec(v);
        case 357:
            return listed(triggers, v);
        // -1 means every slot, and other values are shown one higher, so 0 reads "1".
        case 358:
            return v == -1 ? juce::String("ALL") : dec(v + 1);
        case 359:
            return dec(v) + " bpm";
        // Values from 0 upward become note names such as "C4", and negatives mean no note.
        case 363:
            return v < 0 ? juce::String("NONE") : noteName(v);
        case 364:
            return v == -1 ? juce::String("PRG") : dec(v);
        case 365:
            return onOff(v);
        case 368:
            return listed({{0, "Internal"}, {1, "External"}}, v);
        case 370:
        case 384:
            return v == 0 ? juce::String("AUTO") : dec(v);
        case 371:
            return listed({{0, "This Zone"}, {1, "All Zones"}}, v);
        case 372:
            return listed({{0, "Start/Stop"}, {1, "One Shot"}}, v);
        case 373:
            return listed({{0, "Parameter"}, {1, "Controller"}}, v);
        case 375:
            return listed({{0, "PRG"}, {1, "POST"}, {2, "PRE"}}, v);
        case 376:
            return idFilterText(v);
        case 377:
            return listed({{1, "Linear"}, {2, "Compress"}, {3, "Expand"}}, v);
        case 378:
            return listed({{0, "Momentary"}, {1, "Toggled"}}, v);
        case 379:
            return listed({{-1, "NONE"}, {0, "OFF"}, {1, "ON"}}, v);
        // Only -2..0 are named. Every other value, however large, shows just the word "BPM"
        // without the number.
        case 380:
            if (auto* text = find({{-2, "SEQUENCE"}, {-1, "MULTI"}, {0, "EXTERNAL"}}, v))
                return text;
            return "BPM";
        case 381:
            return controlSourceText(v);
        case 382:
            return listed({{-1, "OFF"}, {0, "MIDI CC"}, {1, "Chord"}}, v);
        // Only 0 and 1 are modes, and any other value prints as a number.
        case 383:
            if (v == 0)
                return "Both";
            if (v == 1)
                return "Only SW";
            return dec(v);
        case 385:
            return v == 0 ? "Traditional" : "Fixed";
        // Any code in the 300s with no case of its own prints the raw number.
        default:
            return dec(v);
    }
}

// ---- Family D ---------------------------------------------------------------

juce::String familyD(int v, int code)
{
    // Code 400 names only 0..2. Other values for code 400, and every other code in the 400s, print
    // the number.
    if (code == 400)
    {
        if (auto* text = find({{0, "NONE"}, {1, "PROGRAM"}, {2, "MULTI"}}, v))
            return text;
    }
    return dec(v);
}

// ---- Family E: arpeggiator --------------------------------------------------

const Entry arpModes[] = {{0, "Keys"},         {1, "Overplay"},   {2, "Arpeg"},    {3, "Add"},
                          {4, "Auto"},         {5, "Pedals"},     {6, "AutoHold"}, {7, "1NoteAuto"},
                          {8, "1NoteAutoLow"}, {9, "1NoteAutoHi"}};
const Entry noteOrders[] = {{0, "Played"},  {1, "Upwards"},       {2, "Downwards"},
                            {3, "UpDown"},  {4, "UpDown Repeat"}, {5, "Random"},
                            {6, "Shuffle"}, {7, "Walking"},       {8, "Simultaneous"}};
const Entry shiftLimits[] = {{0, "Stop"},        {1, "Reset"},          {2, "Unipolar"},     {3, "Bipolar"},
                             {4, "Float Reset"}, {5, "Float Unipolar"}, {6, "Float Bipolar"}};
const Entry rhythms[] = {{-1, "NONE"},       {0, "NONE"},        {1, "Long-Short"},
                         {2, "Long-2Short"}, {3, "Long-3Short"}, {4, "6 Short"},
                         {5, "8 Short"},     {6, "12 Short"},    {7, "16 Short"}};

// Values 0..6 are named sources. The numbered groups follow, each counted from 1: Human1..4 for
// 7..10, Chimp1..4 for 11..14 and MissNotes1..9 for 15..23. Anything else is empty.
juce::String velocitySourceText(int v)
{
    static const Entry fixed[] = {{0, "First"},    {1, "Played"}, {2, "Last"},   {3, "Aftertouch"},
                                  {4, "MIDI 109"}, {5, "Fixed"},  {6, "Pattern"}};
    if (auto* text = find(fixed, v))
        return text;
    if (v >= 7 && v <= 10)
        return "Human" + dec(v - 6);
    if (v >= 11 && v <= 14)
        return "Chimp" + dec(v - 10);
    if (v >= 15 && v <= 23)
        return "MissNotes" + dec(v - 14);
    return {};
}

juce::String familyE(int v, int code)
{
    switch (code)
    {
        // The arpeggiator codes in the 500s. Codes with no case here print the raw number.
        case 500:
            return onOff(v);
        case 501:
            return listed(arpModes, v);
        case 502:
            return listed(noteOrders, v);
        // Shown as a fraction, so 16 reads "1/16".
        case 504:
            return "1/" + dec(v);
        case 505:
            return listed({{-1, "Off"}, {0, "Classic"}, {1, "Step Sequencer"}}, v);
        case 506:
            return listed(shiftLimits, v);
        case 507:
            return v == 0 ? "Fixed" : "Pattern";
        case 508:
            return listed({{0, "Alg"}, {1, "Pattern"}}, v);
        case 509:
            return dec(v) + "%";
        case 511:
            return velocitySourceText(v);
        case 512:
            return dec(v) + " ST";
        // A rhythm row wins when one exists, and other values print as a number instead of going
        // blank.
        case 513:
            if (auto* text = find(rhythms, v))
                return text;
            return dec(v);
        // Values under 20 defer to the system tempo rather than showing a bpm figure.
        case 515:
            return v < 20 ? juce::String("System") : dec(v) + " bpm";
        // Two-digit decimal fraction: 5 reads ".05" and 25 reads ".25".
        case 516:
            return (v < 10 ? ".0" : ".") + dec(v);
        case 518:
            return v < 0 ? juce::String("NONE") : noteName(v);
        // Both 0 and 1 read "NONE", and 2 reads "Any Beat".
        case 519:
            if (v == 0 || v == 1)
                return "NONE";
            if (v == 2)
                return "Any Beat";
            return dec(v);
        default:
            return dec(v);
    }
}

// ---- Table F: object names --------------------------------------------------

// Kind code of the bank behind an object-name format; 0 for codes without one.
int kindForObjectFormat(int code)
{
    // Each kind has two codes. The xx00 code shows ID and name, and the xx01 code, handled in
    // objectText, shows the name alone.
    switch (code)
    {
        case 2100:
        case 2101:
            return kind::program;
        case 2200:
        case 2201:
            return kind::fxChain;
        case 2300:
        case 2301:
            return kind::song;
        case 2400:
        case 2401:
            return kind::shiftPattern;
        case 2500:
        case 2501:
            return kind::velocityPattern;
        case 2600:
        case 2601:
            return kind::intonation;
        case 2700:
        case 2701:
            return kind::keyMap;
        case 2800:
        case 2801:
            return kind::multi;
        case 2900:
        case 2901:
            return kind::arpeggiator;
        default:
            return 0;
    }
}

juce::String objectName(ZP8Class* model, int kind, int id)
{
    // Without a model, or when the model has no bank for the kind, the name is empty rather than
    // an error.
    if (model == nullptr)
        return {};
    if (auto* bank = model->bankForKind(kind))
        return bank->name(id);
    return {};
}

juce::String objectText(int v, int code, ZP8Class* model)
{
    // IDs start at 1, so zero or any negative value reads "NONE" before any bank is asked.
    if (v < 1)
        return "NONE";
    const int kind = kindForObjectFormat(code);
    // A code above 2000 with no bank still shows the ID followed by a space, for example "3 ".
    if (kind == 0)
        return dec(v) + " ";
    // Arpeggiator slot 1 is where the instrument keeps the arpeggiator being
    // edited, so the ID-and-name form calls it that instead of its stored name.
    if (code == 2900 && v == 1)
        return "Edited Arp";
    const auto name = objectName(model, kind, v);
    // Codes ending in 01 show the bare name, and the others put the ID first, as in "7 " plus the
    // name for code 2100 and ID 7.
    if (code % 100 == 1)
        return name;
    return dec(v) + " " + name;
}

} // namespace

// Gives callers outside this file the same code-to-kind mapping that objectText uses, so the two
// always agree.
int objectKindForFormat(int formatCode)
{
    return kindForObjectFormat(formatCode);
}

juce::String noteName(int value)
{
    static const char* const pitches[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Octave numbering puts value 0 at "C-1" and 60 at "C4", and 127 works out to octave 9 with
    // pitch class 7, "G9".
    const int octave = value / 12 - 1;
    const int pitchClass = value % 12;
    // Negative values keep the octave alone: the pickers never offer them.
    if (pitchClass < 0)
        return dec(octave);
    return juce::String(pitches[pitchClass]) + dec(octave);
}

juce::String formatValue(int value, int formatCode, ZP8Class* model)
{
    const int f = formatCode;
    // Codes below 100, negative ones included, print the raw number.
    if (f < 100)
        return dec(value);
    if (f < 200)
        return familyA(value, f);
    if (f < 300)
        return familyB(value, f);
    if (f < 400)
        return familyC(value, f);
    if (f < 500)
        return familyD(value, f);
    if (f < 600)
        return familyE(value, f);
    // Codes 600 and up are not split into a family. Only these 700s codes have a meaning, and the
    // rest fall through below.
    switch (f)
    {
        case 777:
            return noteName(value);
        case 778:
            return onOff(value);
        case 779:
            return value < 0 ? juce::String("OFF") : dec(value);
        case 780:
            return dec(value) + " ST";
        case 781:
            return dec(value) + " ct";
        case 782:
            return dec(value) + "%";
        case 783:
            return value < 0 ? juce::String("NONE") : dec(value);
        case 784:
            return dec(value) + " dB";
        default:
            break;
    }
    // Codes from 600 to 2000 that have no case above, such as 650, show nothing. Only codes above
    // 2000 read the model.
    if (f <= 2000)
        return {};
    return objectText(value, f, model);
}

} // namespace toren
