/*
 * Generates the program bank. makePrograms walks slots 1 to 999 through the families table, whose
 * counts add up to 999, so each slot belongs to one family in table order. Each occupied slot gets
 * a name from its family's lists. programRecord then writes a 249-byte head, appends one
 * layerBlock per layer, and ends with the parameter list, the assignment block and a tail.
 * chainFor, insertCategory and layerBlock read chains and key maps from the catalog, so those must
 * be filled first, and the made IDs go to catalog.programs and programsByCategory. One Rng threads
 * through every call, so the count and order of draws decide every later byte.
 */
#include "Factory.h"

#include "model/EffectTypes.h"
#include "model/ObjectKinds.h"

namespace factory
{
namespace
{
namespace fxcat = toren::fx::category;

// One row of the program table: category, slot count, layer bounds, names grouped by subcategory,
// variant words appended to names, and the texts of virtual parameters.
struct Family
{
    int category;
    int count; // slots given to the family, in ID order
    // Bounds for the layer draw, ignored when a program uses all 32 layers or is a single-layer
    // organ.
    int minLayers;
    int maxLayers;
    // Names by subcategory (index 0: no subcategory).
    std::vector<std::pair<int, std::vector<std::string>>> names;
    std::vector<std::string> variants;
    std::vector<std::string> parameters; // virtual parameters offered
};

const std::vector<std::string> keyVariants = {"",      "Soft", "Hall",  "Room", "Close",   "Bright", "Mellow",
                                              "Stage", "Dry",  "Live",  "Warm", "Vintage", "Pop",    "Ballad",
                                              "Jazz",  "Felt", "Layer", "Deep", "Wide",    "Classic"};
const std::vector<std::string> synthVariants = {"",      "Mono",  "Poly", "Wide",  "Dark", "Bright", "Fat",
                                                "Thin",  "Soft",  "Hard", "Slow",  "Fast", "Retro",  "Modern",
                                                "Dirty", "Clean", "Big",  "Sweep", "Saw",  "Pulse"};
const std::vector<std::string> acousticVariants = {"",     "Solo",   "Section", "Soft", "Bright",
                                                   "Warm", "Legato", "Stacc",   "Hall", "Room",
                                                   "Ens",  "Swell",  "Marc",    "Expr"};

// Built on first call; the row order fixes each category's slots, piano in 1 to 95 up to category
// 20 in 976 to 999.
const std::vector<Family>& families()
{
    static const std::vector<Family> all = {
        {1,
         95,
         2,
         8,
         {{1, {"German Grand", "Concert D", "Hamburg Grand", "Studio Grand", "Stage Grand", "Classic Grand"}},
          {2, {"Tokyo Grand", "Japan Grand", "Pop Grand", "Rock Piano", "Bright Grand", "Session Grand"}},
          {3, {"Triple Grand", "Piano Stack", "Grand Layers", "Triple Strike"}}},
         keyVariants,
         {"Hammer Noise", "Damper Res.", "Release Noise", "Brightness", "Reverb Level", "Lid Position"}},
        {2,
         70,
         1,
         4,
         {{1, {"Mk I Stage", "Suitcase 77", "Tine Piano", "Stage 77", "Dyno 77"}},
          {2, {"Mk I 73", "Stage 73", "Tine 73", "Classic 73", "Bell 73"}},
          {3, {"Wurly", "Wurly 200", "Reed Piano", "Class Wurly", "Reed Buzz"}}},
         keyVariants,
         {"Tremolo Depth", "Tremolo Rate", "Bell", "Bark", "Drive", "Phaser Mix"}},
        {3,
         35,
         1,
         3,
         {{1, {"Clavier", "Funk Clav", "Clav D6", "Wah Clav", "Clav Pulse"}},
          {2, {"Harpsichord", "Baroque Harp", "Double Harp", "Lute Stop"}},
          {3, {"Celeste", "Music Box", "Bell Celeste"}}},
         keyVariants,
         {"Pickup", "Filter", "Mute", "Wah Pedal", "Release"}},
        {4,
         90,
         1,
         3,
         {{1,
           {"Full Organ", "Jazz Organ", "Gospel B", "Rock Organ", "Ballad Organ", "Perc Organ",
            "Blues Organ"}},
          {2, {"Combo Farsifa", "Sixties Farf", "Spy Organ", "Surf Combo"}},
          {3, {"Vox Continental", "British Combo", "Vox Lead"}},
          {4, {"Pipe Organ", "Church Organ", "Principal 8", "Full Pipes", "Flute Stops"}}},
         keyVariants,
         {}},
        {5,
         65,
         1,
         4,
         {{0,
           {"Saw Lead", "Square Lead", "Sync Lead", "Mini Lead", "Soft Lead", "Whistle", "Solo Lead",
            "Fifth Lead", "Chip Lead", "Hollow Lead"}}},
         synthVariants,
         {"Cutoff", "Resonance", "Glide Time", "Vibrato", "Env Amount", "Detune"}},
        {6,
         80,
         2,
         8,
         {{0,
           {"Warm Pad", "Glass Pad", "Choir Pad", "Sweep Pad", "Analog Pad", "Dream Pad", "Ice Pad",
            "Halo Pad", "Air Pad", "Motion Pad"}}},
         synthVariants,
         {"Cutoff", "Attack", "Release", "Sweep Rate", "Brightness", "Chorus Mix"}},
        {7,
         75,
         1,
         6,
         {{0,
           {"Poly Synth", "Brass Synth", "Stab", "Pluck", "Arp Synth", "Juno Keys", "Prophet", "Hoover",
            "Supersaw", "Seq Synth"}}},
         synthVariants,
         {"Cutoff", "Resonance", "Attack", "Decay", "Env Amount", "LFO Rate"}},
        {8,
         45,
         1,
         3,
         {{0,
           {"Moog Bass", "Acid Bass", "Sub Bass", "Saw Bass", "Reese", "Pulse Bass", "FM Bass", "Wobble"}}},
         synthVariants,
         {"Cutoff", "Resonance", "Sub Level", "Glide Time", "Drive"}},
        {9,
         60,
         2,
         10,
         {{0,
           {"Full Strings", "Chamber Str", "Violins", "Cellos", "Pizzicato", "Tremolo Str", "Slow Strings",
            "Str Orchestra", "Synth Strings"}}},
         acousticVariants,
         {"Attack", "Release", "Expression", "Vibrato", "Brightness"}},
        {10,
         45,
         2,
         8,
         {{0,
           {"Brass Section", "Trumpets", "Trombones", "French Horns", "Horn Section", "Brass Fall", "Tuba"}}},
         acousticVariants,
         {"Growl", "Attack", "Brightness", "Expression", "Fall Amount"}},
        {11,
         40,
         1,
         4,
         {{0, {"Flute", "Clarinet", "Oboe", "Alto Sax", "Tenor Sax", "Pan Flute", "Harmonica", "Bassoon"}}},
         acousticVariants,
         {"Breath", "Vibrato", "Growl", "Expression"}},
        {12,
         35,
         4,
         16,
         {{0, {"Orchestra", "Tutti", "Big Band", "Film Score", "Winds+Str", "Brass+Str"}}},
         acousticVariants,
         {"Strings Level", "Brass Level", "Winds Level", "Expression", "Attack"}},
        {13,
         45,
         1,
         6,
         {{1, {"Nylon Guitar", "Steel Guitar", "12 String", "Folk Guitar", "Jazz Guitar"}},
          {2, {"Clean Elec", "Muted Elec", "Crunch Gtr", "Lead Guitar", "Funk Guitar", "Twang"}}},
         acousticVariants,
         {"Drive", "Wah Pedal", "Fret Noise", "Strum Speed", "Tone"}},
        {14,
         40,
         1,
         4,
         {{1, {"Upright Bass", "Jazz Upright", "Double Bass", "Slap Upright"}},
          {2, {"Finger Bass", "Pick Bass", "Fretless", "Slap Bass", "Precision", "Jazz Bass"}}},
         acousticVariants,
         {"Tone", "Compression", "Finger Noise", "Drive"}},
        {15,
         35,
         12,
         32,
         {{0,
           {"Standard Kit", "Rock Kit", "Jazz Kit", "Brush Kit", "Room Kit", "Electro Kit", "808 Kit",
            "909 Kit", "Funk Kit", "Vintage Kit"}}},
         acousticVariants,
         {"Kick Level", "Snare Tune", "Room Mix", "Decay", "Comp Amount"}},
        {16,
         25,
         4,
         16,
         {{0, {"Percussion", "Latin Perc", "Congas", "Timpani", "Shakers", "World Perc", "Orch Perc"}}},
         acousticVariants,
         {"Decay", "Tune", "Room Mix"}},
        {17,
         30,
         2,
         8,
         {{0, {"Choir Aahs", "Voice Oohs", "Boys Choir", "Vox Pad", "Scat Voice", "Gospel Choir"}}},
         acousticVariants,
         {"Attack", "Release", "Formant", "Breath"}},
        {18,
         25,
         1,
         4,
         {{0,
           {"Vibraphone", "Marimba", "Xylophone", "Glockenspiel", "Tubular Bell", "Kalimba", "Steel Drum"}}},
         acousticVariants,
         {"Motor Speed", "Decay", "Mallet", "Tremolo"}},
        {19,
         40,
         4,
         32,
         {{0,
           {"Piano Pad", "EP Pad", "Split Bass", "Layered Keys", "Cinematic", "Motion Keys", "Bell Pad",
            "Piano Str"}}},
         synthVariants,
         {"Layer Mix", "Pad Level", "Cutoff", "Attack", "Release", "Reverb Level"}},
        {20,
         24,
         1,
         8,
         {{0, {"FX Sweep", "Noise Hit", "Sci-Fi", "Wind", "Rain", "Laser", "Scratch", "Seashore"}}},
         synthVariants,
         {"Cutoff", "Rate", "Depth"}},
    };
    return all;
}

// Drawbar footages and the controllers the drawbar panel reads them from.
const char* const drawbarNames[9] = {"Drawbar 16'",    "Drawbar 5 1/3'", "Drawbar 8'",
                                     "Drawbar 4'",     "Drawbar 2 2/3'", "Drawbar 2'",
                                     "Drawbar 1 3/5'", "Drawbar 1 1/3'", "Drawbar 1'"};
// Paired by position with drawbarNames: the 16' drawbar reads controller 12 and the 1' drawbar
// controller 28.
const int drawbarControllers[9] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
// One digit from 0 to 8 per drawbar, in drawbarNames order.
const char* const registrations[] = {"888000000", "888888888", "808000000", "880000000", "888800000",
                                     "800000888", "683000000", "008800000", "888000008", "868000000"};

// Controllers a sound designer puts virtual parameters on: the sliders, the
// mod wheel, breath, the pedals.
const std::vector<int> parameterControllers = {12, 13, 22, 23, 24, 25, 26, 27, 28, 1, 2, 4, 11, 64};

// Falls back to the first catalog chain when the category has none. Otherwise seven times in ten
// the pick stays in the first twelve chains, and else any chain may come; with 30 chains, reach is
// 12 or 30.
int chainFor(const Catalog& catalog, int category, Rng& rng)
{
    const auto it = catalog.chainsByCategory.find(category);
    if (it == catalog.chainsByCategory.end() || it->second.empty())
        return catalog.chains.front();
    // Favour the first chains of a category, as factory programs do.
    const auto& ids = it->second;
    const size_t reach = std::min<size_t>(ids.size(), rng.chance(70) ? 12 : ids.size());
    return ids[static_cast<size_t>(rng.range(0, static_cast<int>(reach) - 1))];
}

// Categories 4 and 14 get a fixed effect category without a draw, so they use one draw fewer than
// the others.
int insertCategory(int programCategory, Rng& rng)
{
    switch (programCategory)
    {
        case 2:
            return rng.pick(std::vector<int>{fxcat::tremolo, fxcat::phaser, fxcat::chorus});
        case 3:
            return rng.pick(std::vector<int>{fxcat::filter, fxcat::phaser});
        case 4:
            return fxcat::organ;
        case 5:
        case 7:
            return rng.pick(std::vector<int>{fxcat::delay, fxcat::flanger, fxcat::chorus, fxcat::distortion});
        case 8:
            return rng.pick(std::vector<int>{fxcat::distortion, fxcat::compressor, fxcat::filter});
        case 13:
            return rng.pick(std::vector<int>{fxcat::guitar, fxcat::distortion, fxcat::chorus});
        case 14:
            return fxcat::compressor;
        case 15:
        case 16:
            return rng.pick(std::vector<int>{fxcat::compressor, fxcat::eq});
        default:
            return rng.pick(std::vector<int>{fxcat::eq, fxcat::enhancer, fxcat::compressor, fxcat::pitcher});
    }
}

// Builds one 318-byte layer: key zone, flags, derived settings, key-map IDs, random bytes and a
// 20-byte name at 290, closed by the eight-byte marker at 310 that ends at 318.
Bytes layerBlock(int index, int layers, int category, const Catalog& catalog, Rng& rng)
{
    Bytes l(318, 0);
    // Key zones: drum kits and splits spread their layers over the keyboard.
    int low = 0;
    int high = 127;
    // Drum and percussion layers get three-key zones stepping by three from key 24: layer 0 plays
    // 24 to 26, layer 31 plays 117 to 119.
    if (category == 15 || category == 16)
    {
        low = std::min(127, 24 + index * 3);
        high = std::min(127, low + 2);
    }
    else if (layers > 1 && rng.chance(30))
    {
        // high is drawn from low + 12, so a split spans at least an octave, and low starts no
        // higher than 60.
        low = rng.range(0, 60);
        high = rng.range(low + 12, 127);
    }
    putU8(l, 0, 1);
    putU8(l, 1, index);
    putU8(l, 2, low);
    putU8(l, 3, high);
    putU8(l, 4, 1);
    putU8(l, 5, 127);
    // Bit 0x20 of byte 7 marks a second key map, whose ID goes to 138; without it that field stays
    // zero.
    const bool secondMap = rng.chance(20);
    putU8(l, 7, (secondMap ? 0x20 : 0) | (rng.chance(50) ? 1 : 0));
    // Envelope, filter and modulation settings.
    for (size_t k = 10; k < 130; k += 2)
        putU8(l, k, static_cast<int>((k * 7 + static_cast<size_t>(category) * 3) % 128));
    putU16(l, 138, secondMap ? rng.pick(catalog.keyMaps) : 0);
    putU16(l, 142, rng.pick(catalog.keyMaps));
    for (size_t k = 150; k < 200; k += 5)
        putU8(l, k, rng.range(0, 127));
    putU8(l, 208, static_cast<uint8_t>(static_cast<int8_t>(-rng.range(0, 12))));
    putU8(l, 210, 64);
    // Named layers in some programs, the placeholder or blanks in the rest.
    std::string name;
    // Four draws in ten give the placeholder, one gives twenty blanks and five give a part word
    // with the one-based layer number, "Body 3" for index 2.
    const int naming = rng.range(1, 10);
    if (naming <= 4)
        name = "LayerNameHere0123456";
    else if (naming <= 5)
        name = std::string(20, ' ');
    else
    {
        static const std::vector<std::string> parts = {"Body", "Attack", "Release", "Soft", "Hard", "Air",
                                                       "Sub",  "Bright", "Dark",    "Low",  "High", "Noise"};
        name = rng.pick(parts) + " " + std::to_string(index + 1);
    }
    // nameField pads or cuts to twenty bytes, so the name fills 290 to 309.
    const auto field = nameField(name);
    putText(l, 290, std::string(field.begin(), field.end()));
    putText(l, 310, "LayerRFU");
    return l;
}

// The record is the 249-byte head, the layers, an end byte when there are fewer than 32 layers,
// block A, block B and a tail of 8 to 40 bytes.
Bytes programRecord(const Family& family, int subcategory, const std::string& name, const Catalog& catalog,
                    Rng& rng, bool thirtyTwo)
{
    // Pipe organs (subcategory 4) are excluded, so only the other organs get one layer and drawbar
    // parameters.
    const bool organ = family.category == 4 && subcategory != 4;
    int layers = thirtyTwo ? 32 : rng.range(family.minLayers, family.maxLayers);
    if (organ)
        layers = 1;

    Bytes r = nameField(name);
    // The head is fixed at 249 bytes, so layer i begins at 249 + 318 * i.
    r.resize(249, 0);
    putText(r, 20, "ZP8");
    putU8(r, 23, 4);
    putU8(r, 24, 7);
    // Common block (25 to 157).
    putU8(r, 25, 1);
    putU8(r, 26, 0x10);
    putU8(r, 30, family.category);
    putU8(r, 31, subcategory);
    putU16(r, 32, 0);
    putU8(r, 60, layers);
    // Only categories 5 and 8 set bit 0 of byte 61; bits 2 and 16 join it half the time, and bit 4
    // comes one time in ten for any category.
    const bool mono = family.category == 5 || family.category == 8;
    // One draw per statement: the operands of | may be evaluated in either
    // order, and every compiler must produce the same set.
    const int monoFlags = mono && rng.chance(50) ? 2 | 16 : 0;
    const int globalsFlag = rng.chance(10) ? 4 : 0;
    putU8(r, 61, (mono ? 1 : 0) | monoFlags | globalsFlag);
    putU8(r, 62, family.category == 5 ? 12 : 2);
    putU8(r, 63, mono ? rng.range(20, 80) : 0);
    putU8(r, 65, family.category == 15 ? rng.range(0, 2) : 0);
    // Category 5 takes -12 here and 12 at byte 62, the rest -2 and 2; the negative value is stored
    // as a two's-complement byte.
    putU8(r, 78, static_cast<uint8_t>(static_cast<int8_t>(family.category == 5 ? -12 : -2)));
    putU8(r, 80, static_cast<uint8_t>(static_cast<int8_t>(-rng.range(0, 6))));
    putU8(r, 82, 0);
    putU8(r, 83, static_cast<uint8_t>(static_cast<int8_t>(rng.chance(80) ? 0 : rng.range(-20, 20))));
    const bool send1Percent = rng.chance(30);
    const bool send2Percent = rng.chance(30);
    // Bits 2 and 4 carry the percent flags, which also narrow the send levels drawn below.
    putU8(r, 108, (rng.chance(10) ? 1 : 0) | (send1Percent ? 2 : 0) | (send2Percent ? 4 : 0));
    // insertCategory runs as an argument, so its draw comes before those inside chainFor.
    putU16(r, 109, chainFor(catalog, insertCategory(family.category, rng), rng));
    const int send1 = rng.range(10, send1Percent ? 60 : 90);
    const int send1Post = rng.chance(20) ? 128 : 0;
    // The level tops out at 90, below 128, so it never touches bit 7: 75 with the post flag is
    // written 203.
    putU8(r, 111, send1 | send1Post);
    const int send2 = rng.range(0, send2Percent ? 40 : 70);
    const int send2Post = rng.chance(20) ? 128 : 0;
    putU8(r, 112, send2 | send2Post);
    putU8(r, 115, rng.range(0, 127));
    putU8(r, 116, rng.range(0, 127));
    putU8(r, 120, rng.chance(10) ? 1 : 0);
    putU16(r, 121, chainFor(catalog, toren::fx::category::reverb, rng));
    putU8(r, 132, 0);
    putU16(r, 133, chainFor(catalog, rng.chance(60) ? fxcat::delay : fxcat::chorus, rng));
    putU8(r, 157, organ ? 'x' : 0);
    // Carried settings (158 to 248).
    for (size_t k = 158; k < 249; k += 3)
        putU8(r, k, static_cast<int>((k + static_cast<size_t>(family.category)) % 100));

    for (int i = 0; i < layers; ++i)
    {
        const auto l = layerBlock(i, layers, family.category, catalog, rng);
        r.insert(r.end(), l.begin(), l.end());
    }
    // A program with all 32 layers gets no end byte.
    if (layers < 32)
        r.push_back(0);

    // Block A and block B.
    std::vector<Parameter> parameters;
    // A row of block B, written as four bytes; a value of -1 is stored as 0xFF.
    struct Assignment
    {
        int subsystem, uniqueId, value, controller;
    };
    std::vector<Assignment> assignments;
    if (organ)
    {
        // Digit d becomes d * 127 / 8: 8 gives 127, 6 gives 95, 3 gives 47.
        const char* reg = registrations[rng.range(0, 9)];
        for (int k = 0; k < 9; ++k)
        {
            parameters.push_back({k + 1, drawbarControllers[k], drawbarNames[k], rng.chance(50)});
            assignments.push_back({1, k + 1, (reg[k] - '0') * 127 / 8, drawbarControllers[k]});
        }
        parameters.push_back({10, 1, "Rotor Speed", false});
        assignments.push_back({4, 10, -1, 1});
        if (rng.chance(60))
        {
            parameters.push_back({11, 64, "Percussion", false});
            assignments.push_back({1, 11, 0, 64});
        }
    }
    else if (!family.parameters.empty() && rng.chance(85))
    {
        // count is at most six, the longest parameter list, so the fourteen controllers are
        // enough. Each chosen controller is removed even when the parameter gets 255, so no two
        // parameters share one.
        const int count = rng.range(1, static_cast<int>(family.parameters.size()));
        std::vector<int> controllers = parameterControllers;
        for (int k = 0; k < count; ++k)
        {
            Parameter p;
            p.uniqueId = k + 1;
            const size_t c = static_cast<size_t>(rng.range(0, static_cast<int>(controllers.size()) - 1));
            p.controller = rng.chance(10) ? 255 : controllers[c];
            controllers.erase(controllers.begin() + static_cast<long>(c));
            p.text = family.parameters[static_cast<size_t>(k)];
            if (rng.chance(5))
                p.text = std::string(1, '\x01') + p.text; // a leading format byte
            p.terminated = rng.chance(40);
            parameters.push_back(p);
            // Each parameter drives the synth and, for some, a layer insert.
            assignments.push_back(
                {1, p.uniqueId, rng.chance(30) ? -1 : rng.range(0, 127), p.controller & 0x7F});
            if (rng.chance(30))
                assignments.push_back(
                    {5 + rng.range(0, std::min(7, layers - 1)), p.uniqueId, -1, p.controller & 0x7F});
        }
        // FX parameters of the insert and aux chains.
        if (rng.chance(40))
            assignments.push_back({2, 100, rng.range(0, 127), 91});
        if (rng.chance(30))
            assignments.push_back({3, 103, rng.range(0, 127), 93});
        // Rarely the list is padded to 24 rows derived from the row count: at five rows the next
        // is subsystem 5, ID 5, value -1, controller 27.
        if (rng.chance(4))
            while (assignments.size() < 24)
                assignments.push_back({static_cast<int>(assignments.size() % 13),
                                       static_cast<int>(assignments.size()), -1,
                                       22 + static_cast<int>(assignments.size() % 7)});
    }
    // Block A is the parameter list; block B starts with the word 3 and the row count.
    appendParameterList(r, parameters);
    appendU16(r, 3);
    appendU16(r, static_cast<int>(assignments.size()));
    for (const auto& a : assignments)
    {
        r.push_back(static_cast<uint8_t>(a.subsystem));
        r.push_back(static_cast<uint8_t>(a.uniqueId));
        r.push_back(static_cast<uint8_t>(static_cast<int8_t>(a.value)));
        r.push_back(static_cast<uint8_t>(a.controller));
    }
    // Carried tail.
    const int tail = rng.range(8, 40);
    // Tail bytes are 0x40 at every fifth position from the first and zero elsewhere.
    for (int k = 0; k < tail; ++k)
        r.push_back(static_cast<uint8_t>(k % 5 == 0 ? 0x40 : 0));
    return r;
}
} // namespace

// Slots 1, 2, 3 and 999 are always occupied. About one in 33 of the others is skipped, but slot
// still advances, so each family keeps its range.
Bank makePrograms(Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::program;
    Rng rng(0x5EED0138);
    NameSet names;
    const auto ids = occupiedIds(999, 33, 0xA11CE, {1, 2, 3, 999});
    std::set<int> occupied(ids.begin(), ids.end());

    int slot = 1;
    for (const auto& family : families())
    {
        int made = 0;
        for (int k = 0; k < family.count; ++k, ++slot)
        {
            if (occupied.count(slot) == 0)
                continue;
            // made counts only this family's programs, so names go through the groups first: for
            // pianos, 0 is "German Grand", 1 "Tokyo Grand", 3 "Concert D", and 18 is the first
            // with a variant, "German Grand Soft".
            const auto& group = family.names[static_cast<size_t>(made) % family.names.size()];
            const auto& base =
                group.second[static_cast<size_t>(made / static_cast<int>(family.names.size())) %
                             group.second.size()];
            const auto& variant =
                family.variants[static_cast<size_t>(
                                    made / static_cast<int>(family.names.size() * group.second.size())) %
                                family.variants.size()];
            const auto name = names.unique(variant.empty() ? base : base + " " + variant);
            // Drum kits and hybrids: every fourth one uses all 32 layers.
            const bool thirtyTwo = (family.category == 15 || family.category == 19) && made % 4 == 1;
            bank.records[slot] = programRecord(family, group.first, name, catalog, rng, thirtyTwo);
            // makeHostPreset reads these lists for its channels.
            catalog.programsByCategory[family.category].push_back(slot);
            catalog.programs.push_back(slot);
            ++made;
        }
    }
    return bank;
}
} // namespace factory
