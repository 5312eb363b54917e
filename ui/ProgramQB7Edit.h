#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
class StsBut;
class LCD_Comp;
class ProgComm_FXCont;
class B3drawers;
struct UiSession;

// The organ program editor: for a channel whose program is an organ program
// ("QB7"), its program FX and its nine drawbars. Opening it asks the
// instrument for the channel's edit buffer, as the program editor does;
// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and redo the channel's edits.
//
// Shown with Args{program ID, kind 11, channel}. Requests as the program
// editor's: close, openInfo, valuePopup, write and openArpEditor.
class ProgramQB7Edit : public Page, public juce::ChangeListener
{
public:
    static constexpr int editorWidth = 950;

    ProgramQB7Edit(MidiCntrState& state, UiSession& session);
    ~ProgramQB7Edit() override;

    bool recordsItself() const override { return true; }
    void refresh() override { readAll(); }
    void parameterChanged(int index, int value) override;

    int getChannel() const { return channel; }
    int getProgramId() const;
    QuelCont* getValueListCell() const;
    ProgComm_FXCont& getFx() { return *fx; }
    B3drawers& getDrawbars() { return *drawbars; }
    LCD_Comp& getDisplay() { return *display; }

    bool undo();
    bool redo();

    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void pageHidden() override;
    void readAll();
    void post(int code, int extra = 0);

    MidiCntrState& state;
    UiSession& session;
    int channel = 0;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<ProgComm_FXCont> fx;
    std::unique_ptr<B3drawers> drawbars;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::vector<int> buttonX;
    juce::Component::SafePointer<QuelCont> valueListCell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramQB7Edit)
};
