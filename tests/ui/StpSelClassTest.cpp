/*
 * Tests the multi selection page (StpSelClass) both in the whole editor and through a page
 * harness. It covers showing the page from the multi tab, picking by grid, keypad and step
 * buttons, the edit request, and favourites slots that switch between multi and program selection.
 * Sent messages are compared as hex strings built by multiSelect and programSelect, and counted by
 * their leading bytes. Editor is the editor harness with the splash hidden and its records
 * cleared. CrossFavorites writes a favourites file into an emptied library folder before any panel
 * reads it.
 */
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "model/FavoritesStore.h"
#include "model/ObjMultiClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "model/UserFiles.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/FavoriteCont.h"
#include "ui/MainComp.h"
#include "ui/StpSelClass.h"
#include "ui/ZonesArray.h"
#include "ui/iPrgSelClass.h"
#include "ui/widgets/FavBut.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Two upper-case hex digits, zero-padded: 5 gives "05", 200 gives "C8".
juce::String hex2(int v)
{
    return juce::String::toHexString(v).paddedLeft('0', 2).toUpperCase();
}

// The id goes out as two 7-bit bytes, high then low: id 1030 gives 8 and 6, so "08 06".
juce::String multiSelect(int id)
{
    return "F0 07 41 01 00 11 " + hex2(id / 128) + " " + hex2(id % 128) + " F7";
}

// Like multiSelect, with the 0-based channel as one more byte before the id bytes.
juce::String programSelect(int channel0, int id)
{
    return "F0 07 41 01 00 20 " + hex2(channel0) + " " + hex2(id / 128) + " " + hex2(id % 128) + " F7";
}

bool contains(const std::vector<juce::String>& lines, const juce::String& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Counts the lines that begin with head, so messages of one kind can be counted whatever their id.
int countStarting(const std::vector<juce::String>& lines, const juce::String& head)
{
    int n = 0;
    for (const auto& l : lines)
        n += l.startsWith(head) ? 1 : 0;
    return n;
}

// Clicks the row's centre at x 60, then pumps and runs posted messages so that deferred handlers
// have run before the caller checks.
void clickRow(StsGrid& grid, int row)
{
    Mouse(grid).click(60, static_cast<float>(grid.rowBounds(row).getCentreY()));
    pump(20);
    runPosted();
}

// The whole editor with the splash gone and nothing sent so far.
struct Editor : EditorHarness
{
    // Hiding the splash may send messages, so forget() comes after it and tests start with nothing
    // recorded.
    Editor()
    {
        main->showAbout(false);
        forget();
    }
    // Throws if the main component has no multi selection after the tab switch, so the test fails
    // instead of dereferencing null.
    StpSelClass& multiSelection()
    {
        main->handleTab(FrameCode::tabMulti);
        auto* page = main->getMultiSelection();
        if (page == nullptr)
            throw std::runtime_error("no multi selection");
        return *page;
    }
    const ObjectBank& multis() { return state().deviceModel().setupBank().bank(); }
};
} // namespace

TEST(MultiSelection, TheMultiTabShowsItAndAPickSelectsTheMultiOnTheInstrument)
{
    Editor e;
    auto& page = e.multiSelection();
    EXPECT_TRUE(page.isShown());
    EXPECT_EQ(e.session().currentPageCode, PageCode::multiSelection);
    EXPECT_EQ(e.main->getModeShown(), 2);
    const auto opened = e.sent();
    // Only multi select messages are counted, so showing the page may send other messages but must
    // not select a multi.
    EXPECT_EQ(countStarting(opened, "F0 07 41 01 00 11"), 0) << "showing the page selects nothing";
    EXPECT_EQ(page.listedIds(), e.multis().listIds(4, 0));
    ASSERT_GE(page.getGrid().getRows(), 3);

    // Picking row 2 must send exactly one select for that row's id and update the host parameter.
    const int id = page.getGrid().itemAt(2);
    clickRow(page.getGrid(), 2);
    EXPECT_EQ(e.sent(), std::vector<juce::String>{multiSelect(id)});
    EXPECT_EQ(e.state().getHostParameter(HostParameterTable::multi), id);

    // The multi edit buffer holds the picked multi, and the overview its zones.
    const auto& buffer = e.state().deviceModel().multi();
    // The multi edit buffer receives the bank's record for the picked id byte for byte.
    EXPECT_EQ(buffer.record(), e.multis().recordBytes(id));
    auto& zones = page.getZones();
    ASSERT_GT(zones.getZoneCount(), 0);
    // The overview shows at most 16 zones, even when the buffer holds more.
    EXPECT_EQ(zones.getZoneCount(), juce::jmin(16, buffer.zoneCount()));
    for (int z = 0; z < zones.getZoneCount(); ++z)
    {
        // The test pairs the cells with these buffer addresses: (43, 93) for the program, (43, 17)
        // for the low key, (43, 18) for the high key.
        EXPECT_EQ(zones.programCell(z).getValue(), buffer.readParameter(z, 43, 93)) << z;
        EXPECT_EQ(zones.lowCell(z).getValue(), buffer.readParameter(z, 43, 17)) << z;
        EXPECT_EQ(zones.highCell(z).getValue(), buffer.readParameter(z, 43, 18)) << z;
    }
    EXPECT_EQ(page.getDisplay().getNumber(), id);
    EXPECT_EQ(page.getDisplay().getLine(0), e.multis().name(id).trimEnd());

    // Shown again later, the page preselects the current multi without
    // selecting it again.
    e.main->handleTab(FrameCode::tabMixer);
    e.forget();
    e.main->handleTab(FrameCode::tabMulti);
    EXPECT_EQ(page.getGrid().getSelectedValue(), id);
    EXPECT_EQ(countStarting(e.sent(), "F0 07 41 01 00 11"), 0);
}

TEST(MultiSelection, KeypadAndStepsPickAndAnEmptyIdIsSaidSo)
{
    Editor e;
    auto& page = e.multiSelection();
    e.forget();
    const auto ids = e.multis().listIds(4, 0);
    ASSERT_GE(ids.size(), 3);
    // Types the id one digit at a time on buttons named after each character, then presses Enter.
    for (auto c : juce::String(ids[1]))
        click(*findControl(page, juce::String::charToString(c)));
    click(*findControl(page, "Enter"));
    runPosted();
    EXPECT_EQ(e.sent(), std::vector<juce::String>{multiSelect(ids[1])});

    // ">" steps to the next listed id, ids[2], and selects it.
    click(*findControl(page, ">"));
    runPosted();
    EXPECT_EQ(e.sent(), std::vector<juce::String>{multiSelect(ids[2])});

    // A user slot the bank does not hold.
    int empty = 4000;
    while (e.multis().isOccupied(empty))
        ++empty;
    for (auto c : juce::String(empty))
        click(*findControl(page, juce::String::charToString(c)));
    click(*findControl(page, "Enter"));
    runPosted();
    EXPECT_TRUE(e.sent().empty());
    EXPECT_EQ(page.getDisplay().getLine(4), "ID " + juce::String(empty) + " is empty");
    EXPECT_EQ(e.state().getHostParameter(HostParameterTable::multi), ids[2]);

    // USER lists only user slots.
    click(*findControl(page, "USER"));
    for (const int id : page.listedIds())
        EXPECT_GE(id, 1024);
}

TEST(MultiSelection, EditAsksForTheMultiEditorOfTheCurrentMulti)
{
    PageHarness h;
    auto* s = &h.state();
    h.add(PageCode::multiSelection, [s] { return std::make_unique<StpSelClass>(*s); });
    // The harness opens the page on its own, with no editor around it.
    auto& page = dynamic_cast<StpSelClass&>(h.show(PageCode::multiSelection, {1, PageRequest::multi, 0}));
    h.forget();
    const int current = h.state().getHostParameter(HostParameterTable::multi);
    click(*findControlById(page, StpSelClass::actionEdit));
    const auto requests = h.requests();
    ASSERT_EQ(requests.size(), 1u);
    // EDIT asks to open the multi editor for the current multi host parameter and sends nothing
    // itself.
    EXPECT_EQ(requests[0], (PageRequest{PageRequest::openEditor, PageRequest::multi, 0, current, 0}));
}

namespace
{
// The favourites file with a multi in slot 0 and a program in slot 1.
struct CrossFavorites : ::testing::Test
{
    // Set by writeFavorites; slot 0 holds this multi.
    int multiId = 0;
    const int programId = 7;

    // Starting from an empty library folder means no favourites or bank files from earlier runs
    // are read; TearDown removes the folder again.
    void SetUp() override
    {
        UserFiles::libraryFolder().deleteRecursively();
        UserFiles::libraryFolder().createDirectory();
    }
    void TearDown() override { UserFiles::libraryFolder().deleteRecursively(); }

    // Encodes slot 0 as a multi and slot 1 as a program into a zero-filled 96-byte table, then
    // writes it to Favorites.dat; a failed write stops the test.
    void writeFavorites(int multi)
    {
        multiId = multi;
        juce::MemoryBlock table(96, true);
        FavoritesStore::encode(table, 0, {FavoritesStore::multi, multiId});
        FavoritesStore::encode(table, 1, {FavoritesStore::program, programId});
        ASSERT_TRUE(
            UserFiles::libraryFile("Favorites.dat").replaceWithData(table.getData(), table.getSize()));
    }
};

void pressSlot(FavoriteCont& panel, int slot)
{
    // A down and up at the same point presses the slot.
    Mouse(panel.getSlot(slot)).down(50, 50).up(50, 50);
    pump(20);
    // The hand-over's request, then the pick it makes on the other page.
    runPosted();
    runPosted();
}
} // namespace

TEST_F(CrossFavorites, ASlotOfTheOtherKindSwitchesTheModeAndGoesOnThere)
{
    std::unique_ptr<Editor> e;
    {
        // The bank is known once the editor is up; the file is read when the
        // panel opens.
        e = std::make_unique<Editor>();
        // The fourth listed multi goes into slot 0, so the bank must list at least four ids.
        writeFavorites(e->multis().listIds(4, 0)[3]);
    }
    e->main->handleTab(FrameCode::tabProgram);
    e->forget();
    auto& programFavorites = e->main->getProgramSelection()->openFavorites();

    // The multi slot on program selection: multi mode, multi selection with
    // its favourites open and the multi selected.
    pressSlot(programFavorites, 0);
    auto* multiPage = e->main->getMultiSelection();
    ASSERT_NE(multiPage, nullptr);
    EXPECT_TRUE(multiPage->isShown());
    ASSERT_NE(multiPage->getFavorites(), nullptr);
    EXPECT_TRUE(multiPage->getFavorites()->isOpen());
    EXPECT_EQ(e->main->getModeShown(), 2);
    EXPECT_EQ(e->state().getHostParameter(HostParameterTable::playingMode), 2);
    EXPECT_EQ(e->state().getHostParameter(HostParameterTable::multi), multiId);
    const auto toMulti = e->sent();
    EXPECT_EQ(countStarting(toMulti, "F0 07 41 01 00 11"), 1);
    EXPECT_TRUE(contains(toMulti, multiSelect(multiId)));
    EXPECT_EQ(multiPage->getGrid().getSelectedValue(), multiId);

    // The program slot on multi selection: program mode, program selection
    // with its favourites open, and the slot pressed there a moment later.
    pressSlot(*multiPage->getFavorites(), 1);
    auto* programPage = e->main->getProgramSelection();
    EXPECT_TRUE(programPage->isShown());
    EXPECT_TRUE(programPage->getFavorites()->isOpen());
    EXPECT_EQ(e->main->getModeShown(), 1);
    // The program slot is pressed on the program page a moment after the switch, so the test waits
    // for slot 1 to be marked selected, then runs posted messages once more.
    ASSERT_TRUE(waitFor([&] { return programPage->getFavorites()->getSlot(1).selected; }, 2000));
    runPosted();
    const auto toProgram = e->sent();
    EXPECT_TRUE(contains(toProgram, programSelect(0, programId)));
    // The program is selected on channel 0, and only once, though the press passed through two
    // pages.
    EXPECT_EQ(countStarting(toProgram, "F0 07 41 01 00 20"), 1) << "the program is selected once";
    EXPECT_EQ(e->state().getHostParameter(HostParameterTable::programIndex(0)), programId);
    EXPECT_EQ(e->state().getHostParameter(HostParameterTable::playingMode), 1);

    // A multi slot on multi selection picks the multi there.
    e->main->handleTab(FrameCode::tabMulti);
    auto& own = multiPage->openFavorites();
    // Picking row 0 first moves away from the favourite multi; forget() then drops that select, so
    // the only message left is the one from the slot press.
    clickRow(multiPage->getGrid(), 0);
    e->forget();
    pressSlot(own, 0);
    EXPECT_EQ(e->sent(), std::vector<juce::String>{multiSelect(multiId)});
    EXPECT_TRUE(multiPage->isShown());
}

TEST_F(CrossFavorites, AHeldSlotOnMultiSelectionAssignsAMultiThroughTheValueList)
{
    Editor e;
    writeFavorites(e.multis().listIds(4, 0)[3]);
    auto& page = e.multiSelection();
    auto& panel = page.openFavorites();
    // Holding slot 5 makes the panel's assign cell the page's value list cell; 2800 is the
    // descriptor the test expects for it.
    panel.slotHeld(5);
    runPosted();
    EXPECT_EQ(page.getValueListCell(), &panel.getAssignCell());
    EXPECT_EQ(panel.getAssignCell().getDescriptorId(), 2800) << "listed by multi names";
    const int chosen = e.multis().listIds(4, 0)[1];
    panel.getAssignCell().setValueWith(chosen, true, false);
    pump(20);
    // Two passes let the assignment and the pick it triggers both run before the checks.
    runPosted();
    runPosted();
    EXPECT_EQ(panel.getStore().entry(5), (FavoritesStore::Entry{FavoritesStore::multi, chosen}));
    EXPECT_EQ(e.state().getHostParameter(HostParameterTable::multi), chosen) << "and the multi is picked";
}
