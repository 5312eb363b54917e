#pragma once

// The factory-data generator: builds the application's factory set (eight
// tagged bank images, the effect-type table and the host program presets)
// deterministically, so every build carries the same bytes.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace factory
{
using Bytes = std::vector<uint8_t>;

// splitmix64: the same sequence on every platform and compiler.
class Rng
{
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(int percent) { return range(1, 100) <= percent; }
    template <typename T> const T& pick(const std::vector<T>& items) { return items[next() % items.size()]; }

private:
    uint64_t state;
};

// Byte helpers.
void putU8(Bytes& b, size_t at, int v);
void putU16(Bytes& b, size_t at, int v);
void putU32(Bytes& b, size_t at, uint32_t v);
void putText(Bytes& b, size_t at, const std::string& text);
void appendU16(Bytes& b, int v);
void appendText(Bytes& b, const std::string& text);
Bytes nameField(const std::string& name); // 20 bytes, space padded

// A virtual parameter list entry (program block A, FX chain parameter list).
struct Parameter
{
    int uniqueId;
    int controller; // 128 and above: none
    std::string text;
    bool terminated = false; // a zero byte counted in the text length
};
void appendParameterList(Bytes& b, const std::vector<Parameter>& parameters);

// Records of one kind by slot, and the image made from them.
struct Bank
{
    int kind = 0;
    std::map<int, Bytes> records;
};
Bytes bankImage(const Bank& bank);

// Which IDs of 1..count hold objects: all but a few deterministic gaps.
std::vector<int> occupiedIds(int count, int gapEvery, uint64_t seed, const std::set<int>& keep);

// What the later kinds refer to.
struct Catalog
{
    std::vector<int> keyMaps;
    std::map<int, std::vector<int>> chainsByCategory; // FX category 1..17 -> chain IDs
    std::vector<int> chains;
    std::map<int, std::vector<int>> programsByCategory; // program category -> IDs
    std::vector<int> programs;
    std::vector<int> multis;
    std::vector<int> velocityPatterns;
    std::vector<int> shiftPatterns;
};

Bank makeKeyMaps(Catalog& catalog);
Bank makeIntonationTables();
Bank makeShiftPatterns(Catalog& catalog);
Bank makeVelocityPatterns(Catalog& catalog);
Bank makeArpeggiators(const Catalog& catalog);
Bank makeFxChains(Catalog& catalog);
Bank makePrograms(Catalog& catalog);
Bank makeMultis(Catalog& catalog);
Bytes makeEffectTypeTable();
// Index 0 "EDM", 1 "Hip Hop", 2 "Rock".
Bytes makeHostPreset(int index, const Catalog& catalog);
Bytes makeBlankHostPreset();

// Names no longer than 20 characters, unique within one kind.
//
// A name longer than that loses whole words from its end, never part of one.
// A name already taken gets a descriptive word in front ("Warm", "Wide"...),
// chosen deterministically from the name; a number is the last resort.
class NameSet
{
public:
    std::string unique(std::string name);
    bool has(const std::string& name) const { return used.count(name) != 0; }

private:
    std::set<std::string> used;
};
} // namespace factory
