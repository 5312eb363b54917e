#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
class StsBut;
class LCD_Comp;
class ProgComm_CommonCont;
class ProgComm_FXCont;
class LayerSumCont;
struct UiSession;

// The program editor: the program on one MIDI channel with its identity, its
// common settings, its program FX and one row per layer. Every cell shows its
// value from the channel's edit buffer and sends each change to the
// instrument at once. Opening the editor asks the instrument for the
// channel's edit buffer; what comes back (and every later dump of the
// buffer) is shown. Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and redo the
// edits of the channel's program.
//
// Shown with Args{program ID, kind 11, channel}. Requests (kind 11, the
// channel, value = the program ID): close, openInfo, valuePopup (the cell is
// kept, getValueListCell), write, copy (extra = the destination layer), and
// openArpEditor (kind 1, the program's arpeggiator).
class ProgramEdit : public Page, public juce::ChangeListener
{
public:
    static constexpr int editorWidth = 950;
    static constexpr int arpContext = 1;

    // Button identifiers.
    enum ButtonId
    {
        closeButton = 1111,
        infoButton = 78,
        arpButton = 971,
        writeButton = 969,
        importButton = 968
    };

    ProgramEdit(MidiCntrState& state, UiSession& session);
    ~ProgramEdit() override;

    bool recordsItself() const override { return true; }
    void refresh() override { readAll(); }
    void parameterChanged(int index, int value) override;

    int getChannel() const { return channel; }
    int getProgramId() const;
    QuelCont* getValueListCell() const;
    // What the editor tells the user about the program shown (a record cut
    // short), or empty.
    juce::String getNotice() const { return notice; }

    ProgComm_CommonCont& getCommon() { return *common; }
    ProgComm_FXCont& getFx() { return *fx; }
    LayerSumCont& getLayers() { return *layers; }
    LCD_Comp& getDisplay() { return *display; }

    bool undo();
    bool redo();

    // How the page shows the IMPORT LAYER menu: it calls `done` with the
    // chosen item (0 when dismissed). Replaceable so a test can choose.
    std::function<void(juce::PopupMenu menu, std::function<void(int)> done)> showMenu;

    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void pageHidden() override;
    void readAll();
    void post(int code, int extra = 0);
    void pressButton(int id);
    void importLayer();
    StsBut& addButton(const juce::String& caption, int id, int x, int width);

    MidiCntrState& state;
    UiSession& session;
    int channel = 0;
    juce::String notice;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<ProgComm_CommonCont> common;
    std::unique_ptr<ProgComm_FXCont> fx;
    std::unique_ptr<LayerSumCont> layers;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::vector<int> buttonX;
    juce::Component::SafePointer<QuelCont> valueListCell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramEdit)
};
