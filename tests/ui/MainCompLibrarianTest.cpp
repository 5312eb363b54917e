/*
 * Checks where the COMPARE, EXPORT and IMPORT buttons of program selection lead in the whole
 * editor. The fixture sets FileMan::responder so every file dialog answers with one temporary .syx
 * file. It opens the program tab and clears the sent log. press() finds a button by its caption
 * and lets its posted work run. waitForLibrarian() waits until the librarian page exists and has
 * stopped importing, and only then are its report and files read.
 */
#include "core/SysExFile.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "library/FileMan.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainComp.h"
#include "ui/ProgramComparePage.h"
#include "ui/SysExLibrarianPage.h"
#include "ui/iPrgSelClass.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// The whole editor with program selection up and the file dialogs answered
// by the test.
struct LibrarianRoutes : ::testing::Test
{
    std::unique_ptr<EditorHarness> e;
    iPrgSelClass* selection = nullptr;
    juce::TemporaryFile answerFile{".syx"};

    void SetUp() override
    {
        // Set before the editor is built, so every file choice the editor makes gets the test's
        // file.
        FileMan::responder = [this](FileMan::Kind, const juce::String&) { return answerFile.getFile(); };
        e = std::make_unique<EditorHarness>();
        e->main->showAbout(false);
        e->main->handleTab(FrameCode::tabProgram);
        selection = e->main->getProgramSelection();
        ASSERT_NE(selection, nullptr);
        e->forget();
    }
    void TearDown() override
    {
        // The editor goes before the responder is cleared, so the responder stays set for the
        // editor's whole life.
        e.reset();
        FileMan::responder = nullptr;
    }

    void press(const juce::String& caption)
    {
        // Only direct children of the selection are searched. FAIL is fatal and ends the test when
        // no caption matches.
        for (auto* child : selection->getChildren())
            if (auto* b = dynamic_cast<StsBut*>(child); b != nullptr && b->caption == caption)
            {
                click(*b);
                runPosted();
                return;
            }
        FAIL() << "no button " << caption;
    }

    SysExLibrarianPage* librarian()
    {
        return e->main->getPages().get<SysExLibrarianPage>(PageCode::librarian);
    }

    void waitForLibrarian()
    {
        // Running posted messages first lets the page be created. The wait allows up to 10000 for
        // a slow import, and the last run lets the work posted after it finish.
        runPosted();
        ASSERT_TRUE(waitFor([&] { return librarian() != nullptr && !librarian()->isImporting(); }, 10000));
        runPosted();
    }
};
} // namespace

TEST_F(LibrarianRoutes, CompareOpensWithTheHighlightedProgramOnOneSide)
{
    selection->getGrid().selectValue(5, false);
    // The selection made above leaves nothing queued before the button is pressed.
    selection->getGrid().eventQueue.clearQuick();
    press("COMPARE");
    auto* compare = e->main->getPages().get<ProgramComparePage>(PageCode::programCompare);
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isShown());
    EXPECT_EQ(compare->getOther(), 5);
    // The compare page counts channels from 0 and the state counts from 1, so current channel 5
    // gives 4.
    EXPECT_EQ(compare->getChannel(), e->state().getCurrentChannel() - 1);
    EXPECT_TRUE(e->sent().empty()) << "comparing sends nothing";
}

TEST_F(LibrarianRoutes, ExportWritesExactlyTheListedPrograms)
{
    // The filter has to leave at least two programs, or the order check below proves nothing.
    selection->setSearchText("a");
    const auto listed = selection->listedIds();
    ASSERT_GT(listed.size(), 1);
    // The popup is answered at once with "export listed", with no menu on screen.
    selection->showMenu = [](juce::PopupMenu, juce::Component&, std::function<void(int)> done)
    { done(iPrgSelClass::exportListed); };
    press("EXPORT");
    waitForLibrarian();

    juce::MemoryBlock bytes;
    ASSERT_TRUE(answerFile.getFile().loadFileAsData(bytes));
    const auto objects =
        SysExFile::decode(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize()).objects;
    // Reading the written file back shows that it holds exactly the listed ids, in order.
    ASSERT_EQ(objects.size(), static_cast<size_t>(listed.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i].id, listed[static_cast<int>(i)]) << "in the list's order";
    EXPECT_TRUE(librarian()->getReport().startsWith("Exported " + juce::String(listed.size()) + " of the " +
                                                    juce::String(listed.size()) + " listed Programs"))
        << librarian()->getReport();
}

TEST_F(LibrarianRoutes, AnImportShowsInTheListAtOnce)
{
    modeltest::ProgramPlan plan;
    plan.name = "Zebra Grand";
    const auto record = modeltest::programRecord(plan);
    // The built record is split after its first 20 bytes into the two blocks the encoder takes. It
    // is filed as a program with id 1030.
    const auto bytes = SysExFile::encode({{toren::kind::program, 1030, juce::MemoryBlock(record.data(), 20),
                                           juce::MemoryBlock(record.data() + 20, record.size() - 20)}});
    ASSERT_TRUE(answerFile.getFile().replaceWithData(bytes.getData(), bytes.getSize()));

    selection->setSearchText("zebra");
    // No row before the import, so the one row afterwards can only come from re-reading the bank.
    // The lowercase search finding "Zebra Grand" shows that matching ignores case.
    EXPECT_EQ(selection->getGrid().getRows(), 0);
    press("IMPORT");
    waitForLibrarian();
    EXPECT_TRUE(librarian()->getReport().startsWith("Imported 1 Programs")) << librarian()->getReport();
    const auto listed = selection->listedIds();
    ASSERT_EQ(listed.size(), 1) << "the list re-read the bank";
    EXPECT_EQ(listed[0], 1030);
    EXPECT_TRUE(e->sent().empty()) << "importing sends the instrument nothing";

    // Esc (the page's CLOSE) takes the page away; program selection is still there.
    EXPECT_TRUE(librarian()->dismiss());
    // dismiss() only starts the close, and the page goes away later.
    EXPECT_TRUE(waitFor([&] { return librarian() == nullptr; }));
    EXPECT_TRUE(selection->isShown());
}
