#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ProgramSearch.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;
using Match = ProgramSearch::Match;

TEST(ProgramSearch, MatchesEveryWordTypedAnyCaseAndTellsWordStartsFromInsides)
{
    struct Case
    {
        const char* typed;
        const char* name;
        Match expected;
    };
    const Case cases[] = {
        // Word starts: the name's first letter, after a space or a sign, a
        // capital after a small letter, a digit after a letter and back.
        {"gra", "Grand Piano         ", Match::wordStart},
        {"GRA", "grand piano", Match::wordStart},
        {"pia", "Grand Piano", Match::wordStart},
        {"pia", "BrightPiano", Match::wordStart},
        {"pad", "Str/Pad Layer", Match::wordStart},
        {"7", "DX7 Tines", Match::wordStart},
        {"tines", "DX7Tines", Match::wordStart},
        // Inside a word only.
        {"gra", "Telegraph", Match::inside},
        {"ano", "Grand Piano", Match::inside},
        {"x7", "DX7 Tines", Match::inside},
        // A later occurrence at a word start counts: "ra" is inside "Grand"
        // but starts "Rain".
        {"ra", "Grand Rain", Match::wordStart},
        // Several words: each must be there, in any order.
        {"pi gr", "Grand Piano", Match::wordStart},
        {"pi  ra", "Grand Piano", Match::inside},
        {"pi gr", "Grand Organ", Match::none},
        // No match, and the empty search that keeps everything.
        {"grp", "Grand Piano", Match::none},
        {"gra", "", Match::none},
        {"", "Anything", Match::wordStart},
        {"   ", "Anything", Match::wordStart},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.typed + "\" in \"" + c.name + "\"");
        EXPECT_EQ(ProgramSearch(c.typed).match(c.name), c.expected);
    }
}

TEST(ProgramSearch, FilterKeepsTheListsOrderWithWordStartsFirst)
{
    std::map<int, Bytes> records;
    const std::map<int, std::string> names = {{3, "Telegraph Bells"}, {5, "Grand Piano"},
                                              {8, "Organ Grande"},    {9, "Strings"},
                                              {12, "BigGrand Pad"},   {1030, "Graphite"}};
    for (const auto& [id, name] : names)
    {
        ProgramPlan plan;
        plan.name = name;
        records[id] = programRecord(plan);
    }
    ObjectBank bank;
    bank.load(toren::kind::program, toBlock(bankImage(toren::kind::program, 4095, records)), 4095);

    struct Case
    {
        const char* typed;
        std::vector<int> listed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"gra", {3, 5, 8, 9, 12, 1030}, {5, 8, 12, 1030, 3}},
        {"GRA", {1030, 12, 9, 8, 5, 3}, {1030, 12, 8, 5, 3}}, // the list's order, not the IDs'
        {"gra", {9, 3}, {3}},                                 // only what the bank or category filter lists
        {"", {9, 3, 5}, {9, 3, 5}},
        {"xyz", {3, 5, 8}, {}},
        {"gra", {4, 6}, {}}, // empty slots have no name to match
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        juce::Array<int> listed;
        for (int id : c.listed)
            listed.add(id);
        const auto kept = ProgramSearch(c.typed).filter(bank, listed);
        EXPECT_EQ(std::vector<int>(kept.begin(), kept.end()), c.expected);
    }
}
