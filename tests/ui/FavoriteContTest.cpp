/*
 * Tests the favourites panel of program selection: short presses, holds that reassign a slot
 * through the value list, multi slots, delayed presses, a damaged favorites file, and a hold
 * inside the full editor. Each test starts with the library folder removed. It writes
 * Favorites.dat when given bytes, builds a harness, and opens program selection with the panel
 * showing. Results are read from the PageRequests the page posts, the slots' selection and
 * display, and the file on disk.
 */
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/FavoritesStore.h"
#include "model/UserFiles.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/FavoriteCont.h"
#include "ui/iPrgSelClass.h"
#include "ui/MainComp.h"
#include "ui/ValueEntryPage.h"
#include "core/dialogs/FrameCode.h"
#include "ui/widgets/FavBut.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace toren::test;

namespace
{
// Program selection on channel 3 with its favourites panel open, the
// favorites file as the test lays it out.
struct FavoritesPanel : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    iPrgSelClass* page = nullptr;
    FavoriteCont* panel = nullptr;

    // Removing the library folder means no favorites file from an earlier test is read.
    void SetUp() override { UserFiles::libraryFolder().deleteRecursively(); }

    void openWith(const modeltest::Bytes& file)
    {
        // Empty bytes leave no file at all, so the panel starts with no favourites.
        if (!file.empty())
        {
            UserFiles::libraryFolder().createDirectory();
            ASSERT_TRUE(UserFiles::libraryFile("Favorites.dat").replaceWithData(file.data(), file.size()));
        }
        harness = std::make_unique<PageHarness>();
        auto* s = &harness->state();
        harness->add(PageCode::programSelection, [s] { return std::make_unique<iPrgSelClass>(*s); });
        page = &dynamic_cast<iPrgSelClass&>(harness->show(PageCode::programSelection, {1, 11, 2}));
        // The favourites panel is opened through its button, found by action ID and clicked as a
        // user would.
        click(*static_cast<StsBut*>(findControlById(*page, iPrgSelClass::actionFavorites)));
        panel = page->getFavorites();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isOpen());
        // Requests from opening the page are dropped, so each test sees only its own.
        harness->forget();
    }

    void TearDown() override
    {
        harness.reset();
        UserFiles::libraryFolder().deleteRecursively();
    }

    static modeltest::Bytes onDisk()
    {
        juce::MemoryBlock data;
        UserFiles::libraryFile("Favorites.dat").loadFileAsData(data);
        return modeltest::fromBlock(data);
    }
};

modeltest::Bytes table(std::initializer_list<std::tuple<int, int, int>> entries)
{
    // The table is 32 slots of three bytes each: kind, then the ID's high byte, then its low byte.
    // For example, slot 5 with ID 300 fills bytes 15 to 17 with 0, 0x01, 0x2C.
    modeltest::Bytes bytes(96, 0);
    for (const auto& [slot, kind, id] : entries)
    {
        bytes[static_cast<size_t>(3 * slot)] = static_cast<uint8_t>(kind);
        bytes[static_cast<size_t>(3 * slot + 1)] = static_cast<uint8_t>(id >> 8);
        bytes[static_cast<size_t>(3 * slot + 2)] = static_cast<uint8_t>(id & 0xFF);
    }
    return bytes;
}
} // namespace

TEST_F(FavoritesPanel, AShortPressPicksTheSlotsProgramAndHighlightsOnlyIt)
{
    openWith(table({{4, FavoritesStore::program, 7}, {9, FavoritesStore::program, 3}}));
    EXPECT_EQ(panel->getSlot(4).getDisplay().isVisible(), true);
    EXPECT_FALSE(panel->getSlot(0).getDisplay().isVisible()) << "an empty slot shows no display";

    // A category filter is set first, to show that a pick returns the filter to all.
    page->setFilter(5, iPrgSelClass::filterCategory);
    Mouse(panel->getSlot(4)).down(50, 50).up(50, 50);
    auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (PageRequest{PageRequest::pick, 11, 2, 7, 0}));
    EXPECT_EQ(page->getFilterMode(), iPrgSelClass::filterAll);
    EXPECT_TRUE(panel->getSlot(4).selected);

    Mouse(panel->getSlot(9)).down(50, 50).up(50, 50);
    EXPECT_EQ(harness->requests().at(0).value, 3);
    // Only the slot pressed last stays selected.
    for (int i = 0; i < FavoriteCont::slotCount; ++i)
        EXPECT_EQ(panel->getSlot(i).selected, i == 9) << i;

    // An empty slot picks nothing and posts nothing, but lights.
    Mouse(panel->getSlot(0)).down(50, 50).up(50, 50);
    EXPECT_TRUE(harness->requests().empty());
    EXPECT_TRUE(panel->getSlot(0).selected);
    EXPECT_FALSE(panel->getSlot(9).selected);
}

TEST_F(FavoritesPanel, AHeldSlotIsReassignedThroughTheValueList)
{
    openWith({});
    // Channel index 2's program is set to 12, so the value list opens at 12.
    harness->state().setHostParameterQuiet(HostParameterTable::programIndex(2), 12, false);

    // Held for the full second: a press (empty slot), then the value list.
    Mouse slot(panel->getSlot(5));
    slot.down(50, 50);
    // After 600 ms nothing has been posted. The test then waits up to 2000 ms for the hold to
    // post.
    pump(600);
    EXPECT_TRUE(harness->requests().empty()) << "not before the second";
    ASSERT_TRUE(waitFor([&] { return harness->requestCount > 0; }, 2000));
    slot.up(50, 50);
    auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::valuePopup);
    ASSERT_EQ(page->getValueListCell(), &panel->getAssignCell());
    EXPECT_EQ(panel->getAssignCell().getValue(), 12) << "the list starts at the channel's program";
    EXPECT_EQ(panel->getAssigning(), 5);

    // The list's choice: program 300 into slot 5, bytes 15 to 17.
    panel->getAssignCell().setValueWith(300, true, true);
    // The test waits until the whole 96-byte table is on disk before reading the slot's bytes.
    ASSERT_TRUE(waitFor([&] { return onDisk().size() == 96u; }));
    const auto disk = onDisk();
    EXPECT_EQ(modeltest::Bytes(disk.begin() + 15, disk.begin() + 18), (modeltest::Bytes{0, 0x01, 0x2C}));
    requests = harness->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), (PageRequest{PageRequest::pick, 11, 2, 300, 0})) << "and it is picked";
    EXPECT_EQ(panel->getSlot(5).getDisplay().isVisible(), true);
    EXPECT_TRUE(harness->sent().empty()) << "the assign cell sends nothing to the instrument";
}

TEST_F(FavoritesPanel, AHoldWithoutAChoiceLeavesTheSlot)
{
    openWith(table({{31, FavoritesStore::program, 44}}));
    panel->slotHeld(31);
    harness->requests();
    // The list closed without a choice: nothing changes.
    EXPECT_EQ(panel->getStore().entry(31), (FavoritesStore::Entry{FavoritesStore::program, 44}));
    EXPECT_EQ(onDisk(), table({{31, FavoritesStore::program, 44}}));
}

TEST_F(FavoritesPanel, AMultiSlotHandsOverToMultiSelection)
{
    // A multi entry with ID 1025 in slot 2. A press hands over with switchMode instead of a pick,
    // and the slot does not light.
    openWith(table({{2, FavoritesStore::multi, 1025}}));
    Mouse(panel->getSlot(2)).down(50, 50).up(50, 50);
    const auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (PageRequest{PageRequest::switchMode, 11, 2, 1025, 2}));
    EXPECT_FALSE(panel->getSlot(2).selected);
}

TEST_F(FavoritesPanel, PressLaterActsAfterItsTime)
{
    openWith(table({{6, FavoritesStore::program, 9}}));
    // pressLater posts nothing at once; the press happens only after its delay.
    panel->pressLater(6);
    EXPECT_TRUE(harness->requests().empty());
    ASSERT_TRUE(waitFor([&] { return harness->requestCount > 0; }, 2000));
    const auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value, 9);
    EXPECT_TRUE(panel->getSlot(6).selected);
}

TEST_F(FavoritesPanel, ADamagedFileIsShownInWordsAndNeverWrittenOver)
{
    // Forty bytes of 0x55 are not a favorites table, so the panel reports a problem and refuses to
    // save.
    const modeltest::Bytes damaged(40, 0x55);
    openWith(damaged);
    EXPECT_TRUE(panel->getProblem().contains("could not be read as favorites"));
    panel->slotHeld(0);
    EXPECT_TRUE(harness->requests().empty()) << "no value list for a slot that cannot be saved";
    EXPECT_EQ(onDisk(), damaged);

    // The panel can still be closed while the file is damaged.
    click(*static_cast<StsBut*>(findControl(*panel, "CLOSE")));
    EXPECT_FALSE(panel->isOpen());
}

TEST(FavoritesInTheEditor, AHeldSlotOpensTheValueListOverTheWindow)
{
    // This test has no fixture, so it clears the library folder itself.
    UserFiles::libraryFolder().deleteRecursively();
    EditorHarness e;
    e.main->showAbout(false);
    e.main->handleTab(FrameCode::tabProgram);
    auto* selection = e.main->getProgramSelection();
    ASSERT_NE(selection, nullptr);
    auto& panel = selection->openFavorites();
    panel.slotHeld(0);
    // runPosted lets the posted value-list request reach the main component, which shows the value
    // entry page.
    runPosted();
    auto* list = e.main->getPages().get<ValueEntryPage>(PageCode::valuePopup);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isShown());
    EXPECT_TRUE(list->getPanel().isOpen());
    EXPECT_EQ(list->getPanel().getCell(), &panel.getAssignCell());
}
