/*
 * Checks the built-in factory images against their own framing and against what the model classes
 * read from them. Factory builds three views of each kind's image once, in factoryLoadOrder: the
 * raw bytes, a loaded ObjectBank, and the per-slot payloads that parseFrames cuts out. The tests
 * compare these views and walk program, multi, fx-chain and arpeggiator records through their
 * classes. They also check host presets and blank images, and that names are unique, whole words
 * and rarely numbered.
 */
#include "model/EffectTypes.h"
#include "model/FactoryData.h"
#include "model/FxChainLayout.h"
#include "model/MultiLayout.h"
#include "model/ObjArpClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ProgramLayout.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace modeltest;
namespace kind = toren::kind;

namespace
{
// Reads an image frame by frame, by its own framing: bank head, a frame for
// every slot 1 to S + 1 in order, bank tail. Fails the test on any deviation.
std::map<int, Bytes> parseFrames(int kindCode, const Bytes& image)
{
    // kindInfo supplies the framing strings and slot count; the image is copied into a std::string
    // so compare and find can be used on it.
    const auto* info = toren::kindInfo(kindCode);
    std::map<int, Bytes> payloads;
    const std::string text(image.begin(), image.end());
    size_t pos = 0;
    // Advances pos past what, or throws; gtest turns the throw into a failure of the running test.
    auto expect = [&](const std::string& what)
    {
        if (text.compare(pos, what.size(), what) != 0)
            throw std::runtime_error("expected " + what + " at " + std::to_string(pos));
        pos += what.size();
    };
    expect(info->bankHead);
    // There are slots + 1 frames; the last one is the end bound that the load test skips.
    for (int slot = 1; slot <= info->slots + 1; ++slot)
    {
        char digits[16];
        // The slot number is zero-padded to four digits, for example slot 7 gives "0007".
        std::snprintf(digits, sizeof(digits), "%04d", slot);
        expect(std::string(info->headTag) + digits);
        std::string end = std::string(info->tailTag) + digits;
        // For kinds with an inner head and tail, the head is consumed here and the tail is put in
        // front of the end marker, so the payload excludes both.
        if (info->innerHead != nullptr)
        {
            expect(info->innerHead);
            end = std::string(info->innerTail) + end;
        }
        // The payload runs up to the first occurrence of the end marker after pos.
        const size_t stop = text.find(end, pos);
        if (stop == std::string::npos)
            throw std::runtime_error("no end of slot " + std::to_string(slot));
        payloads[slot] =
            Bytes(image.begin() + static_cast<long>(pos), image.begin() + static_cast<long>(stop));
        pos = stop + end.size();
    }
    expect(info->bankTail);
    // Bytes after the bank tail count as a framing error.
    if (pos != image.size())
        throw std::runtime_error("bytes after the bank tail");
    return payloads;
}

struct Factory
{
    std::map<int, Bytes> images;
    std::map<int, ObjectBank> banks;
    std::map<int, std::map<int, Bytes>> payloads;

    static const Factory& get()
    {
        // A function-local static, built on the first call and shared by every test in the binary.
        static const Factory factory;
        return factory;
    }

    Factory()
    {
        for (int k : toren::factoryLoadOrder)
        {
            images[k] = fromBlock(FactoryData::builtInImage(k));
            banks[k].load(k, images[k].data(), images[k].size(), toren::kindInfo(k)->slots);
            payloads[k] = parseFrames(k, images[k]);
        }
    }

    // A slot counts as occupied only when its payload is longer than 20 bytes. Ids come out in
    // ascending order because std::map iterates by key.
    std::vector<int> occupied(int k) const
    {
        std::vector<int> ids;
        for (const auto& [slot, bytes] : payloads.at(k))
            if (bytes.size() > 20)
                ids.push_back(slot);
        return ids;
    }
};
} // namespace

TEST(FactoryData, EveryRecordLoadsBackIdentically)
{
    const auto& f = Factory::get();
    for (int k : toren::factoryLoadOrder)
    {
        const auto& bank = f.banks.at(k);
        // The frame count is slots + 1, the end bound included.
        ASSERT_EQ(f.payloads.at(k).size(), static_cast<size_t>(toren::kindInfo(k)->slots + 1)) << k;
        for (const auto& [slot, bytes] : f.payloads.at(k))
        {
            if (slot > toren::kindInfo(k)->slots)
                continue; // the end bound
            // The record length matches the payload length for every slot, empty ones included;
            // contents are compared only above 23 bytes.
            ASSERT_EQ(bank.recordLength(slot), static_cast<int>(bytes.size())) << k << " slot " << slot;
            if (bytes.size() > 23)
            {
                ASSERT_EQ(fromBlock(bank.recordBytes(slot)), bytes) << k << " slot " << slot;
            }
        }
    }
}

TEST(FactoryData, OccupiedRangesWithGaps)
{
    struct Case
    {
        int kind;
        int last;
    };
    const auto& f = Factory::get();
    for (const auto& c : {Case{kind::program, 999}, Case{kind::multi, 256}, Case{kind::fxChain, 6824},
                          Case{kind::keyMap, 3651}, Case{kind::intonation, 18}, Case{kind::shiftPattern, 200},
                          Case{kind::velocityPattern, 210}, Case{kind::arpeggiator, 148}})
    {
        const auto ids = f.occupied(c.kind);
        ASSERT_FALSE(ids.empty());
        // Ids run from 1 to c.last. A count below c.last means at least one gap, and the count
        // must still exceed three quarters, for example more than 999 × 3 / 4 = 749 programs.
        EXPECT_EQ(ids.front(), 1) << c.kind;
        EXPECT_EQ(ids.back(), c.last) << c.kind;
        EXPECT_LT(static_cast<int>(ids.size()), c.last) << c.kind << ": no gaps";
        EXPECT_GT(static_cast<int>(ids.size()), c.last * 3 / 4) << c.kind;
        std::set<std::string> names;
        for (int id : ids)
        {
            // Names are trimmed of trailing spaces, must not be empty, and must be distinct: the
            // set size must equal the id count.
            const auto name = f.banks.at(c.kind).name(id).trimEnd();
            EXPECT_TRUE(name.isNotEmpty()) << c.kind << " " << id;
            names.insert(name.toStdString());
        }
        EXPECT_EQ(names.size(), ids.size()) << c.kind << ": names repeat";
    }
}

TEST(FactoryData, ProgramsLookLikeAnInstrumentsSet)
{
    const auto& f = Factory::get();
    ObjProgramBankClass programs;
    programs.loadBank(toBlock(f.images.at(kind::program)));
    const auto& chains = f.banks.at(kind::fxChain);
    const auto& keyMaps = f.banks.at(kind::keyMap);

    std::set<int> categories;
    int organs = 0;
    int thirtyTwo = 0;
    int placeholders = 0;
    int named = 0;
    int twentyFourAssignments = 0;
    for (int id : f.occupied(kind::program))
    {
        SCOPED_TRACE(id);
        const auto record = f.payloads.at(kind::program).at(id);
        const toren::RecordView v(record.data(), record.size());
        EXPECT_EQ(std::string(record.begin() + 20, record.begin() + 23), "ZP8");
        EXPECT_EQ(v.u8(23), 4);
        EXPECT_EQ(v.u8(24), 7);
        categories.insert(programs.category(id));
        EXPECT_NE(programs.categoryText(id), "-----------");
        // Every program has between 1 and 32 layers.
        const int n = programs.layerCount(id);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 32);
        thirtyTwo += n == 32 ? 1 : 0;
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ(programs.layerByte(id, i, 310), 'L');
            EXPECT_TRUE(keyMaps.isOccupied(programs.layerKeyMap1(id, i)));
            // A layer counts as named, or as a placeholder when it carries the default text; a
            // layer that is neither is not counted.
            if (programs.layerHasOwnName(id, i))
                ++named;
            else if (programs.layerName(id, i) == "LayerNameHere0123456")
                ++placeholders;
        }
        // Layers start at byte 249 and take 318 bytes each; the last 8 bytes of the last layer
        // spell "LayerRFU", for example bytes 559 to 566 when n = 1.
        const std::string rfu(record.begin() + 249 + 318 * (n - 1) + 310, record.begin() + 249 + 318 * n);
        EXPECT_EQ(rfu, "LayerRFU");
        // The three 16-bit words at 109, 121 and 133 must be occupied fx-chain ids.
        for (int offset : {109, 121, 133})
            EXPECT_TRUE(chains.isOccupied(v.u16(offset))) << offset;

        // Blocks A and B lie inside the record, with their factory words.
        const auto a = programs.exportBlockA(id);
        const auto b = programs.exportBlockB(id);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_EQ(toren::RecordView(a.getData(), a.getSize()).u16(4), 258);
        EXPECT_EQ(toren::RecordView(b.getData(), b.getSize()).u16(4), 3);
        // Block A starts at 250 + 318 × n, except with 32 layers: there 250 + 318 × 32 = 10426,
        // but 10425 is expected.
        EXPECT_EQ(toren::blockAOffset(v), n == 32 ? 10425 : 250 + 318 * n);

        ObjProgramEditClass edit;
        edit.setRecord(toBlock(record));
        twentyFourAssignments += edit.blockBEntryCount() == 24 ? 1 : 0;
        if (programs.isOrgan(id))
        {
            ++organs;
            EXPECT_EQ(programs.engineLabel(id), "QB7");
            // Drawbars assigned to 12, 13 and 22 to 28.
            std::set<int> controllers;
            // For organs, the controllers of all block B entries together must include the nine
            // listed.
            for (int j = 0; j < edit.blockBEntryCount(); ++j)
                controllers.insert(edit.blockBEntryController(j));
            for (int c : {12, 13, 22, 23, 24, 25, 26, 27, 28})
                EXPECT_TRUE(controllers.count(c)) << c;
        }
    }
    // 20 distinct categories whose smallest is 1 and largest is 20 means every value 1 to 20
    // occurs.
    EXPECT_EQ(categories.size(), 20u);
    EXPECT_EQ(*categories.begin(), 1);
    EXPECT_EQ(*categories.rbegin(), 20);
    EXPECT_GT(organs, 20);
    EXPECT_GT(thirtyTwo, 3);
    EXPECT_GT(placeholders, 100);
    EXPECT_GT(named, 100);
    EXPECT_GT(twentyFourAssignments, 0);
}

TEST(FactoryData, MultisWalkToTheirExactLength)
{
    const auto& f = Factory::get();
    const auto& programs = f.banks.at(kind::program);
    int shortLayout = 0;
    int sixteen = 0;
    for (int id : f.occupied(kind::multi))
    {
        SCOPED_TRACE(id);
        const auto& record = f.payloads.at(kind::multi).at(id);
        const toren::RecordView v(record.data(), record.size());
        // The walk must end exactly at the record's size and visit every zone it declares.
        const auto walk = toren::walkMulti(v);
        ASSERT_EQ(walk.end, static_cast<long long>(record.size()));
        ASSERT_GE(walk.zoneCount, 1);
        ASSERT_LE(walk.zoneCount, 16);
        ASSERT_EQ(walk.walkedZones, walk.zoneCount);
        // Records without the extended layout are counted, and every extended one carries 3 and 11
        // at bytes 23 and 24.
        shortLayout += walk.extended ? 0 : 1;
        sixteen += walk.zoneCount == 16 ? 1 : 0;
        if (walk.extended)
        {
            EXPECT_EQ(v.u8(23), 3);
            EXPECT_EQ(v.u8(24), 11);
        }

        ObjMultiClass multi;
        multi.setRecord(toBlock(record));
        for (int z = 0; z < walk.zoneCount; ++z)
        {
            const auto& w = walk.zones[z];
            EXPECT_EQ(w.controllerCount, 25u);
            EXPECT_EQ(w.switchCount, 30u);
            // The 16-bit word 8 bytes after tail - 1 holds the zone's entry count, 2 to 7.
            const int entries = v.u16(w.tail - 1 + 8);
            EXPECT_GE(entries, 2);
            EXPECT_LE(entries, 7);
            // Zone parameter (43, 93) must be an occupied program id, and parameter 17 must not
            // exceed parameter 18.
            EXPECT_TRUE(programs.isOccupied(multi.readParameter(z, 43, 93)));
            // The zone copy walks to its own end as well.
            EXPECT_EQ(multi.zone(z).walk().length, static_cast<long long>(multi.zoneBytes(z).getSize()));
            EXPECT_LE(multi.readParameter(z, 43, 17), multi.readParameter(z, 43, 18));
        }
    }
    EXPECT_GT(shortLayout, 0);
    EXPECT_LT(shortLayout, 10);
    EXPECT_GT(sixteen, 0);
}

TEST(FactoryData, FxChainsFillEveryCategoryButEchoAndDrums)
{
    const auto& f = Factory::get();
    ObjFXChainClass chains;
    chains.setEffectTypeTable(FactoryData::effectTypeTable());
    chains.loadBank(toBlock(f.images.at(kind::fxChain)));
    for (int c = 1; c <= 17; ++c)
    {
        const auto text = toren::fxCategoryText(c);
        const auto list = chains.chainsInCategory(text);
        // Categories 1 to 17 are looked up by their text; echo and drums must be empty, and every
        // other category must hold more than 10 chains.
        if (c == toren::fx::category::echo || c == toren::fx::category::drums)
        {
            EXPECT_TRUE(list.isEmpty()) << text;
        }
        else
        {
            EXPECT_GT(list.size(), 10) << text;
        }
    }
    // Chains with two reverbs appear twice in the reverb list.
    const auto reverb = chains.chainsInCategory("Reverb");
    // Fewer distinct ids than list entries shows that some chain is listed more than once.
    std::set<int> once(reverb.begin(), reverb.end());
    EXPECT_LT(once.size(), static_cast<size_t>(reverb.size()));

    int big = 0;
    for (int id : f.occupied(kind::fxChain))
    {
        SCOPED_TRACE(id);
        // Chains that walk to 16 or more effects count as big.
        const int n = chains.walkFxChain(id);
        ASSERT_GE(n, 1);
        big += n >= 16 ? 1 : 0;
        const auto& record = f.payloads.at(kind::fxChain).at(id);
        const toren::RecordView v(record.data(), record.size());
        // The parameter list ends the record.
        const long long e = chains.lastWalk().parameterList;
        // The parameter list starts at e, begins with the word 258, and its size computed from the
        // view ends it exactly at the record's end.
        ASSERT_EQ(e + toren::parameterListSize(v, e), static_cast<long long>(record.size()));
        EXPECT_EQ(v.u16(e), 258);
        // Every stored effect's type must have a non-blank abbreviation.
        for (int i = 0; i < chains.lastWalk().stored; ++i)
            EXPECT_NE(chains.fxAbbreviation(chains.effectType(i)), "    ") << chains.effectType(i);
    }
    EXPECT_GT(big, 5);
}

TEST(FactoryData, ArpeggiatorsInBothModes)
{
    const auto& f = Factory::get();
    ObjArpClass arps;
    arps.loadBank(toBlock(f.images.at(kind::arpeggiator)));
    int classic = 0;
    int step = 0;
    for (int id : f.occupied(kind::arpeggiator))
    {
        // Each description is CLASSIC or begins with the step prefix; anything else fails the
        // test.
        const auto text = arps.description(id);
        if (text == "CLASSIC")
            ++classic;
        else if (text.startsWith("STEP. SEQ: "))
        {
            ++step;
            // Step-sequencer records are longer than 80 bytes.
            EXPECT_GT(arps.bank().recordLength(id), 80) << "step data";
        }
        else
            ADD_FAILURE() << id << " " << text;
    }
    EXPECT_GT(classic, 20);
    EXPECT_GT(step, 20);
}

TEST(FactoryData, EffectTypeTable)
{
    EXPECT_EQ(FactoryData::effectTypeTable(), effectTypeTable());
    // The built-in table must equal the builder's table and be 6004 bytes long.
    ASSERT_EQ(FactoryData::effectTypeTable().getSize(), 6004u);
}

TEST(FactoryData, HostPresets)
{
    const auto& f = Factory::get();
    const char* const names[] = {"EDM", "Hip Hop", "Rock"};
    // names has three entries for indexes 0 to 2; hostPreset(3) and hostPreset(-1) return empty
    // blocks.
    for (int i = 0; i < FactoryData::hostPresetCount; ++i)
    {
        SCOPED_TRACE(names[i]);
        const auto block = fromBlock(FactoryData::hostPreset(i));
        // 300 bytes: a space-padded 24-character name, 16 program ids as 16-bit words at 24 to 55,
        // a multi id at 56, byte 58 set to 1 or 2, and fx-chain ids at 59 and 63 in the range 1 to
        // 2048.
        ASSERT_EQ(block.size(), 300u);
        EXPECT_EQ(std::string(block.begin(), block.begin() + 24),
                  juce::String(names[i]).paddedRight(' ', 24));
        const toren::RecordView v(block.data(), block.size());
        for (int c = 0; c < 16; ++c)
            EXPECT_TRUE(f.banks.at(kind::program).isOccupied(v.u16(24 + 2 * c))) << c;
        EXPECT_TRUE(f.banks.at(kind::multi).isOccupied(v.u16(56)));
        EXPECT_TRUE(v.u8(58) == 1 || v.u8(58) == 2);
        for (int offset : {59, 63})
        {
            EXPECT_GE(v.u16(offset), 1);
            EXPECT_LE(v.u16(offset), 2048);
            EXPECT_TRUE(f.banks.at(kind::fxChain).isOccupied(v.u16(offset)));
        }
    }
    EXPECT_TRUE(FactoryData::hostPreset(3).isEmpty());
    EXPECT_TRUE(FactoryData::hostPreset(-1).isEmpty());

    // The blank preset is named in dashes, with every program id and the multi id set to 1 and
    // byte 58 set to 1.
    const auto blank = fromBlock(FactoryData::blankHostPreset());
    ASSERT_EQ(blank.size(), 300u);
    EXPECT_EQ(std::string(blank.begin(), blank.begin() + 24), "------------------------");
    const toren::RecordView v(blank.data(), blank.size());
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(v.u16(24 + 2 * c), 1);
    EXPECT_EQ(v.u16(56), 1);
    EXPECT_EQ(v.u8(58), 1);
}

TEST(FactoryData, BlankImagesFrameEverySlotEmpty)
{
    // Each blank image parses into slots + 1 frames and lists no ids, yet slot 77 can still be
    // filled and named.
    for (int k : {kind::program, kind::keyMap, kind::song})
    {
        const auto image = fromBlock(FactoryData::blankImage(k));
        const auto payloads = parseFrames(k, image);
        EXPECT_EQ(payloads.size(), static_cast<size_t>(toren::kindInfo(k)->slots + 1));
        ObjectBank bank;
        bank.load(k, image.data(), image.size(), toren::kindInfo(k)->slots);
        EXPECT_TRUE(bank.listIds(4, 0).isEmpty());
        bank.replaceRecord(77, toBlock(name20("New")), toBlock(Bytes(60, 1)));
        EXPECT_EQ(bank.name(77).trimEnd(), "New");
    }
    // No blank image exists for fxPreset, and no built-in image for song.
    EXPECT_TRUE(FactoryData::blankImage(kind::fxPreset).isEmpty());
    EXPECT_TRUE(FactoryData::builtInImage(kind::song).isEmpty());
}

namespace
{
// Words that look cut off: a strict beginning of another word of the set
// that never stands in a name with room to spare (cutting happens only where
// a name reaches the 20-character field's end).
std::set<std::string> cutWords(const std::vector<std::string>& names)
{
    // The flag turns true once the word appears in any name shorter than 18 characters, and |=
    // keeps it true.
    std::map<std::string, bool> words; // word -> seen in a name shorter than 18
    for (const auto& name : names)
    {
        const juce::StringArray parts = juce::StringArray::fromTokens(juce::String(name), " ", "");
        for (const auto& w : parts)
            words[w.toStdString()] |= name.size() < 18;
    }
    std::set<std::string> cut;
    for (const auto& [word, roomy] : words)
    {
        // Skipped are words seen in a roomy name, empty tokens, and tokens that start with a
        // digit, such as "2" in "Brigh 2".
        if (roomy || word.empty() || std::isdigit(static_cast<unsigned char>(word[0])))
            continue;
        // All strings that begin with word sort directly after it, so if any longer word starts
        // with it, the next key does.
        const auto next = words.upper_bound(word);
        if (next != words.end() && next->first.size() > word.size() && next->first.rfind(word, 0) == 0)
            cut.insert(word);
    }
    return cut;
}

bool endsInNumber(const std::string& name)
{
    // The part after the last space must be non-empty and all digits.
    const auto space = name.find_last_of(' ');
    return space != std::string::npos && space + 1 < name.size() &&
           std::all_of(name.begin() + static_cast<long>(space) + 1, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}
} // namespace

// In the sample, "Brigh" occurs only in a 20-character name and "Bright" sorts right after it, so
// it is cut. "Section" stands in the 13-character "Brass Section", so only "Sectio" is cut.
TEST(FactoryData, NamesAreWholeWordsAndRarelyNumbered)
{
    // The checker finds what it is for.
    EXPECT_EQ(
        cutWords({"Concert Hall Bright", "Concert Hall Brigh 2", "Brass Section", "Brass Section Sectio"}),
        (std::set<std::string>{"Brigh", "Sectio"}));
    EXPECT_TRUE(endsInNumber("Tape Delay 12"));
    // "8th" holds letters, so it is not a number.
    EXPECT_FALSE(endsInNumber("Dotted 8th"));

    std::vector<std::string> all;
    size_t numbered = 0;
    for (int k : toren::factoryLoadOrder)
    {
        ObjectBank bank;
        // The bank is loaded from the built-in image directly, not from the shared Factory.
        bank.load(k, FactoryData::builtInImage(k), toren::kindInfo(k)->slots);
        std::vector<std::string> names;
        std::set<std::string> distinct;
        for (int id : bank.listIds(4, 0))
        {
            const auto name = bank.name(id).trimEnd().toStdString();
            ASSERT_FALSE(name.empty()) << k << " " << id;
            names.push_back(name);
            distinct.insert(name);
            numbered += endsInNumber(name) ? 1 : 0;
        }
        // Printed for information only; the checks follow.
        std::printf("  kind %d: %zu names, %zu ending in a number\n", k, names.size(),
                    static_cast<size_t>(std::count_if(names.begin(), names.end(), endsInNumber)));
        EXPECT_EQ(distinct.size(), names.size()) << "names are unique within kind " << k;
        EXPECT_EQ(cutWords(names), std::set<std::string>{}) << "kind " << k;
        all.insert(all.end(), names.begin(), names.end());
    }
    const double share = static_cast<double>(numbered) / static_cast<double>(all.size());
    std::printf("Factory names: %zu, ending in a number: %zu (%.1f %%)\n", all.size(), numbered,
                100.0 * share);
    // Fewer than 5 % of all factory names may end in a number.
    EXPECT_LT(share, 0.05);
}
