/*
 * Builds the factory multi bank, one record per occupied multi id. makeMultis picks a style from
 * the id, then a list of program categories (one per zone) and a name. It writes the common header
 * in either the extended 462-byte or the short 369-byte layout and appends one block per zone from
 * zoneBytes. zoneBytes writes fixed fields, a controller list and a switch list through
 * appendList, typed items, a sequence block, a 44-byte block and a tail of entry messages; a flag
 * passed by reference records whether the last entry was empty, because the next entry's first
 * byte must then be 0xFF. Each finished record is walked with toren::walkMulti, and any mismatch
 * stops the program.
 */
#include "Factory.h"

#include "model/EffectTypes.h"
#include "model/MultiLayout.h"
#include "model/ObjectKinds.h"

#include <cstdio>
#include <cstdlib>

namespace factory
{
namespace
{
// The physical controllers of a zone's controller list (entry index =
// controller number) and of its switch list.
constexpr int controllerEntries = 25;
constexpr int switchEntries = 30;

// Per-zone choices made in makeMultis and written by zoneBytes. Channel runs from 1 to 16, and
// tempoHundredths is shared by every zone of a multi, with 12000 meaning 120.00.
struct ZonePlan
{
    int program;
    int low;
    int high;
    int channel;
    int transpose;
    int volume;
    int pan;
    bool arpeggiator;
    bool stepSequencer;
    int tempoHundredths;
};

// List head: the 32-bit count starts at head offset 5, so its low byte is
// the first entry's byte 0. An empty entry (3 or 4 bytes) is recognised by
// the 0xFF that follows it: the next entry's (or section's) first byte.
void appendList(Bytes& z, const std::vector<bool>& full, bool controllers, bool extended, bool& lastEmpty,
                Rng& rng)
{
    // Appends one list: a head whose byte 1 is 1 for controllers and 2 for switches, then one
    // entry per flag. Full entries take 53 bytes for controllers and 157 or 153 for switches;
    // empty ones take 3 or 4 bytes. lastEmpty is read to mark the head and updated after each
    // entry, so the caller's next list or item sees whether this list ended empty.
    const size_t head = z.size();
    z.resize(head + 8, 0);
    // A head that follows an empty entry starts with the same 0xFF marker an entry would get. The
    // flag is then cleared, because the first entry's byte 0 holds the count instead.
    if (lastEmpty)
        z[head] = 0xFF;
    putU8(z, head + 1, controllers ? 1 : 2);
    putU32(z, head + 5, static_cast<uint32_t>(full.size()));
    z.pop_back(); // the count's low byte belongs to the first entry
    lastEmpty = false;
    // Short switch entries are 4 bytes smaller, and off below moves the fields written from byte
    // 33 on down by 4 to match.
    const int fullSize = controllers ? 53 : (extended ? 157 : 153);
    const int emptySize = controllers ? 3 : 4;
    for (size_t e = 0; e < full.size(); ++e)
    {
        const size_t at = z.size();
        z.resize(at + static_cast<size_t>(full[e] ? fullSize : emptySize), 0);
        if (e == 0)
            z[at] = static_cast<uint8_t>(full.size() & 0xFF);
        else if (lastEmpty)
            z[at] = 0xFF;
        if (full[e])
        {
            if (controllers)
            {
                putU8(z, at + 1, static_cast<int>(e));
                putU8(z, at + 3, 0);                                                      // mode: on
                putU16(z, at + 4, rng.range(0, 181));                                     // destination
                // A scale other than 100 is a signed value from -300 to 300 stored as its 16-bit
                // two's complement, so -1 is written as 0xFFFF.
                putU16(z, at + 14, rng.chance(70) ? 100 : rng.range(-300, 300) & 0xFFFF); // scale
                putU16(z, at + 16, rng.chance(70) ? 0 : rng.range(0, 127));               // offset
                putU8(z, at + 18, rng.range(1, 3));                                       // curve
                putU8(z, at + 21, 0xFF); // entry position: none
                putU8(z, at + 23, 0xFF); // exit value: none
            }
            else
            {
                const int off = extended ? 0 : -4;
                putU8(z, at + 1, static_cast<int>(e));
                putU8(z, at + 3, rng.chance(70) ? 0 : 1); // type
                // About a quarter of the switches use key mode, which writes the eight keys 60, 64
                // up to 88 from byte 46 + off (46 extended, 42 short); the others get 0xFF in all
                // eight.
                const bool keys = rng.chance(25);
                putU8(z, at + 4, keys ? 1 : 0); // mode
                putU16(z, at + 5, rng.range(0, 181));
                if (extended)
                {
                    putU16(z, at + 25, 127);
                    putU16(z, at + 27, 0);
                }
                else
                {
                    putU8(z, at + 25, 127);
                    putU8(z, at + 26, 0);
                }
                putU8(z, at + static_cast<size_t>(33 + off), 0xFF);
                putU8(z, at + static_cast<size_t>(35 + off), 0xFF);
                putU8(z, at + static_cast<size_t>(45 + off), 100);
                for (int k = 0; k < 8; ++k)
                    putU8(z, at + static_cast<size_t>(46 + off + k), keys ? 60 + 4 * k : 0xFF);
            }
        }
        lastEmpty = !full[e];
    }
}

// Builds one zone's bytes in the fixed order that toren::walkMulti follows: 35 fixed bytes, the
// two lists, eight items, a 4-byte spacer, the sequence block, the 44-byte block and the tail. Any
// size change here has to match the walker, or makeMultis stops.
Bytes zoneBytes(const ZonePlan& plan, int index, bool extended, Rng& rng)
{
    Bytes z(35, 0);
    putU8(z, 0, index);
    putU8(z, 2, 1); // status: internal
    putU8(z, 3, plan.channel);
    putU8(z, 5, 1); // destination
    putU8(z, 6, 2); // pitch bend up
    putU16(z, 11, 0);
    putU8(z, 13, 0);
    putU8(z, 14, 0);
    putU8(z, 15, 0);
    putU8(z, 18, plan.low);
    putU8(z, 19, plan.high);
    putU8(z, 20, 0);
    putU16(z, 21, plan.transpose & 0xFFFF);
    putU8(z, 23, plan.arpeggiator ? 1 : 0);
    putU16(z, 27, 100);
    putU16(z, 29, 0);
    putU8(z, 31, 1);
    putU8(z, 32, 127);
    putU8(z, 33, 1);
    putU8(z, 34, 0);

    // Controllers on: the wheels, pressure and a few sliders and pedals.
    std::vector<bool> controllers(controllerEntries, false);
    // Entries 0 to 2 are always on, and the optional ones never reach entry 24. The controller
    // list therefore always ends with an empty entry, so the switch list's head always starts with
    // 0xFF.
    for (int c : {0, 1, 2})
        controllers[static_cast<size_t>(c)] = true;
    for (int c : {3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18})
        if (rng.chance(25))
            controllers[static_cast<size_t>(c)] = true;
    std::vector<bool> switches(switchEntries, false);
    for (int s : {5, 6, 7, 4, 8, 9, 12, 13, 18, 19, 20})
        if (rng.chance(30))
            switches[static_cast<size_t>(s)] = true;
    // Entry 5 is on whatever the draws gave. Entry 29 is never set, so the switch list also ends
    // empty and the first item below always starts with 0xFF.
    switches[5] = true; // the sustain pedal

    bool lastEmpty = false;
    appendList(z, controllers, true, extended, lastEmpty, rng);
    appendList(z, switches, false, extended, lastEmpty, rng);

    // Eight typed items.
    static const int itemSizes[] = {10, 12, 21, 39, 9};
    // The item type cycles with the zone index: zone 0 gets types 0, 3, 1, 4, 2, 0, 3, 1, which
    // are sizes 10, 39, 12, 9, 21, 10, 39 and 12.
    for (int item = 0; item < 8; ++item)
    {
        const int type = (item * 3 + index) % 5;
        const size_t at = z.size();
        z.resize(at + static_cast<size_t>(itemSizes[type]), 0);
        if (item == 0 && lastEmpty)
            z[at] = 0xFF;
        // Every size in the table is above 8, so each item also gets its own number at byte 7.
        putU32(z, at + 3, static_cast<uint32_t>(type));
        if (itemSizes[type] > 8)
            putU8(z, at + 7, item);
    }
    z.resize(z.size() + 4, 0); // spacer

    // Sequence block (arpeggiator or step sequencer of the zone).
    const size_t r = z.size();
    z.resize(r + 52, 0);
    // The field offsets below count from one byte after the block's start, while the mode byte at
    // r + 42 is addressed from r itself.
    const size_t s = r + 1;
    putU8(z, s + 4, plan.low); // key zone high and low of the arpeggiator
    putU8(z, s + 5, plan.high);
    putU8(z, s + 6, plan.arpeggiator ? 1 : 0); // state
    putU8(z, s + 7, 0);                        // latch
    putU8(z, s + 8, rng.range(0, 8));          // play order
    putU8(z, s + 11, 0);                       // velocity pattern
    putU8(z, s + 13, 4);                       // beats
    putU8(z, s + 15, 80);                      // duration
    putU16(z, s + 16, plan.tempoHundredths);
    putU8(z, s + 18, 0);
    putU8(z, s + 19, 100);
    putU8(z, s + 21, 0);
    putU8(z, s + 22, 12);
    putU8(z, s + 23, 0);
    putU8(z, s + 26, 0);
    putU8(z, s + 37, 0);
    putU8(z, s + 39, 0xFF);
    if (plan.stepSequencer)
    {
        putU8(z, r + 42, 1); // mode: step sequencer
        const int steps = rng.pick(std::vector<int>{8, 16, 32});
        // Step data in three sized parts, a 6-byte part and a last sized part.
        const int a = std::min(200, steps * 3);
        z.push_back(static_cast<uint8_t>(a));
        for (int k = 0; k < a + 5; ++k)
            z.push_back(static_cast<uint8_t>(k % 3 == 0 ? 60 + (k / 3) % 12 : 100));
        const int b = steps;
        z.push_back(static_cast<uint8_t>(b));
        for (int k = 0; k < b + 5; ++k)
            z.push_back(static_cast<uint8_t>(k % 2 == 0 ? 1 : 0));
        // The third part is the length 8 followed by 11 bytes of 0x40, then the six zero bytes.
        // The last part's length byte 12 is followed by 12 + 4 - 8 - 1 = 7 zero bytes.
        const int c = 8;
        z.push_back(static_cast<uint8_t>(c));
        z.resize(z.size() + static_cast<size_t>(c) + 3, 0x40);
        z.resize(z.size() + 6, 0);
        const int d = 12;
        z.push_back(static_cast<uint8_t>(d));
        z.resize(z.size() + static_cast<size_t>(d) + 4 - 8 - 1, 0);
    }
    else
    {
        putU8(z, r + 42, 0); // mode: classic
        if (rng.chance(30))
        {
            // An extra part announced at R + 49 with its length at R + 51.
            // The length's low byte is the extra part's first byte.
            const int extra = 6;
            // Adds the 6 extra bytes after the 52-byte block, so the parts below start at r + 58.
            z.resize(r + 52 + static_cast<size_t>(extra), 0);
            putU8(z, r + 49, 1);
            putU16(z, r + 51, extra);
        }
        // Three 6-byte parts follow. Part 1 may instead carry 4 to 24 data bytes of 0x10, flagged
        // at its byte 3, with a 16-bit length at byte 5 whose second byte is the first data byte.
        for (int part = 0; part < 3; ++part)
        {
            const size_t at = z.size();
            if (part == 1 && rng.chance(50))
            {
                const int data = rng.range(4, 24);
                z.resize(at + 6 + static_cast<size_t>(data), 0x10);
                putU8(z, at + 3, 1);
                putU16(z, at + 5, data);
            }
            else
            {
                z.resize(at + 6, 0);
            }
        }
    }

    // The 44-byte block.
    const size_t d = z.size();
    z.resize(d + 44, 0);
    putU8(z, d + 2, 1);
    // Bytes 7 to 16 of this block hold their own offsets, and the multi's tempo repeats at byte 19
    // as in the sequence block.
    putU32(z, d + 3, 96);
    for (size_t k = 7; k <= 16; ++k)
        putU8(z, d + k, static_cast<int>(k));
    putU8(z, d + 17, 0);
    putU8(z, d + 18, 127);
    putU16(z, d + 19, plan.tempoHundredths);
    putU8(z, d + 23, 1);
    putU32(z, d + 27, 0);
    putU32(z, d + 31, 0);

    // Tail: program, pitch bend down and the entry messages.
    const size_t t0 = z.size();
    z.resize(t0 + 5, 0);
    putU16(z, t0 + 1, plan.program);
    putU8(z, t0 + 3, 2);
    std::vector<std::pair<int, int>> entries = {{7, plan.volume}, {10, plan.pan}};
    static const std::vector<int> extraControllers = {91, 93, 11, 1, 74, 71};
    const int extra = rng.range(0, 5);
    for (int k = 0; k < extra; ++k)
        entries.push_back({extraControllers[static_cast<size_t>(k)], rng.range(0, 100)});
    // Entries take four bytes each from t0 + 9: volume (controller 7) and pan (controller 10)
    // always come first, then extra controllers taken from the front of extraControllers. The
    // count at t0 + 8 is 16 bits wide, so its second byte is the first entry's byte 0, and only
    // later entries get 0xB0 there.
    z.resize(t0 + 9 + 4 * entries.size(), 0);
    putU16(z, t0 + 8, static_cast<int>(entries.size()));
    for (size_t e = 0; e < entries.size(); ++e)
    {
        const size_t at = t0 + 9 + 4 * e;
        if (e > 0)
            z[at] = 0xB0;
        // The channel byte is 0-based, so zone channel 1 is written as 0.
        z[at + 1] = static_cast<uint8_t>(plan.channel - 1);
        z[at + 2] = static_cast<uint8_t>(entries[e].first);
        z[at + 3] = static_cast<uint8_t>(entries[e].second);
    }
    // Three trailing zero bytes close the zone.
    z.resize(z.size() + 3, 0);
    return z;
}

// A multi family: name bases, alternative category lists (one list is drawn per multi, with one
// category per zone) and whether the zones are split across the keyboard instead of layered.
struct MultiStyle
{
    std::vector<std::string> names;
    std::vector<std::vector<int>> zoneCategories; // program category of each zone
    bool split;
};

// Built once and returned by reference; makeMultis keys a per-style name counter on the address of
// each entry.
const std::vector<MultiStyle>& multiStyles()
{
    static const std::vector<MultiStyle> all = {
        {{"Piano & Strings", "Grand Str Layer", "Piano Pad"}, {{1, 9}, {1, 6}, {1, 9, 6}}, false},
        {{"Bass / Piano", "Split Bass Keys", "Jazz Split"}, {{14, 1}, {14, 2}, {8, 7}}, true},
        {{"Jazz Trio", "Lounge Set"}, {{14, 1, 15}, {14, 2, 15, 11}}, true},
        {{"Rock Band", "Classic Rock", "Garage Band"}, {{14, 4, 13, 15}, {14, 1, 13, 15, 10}}, true},
        {{"Orchestra", "Film Tutti", "Symphonic"},
         {{9, 9, 10, 11, 16},
          {9, 10, 11, 12, 16, 17, 18, 9},
          {9, 9, 9, 10, 10, 11, 11, 16, 17, 18, 12, 9, 10, 11, 16, 17}},
         false},
        {{"EDM Stack", "Club Layer", "Trance Lead"}, {{8, 7, 6, 15}, {5, 6, 7}, {8, 5, 6, 7, 15, 20}}, true},
        {{"Organ Split", "Gospel Set", "B3 & Bass"}, {{14, 4}, {4, 4, 15}, {8, 4}}, true},
        {{"Worship Pad", "Ambient Layer", "Cinematic"}, {{6, 1, 9}, {6, 19, 20}, {19, 6}}, false},
        {{"Big Band", "Horn Stabs", "Soul Revue"}, {{10, 11, 14, 15, 1}, {10, 2, 14, 15}}, true},
        {{"Choir & Organ", "Sacred"}, {{17, 4}, {17, 9, 4}}, false},
        {{"Solo Piano", "Single Keys", "Practice"}, {{1}, {2}, {3}, {18}}, false},
        {{"Funk Keys", "Clav & Bass"}, {{3, 14}, {2, 3, 14, 15}}, true},
    };
    return all;
}
} // namespace

// Needs catalog.chainsByCategory to hold reverb and delay chains, and catalog.programsByCategory
// and catalog.programs to be filled, so makeFxChains and makePrograms must run first.
Bank makeMultis(Catalog& catalog)
{
    Bank bank;
    bank.kind = toren::kind::multi;
    Rng rng(0x5EED0155);
    NameSet names;
    const std::vector<std::string> variants = {"",     "II",    "Live", "Studio", "Soft",  "Big",
                                               "Wide", "Split", "Duo",  "Stage",  "Night", "Club"};
    std::map<const MultiStyle*, int> madeOfStyle;
    for (int id : occupiedIds(256, 25, 0xB0B, {1, 256}))
    {
        // The style follows the id, not a draw, cycling through the twelve styles: ids 1 and 13
        // both use the first.
        const auto& style = multiStyles()[static_cast<size_t>(id - 1) % multiStyles().size()];
        auto categories = rng.pick(style.zoneCategories);
        // A few large multis: sixteen zones.
        if (id % 41 == 7)
            while (categories.size() < 16)
                categories.push_back(categories[categories.size() % 3]);
        // The short layout of an older instrument version.
        const bool extended = id % 53 != 13;

        // Names: each style's bases with the variants in turn.
        const int made = madeOfStyle[&style]++;
        // Names cycle through the style's bases, and each full round starts one variant later.
        // With three bases, the fifth multi of the bass split style (made = 4) takes "Split Bass
        // Keys" and tries variants from "II" onward, giving "Split Bass Keys II".
        const auto& base = style.names[static_cast<size_t>(made) % style.names.size()];
        std::string name = base;
        for (size_t v = static_cast<size_t>(made) / style.names.size(); v < variants.size(); ++v)
        {
            const std::string candidate = variants[v].empty() ? base : base + " " + variants[v];
            // The first candidate of at most 20 characters that is not yet used wins; if none
            // qualifies, the bare base is kept and passed to names.unique.
            if (candidate.size() <= 20 && !names.has(candidate))
            {
                name = candidate;
                break;
            }
        }
        name = names.unique(name);

        Bytes r = nameField(name);
        // Ids where id % 53 is 13, such as 13 and 66, use the short layout, whose header and zone
        // fields below sit at smaller offsets.
        const size_t common = extended ? 462 : 369;
        r.resize(common, 0);
        putText(r, 20, "ZP8");
        putU8(r, 23, 3);
        putU8(r, 24, extended ? 11 : 10);
        putU8(r, 26, categories.front()); // multi category, as the programs'
        putU8(r, 39, 0);
        putU8(r, 46, 15); // AUX FX channel
        putU8(r, 48, 16); // organ channel
        putU8(r, 53, 1);
        putU8(r, extended ? 67 : 49, static_cast<int>(categories.size()));
        const size_t b = extended ? 68 : 50;
        // All sixteen zone slots are written. Slots past the zone count get 0 or 0xFFFF, and the
        // two byte arrays from b + 131 and b + 163 are spaced two bytes apart.
        for (size_t c = 0; c < 16; ++c)
        {
            const bool used = c < categories.size();
            putU8(r, b + 2 + c, used ? 1 : 0);
            putU8(r, b + 18 + c, used ? static_cast<int>(c % 2) : 0);
            putU16(r, b + 34 + 2 * c, used ? rng.range(0, 60) : 0xFFFF);
            putU16(r, b + 66 + 2 * c, used ? rng.range(0, 40) : 0xFFFF);
            putU8(r, b + 131 + 2 * c, used ? 1 : 0);
            putU8(r, b + 163 + 2 * c, used ? 1 : 0);
        }
        // The reverb and delay chains come from the per-category lists makeFxChains filled, so big
        // chains and chains without a category are never chosen.
        putU16(r, extended ? 294 : 212, rng.pick(catalog.chainsByCategory[toren::fx::category::reverb]));
        putU16(r, extended ? 296 : 214, rng.pick(catalog.chainsByCategory[toren::fx::category::delay]));
        putU8(r, extended ? 301 : 217, rng.chance(30) ? 1 : 0);
        putU8(r, extended ? 303 : 219, rng.chance(30) ? 1 : 0);
        putU8(r, extended ? 307 : 221, 0);
        putU8(r, extended ? 309 : 223, 0);
        putU8(r, extended ? 312 : 224, rng.range(0, 255));
        putU8(r, extended ? 313 : 225, rng.range(0, 255));

        const int zones = static_cast<int>(categories.size());
        // One tempo per multi, copied into every zone.
        const int tempo = rng.pick(std::vector<int>{9000, 10000, 11000, 12000, 12800, 14000, 17400});
        for (int i = 0; i < zones; ++i)
        {
            ZonePlan plan;
            const auto& programs = catalog.programsByCategory[categories[static_cast<size_t>(i)]];
            // A category with no programs falls back to the catalog's first program.
            plan.program = programs.empty() ? catalog.programs.front() : rng.pick(programs);
            // In a split multi, zone 0 covers keys 0 up to 47 to 59, and every other zone starts
            // at 48 to 60 and runs to 127. The ranges can overlap (high 59 with low 48) or meet
            // (59 and 60).
            if (style.split && zones >= 2 && i == 0)
            {
                plan.low = 0;
                plan.high = rng.pick(std::vector<int>{47, 52, 54, 59});
            }
            else if (style.split && zones >= 2)
            {
                plan.low = rng.pick(std::vector<int>{48, 53, 55, 60});
                plan.high = 127;
            }
            else
            {
                plan.low = 0;
                plan.high = 127;
            }
            plan.channel = i % 16 + 1;
            // Only a lower split zone (low 0, high below 127) can be transposed, by 12, half the
            // time.
            plan.transpose = plan.low == 0 && plan.high < 127 ? (rng.chance(50) ? 12 : 0) : 0;
            plan.volume = rng.range(80, 127);
            // Multis of one or two zones keep every zone at pan 64.
            plan.pan = zones > 2 ? rng.range(30, 98) : 64;
            plan.arpeggiator = rng.chance(15);
            // A step sequencer is set only together with the arpeggiator.
            plan.stepSequencer = plan.arpeggiator && rng.chance(50);
            plan.tempoHundredths = tempo;
            const auto z = zoneBytes(plan, i, extended, rng);
            r.insert(r.end(), z.begin(), z.end());
        }

        // The finished record is read back with toren::walkMulti. If the walk stops short, runs
        // past the end or counts a different number of zones, the layout written above and the
        // walker disagree, and the build exits with status 1.
        const toren::RecordView view(r.data(), r.size());
        const auto walk = toren::walkMulti(view);
        if (walk.end != static_cast<long long>(r.size()) || walk.walkedZones != zones)
        {
            std::fprintf(stderr, "multi %d: walk ends at %lld of %zu\n", id, walk.end, r.size());
            std::exit(1);
        }
        bank.records[id] = std::move(r);
        catalog.multis.push_back(id);
    }
    return bank;
}
} // namespace factory
