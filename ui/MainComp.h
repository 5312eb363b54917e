#pragma once

#include "core/dialogs/Page.h"
#include "core/dialogs/PageCode.h"
#include "core/dialogs/PageHost.h"
#include "library/FileMan.h"
#include "ui/widgets/InputFeel.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class EditorHost;
class MidiCntrState;
struct UiSession;
struct CentralEvent;
class AppBar;
class AppFoot;
class WoodSide;
class AboutPanel;
class MIDI_scan;
class MIDI_Setup;
class RecTrn;
class SysExLibrarianPage;
class UpdHostCont;
class ChMixerComp;
class iPrgSelClass;
class StpSelClass;
class SelectorPage;
class ProgramEdit;
class SetupEdit;
class Stp_Copy;
class ProgramQB7Edit;
class PrgSelClass;
class VinfoPclass;
class WriteSnd;
class QuelCont;

// The editor component of the processor and the root of everything the user
// sees: the frame (tab bar, footer, wooden sides) and the page host, which
// owns every page and dialog. What a page's request does is one table
// (`routes`); how the central state's events reach the pages is one handler.
// It holds no instrument data of its own.
//
// Adding a page: its own files, one registration in registerPages(), and its
// rows in buildRoutes().
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 private Page::Listener,
                 private juce::Timer,
                 private juce::AsyncUpdater
{
public:
    static constexpr int splashMs = 2000;
    static constexpr int modeCheckMs = 25;

    explicit MainComp(EditorHost& host);
    ~MainComp() override;

    void setMainWindow(juce::DocumentWindow* window) { mainWindow = window; }

    // Builds the pages (the mixer first) and opens the connection panel when
    // no instrument has answered yet; runs once, just after the first paint.
    void finishStartUp();
    bool isStartUpFinished() const { return startUpFinished; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The one place keys are handed out (the rules are in InputFeel): Ctrl+Q
    // quits, anything else goes to the topmost page that shows. Nothing acts
    // while a text field has the focus.
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    // The page in front: a dialog or panel when one is up, else the main
    // page; nullptr when none shows.
    Page* topmostPage() const;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Navigation.
    void showPage(int value, int pageCode, bool show, int kind, int index);
    void hideAllPages();
    // The channel's program against a stored one (0: the user picks it).
    void openProgramCompare(int channel0to15, int programId);
    void openArpEditor(const PageRequest& request);
    // Export and import of .syx files (kept open when it is already).
    SysExLibrarianPage& openLibrarian(int kind = 0);
    void returnToPage(int pageCode);
    void setMode(int mode);
    int getModeShown() const { return modeShown; }

    // Before the application quits: pages holding edits no file has yet ask
    // the user first; `proceed` runs once they let it go.
    void askBeforeQuitting(std::function<void()> proceed) { pages.askBeforeQuitting(std::move(proceed)); }

    // The tab codes of the bar, the window buttons and the menus.
    void handleTab(int code);
    // Main menu items; the zoom steps are zoomMenuBase + their index.
    static constexpr int zoomMenuBase = 70;
    void handleMainMenu(int item);

    // The interface zoom in percent (kept in the settings). The standalone
    // application scales its whole desktop, dialogs included; a plug-in
    // editor scales itself on top of the scale its host asks for.
    void setInterfaceZoom(int percent);
    int getInterfaceZoom() const { return zoomPercent; }
    void setScaleFactor(float newScale) override;
    void handleArrangementMenu(int item);

    // Everything the central state has posted so far.
    void handleCentralStateEvents();

    juce::String getStatusText() const;
    AppBar& getAppBar() { return *appBar; }
    AppFoot& getFooter() { return *footer; }
    PageHost& getPages() { return pages; }
    ChMixerComp* getMixer() const;
    iPrgSelClass* getProgramSelection() const;
    StpSelClass* getMultiSelection() const;
    MIDI_scan* getConnectionPanel() const;
    MIDI_Setup* getMidiPage() const;
    RecTrn* getTransferDialog() const;
    AboutPanel* getAboutPanel() const;
    UpdHostCont* getHostSlotDialog() const;
    ProgramEdit* getProgramEditor() const;
    SetupEdit* getMultiEditor() const;
    Stp_Copy* getZoneCopy() const;
    ProgramQB7Edit* getOrganEditor() const;
    PrgSelClass* getChannelPanel() const;
    VinfoPclass* getParameterInfo() const;
    WriteSnd* getWriteDialog() const;

    void openConnectionPanel();
    void closeConnectionPanel();
    void showMidiPage(bool show);
    void openTransferDialog(int mode);
    void closeTransferDialog();
    void showAbout(bool show, int durationMs = 0);
    void showHostSlotDialog(bool show);
    // The virtual keyboard slides up (at its resting height) or goes away.
    void showKeyboard(bool show);
    // The program editor for a channel: the organ editor when the channel's
    // program is an organ program.
    void openProgramEditor(int channel0to15);
    // The multi editor on the multi edit buffer, for a multi (its ID) and the
    // channel it was opened from; the edit buffer holds what was selected.
    void openMultiEditor(int multiId, int channel0to15);
    void closeMultiEditor();
    void closeProgramEditor(int channel0to15);
    void openParameterInfo(int channel0to15);
    void openChannelPanel(int channel0to15);
    // The write dialog in mode 20 (store) or 21 (send a stored program), for
    // kind 11 (a channel's program) or 14 (the multi).
    void openWriteDialog(int mode, int kind, int channel0to15, int value);
    void closeWriteDialog();
    // The value entry panel for a cell of the page that asked.
    void openValuePanel(QuelCont* cell);

    // Arrangement files: false, with the reason on the status line, when the
    // file could not be read, held no arrangement or could not be written.
    bool loadArrangementFile(const juce::File& file);
    [[nodiscard]] bool saveArrangementFile(const juce::File& file);

private:
    // One row of the request table: what a request of `code` from the page
    // `page` does. anyPage / anyCode match every page or code; every
    // matching row runs, in table order.
    static constexpr int anyPage = -1, anyCode = -1;
    struct Route
    {
        int page;
        int code;
        std::function<void(const PageRequest&)> action;
    };

    void pageRequest(Page& source, const PageRequest& request) override;
    void timerCallback() override;
    void handleAsyncUpdate() override { handleCentralStateEvents(); }

    void registerPages();
    void buildRoutes();
    void layoutFrame();
    juce::Rectangle<int> contentArea() const;
    void setStatus(const juce::String& text);
    void updateMidiPage();
    void refreshFromModel();
    void showMixer();
    void openProgramSelection(int channel0to15, int programId);
    void openSelectorForChannel(const PageRequest& request);
    void closeProgramSelection();
    void openMultiSelection(int multiId);
    void handleMultiPick(int multiId, bool notifyHost);
    // A favourite of the other kind: the mode switches and the pick goes on
    // on the other page.
    void switchToMultiFavorite(int multiId);
    void switchToProgramFavorite(int programId, int slot);
    // A value cell of an editor asked for its list: an object cell gets the
    // selector of its kind, any other the value entry panel.
    void openCellChooser(QuelCont* cell, int editorCode, int channel0to15);
    // The selector page code for a selection kind, or 0.
    static int selectorForKind(int kind);
    SelectorPage& openSelector(int pageCode, const Page::Args& args, QuelCont* target);
    void handleChainPick(const PageRequest& request);
    // Closes a selector (or the FX editor) and goes back to where it was
    // opened from.
    void closeSelector(int pageCode);
    void handleProgramPick(int channel0to15, int programId, bool notifyHost);
    void objectWritten(const PageRequest& request);
    void handleMidiPageAction(const PageRequest& request);
    void handleCentralEvent(const CentralEvent& event, bool& reread);
    void handleParameterChange(int index, int value);
    void forwardWheel(Page::Wheel wheel, int channel1to16, int value);
    void handleAppBarCode(int code);
    void handleFooterCode(int code);
    void keyboardReleased();
    void showMenuUnderBar(juce::PopupMenu menu, std::function<void(int)> handler);
    void applyInterfaceZoom();
    int zoomPercent = 100;
    float hostScale = 1.0f;
    void placeWoodSides();
    void quitApplication();

    EditorHost& host;
    MidiCntrState& state;
    UiSession& session;
    juce::DocumentWindow* mainWindow = nullptr;

    std::unique_ptr<WoodSide> leftWood, rightWood;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> footer;

    PageHost pages;
    std::vector<Route> routes;
    // Arguments of the dialogs that are built anew each time they open.
    int splashDuration = 0;
    int transferMode = 0;
    PageRequest writeRequest;
    PageRequest copyRequest;
    PageRequest zoneCopyRequest;
    // The editor a selector was opened from for one of its cells: where
    // closing the selector (or the FX editor behind it) returns.
    struct ChooserReturn
    {
        int page = 0;
        int channel = 0;
    } chooserReturn;

    FileMan fileMan;
    juce::File lastArrangementFile;
    TorenLookAndFeel menuLook;
    // The hover hints of every page, after the kit's delay.
    juce::TooltipWindow hoverHints{this, InputFeel::hoverDelayMs};

    int modeShown = 1;
    int modeCheck = 0; // the mode parameter's index while a mode check is armed
    bool ready = false;
    bool startUpScheduled = false;
    bool startUpFinished = false;
    juce::Point<int> windowAtDragStart;
    juce::Point<int> lastDragStart;
    juce::Image logo, bottomShade, frameTexture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComp)
};
