#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PlugSEAudioProcessor;
class MidiCntrState;
class MIDI_scan;
class MIDI_Setup;
class RecTrn;

// The editor component of the processor and the root of everything the user
// sees. This first version carries the connection: it starts identification,
// shows the connection panel while no instrument has answered, the MIDI page,
// and the connection state in its status line.
class MainComp : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    explicit MainComp(PlugSEAudioProcessor& processor);
    ~MainComp() override;

    void setMainWindow(juce::Component* window) { mainWindow = window; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    juce::String getStatusText() const { return statusText; }
    MIDI_scan* getConnectionPanel() const { return scanPanel.get(); }
    MIDI_Setup* getMidiPage() const { return midiPage.get(); }
    RecTrn* getTransferDialog() const { return transferDialog.get(); }

    void showMidiPage(bool show);
    void openConnectionPanel();
    void closeConnectionPanel();
    // The bulk transfer dialog in receive (2012) or transmit (2013) mode, at
    // full size; tabs are ignored while it is open.
    void openTransferDialog(int mode);
    void closeTransferDialog();

private:
    void handleCentralStateEvents();
    void handleMidiPageAction(int code, int value);
    void updateMidiPage();
    void setStatus(const juce::String& text);

    PlugSEAudioProcessor& processor;
    MidiCntrState& state;
    juce::Component* mainWindow = nullptr;
    std::unique_ptr<MIDI_scan> scanPanel;
    std::unique_ptr<MIDI_Setup> midiPage;
    std::unique_ptr<RecTrn> transferDialog;
    juce::TextButton midiButton{"MIDI"};
    juce::String statusText{"OFF-LINE"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
