#include "ui/MainComp.h"

#include "app/PlugSEAudioProcessor.h"
#include "core/HandlerComp.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/MIDI_Setup.h"
#include "core/dialogs/MIDI_scan.h"
#include "core/dialogs/RecTrn.h"

MainComp::MainComp(PlugSEAudioProcessor& p)
    : juce::AudioProcessorEditor(p), processor(p), state(p.getCentralState())
{
    state.getNotifier().addChangeListener(this);
    state.setTransferMode(false);

    midiButton.onClick = [this]
    {
        if (transferDialog == nullptr)
            showMidiPage(midiPage == nullptr);
    };
    addAndMakeVisible(midiButton);
    setSize(1028, 720);

    state.requestIdentity();
    if (!state.isIdentified())
        openConnectionPanel();
}

MainComp::~MainComp()
{
    state.getNotifier().removeChangeListener(this);
    closeConnectionPanel();
    closeTransferDialog();
    midiPage.reset();
}

void MainComp::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF191919));
    g.setColour(juce::Colour(0xFFEEEEEE));
    g.setFont(juce::Font("Arial", 22.0f, juce::Font::bold));
    g.drawText("QUELLMAR TOREN", 40, 20, 400, 30, juce::Justification::centredLeft);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    g.drawText(statusText, 26, getHeight() - 19, 500, 14, juce::Justification::centredLeft);
}

void MainComp::resized()
{
    midiButton.setBounds(494, 12, 66, 44);
    if (midiPage != nullptr)
        midiPage->setBounds(getLocalBounds());
    if (transferDialog != nullptr)
        transferDialog->setBounds(getLocalBounds());
}

void MainComp::openTransferDialog(int mode)
{
    closeTransferDialog();
    transferDialog = std::make_unique<RecTrn>(state, mode);
    transferDialog->addChangeListener(this);
    addAndMakeVisible(*transferDialog);
    transferDialog->setBounds(getLocalBounds());
    if (scanPanel != nullptr)
        scanPanel->toFront(false);
}

void MainComp::closeTransferDialog()
{
    if (transferDialog != nullptr)
    {
        transferDialog->removeChangeListener(this);
        transferDialog.reset();
    }
}

void MainComp::setStatus(const juce::String& text)
{
    statusText = text;
    if (midiPage != nullptr)
        midiPage->setStatusText(text);
    repaint();
}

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
        midiPage.reset();
        return;
    }
    if (midiPage == nullptr)
    {
        midiPage = std::make_unique<MIDI_Setup>();
        midiPage->addChangeListener(this);
        addAndMakeVisible(*midiPage);
        midiPage->setBounds(getLocalBounds());
    }
    updateMidiPage();
    midiPage->setStatusText(statusText);
    if (scanPanel != nullptr)
        scanPanel->toFront(false);
}

void MainComp::updateMidiPage()
{
    if (midiPage == nullptr)
        return;
    midiPage->refreshPortLists();
    midiPage->setPortIndices(juce::jmax(0, state.getSetting(1).getIntValue()),
                             juce::jmax(0, state.getSetting(2).getIntValue()));
    midiPage->setLamps(state.isInputOpen(), state.getOutput().isOpen());
}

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

void MainComp::handleCentralStateEvents()
{
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    state.takeEvents(codes, changes);
    for (const int code : codes)
    {
        const auto kind = static_cast<juce::uint32>(code) >> 24;
        if (kind == 3)
        {
            auto text = state.getDeviceName() + ": ON-LINE";
            if (state.isVersionMismatch())
                text << " THIS VERSION WILL NOT WORK CORRECTLY WITH " << state.getDeviceName();
            setStatus(text);
            if (scanPanel != nullptr && midiPage != nullptr)
                updateMidiPage();
        }
        else if (kind == 4)
        {
            setStatus("OFF-LINE");
        }
    }
}

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &state.getNotifier())
    {
        handleCentralStateEvents();
        return;
    }
    if (scanPanel != nullptr && source == scanPanel.get())
    {
        if (scanPanel->isFinished() || scanPanel->wasDismissed())
            closeConnectionPanel();
        return;
    }
    if (midiPage != nullptr && source == midiPage.get())
        handleMidiPageAction(midiPage->actionCode, midiPage->actionValue);
    if (transferDialog != nullptr && source == transferDialog.get() &&
        transferDialog->actionCode == RecTrn::closeAction)
        closeTransferDialog();
}
