/*
 * Tests ZonesArray, the row-per-zone overview of the multi edit buffer, with a program, low and
 * high key cell and a keyboard strip in each row. Records come from modeltest::multiRecord through
 * multiOf. The Overview fixture writes a record into a LinkedState's buffer and refreshes an
 * editing array. The tests cover which rows are shown in both record layouts, how the strip shades
 * keys, truncated or inconsistent records, and key edits that keep low at or below high, are sent
 * and are written back. A pick mode array, made with true, picks rows on a click and edits
 * nothing.
 */
#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/ZonesArray.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct Zone
{
    int program, low, high;
};

// Drops the plan's default zones and adds one per Zone; extended picks the record layout, and the
// first test tries both.
modeltest::Bytes multiOf(const std::vector<Zone>& zones, bool extended = true)
{
    modeltest::MultiPlan plan;
    plan.extended = extended;
    plan.zones.clear();
    for (const auto& z : zones)
    {
        modeltest::ZonePlan zonePlan;
        zonePlan.program = z.program;
        zonePlan.lowKey = z.low;
        zonePlan.highKey = z.high;
        // Marking controller 3 makes each zone carry a controller entry, so walking a zone also
        // walks its controller list.
        zonePlan.controllers[3] = true; // one full controller entry among the empty ones
        plan.zones.push_back(zonePlan);
    }
    return modeltest::multiRecord(plan);
}

// The third zone's range, 36 to 84, overlaps both of the others.
const std::vector<Zone> threeZones = {{5, 0, 59}, {300, 60, 127}, {1030, 36, 84}};

// The overview on a central state whose multi edit buffer the test fills.
struct Overview : ::testing::Test
{
    LinkedState linked;
    std::unique_ptr<ZonesArray> zones;

    void SetUp() override
    {
        // False makes the array editable; the pick mode test builds one with true.
        zones = std::make_unique<ZonesArray>(linked.state(), false);
        zones->place();
    }
    void TearDown() override { zones.reset(); }

    ObjMultiClass& multi() { return linked.state().deviceModel().multi(); }

    void show(const modeltest::Bytes& record)
    {
        multi().setRecord(modeltest::toBlock(record));
        zones->refresh();
    }

    std::vector<int> shownRows() const
    {
        std::vector<int> rows;
        // Checks all 16 row indices, so a row left visible past the zone count also shows up here.
        for (int z = 0; z < 16; ++z)
            if (zones->isRowShown(z))
                rows.push_back(z);
        return rows;
    }
};

// Mean brightness of a column of the strip's picture, over its lower half
// (where every key is drawn, white keys included).
float brightnessAt(const juce::Image& image, int x)
{
    float sum = 0;
    int n = 0;
    for (int y = image.getHeight() / 2; y < image.getHeight(); ++y, ++n)
        sum += image.getPixelAt(x, y).getBrightness();
    // An image with no rows in its lower half gives 0.
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}
} // namespace

TEST_F(Overview, ShowsEachZoneOfTheMultiAndHidesTheRest)
{
    for (bool extended : {true, false})
    {
        // The extended and the plain layouts must give the same rows, cells and strip ranges.
        show(multiOf(threeZones, extended));
        EXPECT_EQ(zones->getZoneCount(), 3) << extended;
        EXPECT_EQ(zones->getDroppedZones(), 0);
        EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
        for (int z = 0; z < 3; ++z)
        {
            const auto& want = threeZones[static_cast<size_t>(z)];
            EXPECT_EQ(zones->programCell(z).getValue(), want.program) << z;
            EXPECT_EQ(zones->lowCell(z).getValue(), want.low) << z;
            EXPECT_EQ(zones->highCell(z).getValue(), want.high) << z;
            EXPECT_EQ(zones->strip(z).getLow(), want.low);
            EXPECT_EQ(zones->strip(z).getHigh(), want.high);
        }
    }
    EXPECT_TRUE(linked.sent().empty()) << "showing a multi sends nothing";

    // A multi with fewer zones hides the rows it no longer has.
    show(multiOf({{7, 10, 20}}));
    EXPECT_EQ(shownRows(), std::vector<int>{0});
    EXPECT_EQ(zones->programCell(0).getValue(), 7);
}

TEST_F(Overview, TheStripDarkensTheKeysOutsideTheZone)
{
    show(multiOf({{5, 48, 71}}));
    auto& strip = zones->strip(0);
    const auto zoneImage = render(strip);
    // Widening the strip to all 128 keys gives the reference picture in which no key is darkened.
    strip.setRange(0, 127);
    const auto wholeImage = render(strip);
    // C2 (36) lies outside the zone, E4 (64) inside; both are white keys.
    const int outside = juce::roundToInt(strip.keyX(36)) + 2;
    const int inside = juce::roundToInt(strip.keyX(64)) + 2;
    EXPECT_LT(brightnessAt(zoneImage, outside), brightnessAt(wholeImage, outside) - 0.1f);
    EXPECT_NEAR(brightnessAt(zoneImage, inside), brightnessAt(wholeImage, inside), 0.01f);
}

TEST_F(Overview, ZonesRunningPastTheDataAreLeftOutNeverReadFromBeyondIt)
{
    const auto sound = multiOf(threeZones);
    multi().setRecord(modeltest::toBlock(sound));
    // Zone offsets are read from the intact record before any copy is damaged.
    const int secondZone = multi().zoneStart(1);
    const int thirdZone = multi().zoneStart(2);
    ASSERT_GT(secondZone, 462);

    struct Case
    {
        const char* what;
        modeltest::Bytes record;
        int shown;
    };
    std::vector<Case> cases;
    {
        auto cut = sound;
        // Cutting 40 bytes into the third zone leaves two whole zones.
        cut.resize(static_cast<size_t>(thirdZone + 40));
        cases.push_back({"cut short inside the third zone", cut, 2});
    }
    {
        auto counted = sound;
        // Byte 67 is what the check below reads as the stored zone count; 16 over three zones
        // shows 3 and drops 13.
        counted[67] = 16;
        cases.push_back({"a zone count of 16 over three zones", counted, 3});
    }
    {
        auto huge = sound;
        // The second zone's controller count: a walk that would step far
        // beyond the record.
        modeltest::put(huge, static_cast<size_t>(secondZone + 35 + 5), {0x7F, 0xFF, 0xFF, 0xFF});
        cases.push_back({"a controller count past the end in the second zone", huge, 1});
    }
    {
        auto tiny = sound;
        // Below 1000 bytes no zone is shown, though byte 67 still reads 3, so 3 are dropped.
        tiny.resize(900);
        cases.push_back({"a record under 1000 bytes", tiny, 0});
    }
    for (const auto& c : cases)
    {
        show(c.record);
        EXPECT_EQ(zones->getZoneCount(), c.shown) << c.what;
        // The stored count is byte 67 capped at 16, or 0 if the record ends before it; dropped
        // zones are stored minus shown.
        const int stored = juce::jmin(16, static_cast<int>(c.record.size() > 67 ? c.record[67] : 0));
        EXPECT_EQ(zones->getDroppedZones(), stored - c.shown) << c.what;
        for (int z = 0; z < c.shown; ++z)
            EXPECT_EQ(zones->programCell(z).getValue(), threeZones[static_cast<size_t>(z)].program) << c.what;
        for (int z = c.shown; z < 16; ++z)
            EXPECT_FALSE(zones->isRowShown(z)) << c.what << " zone " << z;
        // The notice is painted; painting must not touch anything beyond.
        (void)render(*zones);
    }
}

TEST_F(Overview, KeyRangeEditsKeepLowBelowHighAndAreSent)
{
    show(multiOf(threeZones));
    linked.forget();
    auto& low = zones->lowCell(1);
    auto& high = zones->highCell(1);

    // The low key dragged above the high one lifts the high key with it;
    // only the dragged cell is sent.
    low.setValueWith(127, true, true);
    // Raising low to 127 lifts high to 127. Lowering low to 100 leaves high at 127, and then high
    // at 90 pulls low down to 90.
    runPosted();
    EXPECT_EQ(high.getValue(), 127);
    low.setValueWith(100, true, true);
    runPosted();
    EXPECT_EQ(high.getValue(), 127) << "a low key below the high one leaves it";
    high.setValueWith(90, true, true);
    runPosted();
    EXPECT_EQ(low.getValue(), 90) << "the high key below the low one lowers it";
    EXPECT_EQ(zones->strip(1).getLow(), 90);
    EXPECT_EQ(zones->strip(1).getHigh(), 90);

    // Zone 2's low key (address 5, zone, 0, 0, 15), its high key (... 16):
    // controllers 110 to 114, then the value as 118 and 119 (offset 8192).
    const auto run = [](int zone, int a5, int value)
    {
        // The value is offset by 8192 and sent as two 7-bit bytes: 127 gives 8319, sent as 40 7F;
        // 90 gives 8282, sent as 40 5A.
        const int v = value + 8192;
        return std::vector<juce::String>{
            "B0 6E 05",
            "B0 6F " + juce::String::toHexString(zone).paddedLeft('0', 2).toUpperCase(),
            "B0 70 00",
            "B0 71 00",
            "B0 72 " + juce::String::toHexString(a5).paddedLeft('0', 2).toUpperCase(),
            "B0 76 " + juce::String::toHexString(v / 128).paddedLeft('0', 2).toUpperCase(),
            "B0 77 " + juce::String::toHexString(v % 128).paddedLeft('0', 2).toUpperCase()};
    };
    std::vector<juce::String> want;
    // One run for each edit, in order; the cell moved to follow the other is not sent.
    for (const auto& r : {run(1, 15, 127), run(1, 15, 100), run(1, 16, 90)})
        want.insert(want.end(), r.begin(), r.end());
    EXPECT_EQ(linked.sent(), want);

    // The multi edit buffer holds what the instrument was sent (nothing
    // comes back to say so): the multi editor and a write show it.
    EXPECT_EQ(multi().readParameter(1, 43, 17), 100);
    EXPECT_EQ(multi().readParameter(1, 43, 18), 90);
    // A program edit on zone 2 reaches the buffer without changing other zones or zone 2's own low
    // key.
    zones->programCell(2).setValueWith(1234, true, true);
    runPosted();
    EXPECT_EQ(multi().readParameter(2, 43, 93), 1234);
    EXPECT_EQ(multi().readParameter(0, 43, 93), 5) << "other zones keep theirs";
    EXPECT_EQ(multi().readParameter(2, 43, 17), 36);
}

TEST(OverviewPickMode, AClickPicksTheRowAndEditsNothing)
{
    LinkedState linked;
    linked.state().deviceModel().multi().setRecord(modeltest::toBlock(multiOf(threeZones)));
    ZonesArray zones(linked.state(), true);
    zones.place();
    zones.refresh();
    linked.forget();
    // No row is picked until a strip is clicked.
    EXPECT_EQ(zones.getPickedRow(), -1);
    for (int z : {2, 0})
    {
        Mouse(zones.strip(z)).click(100, 7);
        pump(20);
        EXPECT_EQ(zones.getPickedRow(), z);
    }
    // Dragging a low key cell in pick mode picks its row but leaves the value at zone 1's 60 and
    // sends nothing.
    Mouse(zones.lowCell(1)).down(10, 9).drag(10, -40).up(10, -40);
    pump(20);
    EXPECT_EQ(zones.getPickedRow(), 1);
    EXPECT_EQ(zones.lowCell(1).getValue(), 60) << "a locked cell is not edited";
    EXPECT_TRUE(linked.sent().empty());
}
