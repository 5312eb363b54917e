#pragma once

// The effect type codes the instrument knows by a four-character
// abbreviation. The application carries them as a 6004-byte table (four
// bytes per code 0 to 1500, four spaces for codes without one), made at build
// time from this list. Plain data without JUCE, shared with the generator.

namespace toren
{
namespace fx
{
constexpr int maxEffectType = 1500;
constexpr int typeTableSize = (maxEffectType + 1) * 4; // 6004

struct EffectTypeRange
{
    int first;
    int last;
    const char* abbreviation; // exactly four characters
};

inline constexpr EffectTypeRange effectTypeRanges[] = {
    {1, 2, "Rvrb"},     {4, 15, "Rvrb"},    {3, 3, "GRvb"},     {50, 52, "RvCm"},   {56, 56, "RvCm"},
    {53, 55, "Vocl"},   {100, 103, "Lvrb"}, {104, 104, "GLvb"}, {105, 106, "DlyR"}, {150, 156, "Dly "},
    {170, 174, "Dly "}, {190, 192, "Dly "}, {200, 203, "Chor"}, {225, 227, "Flng"}, {250, 251, "Phsr"},
    {253, 259, "Phsr"}, {270, 272, "Trem"}, {275, 278, "Pan "}, {280, 282, "Ster"}, {284, 284, "Filt"},
    {360, 368, "Filt"}, {285, 285, "Guit"}, {310, 316, "Guit"}, {327, 327, "Guit"}, {290, 296, "QB7 "},
    {297, 297, "Roto"}, {298, 298, "QB7a"}, {580, 580, "QB7a"}, {299, 299, "QB7b"}, {300, 305, "Dist"},
    {323, 323, "Dist"}, {306, 307, "Shpr"}, {308, 308, "QntA"}, {309, 309, "QntF"}, {317, 317, "DstC"},
    {319, 319, "DstC"}, {318, 318, "DstF"}, {320, 320, "DstF"}, {321, 321, "FShp"}, {322, 322, "ShpR"},
    {330, 337, "Cmpr"}, {345, 345, "Cmpr"}, {347, 348, "Cmpr"}, {340, 340, "Expd"}, {374, 375, "Expd"},
    {341, 342, "CmpX"}, {343, 344, "Gate"}, {350, 354, "EQ  "}, {370, 371, "Enhc"}, {372, 373, "Stim"},
    {380, 380, "RMod"}, {381, 382, "Pchr"}, {383, 383, "PchR"}, {384, 384, "FPch"}, {385, 386, "Freq"},
    {387, 387, "PLFO"}, {388, 389, "Mod "}, {390, 390, "Kaos"}, {392, 396, "Snth"}, {400, 402, "CDly"},
    {405, 407, "CDly"}, {420, 422, "CDly"}, {425, 427, "CDly"}, {403, 403, "CDRv"}, {408, 408, "CDRv"},
    {423, 423, "CDRv"}, {428, 428, "CDRv"}, {404, 404, "CRvb"}, {409, 412, "PchC"}, {429, 430, "PchC"},
    {450, 452, "FDly"}, {455, 457, "FDly"}, {470, 472, "FDly"}, {475, 477, "FDly"}, {453, 453, "FDRv"},
    {458, 458, "FDRv"}, {473, 473, "FDRv"}, {478, 478, "FDRv"}, {454, 454, "FRvb"}, {459, 461, "PchF"},
    {479, 480, "PchF"}, {498, 499, "Util"}, {500, 502, "TDst"}, {600, 600, "Reso"},
};

// Effect categories of the FX chain selector, numbered 1 to 17.
constexpr int categoryCount = 17;
namespace category
{
constexpr int reverb = 1;
constexpr int chorus = 2;
constexpr int flanger = 3;
constexpr int phaser = 4;
constexpr int tremolo = 5;
constexpr int panner = 6;
constexpr int organ = 7;
constexpr int delay = 8;
constexpr int echo = 9;
constexpr int distortion = 10;
constexpr int compressor = 11;
constexpr int enhancer = 12;
constexpr int filter = 13;
constexpr int drums = 14;
constexpr int pitcher = 15;
constexpr int guitar = 16;
constexpr int eq = 17;
} // namespace category

struct AbbreviationCategories
{
    const char* abbreviation; // without trailing spaces
    int categories[2];        // 0 = none
};

// The categories an effect puts its chain into; abbreviations not listed put
// it into none.
inline constexpr AbbreviationCategories abbreviationCategories[] = {
    {"Rvrb", {category::reverb, 0}},
    {"GRvb", {category::reverb, 0}},
    {"Lvrb", {category::reverb, 0}},
    {"RMod", {category::reverb, 0}},
    {"Rvr", {category::reverb, 0}},
    {"CRvb", {category::chorus, category::reverb}},
    {"CDRv", {category::chorus, category::reverb}},
    {"DlyR", {category::reverb, category::delay}},
    {"Dly", {category::delay, 0}},
    {"FDly", {category::delay, 0}},
    {"CDly", {category::chorus, category::delay}},
    {"Chor", {category::chorus, 0}},
    {"Flng", {category::flanger, 0}},
    {"PchF", {category::flanger, 0}},
    {"FShp", {category::flanger, 0}},
    {"FRvb", {category::flanger, category::reverb}},
    {"FDRv", {category::flanger, category::reverb}},
    {"Phsr", {category::phaser, 0}},
    {"PLFO", {category::phaser, 0}},
    {"Cmpr", {category::compressor, 0}},
    {"CmpX", {category::compressor, 0}},
    {"RvCm", {category::reverb, category::compressor}},
    {"Dist", {category::distortion, 0}},
    {"Kaos", {category::distortion, 0}},
    {"DstC", {category::distortion, category::chorus}},
    {"Trem", {category::tremolo, 0}},
    {"Pan", {category::panner, 0}},
    {"Ster", {category::panner, 0}},
    {"QB7", {category::organ, 0}},
    {"QB7a", {category::organ, 0}},
    {"QB7b", {category::organ, 0}},
    {"EQ", {category::eq, 0}},
    {"Enhc", {category::enhancer, 0}},
    {"Filt", {category::filter, 0}},
    {"Freq", {category::pitcher, 0}},
    {"PchC", {category::pitcher, category::chorus}},
    {"Pchr", {category::pitcher, category::chorus}},
    {"GLvb", {category::guitar, 0}},
    {"Guit", {category::guitar, 0}},
};

// The abbreviation of a type code from the list above, or nullptr.
inline const char* listedAbbreviation(int code)
{
    for (const auto& r : effectTypeRanges)
        if (code >= r.first && code <= r.last)
            return r.abbreviation;
    return nullptr;
}
} // namespace fx
} // namespace toren
