/*
 * Builds byte images of instrument object records and bank images for the model tests. The writers
 * put, putU16 and putU32 store values big-endian and grow the vector with zeros as needed, so a
 * builder can size a fixed head and then write fields at absolute offsets. frame and bankImage
 * wrap payloads in the kind's tags with four-digit slot numbers, taken from kindInfo.
 * programRecord, multiRecord (through zoneBytes) and fxChainRecord lay records out from plans, and
 * the program and FX chain records share one parameter-list writer. effectTypeTable fills the
 * abbreviation table from the listed effect types.
 */
#include "support/ModelBuilders.h"

#include "model/EffectTypes.h"
#include "model/ObjectKinds.h"

#include <cstring>

namespace modeltest
{
Bytes fromBlock(const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}

juce::MemoryBlock toBlock(const Bytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

// A write past the end first zero-fills up to the index, so fields can be written at any offset.
// Each value keeps only its low 8 bits: -6 becomes 0xFA.
void put(Bytes& b, size_t at, std::initializer_list<int> values)
{
    for (int v : values)
    {
        if (at >= b.size())
            b.resize(at + 1, 0);
        b[at++] = static_cast<uint8_t>(v);
    }
}

void putU16(Bytes& b, size_t at, int value)
{
    // Writes big-endian: 1234 becomes 04 D2. A negative value keeps its low 16 bits.
    put(b, at, {(value >> 8) & 0xFF, value & 0xFF});
}

void putU32(Bytes& b, size_t at, uint32_t value)
{
    put(b, at,
        {static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF),
         static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)});
}

void append(Bytes& b, const std::string& text)
{
    b.insert(b.end(), text.begin(), text.end());
}

Bytes name20(const std::string& name)
{
    Bytes n(20, ' ');
    // The name is padded with spaces and cut at 20 characters, with no terminator.
    std::memcpy(n.data(), name.data(), std::min<size_t>(20, name.size()));
    return n;
}

static std::string digits(int slot)
{
    char text[16];
    // Slot numbers are zero-padded to four digits: 7 becomes "0007". A slot above 9999 prints more
    // digits.
    std::snprintf(text, sizeof(text), "%04d", slot);
    return text;
}

Bytes frame(int kind, int slot, const Bytes& payload)
{
    // The kind must be one kindInfo knows; its tags are read without a check.
    const auto* info = toren::kindInfo(kind);
    Bytes b;
    append(b, std::string(info->headTag) + digits(slot));
    if (info->innerHead != nullptr)
        append(b, info->innerHead);
    b.insert(b.end(), payload.begin(), payload.end());
    if (info->innerTail != nullptr)
        append(b, info->innerTail);
    append(b, std::string(info->tailTag) + digits(slot));
    return b;
}

Bytes bankImage(int kind, int slots, const std::map<int, Bytes>& payloads, const std::vector<int>& unframed)
{
    const auto* info = toren::kindInfo(kind);
    Bytes b;
    append(b, info->bankHead);
    // The loop runs from 1 to slots + 1 inclusive: slots 3 gives frames 1 to 4. A slot listed as
    // unframed is left out entirely, while a slot without a payload gets an empty frame.
    for (int slot = 1; slot <= slots + 1; ++slot)
    {
        if (std::find(unframed.begin(), unframed.end(), slot) != unframed.end())
            continue;
        const auto it = payloads.find(slot);
        const auto f = frame(kind, slot, it != payloads.end() ? it->second : Bytes());
        b.insert(b.end(), f.begin(), f.end());
    }
    append(b, info->bankTail);
    return b;
}

static void appendList(Bytes& r, int word, const std::vector<VirtualParameter>& entries)
{
    // The list head is the list word and the entry count, each a U16. Each entry is two zero
    // bytes, then uniqueId, controller and the text length as U16, then the text without a
    // terminator.
    const size_t p = r.size();
    putU16(r, p, word);
    putU16(r, p + 2, static_cast<int>(entries.size()));
    for (const auto& e : entries)
    {
        const size_t at = r.size();
        put(r, at, {0, 0});
        putU16(r, at + 2, e.uniqueId);
        putU16(r, at + 4, e.controller);
        putU16(r, at + 6, static_cast<int>(e.text.size()));
        append(r, e.text);
    }
}

Bytes programRecord(const ProgramPlan& plan)
{
    // The head is a fixed 249 bytes. Besides the marker bytes at 20, it carries the category pair
    // at 30, the layer count at 60 and the organ flag at 157 ('x' or 'm').
    Bytes r = name20(plan.name);
    r.resize(249, 0);
    put(r, 20, {'Z', 'P', '8', 4, 7});
    put(r, 30, {plan.category, plan.subcategory});
    put(r, 60, {plan.layers});
    put(r, 62, {2});
    put(r, 78, {0xFE});
    put(r, 157, {plan.organ ? 'x' : 'm'});
    for (int i = 0; i < plan.layers; ++i)
    {
        // Each layer is 318 bytes, with a U16 of 100 plus the layer index at 142, its name at 290
        // and "LayerRFU" at 310 to 317.
        Bytes layer(318, 0);
        put(layer, 2, {36 + i, 96});
        putU16(layer, 142, 100 + i);
        put(layer, 208, {0xFA}); // -6 dB
        const auto n = name20("Layer " + std::to_string(i + 1));
        std::copy(n.begin(), n.end(), layer.begin() + 290);
        const char* rfu = "LayerRFU";
        std::copy(rfu, rfu + 8, layer.begin() + 310);
        r.insert(r.end(), layer.begin(), layer.end());
    }
    // The extra zero byte is written only below 32 layers. One layer therefore gives 249 + 318 + 1
    // = 568 bytes before the lists.
    if (plan.layers < 32)
        r.push_back(0);
    appendList(r, 258, plan.parameters);
    const size_t q = r.size();
    putU16(r, q, 3);
    putU16(r, q + 2, static_cast<int>(plan.assignments.size()));
    for (const auto& a : plan.assignments)
        r.insert(r.end(), {static_cast<uint8_t>(a.subsystem), static_cast<uint8_t>(a.uniqueId),
                           static_cast<uint8_t>(a.value), static_cast<uint8_t>(a.controller)});
    r.insert(r.end(), plan.trailer.begin(), plan.trailer.end());
    return r;
}

Bytes zoneBytes(const ZonePlan& zone, bool extended, int zoneIndex)
{
    // The zone starts with a 35-byte fixed head, with the channel at 3, the key range at 18 and
    // 19, and the zone index as a U16 at 11.
    Bytes z(35, 0);
    put(z, 2, {1, zone.channel});
    put(z, 5, {1, 2});
    putU16(z, 11, zoneIndex);
    put(z, 13, {zoneIndex + 10});
    put(z, 18, {zone.lowKey, zone.highKey});
    putU16(z, 21, 0xFFF4); // transpose -12
    putU16(z, 27, 100);
    put(z, 31, {1, 127, 1, 0});

    // List heads: the 32-bit count starts at head offset 5 and its low byte
    // is the first entry's byte 0. An empty entry is recognised by the byte
    // after it (0xFF), which is the next entry's (or section's) first byte.
    auto appendList =
        [&z](const std::vector<bool>& full, int markOffset, int fullSize, int emptySize, bool previousEmpty)
    {
        const size_t head = z.size();
        z.resize(head + 8, 0);
        if (previousEmpty)
            z[head] = 0xFF;
        // The U32 makes put grow the vector to head + 9, and pop_back then takes away its low
        // byte. With 25 controllers, bytes 5 to 7 hold 00 00 00 and the first entry's byte 0 holds
        // 0x19.
        putU32(z, head + 5, static_cast<uint32_t>(full.size()));
        z.pop_back(); // the count's low byte is the first entry's byte 0
        bool lastEmpty = false;
        for (size_t e = 0; e < full.size(); ++e)
        {
            const size_t at = z.size();
            const size_t size = static_cast<size_t>(full[e] ? fullSize : emptySize);
            z.resize(at + size, 0);
            if (e == 0)
                z[at] = static_cast<uint8_t>(full.size() & 0xFF);
            else if (lastEmpty)
                z[at] = 0xFF;
            if (full[e])
            {
                // Controllers mark mode 0 at entry byte 3; switches mark mode 1 at byte 4. The U16
                // value 7 + e goes at byte 4 for controllers and at byte 5 for switches.
                z[at + static_cast<size_t>(markOffset)] = markOffset == 3 ? 0 : 1; // mode
                putU16(z, at + 4 + (markOffset == 4 ? 1 : 0), 7 + static_cast<int>(e));
            }
            lastEmpty = !full[e];
        }
        // Without entries the count's low byte (0) is the next section's first.
        return lastEmpty;
    };
    bool lastEmpty = appendList(zone.controllers, 3, 53, 3, false);
    // A switch entry is 157 bytes in extended records and 153 in short ones. lastEmpty carries on,
    // so an empty last controller makes the switch head start with 0xFF.
    lastEmpty = appendList(zone.switches, 4, extended ? 157 : 153, 4, lastEmpty);

    for (int item = 0; item < 8; ++item)
    {
        static const int sizes[] = {10, 12, 21, 39, 9};
        const size_t at = z.size();
        // An item's size depends on its type, which must be 0 to 4; the default types give
        // 10+12+21+39+9+10+12+21 = 134 bytes.
        z.resize(at + static_cast<size_t>(sizes[zone.itemTypes[item]]), 0);
        if (item == 0 && lastEmpty)
            z[at] = 0xFF;
        putU32(z, at + 3, static_cast<uint32_t>(zone.itemTypes[item]));
    }
    z.resize(z.size() + 4, 0); // spacer

    const size_t r = z.size();
    // This 52-byte block holds the state at r + 7, the tempo at r + 17 and, in step mode, 1 at r +
    // 42.
    z.resize(r + 52, 0);
    put(z, r + 1 + 6, {1}); // state
    putU16(z, r + 1 + 16, zone.tempoHundredths);
    if (zone.stepSequencer)
    {
        z[r + 42] = 1;
        // Three sized parts, a 6-byte part and a last sized part.
        const int lengths[] = {16, 32, 8};
        z.push_back(static_cast<uint8_t>(lengths[0]));
        z.resize(z.size() + static_cast<size_t>(lengths[0]) + 5, 0x11);
        z.push_back(static_cast<uint8_t>(lengths[1]));
        z.resize(z.size() + static_cast<size_t>(lengths[1]) + 5, 0x22);
        z.push_back(static_cast<uint8_t>(lengths[2]));
        z.resize(z.size() + static_cast<size_t>(lengths[2]) + 3, 0x33);
        z.resize(z.size() + 6, 0);
        z.push_back(12);
        // The last sized part takes 12 + 4 - 8 - 1 = 7 filler bytes after its length byte.
        z.resize(z.size() + 12 + 4 - 8 - 1, 0x44);
    }
    else
    {
        // Classic mode: three parts, the second with 10 bytes of data.
        z.resize(z.size() + 6, 0);
        const size_t second = z.size();
        z.resize(second + 16, 0);
        z[second + 3] = 1;
        putU16(z, second + 5, 10);
        z.resize(z.size() + 6, 0);
    }

    const size_t d = z.size();
    z.resize(d + 44, 0);
    // The tempo is written a second time, here at d + 19.
    putU16(z, d + 19, zone.tempoHundredths);
    const size_t t0 = z.size();
    z.resize(t0 + 5, 0);
    putU16(z, t0 + 1, zone.program);
    put(z, t0 + 3, {2});
    // Entry list: count at T0 + 8; 4-byte entries from T0 + 9.
    z.resize(t0 + 9 + 4 * zone.entryValues.size(), 0);
    // The U16 count covers T0 + 8 and T0 + 9, so its low byte is entry 0's byte 0, which the loop
    // never overwrites. With two entries, T0 + 9 holds 2.
    putU16(z, t0 + 8, static_cast<int>(zone.entryValues.size()));
    for (size_t e = 0; e < zone.entryValues.size(); ++e)
    {
        const size_t at = t0 + 9 + 4 * e;
        if (e > 0)
            z[at] = 0xB0;
        // Byte 2 holds 7 for the first entry and 10 for the rest, matching the MIDI controller
        // numbers for volume and pan. Every entry after the first starts with B0.
        z[at + 2] = e == 0 ? 7 : 10;
        z[at + 3] = static_cast<uint8_t>(zone.entryValues[e]);
    }
    z.resize(z.size() + 3, 0);
    return z;
}

Bytes multiRecord(const MultiPlan& plan)
{
    const bool ext = plan.extended;
    Bytes r = name20(plan.name);
    // The extended head is 462 bytes and the short one 369. The zone count sits at 67 or 49, and
    // the channel arrays start at 68 or 50.
    r.resize(ext ? 462 : 369, 0);
    const int minor = plan.versionMinor >= 0 ? plan.versionMinor : (ext ? 11 : 10);
    put(r, 20, {'Z', 'P', '8', 3, minor});
    r[ext ? 67 : 49] = static_cast<uint8_t>(plan.zones.size());
    put(r, 39, {5});
    put(r, 46, {15, 0, 16});
    const size_t b = ext ? 68 : 50;
    for (int i = 0; i < 16; ++i)
    {
        r[b + 2 + static_cast<size_t>(i)] = static_cast<uint8_t>(i % 3);
        r[b + 18 + static_cast<size_t>(i)] = 1;
        // The first channel's U16 at b + 34 is 0xFFFF; the others hold 10 times the channel index.
        putU16(r, b + 34 + 2 * static_cast<size_t>(i), i == 0 ? 0xFFFF : 10 * i);
        putU16(r, b + 66 + 2 * static_cast<size_t>(i), 5 * i);
        r[b + 131 + 2 * static_cast<size_t>(i)] = static_cast<uint8_t>(i % 3);
        r[b + 163 + 2 * static_cast<size_t>(i)] = static_cast<uint8_t>((i + 1) % 3);
    }
    putU16(r, ext ? 294 : 212, 1234);
    putU16(r, ext ? 296 : 214, 2345);
    r[ext ? 301u : 217u] = 1;
    r[ext ? 303u : 219u] = 0;
    r[ext ? 312u : 224u] = 200;
    r[ext ? 313u : 225u] = 100;
    for (size_t i = 0; i < plan.zones.size(); ++i)
    {
        // Zones follow the head directly in plan order, each built with its index.
        const auto z = zoneBytes(plan.zones[i], ext, static_cast<int>(i));
        r.insert(r.end(), z.begin(), z.end());
    }
    return r;
}

Bytes fxChainRecord(const FxPlan& plan)
{
    Bytes r = name20(plan.name);
    // The head runs to marker + 350 bytes, so the marker must be at least 2. The effect count goes
    // in its last byte.
    r.resize(static_cast<size_t>(plan.marker) + 350, 0);
    put(r, static_cast<size_t>(plan.marker) - 2, {0, 0, 20});
    r[static_cast<size_t>(plan.marker) + 349] = static_cast<uint8_t>(plan.types.size());
    for (int type : plan.types)
    {
        const size_t at = r.size();
        // Each effect is 8 + 2 × words bytes, filled with 0x5A: 20 bytes for the default 6 words.
        r.resize(at + 8 + 2 * static_cast<size_t>(plan.words), 0x5A);
        putU16(r, at, type);
        put(r, at + 2, {0, 0, 0, 0});
        putU16(r, at + 6, plan.words);
    }
    appendList(r, 258, plan.parameters);
    return r;
}

juce::MemoryBlock effectTypeTable()
{
    juce::MemoryBlock table(toren::fx::typeTableSize);
    // Every code starts as four spaces. A code that listedAbbreviation does not list stays blank,
    // while a listed one gets its 4 bytes at 4 × code.
    std::memset(table.getData(), ' ', table.getSize());
    for (int code = 0; code <= toren::fx::maxEffectType; ++code)
        if (const char* a = toren::fx::listedAbbreviation(code))
            std::memcpy(static_cast<char*>(table.getData()) + 4 * code, a, 4);
    return table;
}
} // namespace modeltest
