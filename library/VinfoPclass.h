#pragma once

#include "core/CentralParameterLink.h"
#include "core/dialogs/Page.h"
#include "library/vptGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
class StsBut;
struct UiSession;

// The "Virtual Parameter Table" window of a channel: every assignment of the
// channel's program (and its FX chains) with its virtual parameter, its
// sub-system, the controller it is assigned to and its entry value. EDIT
// opens the selected row's "MIDI CC" and "Entry Value": a change goes into
// the channel's edit buffer and, as the program's assignment table (block B,
// the only message that carries it), to the instrument's edit buffer at
// once. WRITE sends the channel's two tables again. Ctrl+Z and Ctrl+Shift+Z
// (or Ctrl+Y) undo and redo.
//
// Shown with Args{program ID, kind 11, channel}. Requests: close, valuePopup.
class VinfoPclass : public Page, public juce::ChangeListener
{
public:
    enum ButtonId
    {
        editButton = 970,
        writeButton = 969,
        closeButton = 1111
    };
    // Which byte of an assignment an edit changes.
    static constexpr int valueByte = 2, controllerByte = 3;

    VinfoPclass(MidiCntrState& state, UiSession& session);
    ~VinfoPclass() override;

    int getChannel() const { return channel; }
    vptGrid& getGrid() { return grid; }
    bool isEditPanelOpen() const { return editRow >= 0; }
    int getEditRow() const { return editRow; }
    QuelCont& controllerCell() { return *ccCell; }
    QuelCont& valueCell() { return *entryCell; }
    QuelCont* getValueListCell() const;

    // Opens the edit panel for a row (EDIT on the selected row).
    void openEditPanel(int row);
    void closeEditPanel();
    // Sets byte 2 or 3 of assignment `row` of the channel's program as an edit
    // in the window does: buffer, assignments and controller lists, and the
    // assignment table to the instrument.
    static void applyAssignment(MidiCntrState& state, int channel0to15, int row, int byte, int value);
    // WRITE: the channel's virtual parameter list and assignment table.
    static void sendTables(MidiCntrState& state, int channel0to15);

    bool undo();
    bool redo();

    void refresh() override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool dismiss() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void readCells();
    void cellChanged(QuelCont& cell, int byte, int value);
    int programId() const;

    MidiCntrState& state;
    UiSession& session;
    CentralParameterLink link;
    int channel = 0;
    int editRow = -1;
    vptGrid grid;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::unique_ptr<QuelCont> ccCell, entryCell;
    int shownController = 0, shownValue = 0;
    juce::Component::SafePointer<QuelCont> valueListCell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VinfoPclass)
};
