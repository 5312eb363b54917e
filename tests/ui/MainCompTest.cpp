#include "app/PlugSEAudioProcessor.h"
#include "core/HostParameterTable.h"
#include "core/dialogs/AboutPanel.h"
#include "core/dialogs/AppBar.h"
#include "core/dialogs/AppFoot.h"
#include "core/dialogs/MIDI_Setup.h"
#include "core/dialogs/MIDI_scan.h"
#include "core/dialogs/RecTrn.h"
#include "core/dialogs/UpdHostCont.h"
#include "model/UserFiles.h"
#include "sim/TorenSimulator.h"
#include "core/CentralEvent.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/ChMixerComp.h"
#include "ui/MainComp.h"
#include "ui/Mixer_Channel.h"
#include "ui/iPrgSelClass.h"
#include "ui/widgets/StsGrid.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// The application's editor on the simulated instrument, answering the
// identity request as the given model (or not at all).
struct Editor : EditorHarness
{
    static Options options(bool answering, const char* model)
    {
        Options o;
        o.model = model;
        o.faults.silent = !answering;
        return o;
    }

    explicit Editor(bool answering = true, const char* model = "toren")
        : EditorHarness(options(answering, model))
    {
    }
};
} // namespace

TEST(MainComp, StartsWithSplashMixerAndConnection)
{
    Editor e;
    ASSERT_NE(e.main->getAboutPanel(), nullptr) << "splash at start";
    ASSERT_NE(e.main->getMixer(), nullptr);
    EXPECT_TRUE(e.main->getMixer()->isShown());
    EXPECT_EQ(e.session().currentPageCode, PageCode::mixer);

    ASSERT_TRUE(waitFor([&] { return e.main->getStatusText() == "QUELLMAR TOREN: ON-LINE"; }));
    EXPECT_TRUE(waitFor([&] { return e.main->getConnectionPanel() == nullptr; }))
        << "the scan finished once the instrument answered";
    EXPECT_TRUE(waitFor([&] { return e.main->getAboutPanel() == nullptr; }, MainComp::splashMs + 1000))
        << "the splash closes by itself";

    // A second editor for the same processor shows no splash.
    MainComp again(*e.processor);
    EXPECT_EQ(again.getAboutPanel(), nullptr);
}

TEST(MainComp, StatusLineFollowsTheConnection)
{
    Editor e(true, "mismatch");
    ASSERT_TRUE(waitFor([&] { return e.main->getStatusText().contains("ON-LINE"); }));
    EXPECT_EQ(e.main->getStatusText(),
              "Connected - Device Unknown: ON-LINE THIS VERSION WILL NOT WORK CORRECTLY "
              "WITH Connected - Device Unknown");
    e.main->showMidiPage(true);
    EXPECT_EQ(e.main->getMidiPage()->getStatusText(), e.main->getStatusText());

    // Let every answer to the scan arrive, then ask where nothing can answer.
    ASSERT_TRUE(waitFor([&] { return e.main->getConnectionPanel() == nullptr; }));
    pump(100);
    e.state().getOutput().close();
    e.state().requestIdentity();
    e.events();
    EXPECT_EQ(e.main->getStatusText(), "OFF-LINE");
    EXPECT_EQ(e.main->getMidiPage()->getStatusText(), "OFF-LINE");
}

TEST(MainComp, WithoutAnInstrumentTheConnectionPanelStaysAfterTheSplash)
{
    Editor e(false);
    ASSERT_NE(e.main->getConnectionPanel(), nullptr);
    ASSERT_TRUE(waitFor([&] { return e.main->getConnectionPanel()->isNotConnected(); }, 3000));
    e.main->showAbout(false); // the splash goes
    ASSERT_NE(e.main->getConnectionPanel(), nullptr);
    EXPECT_TRUE(e.main->getConnectionPanel()->isVisible());
}

TEST(MainComp, TabsAreIgnoredDuringTransfersAndCloseTheMidiPageOnTheirWay)
{
    Editor e;
    e.main->showAbout(false);
    e.main->openTransferDialog(MIDI_Setup::receiveData);
    e.main->handleTab(FrameCode::tabProgram);
    EXPECT_NE(e.main->getTransferDialog(), nullptr);
    EXPECT_EQ(e.main->getProgramSelection(), nullptr);
    EXPECT_TRUE(e.main->getMixer()->isShown());
    e.main->closeTransferDialog();

    e.main->showMidiPage(true);
    // The press reaches the tab bar through the page.
    e.main->setVisible(true);
    auto* pressed = e.main->getComponentAt(300, 30);
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(pressed == &e.main->getAppBar() || e.main->getAppBar().isParentOf(pressed));
    EXPECT_EQ(e.main->getComponentAt(300, 200), e.main->getMidiPage());
    // The MIDI tab itself only closes the page.
    e.main->handleTab(FrameCode::tabMidi);
    EXPECT_EQ(e.main->getMidiPage(), nullptr);
    EXPECT_EQ(e.main->getProgramSelection(), nullptr);
    EXPECT_TRUE(e.main->getMixer()->isShown());

    // Any other tab closes it and goes to its page at once.
    e.main->showMidiPage(true);
    e.main->handleTab(FrameCode::tabProgram);
    EXPECT_EQ(e.main->getMidiPage(), nullptr);
    ASSERT_NE(e.main->getProgramSelection(), nullptr) << "one press: the page closes and the tab opens";
    EXPECT_TRUE(e.main->getProgramSelection()->isShown());
    EXPECT_FALSE(e.main->getMixer()->isShown());
    EXPECT_EQ(e.state().getHostParameter(HostParameterTable::playingMode), 1);

    e.main->handleTab(FrameCode::tabMixer);
    EXPECT_TRUE(e.main->getMixer()->isShown());
    EXPECT_FALSE(e.main->getProgramSelection()->isShown());

    // Pages still to come are accepted without harm.
    for (int code : {FrameCode::tabControls, FrameCode::tabKeys, FrameCode::tabWrite})
        e.main->handleTab(code);
    e.main->handleTab(FrameCode::tabMulti);
    EXPECT_EQ(e.state().getHostParameter(HostParameterTable::playingMode), 2);
}

TEST(MainComp, NoteOnsLightOnlyChannelsOneToSixteen)
{
    Editor e;
    auto& mixer = *e.main->getMixer();
    for (int channel : {0, 17})
        e.state().postEvent(CentralEvent::noteOn(channel, 60, 100));
    e.state().postEvent(CentralEvent::noteOn(5, 60, 90));
    e.main->handleCentralStateEvents();
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(mixer.getStrip(c).getMeter().getLevel(), c == 4 ? 90 : 0) << c;
}

TEST(MainComp, ModeNotificationsWithin25msGiveOneCheck)
{
    Editor e;
    e.main->showAbout(false);
    e.main->handleTab(FrameCode::tabProgram); // program mode, program selection shown
    ASSERT_TRUE(e.main->getProgramSelection()->isShown());
    pump(60);
    e.main->handleCentralStateEvents();

    // 2 then back to 1 before the check runs: nothing to switch.
    e.state().setHostParameterQuiet(HostParameterTable::playingMode, 2, false);
    e.state().setHostParameterQuiet(HostParameterTable::playingMode, 1, false);
    e.main->handleCentralStateEvents();
    pump(80);
    EXPECT_TRUE(e.main->getProgramSelection()->isShown());

    // A lasting change shows the mixer once the check runs.
    e.state().setHostParameterQuiet(HostParameterTable::playingMode, 2, false);
    e.main->handleCentralStateEvents();
    EXPECT_TRUE(e.main->getProgramSelection()->isShown()) << "not before 25 ms";
    pump(80);
    EXPECT_TRUE(e.main->getMixer()->isShown());
    EXPECT_EQ(e.main->getModeShown(), 2);
}

TEST(MainComp, NameSlotRequestOpensProgramSelectionForThatChannel)
{
    Editor e;
    e.main->showAbout(false);
    ASSERT_TRUE(waitFor([&] { return e.state().isIdentified(); }));
    pump(50);
    e.forget();

    auto& mixer = *e.main->getMixer();
    Mouse(mixer.getNameSlot(4)).click(20, 20);
    ASSERT_TRUE(waitFor([&] { return e.main->getProgramSelection() != nullptr; }));
    auto& selection = *e.main->getProgramSelection();
    EXPECT_TRUE(selection.isShown());
    EXPECT_EQ(selection.getChannel(), 4);
    EXPECT_EQ(e.state().getCurrentChannel(), 5);
    EXPECT_EQ(selection.getGrid().getSelectedValue(),
              e.state().getHostParameter(HostParameterTable::programIndex(4)));
    std::vector<juce::String> all;
    const auto sent = [&]
    {
        for (const auto& m : e.sent())
            all.push_back(m);
        return all;
    };
    const auto contains = [](const std::vector<juce::String>& all, const juce::String& prefix) {
        return std::any_of(all.begin(), all.end(),
                           [&](const juce::String& m) { return m.startsWith(prefix); });
    };
    ASSERT_TRUE(waitFor([&] { return contains(sent(), "F0 07 41 01 00 40 04 F7"); })) << "the channel select";
    pump(50);
    EXPECT_FALSE(contains(sent(), "F0 07 41 01 00 20")) << "no program change for the preselection";

    // The FX chain boxes only make their channel current (the mixer is not
    // on screen now: its box is pressed where it waits).
    auto& aux1 = *mixer.getStrip(7).getCell(HostParameterTable::aux1Chain);
    Mouse(aux1).click(27, 20);
    ASSERT_TRUE(waitFor([&] { return e.state().getCurrentChannel() == 8; }));
    EXPECT_TRUE(selection.isShown());
}

TEST(MainComp, ArrangementFilesRoundTripAndBadChoicesChangeNothing)
{
    Editor e;
    e.main->showAbout(false);
    auto& state = e.state();
    const auto file = juce::File::createTempFile(".torenarr");
    const int channel = 2, index = HostParameterTable::programIndex(channel);
    // The start-up exchange ends first: a late answer naming the channels'
    // programs would otherwise overtake the choices made here.
    ASSERT_TRUE(waitFor([&] { return state.isIdentified(); }));
    ASSERT_TRUE(e.link.settle());
    e.events();

    state.setHostParameter(index, 7, false);
    ASSERT_TRUE(e.main->saveArrangementFile(file));
    state.setHostParameter(index, 9, false);

    // Cancelling the chooser, or choosing a file that does not exist, leaves
    // the state untouched.
    for (const auto& answer : {juce::File(), juce::File("/nonexistent/none.torenarr")})
    {
        FileMan::responder = [answer](FileMan::Kind, const juce::String&) { return answer; };
        e.main->handleArrangementMenu(21);
        pump(50);
        EXPECT_EQ(state.getHostParameter(index), 9);
    }

    FileMan::responder = [file](FileMan::Kind, const juce::String&) { return file; };
    e.main->handleArrangementMenu(21);
    ASSERT_TRUE(waitFor([&] { return state.getHostParameter(index) == 7; }));
    FileMan::responder = nullptr;
    file.deleteFile();
}

TEST(MainComp, HostProgramSlotDialogRenamesTheSlotAndFollowsTheHost)
{
    Editor e;
    e.main->showAbout(false);
    e.main->handleTab(FrameCode::tabHostSlot);
    auto* dialog = e.main->getHostSlotDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(e.session().hostProgramDialogOpen);
    EXPECT_EQ(dialog->getNumber(), e.processor->getCurrentProgram() + 1);

    // The host picks another host program while the dialog is open.
    ASSERT_TRUE(e.processor->hostProgramSlotUpdater != nullptr);
    e.processor->hostProgramSlotUpdater(4, e.processor->getProgramName(4));
    EXPECT_EQ(dialog->getNumber(), 5);

    dialog->editor.setText("Late Night Set");
    click(dialog->okButton);
    ASSERT_TRUE(waitFor([&] { return e.main->getHostSlotDialog() == nullptr; }));
    EXPECT_EQ(e.processor->getProgramName(4).trimEnd(), "Late Night Set");
    EXPECT_FALSE(e.session().hostProgramDialogOpen);
    EXPECT_TRUE(e.processor->hostProgramSlotUpdater == nullptr);
}

TEST(MainComp, ReloadedStateInAnotherModeShowsThatModesPage)
{
    // A host restores a state saved in multi mode while program selection is
    // shown: the mode change and the reload arrive in one batch.
    Editor e;
    e.main->showAbout(false);
    e.main->handleTab(FrameCode::tabProgram);
    ASSERT_TRUE(e.main->getProgramSelection()->isShown());
    pump(60);
    e.main->handleCentralStateEvents();

    e.state().setHostParameterQuiet(HostParameterTable::playingMode, 2, false);
    e.state().postEvent(CentralEvent::stateReloaded());
    e.main->handleCentralStateEvents();
    pump(80);
    EXPECT_TRUE(e.main->getMixer()->isShown());
    EXPECT_EQ(e.main->getModeShown(), 2);
}

TEST(MainComp, ClosingTheEditorWithTheHostSlotDialogOpenLetsTheHostChangePrograms)
{
    Editor e;
    e.main->showAbout(false);
    e.main->showHostSlotDialog(true);
    ASSERT_TRUE(e.session().hostProgramDialogOpen);
    e.main.reset();
    EXPECT_FALSE(e.session().hostProgramDialogOpen);
    EXPECT_FALSE(static_cast<bool>(e.processor->hostProgramSlotUpdater));
}

// Esc closes the topmost dialog or panel, one per press, in front-to-back
// order; with only a main page up it closes nothing.
TEST(MainComp, EscClosesTheTopmostDialog)
{
    Editor e;
    const juce::KeyPress esc(juce::KeyPress::escapeKey);
    ASSERT_NE(e.main->getAboutPanel(), nullptr);
    e.main->showMidiPage(true);
    EXPECT_EQ(e.main->topmostPage(), e.main->getAboutPanel()) << "the splash is in front";

    EXPECT_TRUE(e.main->keyPressed(esc));
    ASSERT_TRUE(waitFor([&] { return e.main->getAboutPanel() == nullptr; }));
    EXPECT_NE(e.main->getMidiPage(), nullptr) << "one press, one dialog";

    ASSERT_TRUE(waitFor([&] { return e.main->getConnectionPanel() == nullptr; }));
    e.forget();
    EXPECT_EQ(e.main->topmostPage(), e.main->getMidiPage());
    EXPECT_TRUE(e.main->keyPressed(esc));
    ASSERT_TRUE(waitFor([&] { return e.main->getMidiPage() == nullptr; }));
    // Like OK, closing the MIDI page asks the instrument again.
    const auto sent = e.sent(1);
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), "F0 7E 7F 06 01 F7") != sent.end());

    EXPECT_EQ(e.main->topmostPage(), e.main->getMixer());
    EXPECT_FALSE(e.main->keyPressed(esc)) << "a main page is not closed by Esc";
    EXPECT_TRUE(e.main->getMixer()->isShown());

    e.main->showHostSlotDialog(true);
    EXPECT_TRUE(e.main->keyPressed(esc));
    ASSERT_TRUE(waitFor([&] { return e.main->getHostSlotDialog() == nullptr; }));
    EXPECT_FALSE(e.session().hostProgramDialogOpen);
}

TEST(MainComp, KeysGoToProgramSelectionOnlyWhenItIsInFront)
{
    Editor e;
    e.main->showAbout(false);
    ASSERT_TRUE(waitFor([&] { return e.main->getConnectionPanel() == nullptr; }));
    e.main->handleTab(FrameCode::tabProgram);
    auto* selection = e.main->getProgramSelection();
    ASSERT_NE(selection, nullptr);
    const juce::KeyPress seven('7', juce::ModifierKeys(), '7');
    EXPECT_TRUE(e.main->keyPressed(seven));
    EXPECT_EQ(selection->getTypedNumber(), 7);

    e.main->showMidiPage(true);
    EXPECT_FALSE(e.main->keyPressed(seven)) << "the MIDI page in front takes no digits";
    EXPECT_EQ(selection->getTypedNumber(), 7);

    // Ctrl+3 is the MIXER tab (and, like the tab, goes past the MIDI page).
    EXPECT_TRUE(e.main->keyPressed(juce::KeyPress('3', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ(e.main->getMidiPage(), nullptr);
    EXPECT_TRUE(e.main->getMixer()->isShown());
    EXPECT_TRUE(e.main->keyPressed(juce::KeyPress('1', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE(selection->isShown());
}

// NONE is how the user takes the link off-line: no poll may open another
// port against it.
TEST(MainComp, ChoosingNoneStaysOffLine)
{
    Editor e;
    e.main->showAbout(false);
    ASSERT_TRUE(waitFor([&] { return e.state().isIdentified(); }));
    ASSERT_TRUE(waitFor([&] { return e.main->getConnectionPanel() == nullptr; }));
    e.main->showMidiPage(true);

    e.main->getMidiPage()->choosePort(true, 1); // input "NONE"
    ASSERT_TRUE(runPosted());
    EXPECT_EQ(e.main->getConnectionPanel(), nullptr) << "no poll after NONE";
    EXPECT_FALSE(e.state().isInputOpen());
    EXPECT_FALSE(e.state().isIdentified());
    e.events();
    EXPECT_EQ(e.main->getStatusText(), "OFF-LINE");
    EXPECT_EQ(e.state().settings().getInt(SettingsList::Entry::midiInput), 0);

    // A real port polls again and the instrument is found.
    e.main->getMidiPage()->choosePort(true, 2);
    ASSERT_TRUE(runPosted());
    EXPECT_TRUE(waitFor([&] { return e.state().isIdentified(); }));

    // NONE as the output stops a poll that runs and goes off-line too.
    e.main->getMidiPage()->choosePort(true, 2);
    ASSERT_TRUE(runPosted());
    ASSERT_NE(e.main->getConnectionPanel(), nullptr);
    e.main->getMidiPage()->choosePort(false, 1);
    ASSERT_TRUE(runPosted());
    EXPECT_EQ(e.main->getConnectionPanel(), nullptr);
    EXPECT_FALSE(e.state().getOutput().isOpen());
    e.events();
    EXPECT_EQ(e.main->getStatusText(), "OFF-LINE");
}

TEST(MainComp, NotConnectedWaitsBehindATransferDialog)
{
    Editor e(false);
    e.main->showAbout(false);
    ASSERT_TRUE(waitFor([&] { return e.main->getConnectionPanel()->isNotConnected(); }));
    ASSERT_TRUE(e.main->getConnectionPanel()->isVisible());
    e.main->openTransferDialog(MIDI_Setup::receiveData);
    EXPECT_FALSE(e.main->getConnectionPanel()->isVisible()) << "the panel steps behind the dialog";
    e.main->closeTransferDialog();
    EXPECT_TRUE(e.main->getConnectionPanel()->isVisible());

    // A poll that fails while the dialog is up (as the receive action
    // starts one) waits for the dialog to close.
    e.main->closeConnectionPanel();
    e.main->openTransferDialog(MIDI_Setup::receiveData);
    e.main->openConnectionPanel();
    auto* scan = e.main->getConnectionPanel();
    ASSERT_NE(scan, nullptr);
    ASSERT_TRUE(waitFor([&] { return scan->isNotConnected(); }));
    EXPECT_FALSE(scan->isVisible()) << "NOT CONNECTED! waits behind the dialog";
    EXPECT_TRUE(e.main->getTransferDialog()->isVisible());
    EXPECT_EQ(e.main->topmostPage(), e.main->getTransferDialog());

    e.main->closeTransferDialog();
    EXPECT_TRUE(scan->isVisible()) << "and shows once the dialog closes";
    EXPECT_EQ(e.main->topmostPage(), scan);
}
