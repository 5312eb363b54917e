/*
 * Exercises ObjFXChainClass on banks of effect chain records built by fxChainRecord. walkFxChain
 * finds a marker position P, reads the effect count at P + 349 and lays the effects out from P +
 * 350, leaving sizes, positions and the parameter list start in lastWalk(). The tests check that
 * bad markers and absurd counts stay inside the record, that exportParameterList copies from the
 * list start to the record's end, and how type codes map to abbreviations and categories through
 * the effect type table.
 */
#include "model/EffectTypes.h"
#include "model/FxChainLayout.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
// Installs the shared effect type table, then loads the records into a bank image keyed by slot
// number.
void loadChains(ObjFXChainClass& chains, const std::map<int, Bytes>& records)
{
    chains.setEffectTypeTable(effectTypeTable());
    chains.loadBank(toBlock(bankImage(toren::kind::fxChain, 8192, records)));
}

Bytes chain(std::vector<int> types, int marker = 30)
{
    FxPlan plan;
    plan.types = std::move(types);
    plan.marker = marker;
    // Every chain built here carries the same two parameters, so its parameter list always has the
    // same size and bytes.
    plan.parameters = {{40, 12, "Mix"}, {41, 255, "Time"}};
    return fxChainRecord(plan);
}
} // namespace

TEST(FxChain, MarkerAndWalk)
{
    ObjFXChainClass chains;
    loadChains(chains, {{1, chain({1, 150, 404}, 30)}, {2, chain({200}, 20)}, {3, chain({}, 59)}});
    EXPECT_EQ(chains.walkFxChain(1), 3);
    EXPECT_EQ(chains.lastWalk().marker, 30);
    EXPECT_EQ(chains.lastWalk().position[0], 380);
    // Effects start 350 bytes after the marker, and each effect here takes 20 bytes. So the second
    // effect starts at 400, and the list after three effects starts at 440.
    EXPECT_EQ(chains.lastWalk().position[1], 380 + 20);
    EXPECT_EQ(chains.effectType(2), 404);
    EXPECT_EQ(chains.lastWalk().parameterList, 380 + 60);

    // Bytes 18, 19 are the end of the name: a chain marked at 20 needs them 0.
    EXPECT_EQ(chains.walkFxChain(2), 1);
    EXPECT_EQ(chains.lastWalk().marker, 20);
    EXPECT_EQ(chains.walkFxChain(3), 0);
    EXPECT_EQ(chains.walkFxChain(4), -1); // empty
    EXPECT_EQ(chains.walkFxChain(0), -1);
}

TEST(FxChain, RecordsWithoutMarker)
{
    auto noMarker = chain({1});
    // Overwriting the byte at offset 30 leaves the record with no position the walk accepts as its
    // marker.
    noMarker[30] = 21;
    auto lateMarker = chain({1}, 60); // P must be below 60
    ObjFXChainClass chains;
    loadChains(chains, {{1, noMarker}, {2, lateMarker}, {3, Bytes(name20("tiny"))}});
    EXPECT_EQ(chains.walkFxChain(1), -1);
    EXPECT_EQ(chains.walkFxChain(2), -1);
    EXPECT_EQ(chains.walkFxChain(3), -1);
    EXPECT_TRUE(chains.exportParameterList(1).isEmpty());
}

TEST(FxChain, AbsurdCountsStayInsideTheRecord)
{
    auto big = chain({1, 2});
    big[30 + 349] = 127; // claims 127 effects
    auto negative = chain({1});
    negative[30 + 349] = 0x80;
    auto hugeWords = chain({1, 2});
    putU16(hugeWords, 380 + 6, 0xFFFF);
    ObjFXChainClass chains;
    loadChains(chains, {{1, big}, {2, negative}, {3, hugeWords}});
    EXPECT_EQ(chains.walkFxChain(1), 127);
    // The walk returns the claimed count of 127, while lastWalk().stored stays at 32 and no
    // parameter list is exported.
    EXPECT_EQ(chains.lastWalk().stored, 32);
    EXPECT_TRUE(chains.exportParameterList(1).isEmpty());
    // A count byte of 0x80 walks as zero effects rather than 128.
    EXPECT_EQ(chains.walkFxChain(2), 0);
    EXPECT_EQ(chains.walkFxChain(3), 2);
    // An effect's size is 8 plus twice the 16-bit word at its offset 6, so 20 comes from a word of
    // 6. 0xFFFF gives 131078 bytes, far past the record, so the list export is empty.
    EXPECT_EQ(chains.lastWalk().size[0], 8 + 2 * 0xFFFF);
    EXPECT_TRUE(chains.exportParameterList(3).isEmpty());
}

TEST(FxChain, ParameterListExport)
{
    ObjFXChainClass chains;
    const auto record = chain({1, 150});
    loadChains(chains, {{1, record}});
    const auto list = fromBlock(chains.exportParameterList(1));
    // 4 + (8 + 3) + (8 + 4)
    ASSERT_EQ(list.size(), 27u);
    // With two effects the list starts at 420 and runs to the record's end, and byte 3 is 2,
    // matching the two parameters.
    EXPECT_EQ(Bytes(list.begin(), list.end()), Bytes(record.begin() + 380 + 40, record.end()));
    EXPECT_EQ(list[3], 2);
}

TEST(FxChain, Abbreviations)
{
    ObjFXChainClass chains;
    chains.setEffectTypeTable(effectTypeTable());
    struct Case
    {
        int code;
        const char* text;
    };
    // Abbreviations are four characters padded with spaces. Codes 298 and 580 share one text, and
    // 0, 1500, 1501, -1 and 391 all give four spaces.
    for (const auto& c : {Case{0, "    "}, Case{1, "Rvrb"}, Case{3, "GRvb"}, Case{150, "Dly "},
                          Case{298, "QB7a"}, Case{580, "QB7a"}, Case{350, "EQ  "}, Case{600, "Reso"},
                          Case{1500, "    "}, Case{1501, "    "}, Case{-1, "    "}, Case{391, "    "}})
        EXPECT_EQ(chains.fxAbbreviation(c.code), c.text) << c.code;
}

TEST(FxChain, CategoryTexts)
{
    EXPECT_EQ(toren::fxCategoryText(0), "------");
    EXPECT_EQ(toren::fxCategoryText(9), "Echo");
    EXPECT_EQ(toren::fxCategoryText(17), "EQ");
    // 18 and 20 give an empty text, while 21 is printed as its number.
    EXPECT_EQ(toren::fxCategoryText(18), "");
    EXPECT_EQ(toren::fxCategoryText(20), "");
    EXPECT_EQ(toren::fxCategoryText(21), "21");
}

TEST(FxChain, CategoryLists)
{
    std::vector<int> seventeen(16, 1);
    seventeen.push_back(150);
    ObjFXChainClass chains;
    loadChains(chains, {{1, chain({150})},             // Dly: Delay
                        {2, chain({404})},             // CRvb: Chorus and Reverb
                        {3, chain({1, 100})},          // two reverbs
                        {4, chain({308, 53, 0})},      // QntA, Vocl, nothing: no category
                        {5, chain(seventeen)},         // 16 or more effects: left out
                        {6, chain({317, 290, 350})}}); // DstC, QB7, EQ
    // The category lists are built on the first chainsInCategory call, not at load.
    EXPECT_FALSE(chains.categoriesBuilt());
    EXPECT_EQ(chains.chainsInCategory("Delay"), juce::Array<int>({1}));
    EXPECT_TRUE(chains.categoriesBuilt());
    EXPECT_EQ(chains.chainsInCategory("Chorus"), juce::Array<int>({2, 6}));
    // A chain gets one entry per matching effect, so chain 3 with two reverbs appears twice.
    EXPECT_EQ(chains.chainsInCategory("Reverb"), juce::Array<int>({2, 3, 3}));
    EXPECT_EQ(chains.chainsInCategory("Distortion"), juce::Array<int>({6}));
    EXPECT_EQ(chains.chainsInCategory("Organ"), juce::Array<int>({6}));
    EXPECT_EQ(chains.chainsInCategory("EQ"), juce::Array<int>({6}));
    EXPECT_TRUE(chains.chainsInCategory("Echo").isEmpty());
    EXPECT_TRUE(chains.chainsInCategory("Drums").isEmpty());
    EXPECT_TRUE(chains.chainsInCategory("------").isEmpty());
    EXPECT_TRUE(chains.chainsInCategory("nonsense").isEmpty());

    // Built once per run: later changes do not show.
    const auto delay = chain({150});
    // The new record is given as its 20-byte name plus the rest of the chain bytes.
    chains.bank().replaceRecord(7, toBlock(name20("New")), toBlock(Bytes(delay.begin() + 20, delay.end())));
    ASSERT_EQ(chains.walkFxChain(7), 1);
    EXPECT_EQ(chains.chainsInCategory("Delay"), juce::Array<int>({1}));
}

TEST(FxChain, EveryListedTypeMapsAsTabled)
{
    ObjFXChainClass chains;
    chains.setEffectTypeTable(effectTypeTable());
    struct Case
    {
        int code;
        std::vector<int> categories;
    };
    namespace c = toren::fx::category;
    // categoriesOfType appends a code's categories in the listed order; some codes have two and
    // some have none.
    const Case cases[] = {
        {105, {c::reverb, c::delay}},
        {403, {c::chorus, c::reverb}},
        {400, {c::chorus, c::delay}},
        {454, {c::flanger, c::reverb}},
        {50, {c::reverb, c::compressor}},
        {381, {c::pitcher, c::chorus}},
        {409, {c::pitcher, c::chorus}},
        {385, {c::pitcher}},
        {104, {c::guitar}},
        {310, {c::guitar}},
        {387, {c::phaser}},
        {321, {c::flanger}},
        {380, {c::reverb}},
        {390, {c::distortion}},
        {370, {c::enhancer}},
        {360, {c::filter}},
        {275, {c::panner}},
        {280, {c::panner}},
        {270, {c::tremolo}},
        {341, {c::compressor}},
        {299, {c::organ}},
        {297, {}},
        {372, {}},
        {306, {}},
        {374, {}},
        {498, {}},
        {500, {}},
    };
    for (const auto& k : cases)
    {
        juce::Array<int> got;
        chains.categoriesOfType(k.code, got);
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), k.categories) << k.code;
    }
}
