/*
 * Tests the mixer page on a PageHarness whose central state sends to the simulated instrument.
 * Each test gets a fresh harness with the mixer shown, and what the setup sent is forgotten, so
 * each test sees only its own traffic. Tests drive cells with synthesized Mouse gestures or call
 * parameterChanged directly. They then check host parameters, cell values and texts, the
 * controller messages sent, and the EventWord requests the page posts. Gesture effects arrive
 * through the message loop, so tests wait with waitFor or runPosted before they assert. Program
 * and chain banks are built with modeltest so names and IDs are known.
 */
#include "core/MidiCntrState.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "core/dialogs/PageCode.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/ChMixerComp.h"

#include <gtest/gtest.h>

#include <set>

using namespace toren::test;
using Table = HostParameterTable;

namespace
{
// The bounds a shown page gets. The page test compares with it, and the snapshot places the mixer
// at it inside a 1024x768 frame.
const juce::Rectangle<int> contentArea{16, 64, 992, 684};

// The banks a test loads are saved when its central state ends; the next
// test starts from the factory banks again.
modeltest::Bytes program(const std::string& name, int category, int level, int pan, int insert)
{
    // A program record with level at byte 80, pan at byte 83 and a 16-bit insert value at byte
    // 109. Masking with 0xFF stores a negative value as its two's-complement byte, so a level of
    // -7 is stored as 0xF9. A later test reads it back as "-7 dB".
    modeltest::ProgramPlan plan;
    plan.name = name;
    plan.category = category;
    auto r = modeltest::programRecord(plan);
    modeltest::put(r, 80, {level & 0xFF});
    modeltest::put(r, 83, {pan & 0xFF});
    modeltest::putU16(r, 109, insert);
    return r;
}

// The mixer on a central state whose output goes to the simulated instrument.
struct MixerPage : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    ChMixerComp* mixer = nullptr;

    // The factory captures this, so the page is built on the harness's own state. forget() drops
    // what showing the page sent and requested.
    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::mixer, [this] { return std::make_unique<ChMixerComp>(*state); });
        mixer = dynamic_cast<ChMixerComp*>(&harness->show(PageCode::mixer));
        harness->forget();
    }

    void TearDown() override { harness.reset(); }

    // Each request goes through encode and decode, so comparisons use the same EventWord form that
    // drain produces.
    std::vector<EventWord> requests()
    {
        std::vector<EventWord> words;
        for (const auto& r : harness->requests())
            words.push_back(EventWord::decode(r.encode()));
        return words;
    }

    // k must name a cell the strip has; a test shows that getCell(14) is null.
    StsCont& cell(int channel, int k) { return *mixer->getStrip(channel).getCell(k); }

    // Everything the page shows in its cells.
    std::vector<std::pair<int, juce::String>> shownValues()
    {
        std::vector<std::pair<int, juce::String>> out;
        // Values are collected in channel order and then cell order. Two calls compare equal only
        // when every cell shows the same value and text.
        for (int c = 0; c < 16; ++c)
            for (int k = 0; k < Mixer_Channel::cellCount; ++k)
                out.emplace_back(cell(c, k).getValue(), cell(c, k).getValueText());
        return out;
    }

    void loadPrograms(const std::map<int, modeltest::Bytes>& programs)
    {
        const int kind = toren::kind::program;
        // The program bank is replaced by an image built from just the given records, keyed by ID.
        state->deviceModel().programBank().bank().load(
            kind, modeltest::toBlock(modeltest::bankImage(kind, 4095, programs)), 4095);
    }

    void loadChains(const std::map<int, modeltest::Bytes>& chains)
    {
        const int kind = toren::kind::fxChain;
        // Chains are loaded the same way, into the fx chain bank.
        state->deviceModel().fxChains().bank().load(
            kind, modeltest::toBlock(modeltest::bankImage(kind, 8192, chains)), 8192);
    }

    static modeltest::Bytes chain(const std::string& name)
    {
        // A chain with a single effect of type 1. Its name is what menus and chain boxes show.
        modeltest::FxPlan plan;
        plan.name = name;
        plan.types = {1};
        return modeltest::fxChainRecord(plan);
    }
};
} // namespace

TEST_F(MixerPage, ShowHideAndPageCodes)
{
    // Closing first makes show() switch from a closed page, so the page codes it records come from
    // the controls page.
    harness->close(PageCode::mixer);
    harness->session.currentPageCode = PageCode::controls;
    harness->show(PageCode::mixer);
    EXPECT_TRUE(mixer->isShown());
    EXPECT_TRUE(mixer->isVisible());
    EXPECT_EQ(mixer->getBounds(), contentArea);
    EXPECT_EQ(harness->session.previousPageCode, 111);
    EXPECT_EQ(harness->session.currentPageCode, 113);

    harness->close(PageCode::mixer);
    EXPECT_FALSE(mixer->isShown());
    EXPECT_FALSE(mixer->isVisible());
    EXPECT_EQ(mixer->getBounds(), contentArea.withPosition(-4000, -4000)) << "far off-screen, its size kept";
}

TEST_F(MixerPage, StripsAreCentredAndTheirSlotsLineUp)
{
    // Strips are 61 pixels apart and the last is 58 wide, so 16 strips span 15 * 61 + 58 = 973. At
    // a width of 992 the spare 19 is halved to 9; at 1100 the spare 127 gives 63. At 974 or less
    // the first strip stays at 0 and never goes negative.
    const struct
    {
        int width;
        int firstX;
    } cases[] = {{992, 9}, {974, 0}, {944, 0}, {700, 0}, {1100, 63}};
    for (const auto& c : cases)
    {
        mixer->showIn({0, 0, c.width, 684}, {});
        for (int ch = 0; ch < 16; ++ch)
        {
            const int x = c.firstX + ch * 61;
            EXPECT_EQ(mixer->getStrip(ch).getX(), x) << c.width << " channel " << ch;
            EXPECT_EQ(mixer->getNameSlot(ch).getBounds(), juce::Rectangle<int>(x, 18, 58, 44));
        }
    }
    // The meter sits beside the fader, and the hidden cells lie outside
    // the strip.
    auto& strip = mixer->getStrip(0);
    EXPECT_EQ(strip.getMeter().getBounds(), juce::Rectangle<int>(8, 392, 5, 109));
    EXPECT_EQ(strip.getChannelLabel().getText(), "Chn. 1");
    EXPECT_EQ(mixer->getStrip(15).getChannelLabel().getText(), "Chn. 16");
    // These cells are hidden and placed outside their strip's bounds; index 14 has no cell at all.
    for (int k : {1, 2, 5, 8, 11, 12, 13})
    {
        EXPECT_FALSE(strip.getCell(k)->isVisible()) << k;
        EXPECT_FALSE(strip.getLocalBounds().intersects(strip.getCell(k)->getBounds())) << k;
    }
    EXPECT_EQ(strip.getCell(14), nullptr);
}

TEST_F(MixerPage, DraggingALevelFaderSetsTheLevelAndSendsItsAddressedRun)
{
    const int index = Table::channelIndex(2, Table::level);
    state->hostParameters().setValue(index, 0);
    mixer->refreshAll();
    auto& fader = cell(2, Table::level);

    // The fader formula: 24 - trunc(120 / 109 * (53 - 20)) = -12.
    Mouse(fader).down(17, 60).drag(17, 53).up();
    // The gesture's change reaches the host parameter through the message loop, so the test waits
    // for it.
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(index) == -12; }));
    EXPECT_EQ(fader.getValue(), -12);
    EXPECT_EQ(fader.getValueText(), "-12 dB");

    // MIDI channel 3: the five address bytes, then the value -12 + 8192 in
    // two 7-bit groups.
    EXPECT_EQ(harness->sent(7), (std::vector<juce::String>{"B2 6E 01", "B2 6F 00", "B2 70 01", "B2 71 00",
                                                           "B2 72 14", "B2 76 3F", "B2 77 74"}));
    EXPECT_EQ(harness->changes(), (std::vector<std::pair<int, int>>{{index, -12}}));
    // A fader is not a chain box: it asks nothing of the main component.
    EXPECT_TRUE(requests().empty());
}

TEST_F(MixerPage, KnobAndWheelGesturesSetTheirParameters)
{
    const int pan = Table::channelIndex(0, Table::pan);
    const int send = Table::channelIndex(0, Table::aux1Level);
    state->hostParameters().setValue(pan, 0);
    state->hostParameters().setValue(send, 95);
    mixer->refreshAll();

    // Dragging 10 pixels upward moves the pan from 0 to 10.
    Mouse(cell(0, Table::pan)).down(27, 40).drag(27, 30).up();
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(pan) == 10; }));
    EXPECT_EQ(cell(0, Table::pan).getValueText(), "R: 10");

    // The aux 1 send is a percentage: the knob stops at the parameter's 100.
    EXPECT_EQ(cell(0, Table::aux1Level).getMax(), 100);
    // A 30-pixel drag upward from 95 would pass 100, so the value stops at the parameter's
    // maximum. A wheel step of -1 then lowers it by one.
    Mouse(cell(0, Table::aux1Level)).down(27, 30).drag(27, 0).up();
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(send) == 100; }));
    Mouse(cell(0, Table::aux1Level)).wheel(-1.0f);
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(send) == 99; }));
    EXPECT_EQ(cell(0, Table::aux1Level).getValueText(), "99%");
}

// A double click returns level, pan and sends to their neutral value and
// sends it like any other change; the hover hint names the parameter.
TEST_F(MixerPage, DoubleClickResetsToNeutralAndSendsIt)
{
    const int level = Table::channelIndex(2, Table::level);
    const int pan = Table::channelIndex(2, Table::pan);
    state->hostParameters().setValue(level, -30);
    state->hostParameters().setValue(pan, 20);
    mixer->refreshAll();
    EXPECT_EQ(cell(2, Table::level).getTooltip(), "Level Ch.3: -30 dB");
    // Forgetting here leaves only the reset's messages for sent(7) to check.
    harness->forget();

    Mouse(cell(2, Table::level)).doubleClick(17, 60);
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(level) == 0; }));
    EXPECT_EQ(cell(2, Table::level).getValueText(), "0 dB");
    // 0 + 8192 = 0x2000, which splits into the groups 0x40 and 0x00.
    EXPECT_EQ(harness->sent(7), (std::vector<juce::String>{"B2 6E 01", "B2 6F 00", "B2 70 01", "B2 71 00",
                                                           "B2 72 14", "B2 76 40", "B2 77 00"}));

    Mouse(cell(2, Table::pan)).doubleClick(27, 40);
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(pan) == 0; }));
    EXPECT_EQ(cell(2, Table::pan).getTooltip(), "Pan Ch.3: " + cell(2, Table::pan).getValueText());

    // A chain box has no neutral value: a double click there changes nothing.
    const int insert = Table::channelIndex(2, Table::insert);
    const int chain = state->getHostParameter(insert);
    // The queue is emptied so the check below sees only what the double click adds. The event is
    // built by hand so the box gets the double-click callback alone, without the click that
    // Mouse::doubleClick sends first.
    mixer->getStrip(2).getCell(Table::insert)->eventQueue.clearQuick();
    cell(2, Table::insert)
        .mouseDoubleClick(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {27, 20},
                                           juce::ModifierKeys(), 1.0f, 0, 0, 0, 0, &cell(2, Table::insert),
                                           &cell(2, Table::insert), juce::Time::getCurrentTime(), {27, 20},
                                           juce::Time::getCurrentTime(), 2, false));
    EXPECT_TRUE(cell(2, Table::insert).eventQueue.isEmpty());
    EXPECT_EQ(state->getHostParameter(insert), chain);
}

// Values the instrument or a host sets outside a parameter's range show as
// the nearest value the range holds, marked; a program ID outside the range
// never shows under the name of the program the channel had.
TEST_F(MixerPage, OutOfRangeValuesShowClampedAndMarked)
{
    const int level = Table::channelIndex(4, Table::level);
    // 98 is above the level range, so the cell shows the maximum, 24, and marks itself. The
    // in-range -3 that follows clears the mark.
    mixer->parameterChanged(level, 98);
    EXPECT_EQ(cell(4, Table::level).getValue(), 24);
    EXPECT_EQ(cell(4, Table::level).getValueText(), "24 dB") << "not \"98 dB\"";
    EXPECT_TRUE(cell(4, Table::level).isOutOfRange());
    EXPECT_EQ(cell(4, Table::level).getTooltip(), "Level Ch.5: 24 dB (out of range: 98)");
    mixer->parameterChanged(level, -3);
    EXPECT_FALSE(cell(4, Table::level).isOutOfRange());
    EXPECT_EQ(cell(4, Table::level).getValueText(), "-3 dB");

    const int insert = Table::channelIndex(4, Table::insert);
    // One above the insert maximum shows as the maximum, marked.
    mixer->parameterChanged(insert, state->hostParameters().maximum(insert) + 1);
    EXPECT_TRUE(cell(4, Table::insert).isOutOfRange());
    EXPECT_EQ(cell(4, Table::insert).getValue(), state->hostParameters().maximum(insert));

    const int program = Table::programIndex(4);
    const auto before = mixer->getNameSlot(4).getNameLine1() + mixer->getNameSlot(4).getNameLine2();
    ASSERT_TRUE(before.isNotEmpty());
    // A program ID past the range keeps its full number, and the name lines no longer show the
    // channel's previous program.
    mixer->parameterChanged(program, 32768);
    EXPECT_EQ(mixer->getNameSlot(4).getNumberText(), "32768");
    EXPECT_EQ(mixer->getNameSlot(4).getNameLine1(), "Unknown");
    EXPECT_EQ(mixer->getNameSlot(4).getNameLine2().trimEnd(), "program");
}

TEST_F(MixerPage, ParameterNotificationsUpdateOnlyTheirCell)
{
    mixer->parameterChanged(Table::channelIndex(4, Table::pan), -20);
    EXPECT_EQ(cell(4, Table::pan).getValue(), -20);
    EXPECT_EQ(cell(4, Table::pan).getValueText(), "L: 20");
    EXPECT_NE(cell(3, Table::pan).getValue(), -20);

    mixer->parameterChanged(Table::channelIndex(15, Table::aux2Level), 90);
    EXPECT_EQ(cell(15, Table::aux2Level).getValueText(), "-6 dB");

    // Indices of the channel without a cell, controllers, globals and
    // indices outside the table change nothing.
    const auto before = shownValues();
    // Channel indices 14 and 15 have no cell. The list also holds a controller index, a global
    // index, rowCount (one past the table) and -1.
    for (int index : {Table::channelIndex(4, 14), Table::channelIndex(4, 15), Table::controllerIndex(4, 9),
                      Table::playingMode, Table::rowCount, -1})
        mixer->parameterChanged(index, 1);
    EXPECT_EQ(shownValues(), before);
}

TEST_F(MixerPage, AProgramChangeShowsInTheNameSlotAndRereadsTheStrip)
{
    loadPrograms({{7, program("E. Piano Bright Mk1 ", 2, -7, 12, 0)},
                  {12, program("Grand Piano Bright  ", 1, -3, -5, 0)}});

    const int index = Table::channelIndex(3, Table::program);
    // The host parameter is set first, then the page is notified, as a change from the instrument
    // would arrive.
    state->setHostParameter(index, 7, false);
    mixer->parameterChanged(index, 7);
    auto& slot = mixer->getNameSlot(3);
    // Program 7 is padded to four digits. The 20-character name is split over two lines, with the
    // trailing space dropped.
    EXPECT_EQ(slot.getNumberText(), "0007");
    EXPECT_EQ(slot.getNameLine1(), "E. Piano");
    EXPECT_EQ(slot.getNameLine2(), "Bright Mk1");
    EXPECT_EQ(mixer->getStrip(3).getCategorySlot().getStripText(), "E. PIANO");
    // The program's level and pan reached the host parameters quietly; the
    // strip shows them.
    EXPECT_EQ(cell(3, Table::level).getValueText(), "-7 dB");
    EXPECT_EQ(cell(3, Table::pan).getValueText(), "R: 12");
    EXPECT_EQ(cell(3, Table::program).getValue(), 7);

    state->setHostParameter(index, 12, false);
    // refreshAll rereads the channel's program just as a notification does, including its level.
    mixer->refreshAll();
    EXPECT_EQ(slot.getNumberText(), "0012");
    EXPECT_EQ(slot.getNameLine1(), "Grand");
    EXPECT_EQ(mixer->getStrip(3).getCategorySlot().getStripText(), "PIANO");
    EXPECT_EQ(cell(3, Table::level).getValueText(), "-3 dB");

    // IDs of more than four digits are shown whole.
    mixer->parameterChanged(index, 12345);
    EXPECT_EQ(slot.getNumberText(), "12345");
}

TEST_F(MixerPage, ClickingANameSlotRequestsProgramSelectionForItsChannel)
{
    Mouse(mixer->getNameSlot(4)).click(20, 20);
    std::vector<EventWord> r;
    ASSERT_TRUE(waitFor(
        [&]
        {
            r = requests();
            return !r.empty();
        }));
    // Channel index 4 of the clicked slot is carried in the request.
    EXPECT_EQ(r, (std::vector<EventWord>{{12, 0, 11, 4, 0}}));
}

TEST_F(MixerPage, DismissingTheValueMenuChangesAndSendsNothing)
{
    loadChains({{1, chain("Small Room")}, {2, chain("Big Hall")}, {40, chain("Tape Echo")}});
    const int index = Table::channelIndex(5, Table::insert);
    state->hostParameters().setValue(index, 2);
    mixer->refreshAll();
    harness->forget();

    int menusShown = 0;
    // showMenu is replaced, so no real popup opens. Calling done(0) acts as a dismissed menu.
    mixer->showMenu = [&](juce::PopupMenu, juce::Component& target, std::function<void(int)> done)
    {
        ++menusShown;
        EXPECT_EQ(&target, &cell(5, Table::insert));
        done(0);
    };
    const auto before = shownValues();
    Mouse(cell(5, Table::insert)).click(27, 20);
    ASSERT_TRUE(waitFor([&] { return menusShown == 1; }));
    // runPosted runs anything still queued, so a change posted late would still show up in the
    // checks below.
    EXPECT_TRUE(runPosted());

    EXPECT_EQ(state->getHostParameter(index), 2);
    EXPECT_EQ(shownValues(), before);
    EXPECT_TRUE(harness->changes().empty());
    EXPECT_TRUE(harness->sent().empty());
    // The box was touched all the same: its channel becomes the current one.
    EXPECT_EQ(requests(), (std::vector<EventWord>{{12, 0, 0, 5, 2}}));
}

TEST_F(MixerPage, PickingAChainFromTheMenuSetsAndSendsIt)
{
    loadChains({{1, chain("Small Room")}, {2, chain("Big Hall")}, {40, chain("Tape Echo")}});
    const int index = Table::channelIndex(1, Table::aux1Chain);
    state->hostParameters().setValue(index, 1);
    mixer->refreshAll();
    harness->forget();

    std::vector<std::pair<int, juce::String>> items;
    mixer->showMenu = [&](juce::PopupMenu menu, juce::Component&, std::function<void(int)> done)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            items.emplace_back(it.getItem().itemID, it.getItem().text);
        // Menu item IDs are the chain ID plus 1000, so 1000 is NONE and returning 1040 picks chain
        // 40.
        done(40 + 1000);
    };
    Mouse(cell(1, Table::aux1Chain)).click(27, 20);
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(index) == 40; }));

    // The chains that exist, and "NONE" because the parameter allows 0.
    EXPECT_EQ(items,
              (std::vector<std::pair<int, juce::String>>{
                  {1000, "NONE"}, {1001, "1 Small Room"}, {1002, "2 Big Hall"}, {1040, "40 Tape Echo"}}));
    EXPECT_EQ(cell(1, Table::aux1Chain).getValue(), 40);
    EXPECT_EQ(cell(1, Table::aux1Chain).getValueText().trimEnd(), "40 Tape Echo");
    // Aux 1 chain address 1 0 5 1 1, value 40 + 8192, on MIDI channel 2.
    EXPECT_EQ(harness->sent(7), (std::vector<juce::String>{"B1 6E 01", "B1 6F 00", "B1 70 05", "B1 71 01",
                                                           "B1 72 01", "B1 76 40", "B1 77 28"}));
    EXPECT_EQ(requests(), (std::vector<EventWord>{{12, 0, 3, 1, 40}}));
}

TEST_F(MixerPage, WheelOnAChainBoxStepsThroughTheChainsThatExist)
{
    loadChains({{1, chain("Small Room")}, {2, chain("Big Hall")}, {40, chain("Tape Echo")}});
    const int index = Table::channelIndex(0, Table::aux2Chain);
    state->hostParameters().setValue(index, 2);
    mixer->refreshAll();

    // Wheeling up from 2 steps to the next chain that exists, 40, skipping the missing IDs 3 to
    // 39.
    Mouse(cell(0, Table::aux2Chain)).wheel(1.0f);
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(index) == 40; }));
    Mouse(cell(0, Table::aux2Chain)).wheel(1.0f);
    EXPECT_TRUE(runPosted());
    EXPECT_EQ(state->getHostParameter(index), 40); // no chain above 40
    // Wheeling down visits 2, 1 and then 0 (NONE), which the parameter allows.
    for (int expected : {2, 1, 0})
    {
        Mouse(cell(0, Table::aux2Chain)).wheel(-1.0f);
        ASSERT_TRUE(waitFor([&] { return state->getHostParameter(index) == expected; })) << expected;
    }
    EXPECT_EQ(cell(0, Table::aux2Chain).getValueText(), "NONE");
}

TEST_F(MixerPage, AChainMenuOfAFullBankIsNestedByIdRanges)
{
    // The factory bank holds thousands of chains.
    const auto& bank = state->deviceModel().fxChains().bank();
    std::set<int> expected;
    for (int id : bank.listIds(4, 0))
        expected.insert(id + 1000);
    ASSERT_GT(expected.size(), 1000u);
    expected.insert(1000); // NONE

    const auto menu = mixer->valueMenu(Table::channelIndex(0, Table::insert));
    std::set<int> ids;
    int topLevel = 0;
    // A non-recursive pass checks the nesting. Each top-level submenu holds only submenus, and
    // each of those holds at most 100 items.
    for (juce::PopupMenu::MenuItemIterator it(menu, false); it.next();)
    {
        ++topLevel;
        if (auto* sub = it.getItem().subMenu.get())
            for (juce::PopupMenu::MenuItemIterator inner(*sub, false); inner.next();)
            {
                ASSERT_NE(inner.getItem().subMenu, nullptr);
                int count = 0;
                for (juce::PopupMenu::MenuItemIterator leaf(*inner.getItem().subMenu, false); leaf.next();)
                    ++count;
                EXPECT_LE(count, 100);
            }
    }
    // A recursive pass collects every item ID. Submenu headers have ID 0 and are skipped.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID != 0)
            ids.insert(it.getItem().itemID);
    EXPECT_EQ(ids, expected);
    EXPECT_LE(topLevel, 10);
}

TEST_F(MixerPage, MetersRiseWithNoteVelocitiesAndFall)
{
    auto& meter = mixer->getStrip(2).getMeter();
    // meter() takes a 1-based MIDI channel, so channel 3 drives strip 2.
    mixer->meter(3, 100);
    EXPECT_EQ(meter.getLevel(), 100);
    mixer->meter(3, 40); // lower: ignored while falling
    EXPECT_EQ(meter.getLevel(), 100);
    ASSERT_TRUE(waitFor([&] { return meter.getLevel() == 0; }, 3000));

    // Channels 0 and 17 are outside 1 to 16, so no strip moves.
    mixer->meter(0, 127);
    mixer->meter(17, 127);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(mixer->getStrip(c).getMeter().getLevel(), 0) << c;
}

TEST_F(MixerPage, Snapshot)
{
    // A mixer as a musician leaves it: a different program on every channel,
    // some sends, pans and levels moved, and notes sounding on a few channels.
    const auto programs = state->deviceModel().programBank().bank().listIds(4, 0);
    // Program IDs are taken 37 apart, so 16 channels need at least 16 * 37 IDs.
    ASSERT_GE(programs.size(), 16 * 37);
    for (int c = 0; c < 16; ++c)
    {
        state->setHostParameter(Table::channelIndex(c, Table::program), programs[c * 37], false);
        // Pans run from -64 on channel 0 to 56 on channel 15; levels run from 0 down to -45 dB.
        state->setHostParameter(Table::channelIndex(c, Table::pan), (c - 8) * 8, false);
        state->setHostParameter(Table::channelIndex(c, Table::level), -3 * c, false);
    }
    mixer->refreshAll();
    // Channels 1, 4, 7, 10, 13 and 16 sound, with levels from 45 up to 120.
    for (int c = 1; c <= 16; c += 3)
        mixer->meter(c, 40 + c * 5);

    // Painted inside the application's frame, as the window shows it.
    struct Frame : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff191919)); }
    } frame;
    frame.setSize(1024, 768);
    frame.addAndMakeVisible(*mixer);
    mixer->showIn(contentArea, {});
    EXPECT_TRUE(matchesSnapshot(render(frame), "mixer_page"));
    // The mixer is taken out again before the local frame is destroyed, so the harness's page is
    // left without a dead parent.
    frame.removeChildComponent(mixer);
}
