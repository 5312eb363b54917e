#pragma once

#include "library/FileMan.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PlugSEAudioProcessor;
class MidiCntrState;
class AppBar;
class AppFoot;
class WoodSide;
class AboutPanel;
class MIDI_scan;
class MIDI_Setup;
class RecTrn;
class UpdHostCont;
class ChMixerComp;
class iPrgSelClass;

// The editor component of the processor and the root of everything the user
// sees: the frame (tab bar, footer, wooden sides), one main page at a time,
// the overlays, and the routing of the pages' requests and of the central
// state's events. It holds no instrument data of its own.
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 private juce::Timer,
                 private juce::AsyncUpdater
{
public:
    // Page codes.
    enum Page
    {
        writeDialogPage = 100,
        aboutPage = 102,
        midiPage = 104,
        keyboardPage = 105,
        hostSlotPage = 107,
        controlsPage = 111,
        mixerPage = 113,
        multiEditorPage = 114,
        programEditorPage = 115,
        programSelectionPage = 122,
        multiSelectionPage = 123,
        organEditorPage = 1151
    };

    static constexpr int splashMs = 2000;
    static constexpr int modeCheckMs = 25;

    explicit MainComp(PlugSEAudioProcessor& processor);
    ~MainComp() override;

    void setMainWindow(juce::DocumentWindow* window) { mainWindow = window; }

    // Builds the pages (the mixer first) and opens the connection panel when
    // no instrument has answered yet; runs once, just after the first paint.
    void finishStartUp();
    bool isStartUpFinished() const { return mixer != nullptr; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Navigation.
    void showPage(int value, int pageCode, bool show, int kind, int index);
    void hideAllPages();
    void returnToPage(int pageCode);
    void setMode(int mode);
    int getModeShown() const { return modeShown; }

    // The tab codes of the bar, the window buttons and the menus.
    void handleTab(int code);
    void handleMidiPageAction(int code, int value);
    void handleMainMenu(int item);
    void handleArrangementMenu(int item);

    // Everything the central state has posted so far.
    void handleCentralStateEvents();

    juce::String getStatusText() const;
    AppBar& getAppBar() { return *appBar; }
    AppFoot& getFooter() { return *footer; }
    ChMixerComp* getMixer() const { return mixer.get(); }
    iPrgSelClass* getProgramSelection() const { return programSelection.get(); }
    MIDI_scan* getConnectionPanel() const { return scanPanel.get(); }
    MIDI_Setup* getMidiPage() const { return midiSetup.get(); }
    RecTrn* getTransferDialog() const { return transferDialog.get(); }
    AboutPanel* getAboutPanel() const { return aboutPanel.get(); }
    UpdHostCont* getHostSlotDialog() const { return hostSlotDialog.get(); }

    void openConnectionPanel();
    void closeConnectionPanel();
    void showMidiPage(bool show);
    void openTransferDialog(int mode);
    void closeTransferDialog();
    void showAbout(bool show, int durationMs = 0);
    void showHostSlotDialog(bool show);

    void loadArrangementFile(const juce::File& file);
    bool saveArrangementFile(const juce::File& file);

private:
    void timerCallback() override;
    void handleAsyncUpdate() override { handleCentralStateEvents(); }

    void layoutFrame();
    juce::Rectangle<int> contentArea() const;
    void setStatus(const juce::String& text);
    void updateMidiPage();
    void refreshFromModel();
    void showMixer();
    void openProgramSelection(int channel0to15, int programId);
    void handleMixerRequests();
    void handleProgramSelectionRequests();
    void handleProgramPick(int channel0to15, int programId, bool notifyHost);
    void handleParameterChange(int index, int value);
    void handleAppBarCode(int code);
    void handleFooterCode(int code);
    void showMenuUnderBar(juce::PopupMenu menu, std::function<void(int)> handler);
    void placeWoodSides();

    PlugSEAudioProcessor& processor;
    MidiCntrState& state;
    juce::DocumentWindow* mainWindow = nullptr;

    std::unique_ptr<WoodSide> leftWood, rightWood;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;
    juce::Component* keyboardPanel = nullptr; // the virtual keyboard, once it exists

    std::unique_ptr<ChMixerComp> mixer;
    std::unique_ptr<iPrgSelClass> programSelection;

    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<MIDI_Setup> midiSetup;
    std::unique_ptr<MIDI_scan> scanPanel;
    std::unique_ptr<UpdHostCont> hostSlotDialog;
    std::unique_ptr<RecTrn> transferDialog;

    FileMan fileMan;
    juce::File lastArrangementFile;
    TorenLookAndFeel menuLook;

    int modeShown = 1;
    int modeCheck = 0; // 2305 while a mode check is armed
    bool aboutShown = false;
    bool ready = false;
    bool startUpScheduled = false;
    juce::Point<int> windowAtDragStart;
    juce::Point<int> lastDragStart;
    juce::Image logo, bottomShade, frameTexture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
