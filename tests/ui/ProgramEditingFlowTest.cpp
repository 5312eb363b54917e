// The program editing pages in the whole editor: how program selection, the
// editors, the parameter window, the channel panel and the write dialog open
// and close each other.

#include "core/EditBufferDumps.h"
#include "core/HostParameterTable.h"
#include "core/dialogs/PageCode.h"
#include "core/dialogs/WriteSnd.h"
#include "library/VinfoPclass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "model/ProgramLayout.h"
#include "support/ProgramEditing.h"
#include "ui/MainComp.h"
#include "ui/PrgSelClass.h"
#include "ui/Prg_Copy.h"
#include "ui/ProgramEdit.h"
#include "ui/ProgramQB7Edit.h"
#include "ui/iPrgSelClass.h"
#include "ui/multi/Arp_Cont.h"
#include "ui/multi/Edit_Arp.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Runs the whole editor over a simulated link, and each test acts through the main component's
// controls.
struct Flow : ::testing::Test
{
    std::unique_ptr<EditorHarness> e;

    void SetUp() override
    {
        e = std::make_unique<EditorHarness>();
        // The link has to report ON-LINE before any page is used; the about box is closed so it
        // does not cover the controls pressed below.
        ASSERT_TRUE(waitFor([&] { return e->main->getStatusText().endsWith("ON-LINE"); }));
        e->main->showAbout(false);
    }
    void TearDown() override { e.reset(); }

    // The instrument behind the simulated link, where storeProgram also puts each record.
    TorenSimulator& instrument() { return e->link.sim->instrument(); }

    // Program selection of channel 1 with `id` as the channel's program.
    void select(int id, const Bytes& record)
    {
        storeProgram(e->state(), instrument(), id, record);
        // Channel index 0 is the channel 1 of the comment above; events() then runs the queued
        // updates.
        selectProgram(e->state(), 0, id);
        e->main->setMode(1);
        e->events();
    }
    void press(const juce::String& caption)
    {
        // Looks a control up by its caption; if none is found the test fails with the caption in
        // the message.
        auto* c = findControl(*e->main, caption);
        ASSERT_NE(c, nullptr) << caption;
        click(*c);
        e->events();
    }
};

Edit_Arp* arpEditorIn(juce::Component& root)
{
    // Depth-first search of the component tree that returns the first Edit_Arp found, or null.
    for (auto* child : root.getChildren())
    {
        if (auto* editor = dynamic_cast<Edit_Arp*>(child))
            return editor;
        if (auto* inner = arpEditorIn(*child))
            return inner;
    }
    return nullptr;
}
} // namespace

TEST_F(Flow, ArpOpensTheChannelsArpeggiatorOverEitherEditorAndCloseReturnsToIt)
{
    struct Case
    {
        int id;
        bool organ;
    };
    // The same steps run over the program editor and the organ editor, both found by ProgramEdit's
    // button ids.
    for (const auto& c : {Case{1630, false}, Case{1631, true}})
    {
        select(c.id, modeltest::programRecord(programPlan("Arp Test", 1, c.organ)));
        press("EDIT");
        juce::Component* editor = c.organ ? static_cast<juce::Component*>(e->main->getOrganEditor())
                                          : static_cast<juce::Component*>(e->main->getProgramEditor());
        ASSERT_NE(editor, nullptr);
        e->forget();
        // forget() just before this means sent(1) holds only what the arp button caused.
        click(*findControlById(*editor, ProgramEdit::arpButton));
        e->events();
        auto* arp = arpEditorIn(*e->main);
        ASSERT_NE(arp, nullptr) << (c.organ ? "organ" : "program") << " editor";
        EXPECT_TRUE(arp->isShown());
        // The arp editor targets channel index 0, the channel of the selected program.
        EXPECT_TRUE(arp->getTarget() == ArpTarget::channel(0));
        const auto sent = e->sent(1);
        EXPECT_NE(std::find(sent.begin(), sent.end(), "F0 07 41 01 00 02 00 00 00 06 00 00 F7"), sent.end());

        click(arp->getPanel()->getCloseButton());
        e->events();
        EXPECT_EQ(arpEditorIn(*e->main), nullptr);
        // Closing the arp editor leaves the underlying editor in place.
        EXPECT_TRUE(editor->isShowing() || editor->isVisible());
        // Closing the editor returns to program selection, so the next case starts from there.
        click(*findControlById(*editor, ProgramEdit::closeButton));
        e->events();
    }
}

TEST_F(Flow, EditOpensTheEditorThatSuitsTheProgramAndCloseReturns)
{
    select(1600, modeltest::programRecord(programPlan("Plain", 2)));
    press("EDIT");
    ASSERT_NE(e->main->getProgramEditor(), nullptr);
    EXPECT_TRUE(e->main->getProgramEditor()->isShown());
    EXPECT_FALSE(e->main->getProgramSelection()->isShown());
    EXPECT_EQ(e->session().currentPageCode, PageCode::programEditor);
    click(*findControlById(*e->main->getProgramEditor(), ProgramEdit::closeButton));
    e->events();
    EXPECT_TRUE(e->main->getProgramSelection()->isShown());

    // An organ program opens the organ editor instead, and the program editor stays hidden.
    select(1601, modeltest::programRecord(programPlan("Tonewheel", 1, true)));
    press("EDIT");
    ASSERT_NE(e->main->getOrganEditor(), nullptr);
    EXPECT_TRUE(e->main->getOrganEditor()->isShown());
    EXPECT_FALSE(e->main->getProgramEditor()->isShown());
}

TEST_F(Flow, InfoAndParametersOpenTheirPages)
{
    select(1610, modeltest::programRecord(programPlan("Info", 1)));
    press("INFO");
    ASSERT_NE(e->main->getParameterInfo(), nullptr);
    // The parameter window opens for channel index 0 and is gone entirely after close.
    EXPECT_EQ(e->main->getParameterInfo()->getChannel(), 0);
    click(*findControlById(*e->main->getParameterInfo(), VinfoPclass::closeButton));
    e->events();
    EXPECT_EQ(e->main->getParameterInfo(), nullptr);

    press("PARAMETERS");
    ASSERT_NE(e->main->getChannelPanel(), nullptr);
    EXPECT_TRUE(e->main->getChannelPanel()->isShown());
    click(*findControlById(*e->main->getChannelPanel(), PrgSelClass::closeButton));
    e->events();
    // The channel panel's close returns to program selection.
    EXPECT_TRUE(e->main->getProgramSelection()->isShown());
}

TEST_F(Flow, AWrittenProgramBecomesTheChannelsProgramInTheList)
{
    select(1620, modeltest::programRecord(programPlan("To Write", 1)));
    press("EDIT");
    click(*findControlById(*e->main->getProgramEditor(), ProgramEdit::writeButton));
    e->events();
    auto* dialog = e->main->getWriteDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setWriteName("Warm Pad");
    dialog->setDestination(1030);
    dialog->write();
    // The dialog removes itself only once the write has finished over the link, so the wait is
    // longer.
    ASSERT_TRUE(waitFor([&] { return e->main->getWriteDialog() == nullptr; }, 5000));
    e->events();
    EXPECT_TRUE(e->main->getProgramSelection()->isShown());
    // The channel's program parameter and the list's selection both move to 1030; the bank name is
    // padded with spaces to 20 characters.
    EXPECT_EQ(e->state().getHostParameter(HostParameterTable::programIndex(0)), 1030);
    EXPECT_EQ(e->main->getProgramSelection()->getGrid().getSelectedValue(), 1030);
    EXPECT_EQ(e->state().deviceModel().programBank().programName(1030), "Warm Pad            ");
}

TEST_F(Flow, ImportLayerCopiesALayerOfAnotherProgram)
{
    auto source = modeltest::programRecord(programPlan("Source", 3));
    // Layer index 2 of the source is filled with 0x2A so the copied bytes can be recognized.
    std::fill(source.begin() + toren::layerOffset(2), source.begin() + toren::layerOffset(3), 0x2A);
    storeProgram(e->state(), instrument(), 1631, source);
    select(1630, modeltest::programRecord(programPlan("Destination", 2)));
    press("EDIT");
    auto* editor = e->main->getProgramEditor();
    // Menu item 2 targets destination layer index 1.
    editor->showMenu = [](juce::PopupMenu, std::function<void(int)> done) { done(2); };
    click(*findControlById(*editor, ProgramEdit::importButton));
    e->events();
    auto* copy = e->main->getPages().get<Prg_Copy>(PageCode::layerCopy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDestination(), 1);
    copy->chooseSource(1631);
    // Choosing the source shows all three of its layers.
    EXPECT_EQ(copy->getLayers().getLayerCount(), 3);
    e->forget();
    copy->copyLayer(2);
    EXPECT_TRUE(copy->getStatus().endsWith(" - Copied."));
    const Bytes layer(318, 0x2A);
    // Layer index 1 of the channel's edit buffer now holds the copied 318 bytes, and exactly one
    // message went out for it.
    EXPECT_EQ(bytesOf(e->state().deviceModel().programEdit(0).layer(1).bytes()), layer);
    const auto sent = e->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].startsWith("F0 07 41 01 00 02 00 00 00 01 01 01")) << "channel 1, layer 2";

    // One step of the undo history puts the layer back.
    ASSERT_TRUE(editor->undo());
    EXPECT_NE(bytesOf(e->state().deviceModel().programEdit(0).layer(1).bytes()), layer);
}

TEST_F(Flow, AProgramDumpOfTheWrongLengthIsShownOnTheStatusLine)
{
    auto dump = bytesOf(EditBufferDumps::dumpMessage(2, 4, 1, 0, juce::MemoryBlock(318, true)));
    // Removing one byte leaves the dump one byte short.
    dump.erase(dump.begin() + 40);
    e->link.sim->sendFromInstrument(dump);
    ASSERT_TRUE(waitFor(
        [&]
        {
            // events() inside the wait lets the status line update between checks; the message
            // names channel index 4 as channel 5.
            e->events();
            return e->main->getStatusText().startsWith(
                "The instrument sent channel 5's program data cut short");
        }));
}
