#include "ui/MainComp.h"

#include "app/PlugSEAudioProcessor.h"
#include "core/HandlerComp.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/AboutPanel.h"
#include "core/dialogs/AppBar.h"
#include "core/dialogs/AppFoot.h"
#include "core/dialogs/MIDI_Setup.h"
#include "core/dialogs/MIDI_scan.h"
#include "core/dialogs/RecTrn.h"
#include "core/dialogs/UpdHostCont.h"
#include "ui/ChMixerComp.h"
#include "ui/iPrgSelClass.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/WoodSide.h"

namespace
{
constexpr int modeParameter = 2305;
constexpr int tabProgram = 301, tabMulti = 302, tabMixer = 816, tabControls = 817, tabMidi = 77,
              tabKeys = 967, tabAbout = 888, tabWrite = 969, tabHostSlot = 729, tabLibrary = 128,
              tabArrangementMenu = 127, tabMainMenu = 75;
constexpr int windowMinimise = 120, windowMaximise = 121, windowQuit = 122, windowMove = 123;
constexpr int handlePress = 124, handleDrag = 125, handleRelease = 126;
constexpr int keyboardTop = 315, keyboardHideBelow = 449;

int signedValue(juce::int64 item)
{
    // Values from 32770 up are negative; 32768 and 32769 stay positive.
    const int v = static_cast<int>(item & 0xFFFF);
    return v >= 32770 ? v - 65536 : v;
}
} // namespace

MainComp::MainComp(PlugSEAudioProcessor& p)
    : juce::AudioProcessorEditor(p), processor(p), state(p.getCentralState())
{
    logo = ArtworkStore::get(ArtId::logo);
    bottomShade = ArtworkStore::get(ArtId::bottomShade);
    frameTexture = ArtworkStore::get(ArtId::frameTexture);

    menuLook.useBlackMenus();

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
    setSize(1028, 720);

    state.requestIdentity();
    ready = true;

    if (!state.splashShown)
    {
        showAbout(true, splashMs);
        state.splashShown = true;
    }
    refreshFromModel();
    layoutFrame();

    // The window shows its frame and the splash first; the pages are built
    // right after that first paint (or at once when nothing is on screen), so
    // the user sees the application as early as possible.
    juce::Component::SafePointer<MainComp> safe(this);
    juce::MessageManager::callAsync(
        [safe]
        {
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

void MainComp::finishStartUp()
{
    if (mixer != nullptr)
        return;
    mixer = std::make_unique<ChMixerComp>(state);
    addChildComponent(*mixer);
    mixer->addChangeListener(this);
    showMixer();
    refreshFromModel();
    if (!state.isIdentified())
        openConnectionPanel();
    if (aboutPanel != nullptr)
        aboutPanel->toFront(false);
    layoutFrame();
}

MainComp::~MainComp()
{
    stopTimer();
    cancelPendingUpdate();
    // The dialog goes with the editor; the host's program changes must take
    // effect again rather than wait for a dialog nobody can see.
    showHostSlotDialog(false);
    state.getNotifier().removeChangeListener(this);
    juce::PopupMenu::dismissAllActiveMenus();
    closeConnectionPanel();
    mixer.reset();
    programSelection.reset();
    midiSetup.reset();
    aboutPanel.reset();
    transferDialog.reset();
    appBar.reset();
    footer.reset();
}

// ---- Painting and layout --------------------------------------------------------

void MainComp::paint(juce::Graphics& g)
{
    if (mixer == nullptr && !startUpScheduled)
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
    if (frameTexture.isValid())
        g.drawImage(frameTexture, 0, 0, getWidth(), 64, 0, 0, frameTexture.getWidth(),
                    frameTexture.getHeight());
    if (!state.keyboardPanelVisible && bottomShade.isValid())
        g.drawImage(bottomShade, 0, getHeight() - bottomShade.getHeight(), getWidth(),
                    bottomShade.getHeight(), 0, 0, bottomShade.getWidth(), bottomShade.getHeight());
    if (logo.isValid())
        g.drawImage(logo, getWidth() - 261, 23, 225, 24, 0, 0, logo.getWidth(), logo.getHeight());
}

juce::Rectangle<int> MainComp::contentArea() const
{
    return {16, 64, getWidth() - 32, getHeight() - 84};
}

void MainComp::resized()
{
    if (!ready)
        return;
    layoutFrame();
    state.setSetting(6, juce::String(getWidth()));
    state.setSetting(7, juce::String(getHeight()));
}

void MainComp::layoutFrame()
{
    appBar->setBounds(16, 0, getWidth() - 32, 64);
    appBar->getWindowButtons().setBounds(getWidth() - 92 - 16, 4, 54, 22);
    footer->setBounds(16, getHeight() - 24, getWidth() - 32, 20);
    const auto area = contentArea();
    if (mixer != nullptr && mixer->isShown())
        mixer->setBounds(area);
    if (programSelection != nullptr && programSelection->isShown())
        programSelection->setBounds(area);
    for (juce::Component* overlay :
         std::initializer_list<juce::Component*>{midiSetup.get(), transferDialog.get(), hostSlotDialog.get()})
        if (overlay != nullptr)
            overlay->setBounds(getLocalBounds());
    if (aboutPanel != nullptr)
        aboutPanel->setBounds(getLocalBounds());
    if (aboutPanel == nullptr)
        placeWoodSides();
}

void MainComp::placeWoodSides()
{
    leftWood->setBounds(0, 0, 16, getHeight());
    rightWood->setBounds(getWidth() - 16, 0, 16, getHeight());
    leftWood->toFront(false);
    rightWood->toFront(false);
}

// ---- Status line -------------------------------------------------------------------

void MainComp::setStatus(const juce::String& text)
{
    footer->setStatus(text);
    if (midiSetup != nullptr)
        midiSetup->setStatusText(text);
}

juce::String MainComp::getStatusText() const
{
    return footer->getStatus();
}

// ---- Pages -------------------------------------------------------------------------

void MainComp::showMixer()
{
    if (mixer == nullptr)
    {
        finishStartUp();
        return;
    }
    hideAllPages();
    mixer->show(contentArea());
    mixer->refreshAll();
}

void MainComp::openProgramSelection(int channel, int programId)
{
    hideAllPages();
    if (programSelection == nullptr)
    {
        programSelection = std::make_unique<iPrgSelClass>(state);
        addChildComponent(*programSelection);
        programSelection->addChangeListener(this);
    }
    programSelection->show(channel, programId);
    // After show, which puts back the bounds of its last hide: the window
    // may have been resized since.
    programSelection->setBounds(contentArea());
    placeWoodSides();
}

void MainComp::hideAllPages()
{
    if (mixer != nullptr && mixer->isShown())
        mixer->hide();
    if (programSelection != nullptr && programSelection->isShown())
        programSelection->hide();
    if (keyboardPanel != nullptr)
        keyboardPanel->setVisible(false);
    state.keyboardPanelVisible = false;
}

void MainComp::showPage(int value, int pageCode, bool show, int kind, int index)
{
    switch (pageCode)
    {
        case aboutPage:
            showAbout(show);
            return;
        case midiPage:
            showMidiPage(show);
            return;
        case hostSlotPage:
            showHostSlotDialog(show);
            return;
        case keyboardPage:
            // The virtual keyboard is not part of this window yet.
            return;
        default:
            break;
    }
    hideAllPages();
    if (pageCode == mixerPage)
    {
        if (show)
            showMixer();
        return;
    }
    if (pageCode == controlsPage || pageCode == multiEditorPage)
        return; // pages still to come: accepted, nothing shown
    if (kind == 11 && show)
        openProgramSelection(index, value);
}

void MainComp::returnToPage(int pageCode)
{
    switch (pageCode)
    {
        case programSelectionPage:
        {
            const int channel = state.getCurrentChannel() - 1;
            openProgramSelection(channel, state.getHostParameter(channel * 16 + 11));
            break;
        }
        case mixerPage:
        default:
            showMixer();
            break;
    }
}

void MainComp::setMode(int mode)
{
    modeShown = mode;
    state.setHostParameter(modeParameter, mode, true);
    appBar->lightTab(mode == 2 ? tabMulti : tabProgram);
    if (mode == 1)
    {
        const int channel = state.getCurrentChannel() - 1;
        openProgramSelection(channel, state.getHostParameter(channel * 16 + 11));
    }
    else
    {
        // Multi selection is a page still to come: the mixer shows the mode's
        // effect meanwhile.
        showMixer();
    }
    if (keyboardPanel != nullptr && keyboardPanel->isVisible())
        keyboardPanel->toFront(false);
}

void MainComp::refreshFromModel()
{
    // Only the tabs follow the mode here: the page that goes with a new mode
    // is the mode check's business, which compares against the mode shown.
    const int mode = state.getHostParameter(modeParameter);
    appBar->lightTab(mode == 2 ? tabMulti : tabProgram);
    if (mixer != nullptr)
        mixer->refreshAll();
}

// ---- Overlays -------------------------------------------------------------------

void MainComp::openConnectionPanel()
{
    if (scanPanel != nullptr)
        return;
    state.setScanFlag(true);
    state.connectionPanelVisible = true;
    scanPanel = std::make_unique<MIDI_scan>(state);
    addChildComponent(*scanPanel);
    scanPanel->addChangeListener(this);
    scanPanel->start();
}

void MainComp::closeConnectionPanel()
{
    state.setScanFlag(false);
    state.connectionPanelVisible = false;
    if (scanPanel != nullptr)
    {
        scanPanel->removeChangeListener(this);
        scanPanel.reset();
    }
}

void MainComp::showMidiPage(bool show)
{
    if (!show)
    {
        midiSetup.reset();
        return;
    }
    if (midiSetup == nullptr)
    {
        midiSetup = std::make_unique<MIDI_Setup>();
        midiSetup->addChangeListener(this);
        addAndMakeVisible(*midiSetup);
        midiSetup->setBounds(getLocalBounds());
    }
    updateMidiPage();
    midiSetup->setStatusText(getStatusText());
    if (scanPanel != nullptr)
        scanPanel->toFront(false);
}

void MainComp::updateMidiPage()
{
    if (midiSetup == nullptr)
        return;
    midiSetup->refreshPortLists();
    midiSetup->setPortIndices(juce::jmax(0, state.getSetting(1).getIntValue()),
                              juce::jmax(0, state.getSetting(2).getIntValue()));
    midiSetup->setLamps(state.isInputOpen(), state.getOutput().isOpen());
    midiSetup->repaint();
}

void MainComp::openTransferDialog(int mode)
{
    closeTransferDialog();
    transferDialog = std::make_unique<RecTrn>(state, mode);
    transferDialog->addChangeListener(this);
    addAndMakeVisible(*transferDialog);
    transferDialog->setBounds(getLocalBounds());
}

void MainComp::closeTransferDialog()
{
    if (transferDialog != nullptr)
    {
        transferDialog->removeChangeListener(this);
        transferDialog.reset();
    }
}

void MainComp::showAbout(bool show, int durationMs)
{
    if (!show)
    {
        if (aboutPanel != nullptr)
        {
            aboutPanel->removeChangeListener(this);
            aboutPanel.reset();
        }
        aboutShown = false;
        // A connection panel opened under the splash stays: the user has to
        // see "NOT CONNECTED!" (or the scan finish) rather than lose it with
        // the splash.
        if (scanPanel != nullptr)
            scanPanel->toFront(false);
        placeWoodSides();
        return;
    }
    if (aboutPanel == nullptr)
    {
        aboutPanel = std::make_unique<AboutPanel>(durationMs);
        aboutPanel->addChangeListener(this);
        addAndMakeVisible(*aboutPanel);
    }
    aboutPanel->setBounds(getLocalBounds());
    aboutPanel->toFront(false);
    aboutShown = true;
}

void MainComp::showHostSlotDialog(bool show)
{
    if (!show)
    {
        processor.hostProgramSlotUpdater = nullptr;
        hostSlotDialog.reset();
        state.hostProgramDialogOpen = false;
        return;
    }
    const int current = processor.getCurrentProgram();
    hostSlotDialog = std::make_unique<UpdHostCont>(current + 1, processor.getProgramName(current).trimEnd(),
                                                   getWidth(), getHeight());
    hostSlotDialog->okButton.addChangeListener(this);
    hostSlotDialog->cancelButton.addChangeListener(this);
    addAndMakeVisible(*hostSlotDialog);
    hostSlotDialog->setBounds(getLocalBounds());
    state.hostProgramDialogOpen = true;
    // While the dialog is open, a host choosing another host program only
    // changes what the dialog shows.
    juce::Component::SafePointer<UpdHostCont> dialog(hostSlotDialog.get());
    processor.hostProgramSlotUpdater = [dialog](int index, const juce::String& name)
    {
        if (dialog != nullptr)
            dialog->updateSlot(index + 1, name.trimEnd());
    };
}

// ---- Tabs, window buttons, menus ---------------------------------------------------

void MainComp::handleTab(int code)
{
    if (transferDialog != nullptr)
        return;
    if (midiSetup != nullptr)
    {
        showMidiPage(false);
        return;
    }
    switch (code)
    {
        case tabProgram:
            setMode(1);
            break;
        case tabMulti:
            setMode(2);
            break;
        case tabMixer:
            showPage(0, mixerPage, true, 0, 0);
            break;
        case tabControls:
            showPage(0, controlsPage, true, 0, 0);
            break;
        case tabMidi:
            showPage(0, midiPage, true, 0, 0);
            break;
        case tabKeys:
            showPage(0, keyboardPage, !state.keyboardPanelVisible, 0, 0);
            break;
        case tabAbout:
            showAbout(aboutPanel == nullptr);
            break;
        case tabWrite:
            break; // the write dialog is still to come
        case tabHostSlot:
            showHostSlotDialog(hostSlotDialog == nullptr);
            break;
        case tabLibrary:
        case tabMainMenu:
        {
            juce::PopupMenu menu;
            menu.addItem(1, "Load Arrangement");
            menu.addItem(2, "Save " + processor.getProgramName(processor.getCurrentProgram()).trimEnd());
            menu.addSeparator();
            menu.addItem(3, "About");
            menu.addItem(10, "Quit");
            showMenuUnderBar(menu, [this](int item) { handleMainMenu(item); });
            break;
        }
        case tabArrangementMenu:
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
    menu.setLookAndFeel(&menuLook);
    juce::Component::SafePointer<MainComp> safe(this);
    auto& button = appBar->getSettingsButton();
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&button),
                       [safe, handler](int item)
                       {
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
            showAbout(aboutPanel == nullptr);
            break;
        case 10:
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            break;
        default:
            break;
    }
}

void MainComp::handleArrangementMenu(int item)
{
    juce::Component::SafePointer<MainComp> safe(this);
    if (item == 21)
    {
        fileMan.choose(FileMan::Kind::loadArrangement, {},
                       [safe](const juce::File& file)
                       {
                           if (safe != nullptr && file.existsAsFile())
                               safe->loadArrangementFile(file);
                       });
    }
    else if (item == 11)
    {
        fileMan.choose(FileMan::Kind::saveArrangement, "Untitled",
                       [safe](const juce::File& file)
                       {
                           if (safe != nullptr && file != juce::File())
                               safe->saveArrangementFile(file);
                       });
    }
}

void MainComp::loadArrangementFile(const juce::File& file)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data) || data.isEmpty())
        return;
    lastArrangementFile = file;
    // An arrangement file holds one host program; a whole host program bank
    // is accepted too.
    static const char bankHeader[] = "TorenPluginBank";
    if (data.getSize() >= 15 && std::memcmp(data.getData(), bankHeader, 15) == 0)
        processor.setStateInformation(data.getData(), static_cast<int>(data.getSize()));
    else
        processor.setCurrentProgramStateInformation(data.getData(), static_cast<int>(data.getSize()));
    refreshFromModel();
}

bool MainComp::saveArrangementFile(const juce::File& chosen)
{
    auto file = chosen;
    if (!file.hasFileExtension(FileMan::arrangementExtension))
        file = file.withFileExtension(FileMan::arrangementExtension);
    juce::MemoryBlock data;
    processor.getCurrentProgramStateInformation(data);
    lastArrangementFile = file;
    return file.replaceWithData(data.getData(), data.getSize());
}

void MainComp::handleAppBarCode(int code)
{
    switch (code)
    {
        case windowMinimise:
            if (mainWindow != nullptr)
                mainWindow->setMinimised(true);
            return;
        case windowMaximise:
            if (mainWindow != nullptr)
                mainWindow->setFullScreen(!mainWindow->isFullScreen());
            return;
        case windowQuit:
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            return;
        case windowMove:
            if (mainWindow != nullptr)
            {
                if (appBar->dragStart != lastDragStart)
                {
                    lastDragStart = appBar->dragStart;
                    windowAtDragStart = mainWindow->getPosition();
                }
                mainWindow->setTopLeftPosition(windowAtDragStart + (appBar->dragCurrent - appBar->dragStart));
            }
            return;
        default:
            handleTab(code);
            return;
    }
}

void MainComp::handleFooterCode(int code)
{
    if (keyboardPanel == nullptr)
        return;
    if (code == handlePress)
    {
        keyboardPanel->setTopLeftPosition(keyboardPanel->getX(), keyboardTop);
        keyboardPanel->setVisible(true);
        state.keyboardPanelVisible = true;
    }
    else if (code == handleDrag)
    {
        keyboardPanel->setTopLeftPosition(keyboardPanel->getX(), footer->position.y - 20);
    }
    else if (code == handleRelease)
    {
        const bool hide = keyboardPanel->getY() > keyboardHideBelow;
        keyboardPanel->setVisible(!hide);
        if (!hide)
            keyboardPanel->setTopLeftPosition(keyboardPanel->getX(), keyboardTop);
        state.keyboardPanelVisible = !hide;
    }
    repaint();
}

// ---- MIDI page -----------------------------------------------------------------------

void MainComp::handleMidiPageAction(int code, int value)
{
    switch (code)
    {
        case MIDI_Setup::closePage:
            showMidiPage(false);
            state.requestIdentity();
            break;
        case MIDI_Setup::selectInput:
            state.openInput(value);
            state.setSetting(1, juce::String(value));
            updateMidiPage();
            state.requestIdentity();
            closeConnectionPanel();
            openConnectionPanel();
            break;
        case MIDI_Setup::selectOutput:
            state.getOutput().open(value);
            state.setSetting(2, juce::String(value));
            // A scan still waiting for an answer must not store its own
            // last guess over this choice when the instrument replies.
            state.setCandidatePorts(state.getSetting(1).getIntValue(), value);
            updateMidiPage();
            break;
        case MIDI_Setup::receiveData:
        case MIDI_Setup::transmitData:
            showMidiPage(false);
            closeConnectionPanel();
            openConnectionPanel();
            openTransferDialog(code);
            break;
        default:
            break;
    }
}

// ---- Page requests ---------------------------------------------------------------------

void MainComp::handleMixerRequests()
{
    const auto requests = mixer->requests;
    mixer->requests.clearQuick();
    for (const auto word : requests)
    {
        const auto r = EventWord::decode(word);
        state.setCurrentChannel(r.subNumber + 1);
        if (r.type != 12 || r.kind != 11)
            continue; // the FX chain boxes only make their channel current
        if (state.getHostParameter(modeParameter) != 2)
            state.selectInstrumentChannel(r.subNumber);
        openProgramSelection(r.subNumber, state.getHostParameter(r.subNumber * 16 + 11));
    }
}

void MainComp::handleProgramSelectionRequests()
{
    const auto requests = programSelection->requests;
    programSelection->requests.clearQuick();
    for (const auto word : requests)
    {
        const auto r = EventWord::decode(word);
        switch (r.type)
        {
            case 7:
            case 14:
                handleProgramPick(r.subNumber, r.value, r.type == 7);
                break;
            case 13:
                programSelection->hide();
                returnToPage(state.previousPageCode == programSelectionPage ? mixerPage
                                                                            : state.previousPageCode);
                break;
            case 24:
                setMode(2);
                break;
            default:
                // Editors, the parameter information page and the channel
                // parameters panel are still to come.
                break;
        }
    }
}

void MainComp::handleProgramPick(int channel, int programId, bool notifyHost)
{
    state.setHostParameter(channel * 16 + 11, programId, notifyHost);
    if (programSelection != nullptr)
        programSelection->programChanged(channel, programId);
    if (mixer != nullptr && mixer->isShown())
        mixer->parameterChanged(channel * 16 + 11, programId);
}

// ---- Central state events ----------------------------------------------------------------

void MainComp::handleCentralStateEvents()
{
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    state.takeEvents(codes, changes);
    // A pedal or wheel sweep posts a controller event per message: the model
    // is re-read once per batch, after the batch.
    bool reread = false;

    for (const int code : codes)
    {
        const auto word = static_cast<juce::uint32>(code);
        const auto kind = word >> 24;
        const int channel = static_cast<int>((word >> 16) & 0x7F);
        switch (kind)
        {
            case 0x90:
                if (channel >= 1 && channel <= 16 && mixer != nullptr)
                    mixer->meter(channel, static_cast<int>(word & 0x7F));
                break;
            case 3:
            {
                auto text = state.getDeviceName() + ": ON-LINE";
                if (state.isVersionMismatch())
                    text << " THIS VERSION WILL NOT WORK CORRECTLY WITH " << state.getDeviceName();
                setStatus(text);
                if (scanPanel != nullptr && midiSetup != nullptr)
                    updateMidiPage();
                break;
            }
            case 4:
                setStatus("OFF-LINE");
                break;
            case 0x0B:
                reread = true;
                break;
            default:
                // Pitch bend and the modulation wheel move the keyboard
                // panel's wheels and the controls page, both still to come.
                break;
        }
    }

    if (reread)
        refreshFromModel();

    for (const auto item : changes)
    {
        const int notification = static_cast<int>((item >> 48) & 0xFFFF);
        if (notification != 1)
            continue;
        handleParameterChange(static_cast<int>((item >> 32) & 0xFFFF), signedValue(item));
    }
}

void MainComp::handleParameterChange(int index, int value)
{
    const auto& table = state.hostParameters();
    const int group = table.group(index);
    if (group == HostParameterTable::groupChannel)
    {
        if (mixer != nullptr && mixer->isShown())
            mixer->parameterChanged(index, value);
        if (programSelection != nullptr && programSelection->isShown() && index % 16 == 11)
            programSelection->programChanged(index / 16, value);
    }
    if (index == modeParameter)
    {
        modeCheck = modeParameter;
        startTimer(modeCheckMs);
    }
}

void MainComp::timerCallback()
{
    stopTimer();
    if (modeCheck != 0)
    {
        modeCheck = 0;
        const int mode = state.getHostParameter(modeParameter);
        if (mode != modeShown)
        {
            modeShown = mode == 2 ? 2 : 1;
            appBar->lightTab(modeShown == 2 ? tabMulti : tabProgram);
            showMixer();
        }
    }
}

// ---- Change messages ------------------------------------------------------------------------

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &state.getNotifier())
    {
        handleCentralStateEvents();
        return;
    }
    if (source == appBar.get())
    {
        handleAppBarCode(appBar->code);
        return;
    }
    if (source == footer.get())
    {
        handleFooterCode(footer->code);
        return;
    }
    if (mixer != nullptr && source == mixer.get())
    {
        handleMixerRequests();
        return;
    }
    if (programSelection != nullptr && source == programSelection.get())
    {
        handleProgramSelectionRequests();
        return;
    }
    if (scanPanel != nullptr && source == scanPanel.get())
    {
        if (scanPanel->isFinished() || scanPanel->wasDismissed())
            closeConnectionPanel();
        return;
    }
    if (midiSetup != nullptr && source == midiSetup.get())
    {
        handleMidiPageAction(midiSetup->actionCode, midiSetup->actionValue);
        return;
    }
    if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        if (aboutPanel->isClosing())
            showAbout(false);
        return;
    }
    if (transferDialog != nullptr && source == transferDialog.get())
    {
        if (transferDialog->actionCode == RecTrn::closeAction)
            closeTransferDialog();
        return;
    }
    if (hostSlotDialog != nullptr)
    {
        if (source == &hostSlotDialog->okButton)
        {
            processor.changeProgramName(hostSlotDialog->getNumber() - 1, hostSlotDialog->getName());
            showHostSlotDialog(false);
        }
        else if (source == &hostSlotDialog->cancelButton)
        {
            showHostSlotDialog(false);
        }
    }
}
