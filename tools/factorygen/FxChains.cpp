/*
 * Generates the factory effect-chain bank and the effect-type abbreviation table. makeFxChains
 * walks the occupied chain ids. It pins ids 1 to 5 to the plain reverb, delay and chorus styles
 * and picks the style of every other id from styles() by weight. Each of the style's effect lists
 * contributes one effect code, while the one style with no lists gets 16 to 22 codes drawn from a
 * fixed pool. The codes drive a 380-byte header with one routing slot per effect, followed by one
 * word block per effect and a parameter list from parametersFor. Every id lands in catalog.chains,
 * and chains that name a category and hold fewer than 16 effects also land in
 * catalog.chainsByCategory, where later builders pick from them.
 */
#include "Factory.h"

#include "model/EffectTypes.h"
#include "model/ObjectKinds.h"

namespace factory
{
namespace
{
namespace cat = toren::fx::category;

// Expands inclusive code ranges into one flat list in the order the ranges are given, so a list
// need not be sorted: {{1, 2}, {4, 15}, {3, 3}} yields 1, 2, 4 to 15, then 3. A range whose first
// code exceeds its last adds nothing.
std::vector<int> codes(std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<int> out;
    for (auto [first, last] : ranges)
        for (int c = first; c <= last; ++c)
            out.push_back(c);
    return out;
}

// Nineteen codes: 1, 2, 4 to 15, 3 and 100 to 103.
const std::vector<int> reverbs = codes({{1, 2}, {4, 15}, {3, 3}, {100, 103}});
const std::vector<int> delays = codes({{150, 156}, {170, 174}, {190, 192}, {450, 452}, {455, 457}});
const std::vector<int> delayReverbs = codes({{105, 106}});
const std::vector<int> choruses = codes({{200, 203}});
const std::vector<int> chorusDelays = codes({{400, 402}, {405, 407}, {420, 422}, {425, 427}});
const std::vector<int> chorusReverbs = codes({{403, 404}, {408, 408}, {423, 423}, {428, 428}});
const std::vector<int> flangers = codes({{225, 227}, {459, 461}, {321, 321}});
const std::vector<int> flangerReverbs = codes({{453, 454}, {458, 458}, {473, 473}});
const std::vector<int> phasers = codes({{250, 251}, {253, 259}, {387, 387}});
const std::vector<int> tremolos = codes({{270, 272}});
const std::vector<int> panners = codes({{275, 278}, {280, 282}});
const std::vector<int> organs = codes({{290, 296}, {298, 299}});
const std::vector<int> rotary = codes({{297, 297}});
const std::vector<int> distortions = codes({{300, 305}, {323, 323}, {390, 390}});
const std::vector<int> distortionChoruses = codes({{317, 317}, {319, 319}});
const std::vector<int> compressors = codes({{330, 337}, {341, 342}, {345, 345}, {347, 348}});
const std::vector<int> reverbCompressors = codes({{50, 52}, {56, 56}});
const std::vector<int> enhancers = codes({{370, 371}});
const std::vector<int> filters = codes({{284, 284}, {360, 368}});
const std::vector<int> pitchers = codes({{385, 386}, {381, 382}, {409, 412}, {429, 430}});
const std::vector<int> guitars = codes({{285, 285}, {310, 316}, {327, 327}, {104, 104}});
const std::vector<int> eqs = codes({{350, 354}});
// Effects that put a chain into no category.
const std::vector<int> others = codes({{53, 55},
                                       {306, 309},
                                       {318, 318},
                                       {320, 320},
                                       {322, 322},
                                       {340, 340},
                                       {343, 344},
                                       {372, 375},
                                       {383, 384},
                                       {388, 389},
                                       {392, 396},
                                       {498, 502},
                                       {600, 600}});

// A kind of chain. A base and a variant word drawn from its lists form the chain's name, and one
// effect is drawn from each list in effects, in order. An empty effects list marks the big-chain
// style, which makeFxChains fills from its own pool.
struct Style
{
    int category; // primary category, written at record offset 26
    std::vector<std::string> names;
    std::vector<std::string> variants;
    std::vector<const std::vector<int>*> effects; // one effect from each list, in order
    // Relative odds of the style for the randomly styled ids; the weights in styles() add up to
    // 114.
    int weight;
};

const std::vector<std::string> spaceVariants = {"",     "Short", "Long",  "Warm", "Bright", "Dark",  "Deep",
                                                "Wide", "Soft",  "Dense", "Airy", "Big",    "Tight", "Lush"};
const std::vector<std::string> modVariants = {"",     "Slow", "Fast",    "Deep",   "Light",  "Wide", "Mono",
                                              "Soft", "Hard", "Vintage", "Stereo", "Subtle", "Wild"};

// Built once on first call and returned by reference, so the Style pointers taken in makeFxChains
// stay valid. makeFxChains depends on the order: entry 0 is the plain reverb, entry 3 the plain
// delay and entry 6 the plain chorus.
const std::vector<Style>& styles()
{
    static const std::vector<Style> all = {
        {cat::reverb,
         {"Small Room",  "Medium Room", "Large Room",   "Studio Room", "Wood Room",
          "Bright Hall", "Dark Hall",   "Concert Hall", "Large Hall",  "Vocal Plate",
          "Drum Plate",  "Gold Plate",  "Chamber",      "Cathedral",   "Church",
          "Arena",       "Ambience",    "Gated Verb",   "Spring Verb", "Club"},
         spaceVariants,
         {&reverbs},
         22},
        {cat::reverb,
         {"Room+Hall", "Plate+Hall", "Early+Late", "Twin Verb", "Double Space"},
         spaceVariants,
         {&reverbs, &reverbs},
         3},
        {cat::reverb, {"Comp Verb", "Squash Room", "Pumping Hall"}, spaceVariants, {&reverbCompressors}, 2},
        {cat::delay,
         {"Slap Delay", "Tape Delay", "Ping Pong", "Dotted 8th", "Quarter Dly", "Analog Dly", "Multi Tap",
          "Long Delay", "Dub Delay", "Stereo Dly"},
         modVariants,
         {&delays},
         9},
        {cat::reverb,
         {"Delay Verb", "Echo Hall", "Dly+Room", "Space Echo"},
         spaceVariants,
         {&delayReverbs},
         4},
        {cat::delay, {"Delay>Verb", "Slap>Room", "Tape>Plate"}, spaceVariants, {&delays, &reverbs}, 4},
        {cat::chorus,
         {"Stereo Chorus", "Dim Chorus", "Ensemble", "Vintage Chorus", "Chorus Wide"},
         modVariants,
         {&choruses},
         6},
        {cat::chorus, {"Chorus Delay", "Chorus Echo", "Lush Delay"}, modVariants, {&chorusDelays}, 3},
        {cat::chorus, {"Chorus Verb", "Chorus Hall", "Shimmer"}, spaceVariants, {&chorusReverbs}, 3},
        {cat::flanger,
         {"Jet Flanger", "Flanger", "Tape Flange", "Through Zero"},
         modVariants,
         {&flangers},
         4},
        {cat::flanger, {"Flange Verb", "Flange Hall", "Flange Delay"}, spaceVariants, {&flangerReverbs}, 2},
        {cat::phaser,
         {"Phaser", "Orange Phase", "Slow Phase", "Phase Sweep", "Auto Phase"},
         modVariants,
         {&phasers},
         4},
        {cat::tremolo, {"Tremolo", "Amp Tremolo", "Trem Pan", "Harm Trem"}, modVariants, {&tremolos}, 3},
        {cat::panner, {"Auto Pan", "Stereo Pan", "Widener", "Spread"}, modVariants, {&panners}, 3},
        {cat::organ,
         {"Rotary", "Rotor Cabinet", "Rotor Console", "Organ Amp", "Tonewheel"},
         modVariants,
         {&organs, &rotary},
         4},
        {cat::organ,
         {"Rotary Drive", "Dirty Rotor", "Rock Organ"},
         modVariants,
         {&organs, &distortions, &rotary, &reverbs},
         2},
        {cat::distortion,
         {"Overdrive", "Fuzz", "Crunch", "Tube Drive", "Hi Gain", "Lo-Fi", "Bit Crush"},
         modVariants,
         {&distortions},
         5},
        {cat::distortion, {"Drive Chorus", "Crunch Chorus"}, modVariants, {&distortionChoruses}, 1},
        {cat::compressor,
         {"Compressor", "Limiter", "Leveler", "Smash", "Opto Comp"},
         modVariants,
         {&compressors},
         4},
        {cat::enhancer, {"Enhancer", "Exciter", "Presence", "Air"}, modVariants, {&enhancers}, 2},
        {cat::filter,
         {"Auto Wah", "Env Filter", "Lo Pass", "Hi Pass", "Talk Box", "Sweep Filt"},
         modVariants,
         {&filters},
         3},
        {cat::pitcher,
         {"Pitch Shift", "Octaver", "Harmonizer", "Detune", "Freq Shift"},
         modVariants,
         {&pitchers},
         3},
        {cat::guitar,
         {"Guitar Amp", "Clean Amp", "Brit Stack", "Combo Amp", "Cabinet"},
         modVariants,
         {&guitars},
         3},
        {cat::guitar,
         {"Amp Chain", "Lead Rig", "Clean Rig"},
         modVariants,
         {&compressors, &guitars, &delays, &reverbs},
         2},
        {cat::eq,
         {"EQ", "Parametric", "Bass Boost", "Mid Cut", "Loudness", "Tilt EQ"},
         modVariants,
         {&eqs},
         3},
        {cat::phaser, {"Keys Phase", "Phase Verb"}, spaceVariants, {&phasers, &chorusReverbs}, 2},
        {cat::tremolo,
         {"Rhodes Trem", "Suitcase", "Wurly Amp"},
         modVariants,
         {&tremolos, &choruses, &reverbs},
         3},
        {cat::compressor,
         {"Vocal Chain", "Vox Strip", "Mix Bus"},
         modVariants,
         {&compressors, &eqs, &delays, &reverbs},
         2},
        {0,
         {"Vocoder", "Shaper", "Gate", "Synth FX", "Utility", "Resonator", "Ring Mod"},
         modVariants,
         {&others},
         2},
        {cat::distortion, {"Mega Chain", "Full Rig", "FX Rack"}, modVariants, {}, 1},
    };
    return all;
}

// Number of 16-bit data words stored for an effect of this type, from 8 to 20: type 150 gives 8 +
// 150 % 13 = 8 + 7 = 15.
int wordsFor(int type)
{
    return 8 + type % 13;
}

// Draws a parameter list for a chain: none for a chain without effects, otherwise a count from
// rng.range(0, min(6, effects + 2)), so a one-effect chain gets at most three parameters.
std::vector<Parameter> parametersFor(const std::vector<int>& types, Rng& rng)
{
    static const std::vector<std::string> names = {
        "FX Mix",   "Decay",     "Pre Delay", "Delay Time", "Feedback",  "Rate",      "Depth",
        "Drive",    "Tone",      "Speed",     "Wah Pedal",  "Pitch",     "Threshold", "Ratio",
        "Low Gain", "High Gain", "Rotor Spd", "Output",     "Resonance", "Width"};
    static const std::vector<int> controllers = {12, 13, 22, 23, 24, 25, 26, 27, 28, 1, 4, 11, 200};
    std::vector<Parameter> parameters;
    const int count = types.empty() ? 0 : rng.range(0, std::min<int>(6, static_cast<int>(types.size()) + 2));
    for (int i = 0; i < count; ++i)
    {
        Parameter p;
        // Index i owns the block 100 + 3i to 102 + 3i, so with an offset of 0 to 2 the ids ascend
        // with the index and never collide: index 2 gives 106, 107 or 108.
        p.uniqueId = 100 + i * 3 + static_cast<int>(rng.range(0, 2));
        p.controller = rng.pick(controllers);
        p.text = rng.pick(names);
        // About 30 percent of the parameters are flagged as terminated.
        p.terminated = rng.chance(30);
        parameters.push_back(p);
    }
    return parameters;
}
} // namespace

// Builds the chain bank; it has to run before builders that read catalog.chainsByCategory, such as
// makeMultis, which takes its reverb and delay chains from there.
Bank makeFxChains(Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::fxChain;
    // Every draw below comes from this one generator with its constant seed, so inserting or
    // moving an rng call shifts all later draws and changes the chains after it.
    Rng rng(0x5EED0156);
    NameSet names;
    // Sum of all style weights (114), the upper bound of the weighted draw below.
    int totalWeight = 0;
    for (const auto& s : styles())
        totalWeight += s.weight;

    for (int id : occupiedIds(6824, 40, 0xF0C4A1, {1, 2, 3, 4, 5, 6824}))
    {
        // The first chains are the plain reverbs, delays and choruses the
        // programs send to most.
        const Style* style = nullptr;
        if (id <= 2)
            style = &styles()[0];
        else if (id <= 4)
            style = &styles()[3];
        else if (id == 5)
            style = &styles()[6];
        else
        {
            // Weighted pick: each style's weight is subtracted in turn, and the style that brings
            // the draw to zero or below wins. Draws 1 to 22 choose the single reverb, while a draw
            // of 23 gives 23 - 22 = 1, then 1 - 3 = -2, and so chooses the second style.
            int w = rng.range(1, totalWeight);
            for (const auto& s : styles())
                if ((w -= s.weight) <= 0)
                {
                    style = &s;
                    break;
                }
        }

        std::vector<int> types;
        if (style->effects.empty())
        {
            // Big chains: 16 to 22 effects, left out of every category.
            const std::vector<const std::vector<int>*> pool = {
                &compressors, &eqs,     &distortions, &choruses, &flangers, &phasers,
                &delays,      &reverbs, &filters,     &panners,  &tremolos, &enhancers};
            // Big chains take 16 to 22 effects, each drawn from a randomly chosen pool list, so
            // one code can occur several times.
            const int n = rng.range(16, 22);
            for (int i = 0; i < n; ++i)
                types.push_back(rng.pick(*rng.pick(pool)));
        }
        else
        {
            // One effect per list, in the style's order; the same list may appear twice, as in the
            // doubled reverb style.
            for (const auto* list : style->effects)
                types.push_back(rng.pick(*list));
            // Only a chain with a category can get a trailing EQ, at about 15 percent odds; the
            // category-0 style never gets one.
            if (style->category != 0 && rng.chance(15))
                types.push_back(rng.pick(eqs)); // a closing EQ
        }

        const auto& base = rng.pick(style->names);
        const auto& variant = rng.pick(style->variants);
        // An empty variant leaves the base name alone; otherwise "Tape Delay" with "Slow" becomes
        // "Tape Delay Slow" before it passes through names.unique.
        const auto name = names.unique(variant.empty() ? base : base + " " + variant);

        Bytes r = nameField(name);
        // The fixed header is 380 bytes, zero-filled beyond the name field; the effect blocks are
        // appended after byte 379.
        r.resize(380, 0);
        putText(r, 20, "ZP8");
        putU8(r, 23, 2);
        putU8(r, 24, 5);
        // The style's category goes into byte 26, including the distortion category of the big
        // chains, even though those chains are kept out of catalog.chainsByCategory.
        putU8(r, 26, style->category);
        putU8(r, 30, 20); // marker: bytes 28, 29, 30 = 0, 0, 20
        // Chain header: master levels and the routing of every slot.
        putU8(r, 31, 100);
        putU8(r, 32, 127);
        putU8(r, 33, rng.chance(20) ? 1 : 0);
        // Each slot is four bytes from offset 40: its own 1-based number, the slot it takes input
        // from (0 for the first), the slot it feeds (0x7F for the last) and 1. Three effects give
        // 1,0,2,1 then 2,1,3,1 then 3,2,0x7F,1. At most 32 slots are written, ending at byte 167,
        // well below the effect count at 379.
        for (size_t slot = 0; slot < types.size() && slot < 32; ++slot)
        {
            const size_t at = 40 + 4 * slot;
            putU8(r, at, static_cast<int>(slot) + 1);
            putU8(r, at + 1, slot == 0 ? 0 : static_cast<int>(slot));
            putU8(r, at + 2, slot + 1 == types.size() ? 0x7F : static_cast<int>(slot) + 2);
            putU8(r, at + 3, 1);
        }
        // Number of effects, at most 22, so it fits the byte.
        putU8(r, 379, static_cast<int>(types.size()));
        // Each effect block holds the type, its index, a zero byte, 1000 plus the index and the
        // word count, followed by that many words. A block is therefore 8 + 2 × words bytes, so
        // type 150 takes 8 + 30 = 38 bytes.
        for (size_t e = 0; e < types.size(); ++e)
        {
            const int w = wordsFor(types[e]);
            appendU16(r, types[e]);
            r.push_back(static_cast<uint8_t>(e));
            r.push_back(0);
            appendU16(r, 1000 + static_cast<int>(e));
            appendU16(r, w);
            for (int k = 0; k < w; ++k)
                appendU16(r, (k * 37 + types[e]) % 128 + 10 * rng.range(0, 3));
        }
        // The parameter list follows the last effect block.
        appendParameterList(r, parametersFor(types, rng));
        bank.records[id] = std::move(r);

        catalog.chains.push_back(id);
        // Category 0 and the big chains are left out of the per-category lists. Every other chain
        // has at most five effects (four lists plus a closing EQ), so the size test singles out
        // exactly the big chains.
        if (style->category != 0 && types.size() < 16)
            catalog.chainsByCategory[style->category].push_back(id);
    }
    return bank;
}

Bytes makeEffectTypeTable()
{
    // Starts as all spaces, so a code without an abbreviation keeps a blank entry. Code c's
    // abbreviation is written at byte 4 × c, so code 150 lands at byte 600.
    Bytes table(toren::fx::typeTableSize, ' ');
    for (int code = 0; code <= toren::fx::maxEffectType; ++code)
        if (const char* a = toren::fx::listedAbbreviation(code))
            putText(table, 4 * static_cast<size_t>(code), a);
    return table;
}
} // namespace factory
