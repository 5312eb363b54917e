#pragma once

#include "core/dialogs/Page.h"
#include "ui/widgets/StsCont.h"
#include "ui/widgets/StsLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MidiCntrState;
class LCD_Comp;
class StsBut;
class ProgPanel;
struct UiSession;

// The channel parameters panel: the program of a channel on a display and, on
// one page, every host parameter of that channel that matters for playing:
// level, pan, the three FX chains, the two sends, and one cell for every
// controller the program assigns to a virtual parameter (at most 40 cells in
// all). An organ program shows its drawbars and organ switches instead of
// the controller cells. Changing a cell sets the host parameter, which sends
// it to the instrument. Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and redo.
//
// Shown with Args{program ID, kind 11, channel}. Requests (kind 11, the
// channel): close, openEditor and openInfo (only for a program in the bank),
// and the program chooser's list events as they are.
class PrgSelClass : public Page, public juce::ChangeListener
{
public:
    static constexpr int cellCount = 40;
    static constexpr int organLayout = 99;

    enum ButtonId
    {
        editButton = 15,
        infoButton = 16,
        programsButton = 17,
        closeButton = 1111
    };

    PrgSelClass(MidiCntrState& state, UiSession& session);
    ~PrgSelClass() override;

    bool recordsItself() const override { return true; }
    void refresh() override;
    void parameterChanged(int index, int value) override;

    // Rebuilds the cells for a program of the panel's channel.
    void setProgram(int channel0to15, int programId);

    int getChannel() const { return channel; }
    int getLayout() const { return layout; }
    int getShownCells() const { return shownCells; }
    StsCont& cell(int i) { return cells[static_cast<size_t>(juce::jlimit(0, cellCount - 1, i))]; }
    // The host parameter a shown cell is bound to, or -1.
    int cellIndex(int i) const;
    // The shown cell bound to a host parameter, or nullptr.
    StsCont* cellFor(int hostIndex);
    const StsLabel& getNameLabel() const { return nameLabel; }
    ProgPanel& getProgramChooser() { return *chooser; }
    static int controllerStyle(int controller);

    bool undo();
    bool redo();

    // How a value box click shows its menu; `done` gets the chosen item ID
    // (value + 1000) or 0.
    std::function<void(juce::PopupMenu menu, juce::Component& cell, std::function<void(int)> done)> showMenu;

    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void place(int i, int hostIndex, const juce::String& label, juce::Rectangle<int> box, int style);
    void buildStandard();
    void buildOrgan();
    void cellEvent(int i, int type, int value);
    void setValue(int i, int value);
    void showCell(int i);
    juce::PopupMenu menuFor(int hostIndex) const;
    bool programExists() const;
    int programId() const;

    MidiCntrState& state;
    UiSession& session;
    int channel = 0;
    int program = 0;
    int layout = 0;
    int shownCells = 0;
    std::unique_ptr<LCD_Comp> display;
    StsLabel nameLabel;
    std::array<StsCont, cellCount> cells;
    std::array<int, cellCount> bound{};
    std::array<int, cellCount> drawbarOf{};
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::unique_ptr<ProgPanel> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PrgSelClass)
};
