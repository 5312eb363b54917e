/*
 * Provides the byte helpers the bank makers share and turns a Bank into its file image. The put
 * functions write big-endian values at an offset, growing the buffer with zeros when the offset is
 * past its end; the append functions write at the current end. bankImage frames every slot of a
 * kind with the tags from toren::kindInfo, empty or not. occupiedIds and NameSet give the makers
 * their slot lists and bank-unique names.
 */
#include "Factory.h"

#include "model/ObjectKinds.h"

#include <cstdio>
#include <cstring>

namespace factory
{
// Keeps only the low eight bits of v; a write at 10 into 4 bytes leaves bytes 4 to 9 zero.
void putU8(Bytes& b, size_t at, int v)
{
    if (at >= b.size())
        b.resize(at + 1, 0);
    b[at] = static_cast<uint8_t>(v);
}

// Big-endian: 0x1234 is written 0x12 then 0x34, and -1 becomes 0xFF 0xFF.
void putU16(Bytes& b, size_t at, int v)
{
    putU8(b, at, (v >> 8) & 0xFF);
    putU8(b, at + 1, v & 0xFF);
}

void putU32(Bytes& b, size_t at, uint32_t v)
{
    putU8(b, at, static_cast<int>(v >> 24));
    putU8(b, at + 1, static_cast<int>((v >> 16) & 0xFF));
    putU8(b, at + 2, static_cast<int>((v >> 8) & 0xFF));
    putU8(b, at + 3, static_cast<int>(v & 0xFF));
}

// Writes no terminator or padding; the caller sizes the field.
void putText(Bytes& b, size_t at, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        putU8(b, at + i, static_cast<uint8_t>(text[i]));
}

void appendU16(Bytes& b, int v)
{
    putU16(b, b.size(), v);
}

void appendText(Bytes& b, const std::string& text)
{
    b.insert(b.end(), text.begin(), text.end());
}

// Shorter names are padded with spaces and longer ones cut to the first twenty bytes.
Bytes nameField(const std::string& name)
{
    Bytes n(20, ' ');
    std::memcpy(n.data(), name.data(), std::min<size_t>(20, name.size()));
    return n;
}

// Writes the word 258 and the entry count, then per entry the bytes 0 and 1, ID, controller and
// length as words, and the text. The length counts the terminating zero when there is one, so a
// terminated "Drive" has length 6.
void appendParameterList(Bytes& b, const std::vector<Parameter>& parameters)
{
    appendU16(b, 258);
    appendU16(b, static_cast<int>(parameters.size()));
    for (const auto& p : parameters)
    {
        const int length = static_cast<int>(p.text.size()) + (p.terminated ? 1 : 0);
        b.push_back(0);
        b.push_back(1);
        appendU16(b, p.uniqueId);
        appendU16(b, p.controller);
        appendU16(b, length);
        appendText(b, p.text);
        if (p.terminated)
            b.push_back(0);
    }
}

// Each slot is framed by headTag and tailTag with its number in four digits, slot 7 as "0007"; an
// empty slot keeps its frame with nothing inside.
Bytes bankImage(const Bank& bank)
{
    const auto* info = toren::kindInfo(bank.kind);
    Bytes image;
    appendText(image, info->bankHead);
    for (int slot = 1; slot <= info->slots + 1; ++slot)
    {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%04d", slot);
        appendText(image, std::string(info->headTag) + digits);
        if (info->innerHead != nullptr)
            appendText(image, info->innerHead);
        const auto it = bank.records.find(slot);
        if (it != bank.records.end())
            image.insert(image.end(), it->second.begin(), it->second.end());
        if (info->innerTail != nullptr)
            appendText(image, info->innerTail);
        appendText(image, std::string(info->tailTag) + digits);
    }
    appendText(image, info->bankTail);
    return image;
}

// Draws once per ID even for IDs in keep, so keep does not shift the gaps of other IDs. An ID is
// dropped when the draw is 1, about one time in gapEvery.
std::vector<int> occupiedIds(int count, int gapEvery, uint64_t seed, const std::set<int>& keep)
{
    Rng rng(seed);
    std::vector<int> ids;
    for (int id = 1; id <= count; ++id)
    {
        const bool gap = rng.range(1, gapEvery) == 1;
        if (!gap || keep.count(id) != 0)
            ids.push_back(id);
    }
    return ids;
}

namespace
{
const std::vector<std::string>& descriptors()
{
    static const std::vector<std::string> words = {
        "Warm",   "Bright", "Dark",    "Wide",    "Deep",   "Soft",   "Big",    "Tight",  "Lush",   "Vintage",
        "Studio", "Stage",  "Classic", "Modern",  "Smooth", "Airy",   "Crisp",  "Dense",  "Clear",  "Silky",
        "Thick",  "Gentle", "Heavy",   "Subtle",  "Rich",   "Hollow", "Glassy", "Golden", "Velvet", "Steel",
        "Amber",  "Misty",  "Night",   "Solar",   "Lunar",  "Urban",  "Retro",  "Cosmic", "Liquid", "Crystal",
        "Dusty",  "Fresh",  "Rough",   "Pure",    "Wild",   "Calm",   "Bold",   "Swift",  "Lazy",   "Grand",
        "Royal",  "Noble",  "Polar",   "Tidal",   "Coral",  "Ember",  "Frost",  "Shadow", "Ivory",  "Ebony",
        "Copper", "Silver", "Cobalt",  "Scarlet", "Azure",  "Jade",   "Onyx",   "Opal",   "Pearl",  "Ruby",
        "Sable",  "Slate",  "Stone",   "Cloud",   "Storm",  "Ocean",  "River",  "Forest", "Desert", "Alpine"};
    return words;
}

// Whole words only: the last word goes until the name fits.
std::string fitted(std::string name, size_t limit)
{
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (name.size() > limit)
    {
        const auto space = name.find_last_of(' ');
        if (space == std::string::npos)
            return name.substr(0, limit); // one word longer than a name: nothing else to do
        name.resize(space);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
    }
    return name;
}

// 32-bit FNV-1a; it only spreads the starting descriptor across names.
uint32_t hashOf(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (const unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}
} // namespace

// used holds every name handed out, so one set returns no name twice. A repeat tries descriptors
// before the whole name, starting at a hashed word. A second "Tokyo Grand Ballad" leaves no room
// for a word, so the stem "Tokyo Grand" can yield "Vintage Tokyo Grand"; numbered names come last.
std::string NameSet::unique(std::string name)
{
    name = fitted(name, 20);
    if (used.insert(name).second)
        return name;
    const auto& words = descriptors();
    const size_t start = hashOf(name) % words.size();
    // A descriptive word before the whole name, then before ever shorter
    // beginnings of it (a variant word gives way to the descriptor).
    for (auto stem = name; !stem.empty();)
    {
        for (size_t k = 0; k < words.size(); ++k)
        {
            const auto& word = words[(start + k) % words.size()];
            if ((" " + stem + " ").find(" " + word + " ") != std::string::npos)
                continue; // "Warm Warm Hall" reads as a mistake
            const std::string candidate = word + " " + stem;
            if (candidate.size() <= 20 && used.insert(candidate).second)
                return candidate;
        }
        const auto space = stem.find_last_of(' ');
        stem = space == std::string::npos ? std::string() : stem.substr(0, space);
    }
    // Room is kept for the suffix: with " 2" the name is fitted to 18 bytes first.
    for (int n = 2;; ++n)
    {
        const std::string suffix = " " + std::to_string(n);
        const std::string candidate = fitted(name, 20 - suffix.size()) + suffix;
        if (used.insert(candidate).second)
            return candidate;
    }
}
} // namespace factory
