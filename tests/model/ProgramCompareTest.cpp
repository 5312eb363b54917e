/*
 * Checks ProgramCompare::compare on ObjProgramEditClass edits loaded from built program records.
 * One pair differs in three raw bytes and must give exactly those differences, in common, program
 * FX, layer order; the other differs in name and layer count, and the layer only one side has
 * shows ProgramCompare::noLayer on the other.
 */
#include "model/ObjProgramEditClass.h"
#include "model/ProgramCompare.h"
#include "model/ProgramLayout.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
Bytes program(const std::string& name, int layers)
{
    ProgramPlan plan;
    plan.name = name;
    plan.layers = layers;
    return programRecord(plan);
}

// Joins each difference with bars so one prefix check covers section and label together and a
// failure prints whole rows.
std::vector<std::string> lines(const std::vector<ProgramCompare::Difference>& diffs)
{
    std::vector<std::string> out;
    for (const auto& d : diffs)
        out.push_back((d.where + " | " + d.label + " | " + d.left + " | " + d.right).toStdString());
    return out;
}
} // namespace

TEST(ProgramCompare, ListsExactlyTheParametersThatDiffer)
{
    auto a = program("Same Name", 3);
    auto b = a;
    b[80] = static_cast<juce::uint8>(-12);                      // out gain
    put(b, 109, {0x00, 0x05});                                  // insert FX chain 5
    // layerOffset(1) starts the second layer, reported as Layer 2; 0xF6 is -10 as a signed byte.
    b[static_cast<size_t>(toren::layerOffset(1)) + 208] = 0xF6; // layer 2 level -10
    ObjProgramEditClass left, right;
    left.setRecord(toBlock(a));
    right.setRecord(toBlock(b));

    const auto diffs = lines(ProgramCompare::compare(left, right));
    ASSERT_EQ(diffs.size(), 3u) << ::testing::PrintToString(diffs);
    EXPECT_EQ(diffs[0].rfind("Common | Out Gain | ", 0), 0u) << diffs[0];
    EXPECT_EQ(diffs[1].rfind("Program FX | Insert FX | ", 0), 0u) << diffs[1];
    EXPECT_EQ(diffs[2].rfind("Layer 2 | Level | ", 0), 0u) << diffs[2];
    EXPECT_NE(diffs[0].find("-12"), std::string::npos) << "the right side shows its value: " << diffs[0];

    EXPECT_TRUE(ProgramCompare::compare(left, left).empty()) << "a program equals itself";
}

TEST(ProgramCompare, NameLayerCountAndMissingLayersAreListed)
{
    ObjProgramEditClass left, right;
    left.setRecord(toBlock(program("Two Layers", 2)));
    right.setRecord(toBlock(program("Three Layers", 3)));
    const auto diffs = ProgramCompare::compare(left, right);
    ASSERT_GE(diffs.size(), 3u);
    EXPECT_EQ(diffs[0].label, "Name");
    EXPECT_EQ(diffs[0].left, "Two Layers");
    EXPECT_EQ(diffs[0].right, "Three Layers");
    EXPECT_EQ(diffs[1].label, "Layers");
    EXPECT_EQ(diffs.back().where, "Layer 3");
    EXPECT_EQ(diffs.back().left, ProgramCompare::noLayer);
    EXPECT_NE(diffs.back().right, ProgramCompare::noLayer);
}
