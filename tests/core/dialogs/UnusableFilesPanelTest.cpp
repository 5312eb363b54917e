/*
 * Starts the editor with bank files that can be read but hold no bank, then checks the panel that
 * lists them. It checks each row's text, the START AFRESH path and the KEEP FILES path. START
 * AFRESH moves the file aside under a .damaged name and saves the bank in its place. KEEP FILES
 * closes the panel without touching the file. The fixture clears the bank files and any
 * moved-aside copies around every test, so each test starts from the same library folder.
 */
#include "core/dialogs/UnusableFilesPanel.h"
#include "model/FactoryData.h"
#include "model/ObjProgramBankClass.h"
#include "model/UserFiles.h"
#include "support/PageHarness.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct UnusableFiles : ::testing::Test
{
    void SetUp() override { removeBankFiles(); }
    void TearDown() override
    {
        removeBankFiles();
        for (const auto& f :
             UserFiles::libraryFolder().findChildFiles(juce::File::findFiles, false, "*.damaged*"))
            f.deleteFile();
    }
};

// Returns null when the label is not found, or when the control or any parent below root is
// hidden; root's own visibility is not checked, since the loop stops there.
juce::Component* visibleControl(juce::Component& root, const juce::String& label)
{
    // Nothing is on a screen here: shown means visible up to the window.
    auto* c = findControl(root, label);
    for (auto* p = c; p != nullptr && p != &root; p = p->getParentComponent())
        if (!p->isVisible())
            return nullptr;
    return c;
}
} // namespace

TEST_F(UnusableFiles, AreShownAtStartAndStartedAfreshOnlyWhenTheUserChooses)
{
    // A program file overwritten with zeros: it reads, but holds no bank.
    const auto programFile = UserFiles::libraryFile(UserFiles::bankFileName(toren::kind::program));
    const juce::MemoryBlock zeros(40000, true);
    ASSERT_TRUE(UserFiles::writeBankFile(toren::kind::program, zeros));

    EditorHarness editor;
    auto* afresh = visibleControl(*editor.main, "START AFRESH");
    ASSERT_NE(afresh, nullptr) << "the file is reported at start";
    auto* panel = afresh->findParentComponentOfClass<UnusableFilesPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rowCount(), 1);
    EXPECT_EQ(panel->rowText(0),
              UserFiles::bankFileName(toren::kind::program) +
                  ": it does not hold a whole bank (cut short, or overwritten with other data).");
    EXPECT_TRUE(panel->getBox().contains(afresh->getBounds()));
    EXPECT_EQ(editor.state().deviceModel().programBank().bank().image(),
              FactoryData::builtInImage(toren::kind::program))
        << "the built-in set stands in";

    // After the click the button hides and row 0 changes in place: it is the same file, now
    // reported as moved.
    click(*afresh);
    EXPECT_FALSE(afresh->isVisible());
    const auto aside = programFile.getSiblingFile(programFile.getFileName() + ".damaged");
    EXPECT_EQ(panel->rowText(0), programFile.getFileName() + ": moved aside as " + aside.getFileName() +
                                     "; this bank is saved in its place from now on.");
    juce::MemoryBlock kept;
    ASSERT_TRUE(aside.loadFileAsData(kept));
    EXPECT_EQ(kept, zeros) << "moved, never deleted";
    // The file now on disk holds the bank the editor uses, which is the built-in image checked
    // above.
    EXPECT_EQ(UserFiles::readBankFile(toren::kind::program),
              editor.state().deviceModel().programBank().bank().image());

    click(*findControl(*editor.main, "KEEP FILES"));
    EXPECT_EQ(visibleControl(*editor.main, "KEEP FILES"), nullptr) << "the panel closed";
}

TEST_F(UnusableFiles, NothingIsShownWhenEveryFileIsUsable)
{
    EditorHarness editor;
    // Uses findControl, not visibleControl: the control must not exist at all, hidden or not.
    EXPECT_EQ(findControl(*editor.main, "KEEP FILES"), nullptr);
}

TEST_F(UnusableFiles, KeepingLeavesTheFilesAsTheyAre)
{
    const juce::MemoryBlock zeros(4000, true);
    ASSERT_TRUE(UserFiles::writeBankFile(toren::kind::keyMap, zeros));
    {
        EditorHarness editor;
        auto* keep = visibleControl(*editor.main, "KEEP FILES");
        ASSERT_NE(keep, nullptr);
        click(*keep);
        EXPECT_EQ(visibleControl(*editor.main, "KEEP FILES"), nullptr);
    }
    EXPECT_EQ(UserFiles::readBankFile(toren::kind::keyMap), zeros) << "the run ended without writing over it";
}
