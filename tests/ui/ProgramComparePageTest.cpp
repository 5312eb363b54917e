/*
 * Checks ProgramComparePage, which lists the parameters where the channel's edit buffer differs
 * from another stored program and sums them up in one line. The test stores two records that
 * differ in name and out gain, then shows the page for channel 3 against the second. It then edits
 * the buffer and points the comparison at other ids to see the list and summary follow.
 */
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "support/ProgramEditing.h"
#include "ui/ProgramComparePage.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct ComparePage : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::programCompare,
                     [this] { return std::make_unique<ProgramComparePage>(*state); });
    }
    void TearDown() override { harness.reset(); }
};
} // namespace

TEST_F(ComparePage, TheChannelsProgramAgainstAPickedOneWithItsEdits)
{
    auto a = modeltest::programRecord(programPlan("Left", 2));
    auto b = a;
    // Exactly twenty characters overwrite the name field, so the literal's terminator is left out
    // and the name stays space-padded.
    std::copy_n("Right               ", 20, b.begin());
    // Byte 80 holds out gain as a signed byte, so -20 is stored as 236.
    b[80] = static_cast<juce::uint8>(-20); // out gain
    storeProgram(*state, harness->instrument(), 1300, a);
    storeProgram(*state, harness->instrument(), 1301, b);
    selectProgram(*state, 3, 1300);
    // Waiting lets the program select go out before it is dropped, so the final check covers only
    // what the page sends.
    pump(50);
    harness->forget(); // the program select

    auto& page = dynamic_cast<ProgramComparePage&>(harness->show(PageCode::programCompare, {1301, 11, 3}));
    const auto diffs = page.getDifferences();
    ASSERT_EQ(diffs.size(), 2u);
    EXPECT_EQ(diffs[0].label, "Name");
    EXPECT_EQ(diffs[1].label, "Out Gain");
    EXPECT_EQ(diffs[1].right, "-20 dB");
    EXPECT_EQ(page.getSummary(), "2 parameters differ.");

    // An edit in the channel's buffer shows: it is what is compared.
    state->deviceModel().programEdit(3).setByte(80, static_cast<juce::uint8>(-20));
    page.compareWith(1301);
    ASSERT_EQ(page.getDifferences().size(), 1u);

    page.compareWith(1300);
    EXPECT_EQ(page.getDifferences().size(), 1u) << "the stored program has not the edit";
    // 3999 is an empty slot: the page keeps comparing with 1300 and says so in the summary.
    page.compareWith(3999);
    EXPECT_EQ(page.getOther(), 1300) << "an empty slot changes nothing";
    EXPECT_TRUE(page.getSummary().contains("empty"));

    harness->pressId(ProgramComparePage::closeButton);
    const auto requests = harness->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().code, PageRequest::close);
    EXPECT_TRUE(harness->sent().empty()) << "comparing sends nothing";
}
