/*
 * Checks the organ editor ProgramQB7Edit. Its nine drawbars show the values that the program's
 * assignment table stores for the drawbar controllers. A drag sends that controller on the channel
 * and writes the value to the host parameter and the program's table, and undo resends the earlier
 * value. organ() builds the test programs, and the fixture opens the page on a channel and drops
 * the opening's traffic.
 */
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "support/ProgramEditing.h"
#include "ui/B3drawers.h"
#include "ui/ProgramQB7Edit.h"
#include "ui/widgets/LCD_Comp.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Marks a drawbar whose controller gets no assignment entry.
constexpr int noEntry = -1;

// An organ program whose assignment table names drawbar k's controller with
// values[k] as its stored byte (other negative values are bytes of 128 and
// above); noEntry leaves that drawbar's controller out.
Bytes organ(const std::vector<int>& values)
{
    auto plan = programPlan("Tonewheel", 1, true);
    plan.assignments.clear();
    for (size_t k = 0; k < values.size(); ++k)
        if (values[k] != noEntry)
            plan.assignments.push_back({1, static_cast<int>(k) + 1, values[k], B3drawers::controllers[k]});
    return modeltest::programRecord(plan);
}

struct OrganEditor : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    ProgramQB7Edit* page = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::organEditor,
                     [this] { return std::make_unique<ProgramQB7Edit>(*state, harness->session); });
    }
    void TearDown() override { harness.reset(); }

    ProgramQB7Edit& open(int channel, int id, const Bytes& record)
    {
        storeProgram(*state, harness->instrument(), id, record);
        selectProgram(*state, channel, id);
        page = dynamic_cast<ProgramQB7Edit*>(&harness->show(PageCode::organEditor, {id, 11, channel}));
        pump(80);
        harness->forget();
        return *page;
    }
};
} // namespace

TEST_F(OrganEditor, DrawbarsShowTheProgramsControllerValues)
{
    // No entry for controller 22 (drawbar 3); a stored 200 shows as 127.
    open(1, 1200, organ({0, 16, noEntry, 200 - 256, 127, 64, 32, 8, 1}));
    auto& bars = page->getDrawbars();
    // The drawbar with no entry shows 0, and the stored 200 is held at 127.
    const int expected[] = {0, 16, 0, 127, 127, 64, 32, 8, 1};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(bars.drawbar(k).getValue(), expected[k]) << k;
    EXPECT_EQ(page->getDisplay().getLine(3), "QB7");
    EXPECT_EQ(bars.drawbar(0).getLabel(), "16'");
    EXPECT_EQ(bars.drawbar(8).getLabel(), "1'");
}

TEST_F(OrganEditor, DraggingADrawbarSendsItsControllerAndUndoSendsItBack)
{
    open(1, 1201, organ({100, 100, 100, 0, 0, 0, 0, 0, 0}));
    auto& bar = page->getDrawbars().drawbar(0);
    // The first drawbar starts at its stored value, 100.
    dragBy(bar, 0, 30); // down: less
    const int value = bar.getValue();
    ASSERT_LT(value, 100);
    const auto sent = harness->sent();
    ASSERT_FALSE(sent.empty());
    // A control change on channel index 1 for controller 12 (0x0C), the first drawbar, carrying
    // the value reached.
    EXPECT_EQ(sent.back(), toHex({0xB1, 0x0C, static_cast<juce::uint8>(value)}));
    EXPECT_EQ(state->getHostParameter(HostParameterTable::controllerIndex(1, 12)), value);
    EXPECT_EQ(B3drawers::programValue(*state, 1, 0), value) << "the program's table keeps the value";

    EXPECT_TRUE(page->keyPressed(juce::KeyPress('z', juce::ModifierKeys::commandModifier, 0)));
    // 0x64 is 100, the value before the drag.
    EXPECT_EQ(harness->sent(), std::vector<juce::String>{"B1 0C 64"});
    EXPECT_EQ(bar.getValue(), 100);

    // A change of another channel's drawbar parameter leaves these alone.
    page->parameterChanged(HostParameterTable::controllerIndex(2, 12), 5);
    EXPECT_EQ(bar.getValue(), 100);
    // The same controller on the page's own channel sets the bar straight away.
    page->parameterChanged(HostParameterTable::controllerIndex(1, 12), 5);
    EXPECT_EQ(bar.getValue(), 5);
}
