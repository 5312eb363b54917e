/*
 * Builds the banks of the key-map, intonation, shift-pattern, velocity-pattern and arpeggiator
 * kinds, plus the 300-byte host preset blocks. Each bank maker seeds its own Rng and takes its
 * slot IDs from occupiedIds. It names every record through a fresh NameSet, so names are unique
 * within one bank, and stores the bytes in bank.records under the ID. Key maps, shift patterns and
 * velocity patterns push their IDs into the Catalog; the arpeggiator maker draws from the last two
 * and makeHostPreset reads the program, multi and chain lists, so those lists must be filled
 * before these run. Fixed seeds and a fixed draw order keep the output repeatable.
 */
#include "Factory.h"

#include "model/EffectTypes.h"
#include "model/ObjectKinds.h"

namespace factory
{
namespace
{
// Records of the unframed kinds keep a category byte at offset 50, so their
// bodies run past it.
Bytes simpleRecord(const std::string& name, const std::string& marker, int category, size_t length)
{
    // nameField supplies bytes 0 to 19 as the space-padded name, and the zero fill up to length
    // leaves every byte a caller does not write at zero. The marker goes at 20 and the category at
    // 50, so callers put their payload from 52 on.
    Bytes r = nameField(name);
    r.resize(length, 0);
    putText(r, 20, marker);
    putU8(r, 50, category);
    return r;
}
} // namespace

// Fills up to 3651 key-map slots, about one in 45 left empty except slots 1 and 3651, and lists
// each made ID in catalog.keyMaps, where program layers pick their key maps.
Bank makeKeyMaps(Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::keyMap;
    Rng rng(0x5EED0133);
    NameSet names;
    const std::vector<std::pair<int, std::vector<std::string>>> sources = {
        {1, {"Grand", "Concert D", "Upright", "Bright Grand", "Felt Piano", "Tokyo Grand"}},
        {2, {"Tine EP", "Reed EP", "Bell EP", "Suitcase", "Dyno EP"}},
        {3, {"Clav", "Harpsi", "Celeste"}},
        {4, {"Tonewheel", "Pipe", "Combo Org", "Perc Org"}},
        {7, {"Saw", "Square", "Pulse", "Sine", "Triangle", "Noise", "Formant", "Wavetable", "Sync", "PWM"}},
        {9, {"Violins", "Violas", "Cellos", "Basses", "Str Ens", "Pizz"}},
        {10, {"Trumpet", "Trombone", "Horn", "Tuba", "Brass Ens"}},
        {11, {"Flute", "Clarinet", "Oboe", "Sax", "Harmonica"}},
        {13, {"Nylon", "Steel", "Clean Gtr", "Muted Gtr", "Dist Gtr"}},
        {14, {"Upright Bs", "Finger Bs", "Pick Bs", "Slap Bs", "Fretless"}},
        {15, {"Kick", "Snare", "Hi-Hat", "Tom", "Ride", "Crash", "Clap", "Brush"}},
        {17, {"Choir Aah", "Voice Ooh", "Breath Vox"}},
        {18, {"Vibes", "Marimba", "Xylo", "Glock", "Tubular"}},
    };
    const std::vector<std::string> variants = {"",     "Upper",  "Lower", "Split", "Soft", "Hard",
                                               "Rel",  "Stereo", "Mono",  "pp",    "mf",   "ff",
                                               "Long", "Short",  "Loop",  "Dry"};
    for (int id : occupiedIds(3651, 45, 0xC0FFEE, {1, 3651}))
    {
        // Source and base come from the ID alone: with 13 sources, ID 14 takes source 14 % 13 = 1,
        // the EP list, and base index 14 / 13 = 1, giving "Reed EP"; only the variant word is
        // drawn.
        const auto& source = sources[static_cast<size_t>(id) % sources.size()];
        const auto& base =
            source.second[static_cast<size_t>(id / static_cast<int>(sources.size())) % source.second.size()];
        const auto& variant = rng.pick(variants);
        const auto name = names.unique(variant.empty() ? base : base + " " + variant);
        // Root keys and sample references of the key ranges.
        Bytes r = simpleRecord(name, "KM", source.first, 96);
        // Each range is one octave from k * 12 with sample reference id * 16 + k. Ten ranges end
        // at byte 91, inside the 96-byte record, and ID 3651 gives 58416 + k, which fits in 16
        // bits.
        const int ranges = rng.range(4, 10);
        putU8(r, 24, ranges);
        for (int k = 0; k < ranges && 52 + 4 * k + 3 < 96; ++k)
        {
            putU8(r, 52 + 4 * static_cast<size_t>(k), k * 12);
            putU8(r, 53 + 4 * static_cast<size_t>(k), k * 12 + 11);
            putU16(r, 54 + 4 * static_cast<size_t>(k), id * 16 + k);
        }
        bank.records[id] = std::move(r);
        catalog.keyMaps.push_back(id);
    }
    return bank;
}

// Uses no Rng, so each table depends only on its position; of the eighteen slots, IDs 11 and 15
// stay empty and sixteen records are written.
Bank makeIntonationTables()
{
    Bank bank;
    bank.kind = toren::kind::intonation;
    const std::vector<std::string> names = {
        "Equal",          "Pythagorean", "Just Major",   "Just Minor",  "Meantone 1/4",  "Werckmeister3",
        "Kirnberger III", "Vallotti",    "Young",        "Arabic",      "Slendro",       "Pelog",
        "Harmonic",       "Stretched",   "Quarter Tone", "Indian Raga", "Bohlen-Pierce", "Blues Tune"};
    // i counts written tables rather than IDs, so the name index lags the ID by one after ID 11
    // and by two after ID 15.
    int i = 0;
    for (int id = 1; id <= 18; ++id)
    {
        if (id == 11 || id == 15)
            continue; // slots left free for tables of the user
        // Each note's offset is (note * 7 + i * 5) % 41 - 20, from -20 to 20, stored as a
        // two's-complement word: for i = 0, note 0 gives -20, written 0xFFEC, and note 3 gives 1.
        Bytes r = simpleRecord(names[static_cast<size_t>(i)], "IT", 0, 80);
        // Cents offsets of the twelve notes.
        for (int note = 0; note < 12; ++note)
            putU16(r, 52 + 2 * static_cast<size_t>(note), ((note * 7 + i * 5) % 41 - 20) & 0xFFFF);
        bank.records[id] = std::move(r);
        ++i;
    }
    return bank;
}

// Fills up to 200 shift-pattern slots, keeping slots 1 and 200, and lists each made ID in
// catalog.shiftPatterns for the arpeggiators.
Bank makeShiftPatterns(Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::shiftPattern;
    Rng rng(0x5EED0163);
    NameSet names;
    const std::vector<std::string> bases = {"Octave Up",   "Octave Down", "Fifth Up",  "Major Triad",
                                            "Minor Triad", "Power Chord", "Sus4",      "Major 7",
                                            "Minor 7",     "Walk Up",     "Walk Down", "Zigzag",
                                            "Pedal Tone",  "Arp Climb",   "Pentatonic"};
    for (int id : occupiedIds(200, 30, 0x51F7, {1, 200}))
    {
        // Bases cycle by ID over fifteen names, so IDs 1 and 16 both start as "Octave Up" and
        // NameSet renames the second.
        const auto& base = bases[static_cast<size_t>(id - 1) % bases.size()];
        const auto name = names.unique(base);
        const int steps = rng.pick(std::vector<int>{4, 8, 16});
        // Steps are two bytes each from 52, so 4, 8 or 16 steps give 60, 68 or 84 bytes; only the
        // first byte of each step is written and the second stays zero.
        Bytes r = simpleRecord(name, "SP", 0, 52 + 2 * static_cast<size_t>(steps));
        putU8(r, 24, steps);
        // Each value is (s * 7 + id) % 25 - 12, from -12 to 12, kept as a two's-complement byte:
        // ID 1, step 0 gives -11, stored as 0xF5.
        for (int s = 0; s < steps; ++s)
            putU8(r, 52 + 2 * static_cast<size_t>(s), (s * 7 + id) % 25 - 12);
        bank.records[id] = std::move(r);
        catalog.shiftPatterns.push_back(id);
    }
    return bank;
}

// Fills up to 210 velocity-pattern slots, keeping slots 1 and 210, and lists each made ID in
// catalog.velocityPatterns.
Bank makeVelocityPatterns(Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::velocityPattern;
    Rng rng(0x5EED0164);
    NameSet names;
    const std::vector<std::string> bases = {
        "Downbeat", "Backbeat", "Swing Eighths", "Swing Sixteens", "Crescendo", "Decresc.", "Offbeat",
        "Shuffle",  "Ghost",    "Reggae",        "Four Floor",     "Even",      "Random",   "Humanize"};
    for (int id : occupiedIds(210, 30, 0x7E10, {1, 210}))
    {
        const auto& base = bases[static_cast<size_t>(id - 1) % bases.size()];
        const auto name = names.unique(base);
        const int steps = rng.pick(std::vector<int>{4, 8, 16});
        Bytes r = simpleRecord(name, "VP", 0, 52 + static_cast<size_t>(steps));
        putU8(r, 24, steps);
        // One byte per step from 52, each 40 + (s * 29 + id * 7) % 88, so between 40 and 127; ID
        // 1, step 0 gives 47.
        for (int s = 0; s < steps; ++s)
            putU8(r, 52 + static_cast<size_t>(s), 40 + (s * 29 + id * 7) % 88);
        bank.records[id] = std::move(r);
        catalog.velocityPatterns.push_back(id);
    }
    return bank;
}

// IDs divisible by three become step sequences and the others classic modes; about three records
// in ten refer to a velocity pattern and as many to a shift pattern.
Bank makeArpeggiators(const Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::arpeggiator;
    Rng rng(0x5EED0168);
    NameSet names;
    const std::vector<std::string> classic = {"Up",    "Down",        "Up Down", "Random",        "As Played",
                                              "Chord", "Trance Gate", "Octaves", "Pulse Eighths", "Broken",
                                              "Strum", "Pedal"};
    const std::vector<std::string> sequences = {"Bass Line",  "Acid Seq",   "Funk Riff",       "Pluck Seq",
                                                "Synth Riff", "House Stab", "Techno Sixteens", "Arp Melody"};
    for (int id : occupiedIds(148, 25, 0xA4B, {1, 148}))
    {
        // ID 6 is a sequence named by 6 / 3 = 2, "Funk Riff"; ID 7 is a classic mode named by 7 %
        // 12 = 7, "Octaves".
        const bool step = id % 3 == 0;
        const auto& base = step ? sequences[static_cast<size_t>(id / 3) % sequences.size()]
                                : classic[static_cast<size_t>(id) % classic.size()];
        const auto name = names.unique(base);
        // Only step sequences carry steps, four bytes each after the 80-byte head; a classic
        // arpeggiator stays at 80 bytes with a step count of zero.
        const int steps = step ? rng.pick(std::vector<int>{8, 16, 32, 48}) : 0;
        Bytes r = nameField(name);
        r.resize(step ? 80 + 4 * static_cast<size_t>(steps) : 80, 0);
        // The arpeggiator settings in the order of a zone's sequence block.
        putU8(r, 21, 1);               // state
        putU8(r, 23, rng.range(0, 2)); // latch
        putU8(r, 24, rng.range(0, 8)); // play order
        // The chance is drawn before the pick, so the number of draws differs per record and every
        // later byte depends on it; reordering these statements changes the whole bank.
        putU8(r, 27, rng.chance(30) ? rng.pick(catalog.velocityPatterns) & 0x7F : 0);
        putU8(r, 29, rng.pick(std::vector<int>{1, 2, 4, 8}));
        putU8(r, 31, rng.range(30, 100));
        putU16(r, 32, 12000);
        putU8(r, 34, rng.range(0, 23));
        putU8(r, 35, 100);
        putU8(r, 37, static_cast<uint8_t>(static_cast<int8_t>(rng.range(-12, 12))));
        putU8(r, 38, 12);
        putU8(r, 42, rng.chance(30) ? rng.pick(catalog.shiftPatterns) & 0x7F : 0);
        putU8(r, 61, step ? 1 : 0); // mode
        putU8(r, 62, steps);
        // Sequence numbers run from 1 to 16: ID 48 gives (48 / 3) % 16 + 1 = 1.
        putU8(r, 71, step ? (id / 3) % 16 + 1 : 0); // step sequence number
        for (int s = 0; s < steps; ++s)
        {
            // Notes run from 36 to 59 and velocities from 64 to 126; every fourth step, counting
            // from the first, gets a gate of 90 and the rest 50.
            const size_t at = 80 + 4 * static_cast<size_t>(s);
            putU8(r, at, 1);                          // on
            putU8(r, at + 1, 36 + (s * 5 + id) % 24); // note
            putU8(r, at + 2, 64 + (s * 13) % 63);     // velocity
            putU8(r, at + 3, s % 4 == 0 ? 90 : 50);   // gate
        }
        bank.records[id] = std::move(r);
    }
    return bank;
}

// index must be 0, 1 or 2 to match presetNames and layouts. The reverb and delay categories must
// each hold at least index + 1 chains, and at() throws std::out_of_range if either category is
// absent.
Bytes makeHostPreset(int index, const Catalog& catalog)
{
    static const char* const presetNames[] = {"EDM", "Hip Hop", "Rock"};
    // Program categories of the sixteen channels.
    static const int layouts[3][16] = {
        {8, 5, 6, 7, 15, 7, 6, 20, 19, 5, 8, 15, 6, 7, 20, 1},
        {15, 14, 2, 9, 10, 17, 1, 8, 16, 6, 2, 11, 15, 14, 9, 20},
        {15, 14, 13, 4, 1, 13, 10, 9, 6, 5, 14, 15, 2, 3, 13, 4},
    };
    Bytes block(300, 0);
    std::string name = presetNames[index];
    // The name takes 24 space-padded bytes; program IDs then fill two bytes per channel from 24 to
    // 55.
    name.resize(24, ' ');
    putText(block, 0, name);
    for (int c = 0; c < 16; ++c)
    {
        const auto it = catalog.programsByCategory.find(layouts[index][c]);
        // Each channel takes element (c * 3 + index) modulo the list size from its category's
        // programs, or the first program when the category has none: preset 0, channel 1 asks
        // category 5 for element 3.
        const int program = it != catalog.programsByCategory.end() && !it->second.empty()
                                ? it->second[static_cast<size_t>(c * 3 + index) % it->second.size()]
                                : catalog.programs.front();
        putU16(block, 24 + 2 * static_cast<size_t>(c), program);
    }
    // Presets 0, 1 and 2 take multis 3, 10 and 17 of the list, modulo its size.
    const int multi = catalog.multis[static_cast<size_t>(index * 7 + 3) % catalog.multis.size()];
    putU16(block, 56, multi);
    putU8(block, 58, index == 1 ? 2 : 1); // playing mode: program, or multi for the Hip Hop set
    // Each preset uses the reverb and delay chain at its own index within those categories.
    putU16(block, 59, catalog.chainsByCategory.at(toren::fx::category::reverb)[static_cast<size_t>(index)]);
    putU8(block, 61, 0);
    putU8(block, 62, 0);
    putU16(block, 63, catalog.chainsByCategory.at(toren::fx::category::delay)[static_cast<size_t>(index)]);
    putU8(block, 65, 0);
    putU8(block, 66, 0);
    return block;
}

// Same 300-byte layout with a dashed name and ID 1 in every program, multi, mode and chain field;
// the rest stays zero.
Bytes makeBlankHostPreset()
{
    Bytes block(300, 0);
    putText(block, 0, std::string(24, '-'));
    for (int c = 0; c < 16; ++c)
        putU16(block, 24 + 2 * static_cast<size_t>(c), 1);
    putU16(block, 56, 1);
    putU8(block, 58, 1);
    putU16(block, 59, 1);
    putU16(block, 63, 1);
    return block;
}
} // namespace factory
