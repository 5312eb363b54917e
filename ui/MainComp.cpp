/*
 * Builds the editor window's frame (app bar, footer, wood sides) and registers a factory for every
 * page with a PageHost. It then dispatches each PageRequest a page sends through a table of routes
 * keyed by page code and request code. Central state events arrive through the notifier and are
 * drained in batches; host parameter changes go to every shown page, and a playing mode change is
 * checked on a timer. Start-up runs in two steps: the constructor shows the frame and splash, and
 * finishStartUp shows the mixer later. Most navigation first calls hideAllPages, and chooserReturn
 * records which editor a selector goes back to.
 */
#include "ui/MainComp.h"

#include "core/CentralEvent.h"
#include "core/EditorHost.h"
#include "core/HandlerComp.h"
#include "core/HostParameterTable.h"
#include "core/InterfaceZoom.h"
#include "core/MidiCntrState.h"
#include "core/ThreadCheck.h"
#include "core/UiSession.h"
#include "core/dialogs/AboutPanel.h"
#include "core/dialogs/AppBar.h"
#include "core/dialogs/AppFoot.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/KeyBrd.h"
#include "core/dialogs/MIDI_Setup.h"
#include "core/dialogs/MIDI_scan.h"
#include "core/dialogs/RecTrn.h"
#include "core/dialogs/UnusableFilesPanel.h"
#include "core/dialogs/UpdHostCont.h"
#include "model/UserFiles.h"
#include "core/dialogs/WriteSnd.h"
#include "library/LIB_win.h"
#include "library/VinfoPclass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectKinds.h"
#include "ui/AlgSelClass.h"
#include "ui/ChMixerComp.h"
#include "ui/FavoriteCont.h"
#include "ui/FxcSelClass.h"
#include "ui/KmpSelClass.h"
#include "ui/PatInSelClass.h"
#include "ui/PatShSelClass.h"
#include "ui/PatVlSelClass.h"
#include "ui/SngSelClass.h"
#include "ui/StpSelClass.h"
#include "ui/multi/FxEditClass.h"
#include "model/ParDes.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "ui/PrgSelClass.h"
#include "ui/Prg_Copy.h"
#include "ui/ProgramComparePage.h"
#include "ui/multi/Edit_Arp.h"
#include "ui/ProgramEdit.h"
#include "ui/ProgramQB7Edit.h"
#include "ui/SysExLibrarianPage.h"
#include "ui/ValueEntryPage.h"
#include "ui/iPrgSelClass.h"
#include "ui/kontrols.h"
#include "ui/multi/SetupEdit.h"
#include "ui/multi/Stp_Copy.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/InputFeel.h"
#include "ui/widgets/WoodSide.h"

namespace
{
// keyboardTop is where the keyboard panel is placed each time it shows; a panel let go with its
// top below keyboardHideBelow is closed.
constexpr int keyboardTop = 315, keyboardHideBelow = 449;

// Page layers: higher ones stay in front of lower ones.
constexpr int layerPages = 0, layerKeyboard = 1, layerDialogs = 2, layerConnection = 4, layerSplash = 5;
} // namespace

MainComp::MainComp(EditorHost& h)
    : juce::AudioProcessorEditor(h.getAudioProcessor()), host(h), state(h.getCentralState()),
      session(h.getUiSession()), pages(*this, h.getUiSession(), *this)
{
    // The images are fetched once and drawn in paint, which checks each one is valid before
    // drawing it.
    logo = ArtworkStore::get(ArtId::logo);
    bottomShade = ArtworkStore::get(ArtId::bottomShade);
    frameTexture = ArtworkStore::get(ArtId::frameTexture);

    menuLook.useBlackMenus();

    // Factories and routes must exist before any page is shown or asks for anything, the unusable
    // files page below included.
    registerPages();
    buildRoutes();
    // After PageHost restacks its pages, the wood sides are raised over them again, except while
    // the about panel exists.
    pages.afterStacking = [this]
    {
        if (getAboutPanel() == nullptr)
            placeWoodSides();
    };

    // The listener is added before requestIdentity below so the answer event is heard.
    state.getNotifier().addChangeListener(this);
    state.setTransferMode(false);

    leftWood = std::make_unique<WoodSide>(false);
    rightWood = std::make_unique<WoodSide>(true);
    addAndMakeVisible(*leftWood);
    addAndMakeVisible(*rightWood);
    appBar = std::make_unique<AppBar>();
    appBar->setBounds(16, 0, 1028, 64);
    addAndMakeVisible(*appBar);
    appBar->addChangeListener(this);
    footer = std::make_unique<AppFoot>();
    addAndMakeVisible(*footer);
    footer->addChangeListener(this);
    footer->setStatus("OFF-LINE");
    // setSize calls resized, but ready is still false, so nothing is laid out or stored yet;
    // layoutFrame runs explicitly once ready is set.
    setSize(1028, 720);
    // Keys reach the pages through here (keyPressed), also when the click
    // that came before landed on a control that takes no focus.
    setWantsKeyboardFocus(true);

    // The stored zoom is normalised by InterfaceZoom, and it is only applied when it differs from
    // the normal size.
    zoomPercent = InterfaceZoom::fromSetting(state.settings().getInt(SettingsList::Entry::zoom));
    if (zoomPercent != InterfaceZoom::normal)
        applyInterfaceZoom();

    // The footer says OFF-LINE until an identityAnswered event replaces it.
    state.requestIdentity();
    ready = true;
    layoutFrame();

    // The session flag lets the splash show only once per UiSession.
    if (!session.splashShown)
    {
        showAbout(true, splashMs);
        session.splashShown = true;
    }
    // Files the user's objects may still be in are never passed over in
    // silence: what stands in for them, and the choice to start afresh.
    if (!session.unusableFilesShown && !state.deviceModel().unusableFiles().empty())
    {
        session.unusableFilesShown = true;
        pages.show(PageCode::unusableFiles);
    }
    // Pages may have appeared above, so they are refreshed and the frame is laid out again.
    refreshFromModel();
    layoutFrame();

    // The window shows its frame and the splash first; the pages are built
    // right after that first paint (or at once when nothing is on screen), so
    // the user sees the application as early as possible.
    juce::Component::SafePointer<MainComp> safe(this);
    // paint may also schedule finishStartUp; the startUpFinished guard makes whichever comes
    // second do nothing.
    juce::MessageManager::callAsync(
        [safe]
        {
            // The SafePointer is null when the editor was deleted before this message ran.
            if (safe == nullptr)
                return;
            if (!safe->isShowing())
                safe->finishStartUp();
            else
                juce::Timer::callAfterDelay(250,
                                            [safe]
                                            {
                                                if (safe != nullptr)
                                                    safe->finishStartUp();
                                            });
        });
}

void MainComp::registerPages()
{
    using Area = PageHost::Area;
    auto& s = state;
    // Each entry gives a page code, the area it is placed in, two flags, its stacking layer and a
    // factory that builds the page when PageHost needs it.
    pages.add({PageCode::mixer, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<ChMixerComp>(s); }});
    pages.add({PageCode::programSelection, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<iPrgSelClass>(s); }});
    pages.add({PageCode::controls, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<kontrols>(s); }});
    pages.add({PageCode::multiSelection, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<StpSelClass>(s); }});
    pages.add({PageCode::fxChainSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<FxcSelClass>(s); }});
    pages.add({PageCode::fxEditor, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<FxEditClass>(s); }});
    pages.add({PageCode::algorithmSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<AlgSelClass>(s); }});
    pages.add({PageCode::keyMapSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<KmpSelClass>(s); }});
    pages.add({PageCode::intonationSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<PatInSelClass>(s); }});
    pages.add({PageCode::shiftPatternSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<PatShSelClass>(s); }});
    pages.add({PageCode::velocityPatternSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<PatVlSelClass>(s); }});
    pages.add({PageCode::songSelector, Area::content, true, false, layerPages,
               [&s] { return std::make_unique<SngSelClass>(s); }});
    pages.add({PageCode::keyboard, Area::own, false, false, layerKeyboard,
               [&s] { return std::make_unique<KeyBrd>(s); }});
    auto& u = session;
    pages.add({PageCode::programEditor, Area::content, true, false, layerPages,
               [&s, &u] { return std::make_unique<ProgramEdit>(s, u); }});
    pages.add({PageCode::multiEditor, Area::content, true, false, layerPages,
               [&s, &u] { return std::make_unique<SetupEdit>(s, u); }});
    // The factory reads zoneCopyRequest when it builds, so routes store the request and close any
    // open dialog before showing it.
    pages.add({PageCode::zoneCopy, Area::content, false, true, layerDialogs,
               [this]
               {
                   return std::make_unique<Stp_Copy>(state, session, zoneCopyRequest.channel,
                                                     zoneCopyRequest.code == PageRequest::copyVariant);
               }});
    pages.add({PageCode::organEditor, Area::content, true, false, layerPages,
               [&s, &u] { return std::make_unique<ProgramQB7Edit>(s, u); }});
    pages.add({PageCode::channelPanel, Area::content, true, false, layerPages,
               [&s, &u] { return std::make_unique<PrgSelClass>(s, u); }});
    pages.add({PageCode::parameterInfo, Area::content, false, true, layerDialogs,
               [&s, &u] { return std::make_unique<VinfoPclass>(s, u); }});
    // The dialog is built from writeRequest, which openWriteDialog fills in before the show.
    pages.add({PageCode::writeDialog, Area::window, false, true, layerDialogs,
               [this]
               {
                   const auto& r = writeRequest;
                   return std::make_unique<WriteSnd>(state, r.code, r.kind, r.channel, r.value);
               }});
    pages.add({PageCode::layerCopy, Area::content, false, true, layerDialogs, [this] {
                   return std::make_unique<Prg_Copy>(state, session, copyRequest.channel, copyRequest.extra);
               }});
    pages.add({PageCode::programCompare, Area::content, false, true, layerDialogs,
               [this] { return std::make_unique<ProgramComparePage>(state); }});
    pages.add({PageCode::arpEditor, Area::content, false, true, layerDialogs,
               [&s, &u] { return std::make_unique<Edit_Arp>(s, u); }});
    pages.add({PageCode::librarian, Area::content, false, true, layerDialogs,
               [&s] { return std::make_unique<SysExLibrarianPage>(s); }});
    pages.add({PageCode::libraryWindow, Area::window, false, true, layerDialogs,
               [this] { return std::make_unique<LIB_win>(state, host); }});
    // One layer above the dialogs, so the value panel opened from a dialog such as parameter info
    // sits in front of it.
    pages.add({PageCode::valuePopup, Area::window, false, false, layerDialogs + 1,
               [] { return std::make_unique<ValueEntryPage>(); }});

    pages.add({PageCode::midiPage, Area::window, false, true, layerDialogs,
               [] { return std::make_unique<MIDI_Setup>(); }});
    // transferMode is read at build time; openTransferDialog sets it before showing.
    pages.add({PageCode::transferDialog, Area::window, false, true, layerDialogs,
               [this] { return std::make_unique<RecTrn>(state, transferMode); }});
    // The host's program index is 0-based and the dialog shows it 1-based: index 0 appears as 1,
    // and the confirm route subtracts 1 again.
    pages.add({PageCode::hostSlot, Area::window, false, true, layerDialogs,
               [this]
               {
                   auto& processor = host.getAudioProcessor();
                   const int current = processor.getCurrentProgram();
                   return std::make_unique<UpdHostCont>(
                       current + 1, processor.getProgramName(current).trimEnd(), getWidth(), getHeight());
               }});
    pages.add({PageCode::unusableFiles, Area::window, false, true, layerDialogs, [this] {
                   return std::make_unique<UnusableFilesPanel>(state.deviceModel(), getWidth(), getHeight());
               }});
    pages.add({PageCode::connectionPanel, Area::own, false, true, layerConnection,
               [this] { return std::make_unique<MIDI_scan>(state); }});
    // splashDuration is read at build time; showAbout sets it only when no about panel exists yet.
    pages.add({PageCode::about, Area::window, false, true, layerSplash,
               [this] { return std::make_unique<AboutPanel>(splashDuration); }});
}

void MainComp::buildRoutes()
{
    using R = PageRequest;
    // pageRequest runs every matching route in table order, so one request can fire several
    // entries, e.g. the mixer's catch-all before its openSelector entry.
    routes = {
        // The mixer: every request first makes its channel the current one.
        {PageCode::mixer, anyCode, [this](const R& r) { state.setCurrentChannel(r.channel + 1); }},
        {PageCode::mixer, R::openSelector, [this](const R& r) { openSelectorForChannel(r); }},

        {PageCode::programSelection, R::pick,
         [this](const R& r) { handleProgramPick(r.channel, r.value, true); }},
        {PageCode::programSelection, R::pickedByPage,
         [this](const R& r) { handleProgramPick(r.channel, r.value, false); }},
        {PageCode::programSelection, R::close, [this](const R&) { closeProgramSelection(); }},
        {PageCode::programSelection, R::switchMode, [this](const R& r) { switchToMultiFavorite(r.value); }},
        {PageCode::programSelection, R::openEditor, [this](const R& r) { openProgramEditor(r.channel); }},
        {PageCode::programSelection, R::openInfo, [this](const R& r) { openParameterInfo(r.channel); }},
        {PageCode::programSelection, R::valuePopup,
         [this](const R&)
         {
             // Getters return null when the page is not built, so the request is then dropped.
             if (auto* selection = getProgramSelection())
                 openValuePanel(selection->getValueListCell());
         }},
        {PageCode::programSelection, R::channelPanel,
         [this](const R&) { openChannelPanel(state.getCurrentChannel() - 1); }},
        {PageCode::programSelection, R::compare,
         [this](const R& r) { openProgramCompare(r.channel, r.value); }},
        {PageCode::programSelection, R::exportObjects,
         [this](const R& r)
         {
             auto* selection = getProgramSelection();
             if (selection == nullptr)
                 return;
             // With extra set to exportListed, all listed programs are exported, e.g. 12 ids
             // labelled "the 12 listed Programs"; otherwise only program r.value.
             const bool listed = r.extra == iPrgSelClass::exportListed;
             const auto ids = listed ? selection->listedIds() : juce::Array<int>{r.value};
             const auto what = listed ? "the " + juce::String(ids.size()) + " listed Programs"
                                      : "Programs " + juce::String(r.value);
             openLibrarian().exportObjects(toren::kind::program, ids, what);
         }},
        {PageCode::programSelection, R::importObjects, [this](const R&) { openLibrarian().chooseImport(); }},

        // The program editors.
        {PageCode::programEditor, R::close, [this](const R& r) { closeProgramEditor(r.channel); }},
        {PageCode::organEditor, R::close, [this](const R& r) { closeProgramEditor(r.channel); }},
        {PageCode::programEditor, R::openInfo, [this](const R& r) { openParameterInfo(r.channel); }},
        {PageCode::organEditor, R::openInfo, [this](const R& r) { openParameterInfo(r.channel); }},
        {PageCode::programEditor, R::valuePopup,
         [this](const R& r)
         {
             // openCellChooser sends the cell to an object selector or to the value panel,
             // depending on the cell's format.
             if (auto* editor = getProgramEditor())
                 openCellChooser(editor->getValueListCell(), PageCode::programEditor, r.channel);
         }},
        {PageCode::organEditor, R::valuePopup,
         [this](const R& r)
         {
             if (auto* editor = getOrganEditor())
                 openCellChooser(editor->getValueListCell(), PageCode::organEditor, r.channel);
         }},
        {PageCode::programEditor, R::write,
         [this](const R& r) { openWriteDialog(20, r.kind, r.channel, r.value); }},
        {PageCode::organEditor, R::write,
         [this](const R& r) { openWriteDialog(20, r.kind, r.channel, r.value); }},
        {PageCode::programEditor, R::sendStored,
         [this](const R& r) { openWriteDialog(21, r.kind, r.channel, r.value); }},
        {PageCode::organEditor, R::sendStored,
         [this](const R& r) { openWriteDialog(21, r.kind, r.channel, r.value); }},
        {PageCode::programEditor, R::copy,
         [this](const R& r)
         {
             // The request is stored before the show because the factory reads it, and the old
             // dialog closes so a new one is built for these arguments.
             copyRequest = r;
             pages.close(PageCode::layerCopy);
             pages.show(PageCode::layerCopy, {r.value, r.kind, r.channel});
         }},
        {PageCode::layerCopy, R::close, [this](const R&) { pages.close(PageCode::layerCopy); }},
        {PageCode::programCompare, R::close, [this](const R&) { pages.close(PageCode::programCompare); }},
        {PageCode::librarian, R::close, [this](const R&) { pages.close(PageCode::librarian); }},
        {PageCode::libraryWindow, R::close, [this](const R&) { pages.close(PageCode::libraryWindow); }},
        {PageCode::librarian, R::banksChanged,
         [this](const R&)
         {
             if (auto* selection = getProgramSelection())
                 selection->relist();
             // After the program selection relists, every shown page refreshes from the model.
             refreshFromModel();
         }},
        // The arpeggiator editor of the channel's program, over its editor.
        {PageCode::programEditor, R::openArpEditor, [this](const R& r) { openArpEditor(r); }},
        {PageCode::organEditor, R::openArpEditor, [this](const R& r) { openArpEditor(r); }},
        {PageCode::arpEditor, R::close, [this](const R&) { pages.close(PageCode::arpEditor); }},
        {PageCode::arpEditor, R::valuePopup,
         [this](const R&)
         {
             if (auto* editor = pages.get<Edit_Arp>(PageCode::arpEditor))
                 openValuePanel(editor->getValueListCell());
         }},

        // The multi editor and its zone copy dialog.
        {PageCode::multiEditor, R::close, [this](const R&) { closeMultiEditor(); }},
        {PageCode::multiEditor, R::valuePopup,
         [this](const R&)
         {
             if (auto* editor = getMultiEditor())
                 openValuePanel(editor->getValueListCell());
         }},
        {PageCode::multiEditor, R::write,
         [this](const R& r) { openWriteDialog(20, PageRequest::multi, 0, r.value); }},
        {PageCode::multiEditor, R::sendStored,
         [this](const R& r) { openWriteDialog(21, PageRequest::multi, 0, r.value); }},
        {PageCode::multiEditor, R::copy,
         [this](const R& r)
         {
             // The copy and the copy variant share this path; the factory tells them apart by the
             // stored request's code.
             zoneCopyRequest = r;
             pages.close(PageCode::zoneCopy);
             pages.show(PageCode::zoneCopy, {r.value, r.kind, r.channel});
         }},
        {PageCode::multiEditor, R::copyVariant,
         [this](const R& r)
         {
             zoneCopyRequest = r;
             pages.close(PageCode::zoneCopy);
             pages.show(PageCode::zoneCopy, {r.value, r.kind, r.channel});
         }},
        {PageCode::zoneCopy, R::close,
         [this](const R&)
         {
             pages.close(PageCode::zoneCopy);
             // A zone copy may change the multi, so an editor still on screen re-reads it.
             if (auto* editor = getMultiEditor(); editor != nullptr && editor->isShown())
                 editor->refresh();
         }},
        // Multi selection's EDIT opens the editor, or closes it when it shows.
        {PageCode::multiSelection, R::openEditor,
         [this](const R& r)
         {
             // Only requests for a multi are handled; any other kind is ignored.
             if (r.kind != PageRequest::multi)
                 return;
             if (auto* editor = getMultiEditor(); editor != nullptr && editor->isShown())
                 closeMultiEditor();
             else
                 openMultiEditor(r.value, r.channel);
         }},

        // The channel parameters panel; its program chooser picks as program
        // selection does.
        {PageCode::channelPanel, R::close,
         [this](const R& r)
         {
             const int channel = r.channel;
             // The channel's program comes from the host parameter table, not from the request.
             openProgramSelection(channel, state.getHostParameter(HostParameterTable::programIndex(channel)));
         }},
        {PageCode::channelPanel, R::openEditor, [this](const R& r) { openProgramEditor(r.channel); }},
        {PageCode::channelPanel, R::openInfo, [this](const R& r) { openParameterInfo(r.channel); }},
        {PageCode::channelPanel, R::pick,
         [this](const R& r) { handleProgramPick(r.channel, r.value, true); }},
        {PageCode::channelPanel, R::pickedByPage,
         [this](const R& r) { handleProgramPick(r.channel, r.value, false); }},

        // Multi selection.
        {PageCode::multiSelection, R::pick, [this](const R& r) { handleMultiPick(r.value, true); }},
        {PageCode::multiSelection, R::pickedByPage, [this](const R& r) { handleMultiPick(r.value, false); }},
        {PageCode::multiSelection, R::close, [this](const R&) { setMode(2); }},
        {PageCode::multiSelection, R::valuePopup,
         [this](const R&)
         {
             if (auto* selection = getMultiSelection())
                 openValuePanel(selection->getValueListCell());
         }},
        {PageCode::multiSelection, R::switchMode,
         [this](const R& r) { switchToProgramFavorite(r.value, r.extra); }},

        // The FX chain selector and the FX editor it opens.
        {PageCode::fxChainSelector, R::pick, [this](const R& r) { handleChainPick(r); }},
        {PageCode::fxChainSelector, R::close, [this](const R&) { closeSelector(PageCode::fxChainSelector); }},
        {PageCode::fxChainSelector, R::openEditor,
         [this](const R& r)
         {
             // The chain id, kind and channel of the request go on to the FX editor as its
             // arguments.
             hideAllPages();
             pages.show(PageCode::fxEditor, {r.value, r.kind, r.channel});
         }},
        {PageCode::fxEditor, R::close, [this](const R&) { closeSelector(PageCode::fxEditor); }},

        // The object selectors set the cell they were opened for themselves;
        // only their closing is the main component's.
        {PageCode::algorithmSelector, R::close,
         [this](const R&) { closeSelector(PageCode::algorithmSelector); }},
        {PageCode::keyMapSelector, R::close, [this](const R&) { closeSelector(PageCode::keyMapSelector); }},
        {PageCode::intonationSelector, R::close,
         [this](const R&) { closeSelector(PageCode::intonationSelector); }},
        {PageCode::shiftPatternSelector, R::close,
         [this](const R&) { closeSelector(PageCode::shiftPatternSelector); }},
        {PageCode::velocityPatternSelector, R::close,
         [this](const R&) { closeSelector(PageCode::velocityPatternSelector); }},
        {PageCode::songSelector, R::close, [this](const R&) { closeSelector(PageCode::songSelector); }},

        // The virtual parameter window.
        {PageCode::parameterInfo, R::close, [this](const R&) { pages.close(PageCode::parameterInfo); }},
        {PageCode::parameterInfo, R::valuePopup,
         [this](const R&)
         {
             if (auto* info = getParameterInfo())
                 openValuePanel(info->getValueListCell());
         }},
        {PageCode::parameterInfo, R::write,
         [this](const R& r)
         {
             // The info window closes before the write dialog opens.
             pages.close(PageCode::parameterInfo);
             openWriteDialog(20, r.kind, r.channel, r.value);
         }},

        // The write dialog.
        {PageCode::writeDialog, R::close, [this](const R&) { closeWriteDialog(); }},
        {PageCode::writeDialog, R::written, [this](const R& r) { objectWritten(r); }},

        {PageCode::valuePopup, R::close, [this](const R&) { pages.close(PageCode::valuePopup); }},

        // The keyboard panel: a drag of its top edge ended, or Esc.
        {PageCode::keyboard, FrameCode::handleRelease, [this](const R&) { keyboardReleased(); }},
        {PageCode::keyboard, R::close, [this](const R&) { showKeyboard(false); }},

        {PageCode::midiPage, anyCode, [this](const R& r) { handleMidiPageAction(r); }},
        {PageCode::transferDialog, R::transferClosed, [this](const R&) { closeTransferDialog(); }},
        {PageCode::about, R::aboutClosed, [this](const R&) { showAbout(false); }},
        {PageCode::unusableFiles, R::close, [this](const R&) { pages.close(PageCode::unusableFiles); }},
        {PageCode::connectionPanel, R::scanEnded, [this](const R&) { closeConnectionPanel(); }},
        {PageCode::hostSlot, R::hostSlotConfirmed,
         [this](const R&)
         {
             // The dialog's slot number is 1-based; the host's program index is 0-based.
             if (auto* dialog = getHostSlotDialog())
                 host.getAudioProcessor().changeProgramName(dialog->getNumber() - 1, dialog->getName());
             // Closing also removes the host updater set up when the dialog opened.
             showHostSlotDialog(false);
         }},
        {PageCode::hostSlot, R::hostSlotCancelled, [this](const R&) { showHostSlotDialog(false); }},
    };
}

void MainComp::pageRequest(Page& source, const PageRequest& request)
{
    TOREN_ASSERT_MESSAGE_THREAD();
    // The page code is read once, before any route runs, because a route may destroy the source
    // page.
    const int page = source.getPageCode();
    // Routes may close the page that asked; the table itself stays.
    for (const auto& route : routes)
        if ((route.page == anyPage || route.page == page) &&
            (route.code == anyCode || route.code == request.code))
            route.action(request);
}

void MainComp::finishStartUp()
{
    // Both the constructor's async call and the first paint can get here; only the first call does
    // the work.
    if (startUpFinished)
        return;
    startUpFinished = true;
    showMixer();
    refreshFromModel();
    // Without an identity answer yet, the connection panel opens over the mixer to look for the
    // instrument.
    if (!state.isIdentified())
        openConnectionPanel();
    layoutFrame();
    // Focus is only grabbed when the editor is on screen.
    if (isShowing())
        grabKeyboardFocus();
}

bool MainComp::keyPressed(const juce::KeyPress& key)
{
    // While a text field is being typed into, keys are left to it.
    if (InputFeel::isTyping())
        return false;
    if (InputFeel::isQuit(key))
    {
        quitApplication();
        return true;
    }
    // Tab keys 1 to 5 index the array from 0, e.g. tab 3 is the mixer.
    if (const int tab = InputFeel::tabOf(key); tab > 0)
    {
        static constexpr int tabs[] = {FrameCode::tabProgram, FrameCode::tabMulti, FrameCode::tabMixer,
                                       FrameCode::tabControls, FrameCode::tabMidi};
        handleTab(tabs[tab - 1]);
        return true;
    }
    // Other keys go to the front-most page that is shown, visible and has a size.
    if (auto* page = topmostPage())
        return page->handleKey(key);
    return false;
}

Page* MainComp::topmostPage() const
{
    // Children are in front-to-back order from the end; a page that shows
    // nothing (the connection scan while it runs) is passed over.
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* page = dynamic_cast<Page*>(getChildComponent(i)))
            if (page->isShown() && page->isVisible() && !page->getBounds().isEmpty())
                return page;
    return nullptr;
}

void MainComp::quitApplication()
{
    // The quit request is left to the application object; when none exists, as in a plugin,
    // nothing happens.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

MainComp::~MainComp()
{
    // Timer and pending async updates stop first so no callback reaches a half-destroyed editor.
    stopTimer();
    cancelPendingUpdate();
    // The dialog goes with the editor; the host's program changes must take
    // effect again rather than wait for a dialog nobody can see.
    showHostSlotDialog(false);
    state.getNotifier().removeChangeListener(this);
    // Open popup menus close with the editor; their callbacks check a SafePointer that is null by
    // then.
    juce::PopupMenu::dismissAllActiveMenus();
    // Closing the panel also clears the scan flag and the session's connection panel flag.
    closeConnectionPanel();
}

// ---- Painting and layout --------------------------------------------------------

void MainComp::paint(juce::Graphics& g)
{
    // A paint that comes before the constructor's async call schedules finishStartUp itself; the
    // flag keeps this to one scheduling.
    if (!startUpFinished && !startUpScheduled)
    {
        startUpScheduled = true;
        juce::Component::SafePointer<MainComp> safe(this);
        juce::MessageManager::callAsync(
            [safe]
            {
                if (safe != nullptr)
                    safe->finishStartUp();
            });
    }
    g.fillAll(juce::Colour(0xFF191919));
    // The texture fills the 64-pixel strip behind the app bar.
    if (frameTexture.isValid())
        g.drawImage(frameTexture, 0, 0, getWidth(), 64, 0, 0, frameTexture.getWidth(),
                    frameTexture.getHeight());
    // The bottom shade is left out while the keyboard panel shows; showKeyboard repaints so this
    // takes effect.
    if (!session.keyboardPanelVisible && bottomShade.isValid())
        g.drawImage(bottomShade, 0, getHeight() - bottomShade.getHeight(), getWidth(),
                    bottomShade.getHeight(), 0, 0, bottomShade.getWidth(), bottomShade.getHeight());
    // The logo is drawn 225 by 24 pixels, starting 261 pixels from the right edge.
    if (logo.isValid())
        g.drawImage(logo, getWidth() - 261, 23, 225, 24, 0, 0, logo.getWidth(), logo.getHeight());
}

juce::Rectangle<int> MainComp::contentArea() const
{
    // The 16-pixel wood sides, the 64-pixel app bar and 20 pixels at the bottom are left out, e.g.
    // 1028 by 720 gives 996 by 636 at (16, 64).
    return {16, 64, getWidth() - 32, getHeight() - 84};
}

void MainComp::resized()
{
    // Sizes set before the constructor finishes are not laid out or stored.
    if (!ready)
        return;
    layoutFrame();
    // Every resize is stored in the settings.
    state.settings().setInt(SettingsList::Entry::windowWidth, getWidth());
    state.settings().setInt(SettingsList::Entry::windowHeight, getHeight());
}

void MainComp::layoutFrame()
{
    // The bar spans the space between the wood sides, with the window buttons near its right end.
    appBar->setBounds(16, 0, getWidth() - 32, 64);
    appBar->getWindowButtons().setBounds(getWidth() - 92 - 16, 4, 54, 22);
    footer->setBounds(16, getHeight() - 24, getWidth() - 32, 20);
    // Pages get both areas: the content area and the whole editor for window-wide pages.
    pages.setAreas(contentArea(), getLocalBounds());
    if (getAboutPanel() == nullptr)
        placeWoodSides();
}

void MainComp::placeWoodSides()
{
    // Raised without focus so keyboard focus stays where it is.
    leftWood->setBounds(0, 0, 16, getHeight());
    rightWood->setBounds(getWidth() - 16, 0, 16, getHeight());
    leftWood->toFront(false);
    rightWood->toFront(false);
}

// ---- Status line -------------------------------------------------------------------

void MainComp::setStatus(const juce::String& text)
{
    footer->setStatus(text);
    // The MIDI page mirrors the status line while it is open.
    if (auto* midiPage = getMidiPage())
        midiPage->setStatusText(text);
}

juce::String MainComp::getStatusText() const
{
    return footer->getStatus();
}

// ---- Pages -------------------------------------------------------------------------

ChMixerComp* MainComp::getMixer() const
{
    // Each getter returns null when its page is not built, and callers check for that.
    return pages.get<ChMixerComp>(PageCode::mixer);
}

iPrgSelClass* MainComp::getProgramSelection() const
{
    return pages.get<iPrgSelClass>(PageCode::programSelection);
}

StpSelClass* MainComp::getMultiSelection() const
{
    return pages.get<StpSelClass>(PageCode::multiSelection);
}

MIDI_scan* MainComp::getConnectionPanel() const
{
    return pages.get<MIDI_scan>(PageCode::connectionPanel);
}

MIDI_Setup* MainComp::getMidiPage() const
{
    return pages.get<MIDI_Setup>(PageCode::midiPage);
}

RecTrn* MainComp::getTransferDialog() const
{
    return pages.get<RecTrn>(PageCode::transferDialog);
}

AboutPanel* MainComp::getAboutPanel() const
{
    return pages.get<AboutPanel>(PageCode::about);
}

UpdHostCont* MainComp::getHostSlotDialog() const
{
    return pages.get<UpdHostCont>(PageCode::hostSlot);
}

ProgramEdit* MainComp::getProgramEditor() const
{
    return pages.get<ProgramEdit>(PageCode::programEditor);
}

ProgramQB7Edit* MainComp::getOrganEditor() const
{
    return pages.get<ProgramQB7Edit>(PageCode::organEditor);
}

PrgSelClass* MainComp::getChannelPanel() const
{
    return pages.get<PrgSelClass>(PageCode::channelPanel);
}

VinfoPclass* MainComp::getParameterInfo() const
{
    return pages.get<VinfoPclass>(PageCode::parameterInfo);
}

SetupEdit* MainComp::getMultiEditor() const
{
    return pages.get<SetupEdit>(PageCode::multiEditor);
}

Stp_Copy* MainComp::getZoneCopy() const
{
    return pages.get<Stp_Copy>(PageCode::zoneCopy);
}

void MainComp::openMultiEditor(int multiId, int channel)
{
    hideAllPages();
    // The multi id is at least 1 and the channel is clamped to 0 to 15, e.g. id 0 and channel 20
    // become 1 and 15.
    pages.show(PageCode::multiEditor,
               {juce::jmax(1, multiId), PageRequest::multi, juce::jlimit(0, 15, channel)});
}

void MainComp::closeMultiEditor()
{
    // The zone copy dialog closes before the editor it belongs to.
    pages.close(PageCode::zoneCopy);
    pages.close(PageCode::multiEditor);
    // Multi selection is where the editor returns to once it exists; the
    // mixer shows the multi's channels meanwhile.
    showMixer();
}

WriteSnd* MainComp::getWriteDialog() const
{
    return pages.get<WriteSnd>(PageCode::writeDialog);
}

void MainComp::openProgramEditor(int channel)
{
    channel = juce::jlimit(0, 15, channel);
    // The editor opened depends on the channel's program in the device model: the organ editor for
    // an organ program, else the program editor.
    const int programId = state.getHostParameter(HostParameterTable::programIndex(channel));
    const bool organ = state.deviceModel().programEdit(channel).isOrgan();
    hideAllPages();
    pages.show(organ ? PageCode::organEditor : PageCode::programEditor,
               {programId, PageRequest::program, channel});
}

void MainComp::closeProgramEditor(int channel)
{
    // Closing an editor goes back to program selection for that channel with its current program.
    openProgramSelection(channel, state.getHostParameter(HostParameterTable::programIndex(channel)));
}

void MainComp::openParameterInfo(int channel)
{
    channel = juce::jlimit(0, 15, channel);
    // Closed first so a new window is built for this channel's program.
    pages.close(PageCode::parameterInfo);
    pages.show(PageCode::parameterInfo, {state.getHostParameter(HostParameterTable::programIndex(channel)),
                                         PageRequest::program, channel});
}

void MainComp::openChannelPanel(int channel)
{
    channel = juce::jlimit(0, 15, channel);
    hideAllPages();
    pages.show(PageCode::channelPanel, {state.getHostParameter(HostParameterTable::programIndex(channel)),
                                        PageRequest::program, channel});
}

void MainComp::openWriteDialog(int mode, int kind, int channel, int value)
{
    // Any open dialog is closed and writeRequest filled before the show, since the factory builds
    // from writeRequest.
    closeWriteDialog();
    writeRequest = {mode, kind, juce::jlimit(0, 15, channel), value, 0};
    pages.show(PageCode::writeDialog);
}

void MainComp::closeWriteDialog()
{
    pages.close(PageCode::writeDialog);
}

void MainComp::objectWritten(const PageRequest& r)
{
    closeWriteDialog();
    if (r.kind == PageRequest::multi)
    {
        // The written multi is in the multi bank now; the editor goes, and
        // multi selection shows it.
        pages.close(PageCode::zoneCopy);
        pages.close(PageCode::multiEditor);
        setMode(2);
        if (auto* selection = getMultiSelection())
            selection->reselect(r.value);
        return;
    }
    // Other kinds only close the dialog.
    if (r.kind != PageRequest::program)
        return;
    // The written program becomes the channel's program, as if picked from
    // the list that now shows it.
    openProgramSelection(r.channel, state.getHostParameter(HostParameterTable::programIndex(r.channel)));
    if (auto* selection = getProgramSelection())
        selection->reselect(r.value);
}

void MainComp::openValuePanel(QuelCont* cell)
{
    if (cell == nullptr)
        return;
    // show returns the page by reference; the cast makes sure it is the value panel before opening
    // it on the cell.
    if (auto* panel = dynamic_cast<ValueEntryPage*>(&pages.show(PageCode::valuePopup)))
        panel->open(*cell);
}

void MainComp::showMixer()
{
    hideAllPages();
    pages.show(PageCode::mixer);
}

void MainComp::openProgramSelection(int channel, int programId)
{
    hideAllPages();
    pages.show(PageCode::programSelection, {programId, PageRequest::program, channel});
}

void MainComp::openSelectorForChannel(const PageRequest& r)
{
    if (r.kind != PageRequest::program)
        return; // the FX chain boxes only make their channel current
    // Only outside playing mode 2, the mode lit as the multi tab, does the request also select the
    // instrument channel.
    if (state.getHostParameter(HostParameterTable::playingMode) != 2)
        state.selectInstrumentChannel(r.channel);
    openProgramSelection(r.channel, state.getHostParameter(HostParameterTable::programIndex(r.channel)));
}

void MainComp::openMultiSelection(int multiId)
{
    hideAllPages();
    // Current channel is 1-based; the page argument is 0-based.
    pages.show(PageCode::multiSelection, {multiId, PageRequest::multi, state.getCurrentChannel() - 1});
}

void MainComp::handleMultiPick(int multiId, bool notifyHost)
{
    // The pick is stored as the multi host parameter, sent on only when notifyHost is set, and
    // then passed to every shown page.
    state.setHostParameter(HostParameterTable::multi, multiId, notifyHost);
    pages.forEachShown([multiId](Page& page) { page.parameterChanged(HostParameterTable::multi, multiId); });
}

void MainComp::switchToMultiFavorite(int multiId)
{
    // setMode(2) opens multi selection first, so the getter below can find it.
    setMode(2);
    if (auto* selection = getMultiSelection())
    {
        selection->openFavorites();
        selection->selectAndPick(multiId);
    }
}

void MainComp::switchToProgramFavorite(int programId, int slot)
{
    // Stored without a send: the program selection's own pick of the slot,
    // a moment later, is what the instrument hears.
    const int channel = state.getCurrentChannel() - 1;
    state.setHostParameterQuiet(HostParameterTable::programIndex(channel), programId, false);
    setMode(1);
    if (auto* selection = getProgramSelection())
        selection->openFavorites().pressLater(slot);
}

// Returns 0 for kinds without a selector; the three chain kinds share one page.
int MainComp::selectorForKind(int kind)
{
    switch (kind)
    {
        case PageRequest::multi:
            return PageCode::multiSelection;
        case PageRequest::insertChain:
        case PageRequest::aux1Chain:
        case PageRequest::aux2Chain:
            return PageCode::fxChainSelector;
        case PageRequest::algorithm:
            return PageCode::algorithmSelector;
        case PageRequest::keyMap:
            return PageCode::keyMapSelector;
        case PageRequest::intonationTable:
            return PageCode::intonationSelector;
        case PageRequest::shiftPattern:
            return PageCode::shiftPatternSelector;
        case PageRequest::velocityPattern:
            return PageCode::velocityPatternSelector;
        case PageRequest::song:
            return PageCode::songSelector;
        default:
            return 0;
    }
}

SelectorPage& MainComp::openSelector(int pageCode, const Page::Args& args, QuelCont* target)
{
    hideAllPages();
    // A reference cast, so a page that is not a SelectorPage throws std::bad_cast rather than
    // giving null.
    auto& selector = dynamic_cast<SelectorPage&>(pages.show(pageCode, args));
    // A null target means the selector edits no cell, as when it is opened from the tabs or the
    // mixer.
    selector.setTargetCell(target);
    return selector;
}

void MainComp::openCellChooser(QuelCont* cell, int editorCode, int channel)
{
    if (cell == nullptr)
        return;
    int kind = 0;
    // Formats with no case here, the algorithm included, open the value panel instead.
    switch (toren::objectKindForFormat(cell->getDescriptorId()))
    {
        case toren::kind::fxChain:
            // An FX chain cell is chosen by its index: 96 gives the aux 1 chain, 108 the aux 2
            // chain, and any other index the insert chain.
            kind = cell->getIndex() == 96    ? PageRequest::aux1Chain
                   : cell->getIndex() == 108 ? PageRequest::aux2Chain
                                             : PageRequest::insertChain;
            break;
        case toren::kind::keyMap:
            kind = PageRequest::keyMap;
            break;
        case toren::kind::song:
            kind = PageRequest::song;
            break;
        case toren::kind::shiftPattern:
            kind = PageRequest::shiftPattern;
            break;
        case toren::kind::velocityPattern:
            kind = PageRequest::velocityPattern;
            break;
        case toren::kind::intonation:
            kind = PageRequest::intonationTable;
            break;
        default:
            openValuePanel(cell);
            return;
    }
    // Recorded so closeSelector reopens this editor on this channel.
    chooserReturn = {editorCode, juce::jlimit(0, 15, channel)};
    openSelector(selectorForKind(kind), {cell->getValue(), kind, chooserReturn.channel}, cell);
}

void MainComp::handleChainPick(const PageRequest& r)
{
    auto* selector = pages.get<SelectorPage>(PageCode::fxChainSelector);
    // With a target cell, the selector has already set the cell, so nothing is stored here;
    // without one, the pick becomes the channel's host parameter for that chain kind.
    if (selector == nullptr || selector->getTargetCell() != nullptr)
        return; // the editor's cell has it already
    const int index = HostParameterTable::channelIndex(juce::jlimit(0, 15, r.channel), r.kind);
    state.setHostParameter(index, r.value, true);
    pages.forEachShown([index, r](Page& page) { page.parameterChanged(index, r.value); });
}

void MainComp::closeSelector(int pageCode)
{
    pages.close(pageCode);
    // The return is taken and cleared, so a later close does not go back to the editor again.
    const auto back = chooserReturn;
    chooserReturn = {};
    if (back.page == PageCode::programEditor || back.page == PageCode::organEditor)
    {
        hideAllPages();
        pages.show(back.page, {state.getHostParameter(HostParameterTable::programIndex(back.channel)),
                               PageRequest::program, back.channel});
        return;
    }
    const int previous = session.previousPageCode;
    // The previous page is used, except when it is this page itself, which would reopen it; then
    // the mixer shows.
    returnToPage(previous == pageCode ? PageCode::mixer : previous);
}

void MainComp::closeProgramSelection()
{
    pages.close(PageCode::programSelection);
    // As with selectors, a previous page that is program selection itself leads to the mixer.
    returnToPage(session.previousPageCode == PageCode::programSelection ? PageCode::mixer
                                                                        : session.previousPageCode);
}

void MainComp::openProgramCompare(int channel, int programId)
{
    pages.close(PageCode::programCompare);
    pages.show(PageCode::programCompare, {programId, PageRequest::program, juce::jlimit(0, 15, channel)});
}

SysExLibrarianPage& MainComp::openLibrarian(int kind)
{
    // An open librarian is reused, so an export or import joins the page already shown.
    if (auto* open = pages.get<SysExLibrarianPage>(PageCode::librarian))
        return *open;
    return dynamic_cast<SysExLibrarianPage&>(pages.show(PageCode::librarian, {0, kind, 0}));
}

void MainComp::openArpEditor(const PageRequest& r)
{
    pages.close(PageCode::arpEditor);
    pages.show(PageCode::arpEditor, {r.value, r.kind, juce::jlimit(0, 15, r.channel)});
}

void MainComp::hideAllPages()
{
    // Exclusive pages are hidden, and each dialog that belongs to them is closed.
    pages.hideExclusive();
    pages.close(PageCode::arpEditor);
    pages.close(PageCode::parameterInfo);
    pages.close(PageCode::layerCopy);
    pages.close(PageCode::zoneCopy);
    pages.close(PageCode::programCompare);
    // An import runs to its end and its report stays up.
    if (auto* librarian = pages.get<SysExLibrarianPage>(PageCode::librarian);
        librarian != nullptr && !librarian->isImporting())
        pages.close(PageCode::librarian);
    // The keyboard panel goes too; setMode raises it afterwards only if it still shows.
    showKeyboard(false);
}

void MainComp::showPage(int value, int pageCode, bool show, int kind, int index)
{
    // Overlays toggle on their own without touching the pages beneath.
    switch (pageCode)
    {
        case PageCode::about:
            showAbout(show);
            return;
        case PageCode::midiPage:
            showMidiPage(show);
            return;
        case PageCode::hostSlot:
            showHostSlotDialog(show);
            return;
        case PageCode::keyboard:
            showKeyboard(show);
            return;
        default:
            break;
    }
    // Every other code hides all pages first, so a call with show false leaves only the frame.
    hideAllPages();
    if (pageCode == PageCode::mixer)
    {
        if (show)
            showMixer();
        return;
    }
    if (pageCode == PageCode::controls)
    {
        if (show)
            pages.show(PageCode::controls);
        return;
    }
    if (pageCode == PageCode::multiEditor)
    {
        if (show)
            openMultiEditor(value, index);
        return;
    }
    if (!show)
        return;
    // For a program the index is the channel; for selectors it is clamped to 0 to 15.
    if (kind == PageRequest::program)
        openProgramSelection(index, value);
    else if (kind == PageRequest::multi)
        openMultiSelection(value);
    else if (const int selector = selectorForKind(kind); selector != 0)
    {
        // Opened without an editor, a selector's close returns to the previous page.
        chooserReturn = {};
        openSelector(selector, {value, kind, juce::jlimit(0, 15, index)}, nullptr);
    }
}

void MainComp::returnToPage(int pageCode)
{
    switch (pageCode)
    {
        case PageCode::programSelection:
        {
            // Current channel is 1-based, the page's channel 0-based.
            const int channel = state.getCurrentChannel() - 1;
            openProgramSelection(channel, state.getHostParameter(HostParameterTable::programIndex(channel)));
            break;
        }
        case PageCode::controls:
            hideAllPages();
            pages.show(PageCode::controls);
            break;
        case PageCode::multiSelection:
            openMultiSelection(state.getHostParameter(HostParameterTable::multi));
            break;
        case PageCode::programEditor:
        case PageCode::organEditor:
            openProgramEditor(state.getCurrentChannel() - 1);
            break;
        case PageCode::mixer:
        default:
            showMixer();
            break;
    }
}

void MainComp::setMode(int mode)
{
    // Stored first, so the timer's mode check sees the change as already shown and does not switch
    // to the mixer.
    modeShown = mode;
    // The new mode is sent to the host as the playing mode parameter.
    state.setHostParameter(HostParameterTable::playingMode, mode, true);
    appBar->lightTab(mode == 2 ? FrameCode::tabMulti : FrameCode::tabProgram);
    if (mode == 1)
    {
        const int channel = state.getCurrentChannel() - 1;
        openProgramSelection(channel, state.getHostParameter(HostParameterTable::programIndex(channel)));
    }
    else
        openMultiSelection(state.getHostParameter(HostParameterTable::multi));
    if (auto* keyboard = pages.find(PageCode::keyboard); keyboard != nullptr && keyboard->isShown())
        keyboard->toFront(false);
}

void MainComp::refreshFromModel()
{
    // Only the tabs follow the mode here: the page that goes with a new mode
    // is the mode check's business, which compares against the mode shown.
    const int mode = state.getHostParameter(HostParameterTable::playingMode);
    appBar->lightTab(mode == 2 ? FrameCode::tabMulti : FrameCode::tabProgram);
    pages.forEachShown([](Page& page) { page.refresh(); });
}

// ---- Overlays -------------------------------------------------------------------

void MainComp::openConnectionPanel()
{
    // Opens only once; a second call while the panel exists does nothing.
    if (getConnectionPanel() != nullptr)
        return;
    state.setScanFlag(true);
    session.connectionPanelVisible = true;
    if (auto* scan = dynamic_cast<MIDI_scan*>(&pages.show(PageCode::connectionPanel)))
    {
        // A running transfer holds back the panel's message until the transfer dialog closes.
        scan->holdBack(getTransferDialog() != nullptr);
        scan->start();
    }
}

void MainComp::closeConnectionPanel()
{
    state.setScanFlag(false);
    session.connectionPanelVisible = false;
    pages.close(PageCode::connectionPanel);
}

void MainComp::showMidiPage(bool show)
{
    if (!show)
    {
        pages.close(PageCode::midiPage);
        return;
    }
    // Built only if missing; in every case the ports, lamps and status are refreshed.
    if (getMidiPage() == nullptr)
        pages.show(PageCode::midiPage);
    updateMidiPage();
    getMidiPage()->setStatusText(getStatusText());
}

void MainComp::updateMidiPage()
{
    auto* midiPage = getMidiPage();
    if (midiPage == nullptr)
        return;
    using Entry = SettingsList::Entry;
    midiPage->refreshPortLists();
    // Stored port indices below 0 are shown as 0.
    midiPage->setPortIndices(juce::jmax(0, state.settings().getInt(Entry::midiInput)),
                             juce::jmax(0, state.settings().getInt(Entry::midiOutput)));
    midiPage->setLamps(state.isInputOpen(), state.getOutput().isOpen());
    midiPage->repaint();
}

void MainComp::openTransferDialog(int mode)
{
    closeTransferDialog();
    // The mode is set before the show because the dialog's factory reads it.
    transferMode = mode;
    pages.show(PageCode::transferDialog);
    if (auto* scan = getConnectionPanel())
        scan->holdBack(true);
}

void MainComp::closeTransferDialog()
{
    pages.close(PageCode::transferDialog);
    // A "NOT CONNECTED!" that came up during the transfer shows now.
    if (auto* scan = getConnectionPanel())
        scan->holdBack(false);
}

void MainComp::showAbout(bool show, int durationMs)
{
    if (!show)
    {
        pages.close(PageCode::about);
        // A connection panel opened under the splash stays: the user has to
        // see "NOT CONNECTED!" (or the scan finish) rather than lose it with
        // the splash.
        placeWoodSides();
        return;
    }
    // Showing again while the panel exists keeps the duration it started with.
    if (getAboutPanel() == nullptr)
        splashDuration = durationMs;
    pages.show(PageCode::about);
}

void MainComp::showHostSlotDialog(bool show)
{
    if (!show)
    {
        host.setHostProgramSlotUpdater(nullptr);
        pages.close(PageCode::hostSlot);
        session.hostProgramDialogOpen = false;
        return;
    }
    // Closed and shown again so the dialog is rebuilt with the host's current program.
    pages.close(PageCode::hostSlot);
    pages.show(PageCode::hostSlot);
    session.hostProgramDialogOpen = true;
    // While the dialog is open, a host choosing another host program only
    // changes what the dialog shows.
    juce::Component::SafePointer<UpdHostCont> dialog(getHostSlotDialog());
    // The updater holds a SafePointer, so a host call after the dialog is gone does nothing.
    host.setHostProgramSlotUpdater(
        [dialog](int index, const juce::String& name)
        {
            if (dialog != nullptr)
                dialog->updateSlot(index + 1, name.trimEnd());
        });
}

// ---- Tabs, window buttons, menus ---------------------------------------------------

void MainComp::handleTab(int code)
{
    // Tabs do nothing while a transfer dialog is open.
    if (getTransferDialog() != nullptr)
        return;
    // A tab press with the MIDI page open closes the page and goes on to
    // the tab (the MIDI tab itself only closes it).
    if (getMidiPage() != nullptr)
    {
        showMidiPage(false);
        if (code == FrameCode::tabMidi)
            return;
    }
    switch (code)
    {
        case FrameCode::tabProgram:
            setMode(1);
            break;
        case FrameCode::tabMulti:
            setMode(2);
            break;
        case FrameCode::tabMixer:
            showPage(0, PageCode::mixer, true, 0, 0);
            break;
        case FrameCode::tabControls:
            showPage(0, PageCode::controls, true, 0, 0);
            break;
        case FrameCode::tabMidi:
            showPage(0, PageCode::midiPage, true, 0, 0);
            break;
        case FrameCode::tabKeys:
            // The keys tab toggles the panel.
            showPage(0, PageCode::keyboard, !session.keyboardPanelVisible, 0, 0);
            break;
        case FrameCode::tabAbout:
            showAbout(getAboutPanel() == nullptr);
            break;
        case FrameCode::tabWrite:
            break; // the write dialog is still to come
        case FrameCode::tabHostSlot:
            showHostSlotDialog(getHostSlotDialog() == nullptr);
            break;
        case FrameCode::tabLibrary:
            if (!pages.isShown(PageCode::libraryWindow))
                pages.show(PageCode::libraryWindow);
            break;
        case FrameCode::mainMenu:
        {
            auto& processor = host.getAudioProcessor();
            juce::PopupMenu menu;
            menu.addItem(1, "Load Arrangement");
            menu.addItem(2, "Save " + processor.getProgramName(processor.getCurrentProgram()).trimEnd());
            menu.addItem(4, "Compare Programs");
            menu.addItem(5, "Export Objects...");
            menu.addItem(6, "Import Objects...");
            menu.addItem(7, "Arrangement Library...");
            juce::PopupMenu zoom;
            // Zoom items use ids from zoomMenuBase up, one per step, with the current zoom ticked.
            for (size_t i = 0; i < InterfaceZoom::steps.size(); ++i)
                zoom.addItem(zoomMenuBase + static_cast<int>(i),
                             InterfaceZoom::label(InterfaceZoom::steps[i]), true,
                             InterfaceZoom::steps[i] == zoomPercent);
            menu.addSubMenu("Zoom", zoom);
            menu.addSeparator();
            menu.addItem(3, "About");
            menu.addItem(10, "Quit");
            showMenuUnderBar(menu, [this](int item) { handleMainMenu(item); });
            break;
        }
        case FrameCode::arrangementMenu:
        {
            juce::PopupMenu menu;
            menu.addItem(11, "Save Current Arragement");
            menu.addItem(21, "Load Arragement");
            showMenuUnderBar(menu, [this](int item) { handleArrangementMenu(item); });
            break;
        }
        default:
            break;
    }
}

void MainComp::showMenuUnderBar(juce::PopupMenu menu, std::function<void(int)> handler)
{
    // The menu is taken by value, styled with the black look and feel and shown under the settings
    // button.
    menu.setLookAndFeel(&menuLook);
    juce::Component::SafePointer<MainComp> safe(this);
    auto& button = appBar->getSettingsButton();
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&button),
                       [safe, handler](int item)
                       {
                           // Item 0 means the menu was dismissed; the SafePointer covers an editor
                           // deleted while the menu was open.
                           if (safe != nullptr && item != 0)
                               handler(item);
                       });
}

void MainComp::handleMainMenu(int item)
{
    switch (item)
    {
        // The first two items do what they say: load and save one arrangement.
        case 1:
            handleArrangementMenu(21);
            break;
        case 2:
            handleArrangementMenu(11);
            break;
        case 3:
            showAbout(getAboutPanel() == nullptr);
            break;
        case 4:
            openProgramCompare(state.getCurrentChannel() - 1, 0);
            break;
        case 5:
            openLibrarian();
            break;
        case 6:
            openLibrarian().chooseImport();
            break;
        case 7:
            handleTab(FrameCode::tabLibrary);
            break;
        case 10:
            quitApplication();
            break;
        default:
            // Ids in the zoom range pick the step at that offset, e.g. zoomMenuBase + 2 is the
            // third step.
            if (item >= zoomMenuBase && item < zoomMenuBase + static_cast<int>(InterfaceZoom::steps.size()))
                setInterfaceZoom(InterfaceZoom::steps[static_cast<size_t>(item - zoomMenuBase)]);
            break;
    }
}

void MainComp::setInterfaceZoom(int percent)
{
    // The percent is normalised by fromSetting before it is stored and applied.
    zoomPercent = InterfaceZoom::fromSetting(percent);
    state.settings().setInt(SettingsList::Entry::zoom, zoomPercent);
    applyInterfaceZoom();
}

void MainComp::setScaleFactor(float newScale)
{
    // A scale of zero or less counts as 1; the host's scale is multiplied by the zoom, e.g. 1.5
    // and 1.25 give 1.875.
    hostScale = newScale > 0.0f ? newScale : 1.0f;
    applyInterfaceZoom();
}

void MainComp::applyInterfaceZoom()
{
    const float zoom = InterfaceZoom::scaleOf(zoomPercent);
    // Drawn at the new size rather than stretched: pictures and text stay
    // crisp. The window of the application follows the desktop's scale, and
    // its minimum size is in the same logical pixels, so it never shrinks
    // below the interface.
    if (juce::JUCEApplicationBase::isStandaloneApp())
        juce::Desktop::getInstance().setGlobalScaleFactor(zoom);
    else
        juce::AudioProcessorEditor::setScaleFactor(hostScale * zoom);
}

void MainComp::handleArrangementMenu(int item)
{
    juce::Component::SafePointer<MainComp> safe(this);
    // Item 21 loads and 11 saves; other ids do nothing.
    if (item == 21)
    {
        fileMan.choose(FileMan::Kind::loadArrangement, {},
                       [safe](const juce::File& file)
                       {
                           // The chooser runs asynchronously, so the editor may be gone when it
                           // returns.
                           if (safe != nullptr && file.existsAsFile())
                               safe->loadArrangementFile(file);
                       });
    }
    else if (item == 11)
    {
        fileMan.choose(FileMan::Kind::saveArrangement, "Untitled",
                       [safe](const juce::File& file)
                       {
                           // A cancelled save chooser returns an empty File, which is skipped.
                           if (safe != nullptr && file != juce::File())
                               (void)safe->saveArrangementFile(file);
                       });
    }
}

bool MainComp::loadArrangementFile(const juce::File& file)
{
    juce::MemoryBlock data;
    // An empty file counts as unreadable, as does one that fails to load.
    if (!file.loadFileAsData(data) || data.isEmpty())
    {
        setStatus("Could not read the arrangement " + file.getFileName() +
                  ": check that the file exists and can be read.");
        return false;
    }
    lastArrangementFile = file;
    if (!host.applyArrangement(data))
    {
        setStatus("Not loaded: " + file.getFileName() + " holds no arrangement of this editor.");
        return false;
    }
    // After a successful load, every shown page re-reads the model.
    refreshFromModel();
    return true;
}

bool MainComp::saveArrangementFile(const juce::File& chosen)
{
    auto file = chosen;
    // A missing extension is added, e.g. "Untitled" becomes "Untitled" with the arrangement
    // extension.
    if (!file.hasFileExtension(FileMan::arrangementExtension))
        file = file.withFileExtension(FileMan::arrangementExtension);
    const auto data = host.arrangementChunk();
    lastArrangementFile = file;
    // The folder is created first so a save into a new folder can succeed.
    file.getParentDirectory().createDirectory();
    if (!UserFiles::writeFileAtomically(file, data.getData(), data.getSize()))
    {
        setStatus("Could not save the arrangement " + file.getFullPathName() +
                  ": check that the folder is writable and the disk has room.");
        return false;
    }
    return true;
}

void MainComp::handleAppBarCode(int code)
{
    switch (code)
    {
        case FrameCode::windowMinimise:
            // Window codes only act on a main window; without one, as in a plugin, they do
            // nothing.
            if (mainWindow != nullptr)
                mainWindow->setMinimised(true);
            return;
        case FrameCode::windowMaximise:
            if (mainWindow != nullptr)
                mainWindow->setFullScreen(!mainWindow->isFullScreen());
            return;
        case FrameCode::windowQuit:
            quitApplication();
            return;
        case FrameCode::windowMove:
            if (mainWindow != nullptr)
            {
                // A changed drag start means a new drag, so the window's position is taken again
                // as its base.
                if (appBar->dragStart != lastDragStart)
                {
                    lastDragStart = appBar->dragStart;
                    windowAtDragStart = mainWindow->getPosition();
                }
                // The window moves by the drag distance from that base, e.g. a window at (100, 50)
                // dragged from (10, 10) to (30, 15) goes to (120, 55).
                mainWindow->setTopLeftPosition(windowAtDragStart + (appBar->dragCurrent - appBar->dragStart));
            }
            return;
        default:
            // Any other bar code is handled as a tab.
            handleTab(code);
            return;
    }
}

void MainComp::handleFooterCode(int code)
{
    if (code == FrameCode::handlePress)
        showKeyboard(true);
    else if (code == FrameCode::handleDrag)
    {
        // While dragged, the panel's top follows the footer's reported y, 20 pixels above it.
        if (auto* keyboard = pages.find(PageCode::keyboard); keyboard != nullptr && keyboard->isShown())
            keyboard->setTopLeftPosition(keyboard->getX(), footer->position.y - 20);
    }
    else if (code == FrameCode::handleRelease)
        keyboardReleased();
}

void MainComp::showKeyboard(bool show)
{
    if (!show)
    {
        pages.close(PageCode::keyboard);
        session.keyboardPanelVisible = false;
    }
    else
    {
        auto& keyboard = pages.show(PageCode::keyboard);
        // The panel is always placed at keyboardTop, so a show after a drag snaps it back up.
        keyboard.setBounds(16, keyboardTop, KeyBrd::width, KeyBrd::height);
        session.keyboardPanelVisible = true;
    }
    // The repaint adds or removes the bottom shade to match the panel.
    repaint();
}

void MainComp::keyboardReleased()
{
    auto* keyboard = pages.find(PageCode::keyboard);
    if (keyboard == nullptr || !keyboard->isShown())
        return;
    // Let go low enough, the panel goes away; anywhere higher it snaps up.
    if (keyboard->getY() > keyboardHideBelow)
        showKeyboard(false);
    else
        showKeyboard(true);
}

bool MainComp::keyStateChanged(bool isKeyDown)
{
    // Key releases go to the keyboard panel, which plays letter keys; a
    // release is never typing, so a held note always ends.
    if (auto* keyboard = pages.find(PageCode::keyboard); keyboard != nullptr && keyboard->isShown())
        return keyboard->keyStateChanged(isKeyDown);
    return false;
}

// ---- MIDI page -----------------------------------------------------------------------

void MainComp::handleMidiPageAction(const PageRequest& r)
{
    using Entry = SettingsList::Entry;
    // Input and output choices are stored in the settings, so they persist across sessions.
    switch (r.code)
    {
        case PageRequest::closeMidiPage:
            showMidiPage(false);
            state.requestIdentity();
            break;
        case PageRequest::selectInput:
            state.openInput(r.value);
            state.settings().setInt(Entry::midiInput, r.value);
            updateMidiPage();
            state.requestIdentity();
            // Any running scan is closed before a new one starts on the new input.
            closeConnectionPanel();
            // NONE is how the user takes the link off-line: a poll now would
            // open another port against that choice.
            if (r.value > 0)
                openConnectionPanel();
            break;
        case PageRequest::selectOutput:
            state.getOutput().open(r.value);
            state.settings().setInt(Entry::midiOutput, r.value);
            // A scan still waiting for an answer must not store its own
            // last guess over this choice when the instrument replies.
            state.setCandidatePorts(state.settings().getInt(Entry::midiInput), r.value);
            if (r.value <= 0)
            {
                // Off-line by choice: a running poll stops, and the status
                // line says what the link is now.
                closeConnectionPanel();
                state.requestIdentity();
            }
            updateMidiPage();
            break;
        case PageRequest::receiveData:
            showMidiPage(false);
            closeConnectionPanel();
            openConnectionPanel();
            // The request code itself is passed as the transfer mode.
            openTransferDialog(r.code);
            break;
        default:
            break;
    }
}

// ---- Page requests ---------------------------------------------------------------------

void MainComp::handleProgramPick(int channel, int programId, bool notifyHost)
{
    // The pick is stored for the channel's program parameter, sent to the host only when
    // notifyHost is set, and passed to every shown page.
    const int index = HostParameterTable::programIndex(channel);
    state.setHostParameter(index, programId, notifyHost);
    pages.forEachShown([index, programId](Page& page) { page.parameterChanged(index, programId); });
}

// ---- Central state events ----------------------------------------------------------------

void MainComp::handleCentralStateEvents()
{
    TOREN_ASSERT_MESSAGE_THREAD();
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    // Both queues are drained at once; event codes are handled first, then parameter changes.
    state.takeEvents(codes, changes);
    // A pedal or wheel sweep posts a controller event per message: the model
    // is re-read once per batch, after the batch.
    bool reread = false;
    for (const int code : codes)
        handleCentralEvent(CentralEvent::decode(code), reread);
    if (reread)
        refreshFromModel();

    for (const auto item : changes)
    {
        const auto change = CentralEvent::decodeParameterChange(item);
        // Only host parameter notifications are passed on; other parameter changes are skipped.
        if (change.notification == CentralEvent::hostParameterNotification)
            handleParameterChange(change.index, change.value);
    }
}

void MainComp::handleCentralEvent(const CentralEvent& event, bool& reread)
{
    using Kind = CentralEvent::Kind;
    switch (event.kind)
    {
        case Kind::noteOn:
            // Only channels 1 to 16 reach the mixer's meter, with the note's second data byte.
            if (event.channel >= 1 && event.channel <= 16)
                if (auto* mixer = getMixer())
                    mixer->meter(event.channel, event.data2);
            break;
        case Kind::identityAnswered:
        {
            auto text = state.getDeviceName() + ": ON-LINE";
            if (state.isVersionMismatch())
                text << " THIS VERSION WILL NOT WORK CORRECTLY WITH " << state.getDeviceName();
            setStatus(text);
            // With the connection panel open, the MIDI page also re-reads ports and lamps.
            if (getConnectionPanel() != nullptr)
                updateMidiPage();
            break;
        }
        case Kind::identityRequested:
            setStatus("OFF-LINE");
            break;
        case Kind::instrumentController:
            reread = true;
            // The instrument's modulation wheel moves the wheels on screen
            // as the host's does.
            if (event.data1 == 1)
                forwardWheel(Page::Wheel::modulation, event.channel, event.data2);
            break;
        case Kind::controller:
            if (event.data1 == 1)
                forwardWheel(Page::Wheel::modulation, event.channel, event.data2);
            break;
        case Kind::pitchBend:
            forwardWheel(Page::Wheel::pitch, event.channel, event.coarseBend());
            break;
        case Kind::saveFailed:
            setStatus(UserFiles::describe(state.getLastSaveProblem()) +
                      " Make room on the disk or make the folder " +
                      UserFiles::libraryFolder().getFullPathName() + " writable; it is tried again at quit.");
            break;
        case Kind::dumpRejected:
            // A rejected channel program, the multi's common parts and other oversized dumps each
            // get their own status text, chosen by the event's data bytes.
            if (event.data1 == 2)
                setStatus(
                    "The instrument sent channel " + juce::String(event.channel) +
                    "'s program data cut short or too long: it was not taken, and the editor shows what it "
                    "had. Open the editor again to ask once more.");
            else if (event.data1 == 11 && event.data2 != 2)
                // The multi's common parts have one length; a zone dump is
                // only ever refused for its size (below).
                setStatus("The instrument sent the multi's " +
                          juce::String(event.data2 == 0 ? "name and common settings" : "effects settings") +
                          " cut short or too long: they were not taken, and the editor shows what it had. "
                          "Pick the page again to ask once more.");
            else
                setStatus(
                    juce::String(event.data1 == 4 ? "The instrument sent master settings"
                                                  : "The instrument sent multi data") +
                    " far larger than the editor can use: they were not taken, and the editor keeps what it "
                    "had. Check the MIDI connection for a device that garbles SysEx.");
            break;
        default:
            break;
    }
}

void MainComp::forwardWheel(Page::Wheel wheel, int channel1to16, int value)
{
    // Channels outside 1 to 16 are dropped.
    if (channel1to16 < 1 || channel1to16 > 16)
        return;
    pages.forEachShown([=](Page& page) { page.wheelMoved(wheel, channel1to16, value); });
}

void MainComp::handleParameterChange(int index, int value)
{
    // Every change reaches all shown pages right away; only a playing mode change also starts the
    // check below.
    pages.forEachShown([index, value](Page& page) { page.parameterChanged(index, value); });
    if (index == HostParameterTable::playingMode)
    {
        modeCheck = HostParameterTable::playingMode;
        // Each new mode change restarts the timer, so a quick series leads to one check.
        startTimer(modeCheckMs);
    }
}

void MainComp::timerCallback()
{
    // The timer fires once for each start.
    stopTimer();
    if (modeCheck != 0)
    {
        modeCheck = 0;
        const int mode = state.getHostParameter(HostParameterTable::playingMode);
        if (mode != modeShown)
        {
            // Any mode other than 2 counts as 1 here; a change that setMode did not make lights
            // the tab and shows the mixer.
            modeShown = mode == 2 ? 2 : 1;
            appBar->lightTab(modeShown == 2 ? FrameCode::tabMulti : FrameCode::tabProgram);
            showMixer();
        }
    }
}

// ---- Change messages ------------------------------------------------------------------------

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The three broadcasters are told apart by their address; the bar and footer codes are read
    // from their fields when the callback runs.
    if (source == &state.getNotifier())
        handleCentralStateEvents();
    else if (source == appBar.get())
        handleAppBarCode(appBar->code);
    else if (source == footer.get())
        handleFooterCode(footer->code);
}
