#include "core/HostParameterTable.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "core/dialogs/WriteSnd.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "sim/SimProgramWire.h"
#include "support/PageHarness.h"
#include "ui/ChMixerComp.h"
#include "ui/StpSelClass.h"
#include "ui/MainComp.h"
#include "ui/multi/SetupEdit.h"
#include "ui/multi/Stp_Copy.h"
#include "ui/widgets/StsBut.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct MultiFlow : ::testing::Test
{
    std::unique_ptr<EditorHarness> e;

    void SetUp() override
    {
        e = std::make_unique<EditorHarness>();
        ASSERT_TRUE(waitFor([&] { return e->main->getStatusText().endsWith("ON-LINE"); }));
        e->main->showAbout(false);
        e->events();
    }
    void TearDown() override { e.reset(); }

    void press(SetupEdit& editor, int id)
    {
        click(*editor.getButton(id));
        e->events();
    }

    // MULTI shows multi selection; its EDIT opens the editor.
    void openEditor()
    {
        e->main->handleTab(FrameCode::tabMulti);
        e->events();
        auto* selection = e->main->getMultiSelection();
        ASSERT_NE(selection, nullptr);
        click(*findControlById(*selection, StpSelClass::actionEdit));
        e->events();
    }
};
} // namespace

// Multi selection's EDIT opens the editor on the multi chosen there; its buttons open the write and zone copy
// dialogs, and CLOSE leaves it.
TEST_F(MultiFlow, TheEditorsButtonsOpenTheirDialogsAndCloseLeaves)
{
    openEditor();
    auto* editor = e->main->getMultiEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isShown());
    EXPECT_FALSE(e->main->getMixer()->isShown());
    EXPECT_EQ(e->session().currentPageCode, PageCode::multiEditor);

    press(*editor, SetupEdit::importButton);
    ASSERT_NE(e->main->getZoneCopy(), nullptr);
    EXPECT_EQ(e->main->getZoneCopy()->getTarget(), 0);
    EXPECT_TRUE(e->main->getZoneCopy()->dismiss());
    e->events();
    EXPECT_EQ(e->main->getZoneCopy(), nullptr);

    press(*editor, SetupEdit::writeButton);
    ASSERT_NE(e->main->getWriteDialog(), nullptr);
    e->main->closeWriteDialog();

    press(*editor, SetupEdit::closeButton);
    EXPECT_FALSE(editor->isShown());
    EXPECT_TRUE(e->main->getMixer()->isShown());

    // The page host's own route: showPage with the multi editor's code.
    e->main->showPage(5, PageCode::multiEditor, true, 14, 2);
    EXPECT_TRUE(editor->isShown());
}

// A common B dump of the wrong length is not taken, and the user is told so
// in words; the multi edit buffer keeps what it had.
TEST_F(MultiFlow, AMultiDumpOfTheWrongLengthIsShownOnTheStatusLine)
{
    openEditor();
    const auto before = e->state().deviceModel().multi().common().bytes();
    Bytes dump = SimProgramWire::dump(11, 0, 1, 0, Bytes(393, 0x22));
    ASSERT_TRUE(e->link.deliver(dump));
    ASSERT_TRUE(waitFor(
        [&]
        {
            e->events();
            return e->main->getStatusText().contains("effects settings cut short or too long");
        }));
    EXPECT_EQ(e->state().deviceModel().multi().common().bytes(), before);
}
