#pragma once

#include "core/ArpTarget.h"
#include "core/EditHistory.h"
#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class Arp_Cont;
class APC_Container;
class QuelCont;
struct UiSession;

// The arpeggiator editor: the arpeggiator panel of one arpeggiator (a
// channel's program's or a multi zone's) and, when the preset's name is
// pressed, the chooser of the arpeggiator presets. Asks the instrument for
// the settings when it opens, when the panel's background is pressed and
// after a preset is picked, and shows what comes back. Ctrl+Z and
// Ctrl+Shift+Z (or Ctrl+Y) undo and redo its edits.
//
// As a page it is shown with Args{program ID, context 1, channel} and edits
// the channel's program arpeggiator with the channel's program history.
// Embedded as the multi editor's ARP page, the owner calls edit() with the
// zone and the multi's history, and gives it each zone dump it receives
// through readSettings. Requests (kind = the context, channel = the channel
// or zone): close, valuePopup (the cell is kept, getValueListCell).
class Edit_Arp : public Page, private juce::ChangeListener
{
public:
    static constexpr int contentWidth = 950;

    Edit_Arp(MidiCntrState& state, UiSession& session);
    ~Edit_Arp() override;

    // Builds the panel for an arpeggiator, shows what is known of it and
    // asks the instrument for its settings. Edits are recorded in history,
    // which must outlive the editor.
    void edit(const ArpTarget& target, EditHistory& history);
    bool isEditing() const { return panel != nullptr; }
    ArpTarget getTarget() const { return target; }

    // The settings as the instrument sent them (a zone dump, for one).
    void readSettings(const juce::MemoryBlock& block);
    const juce::MemoryBlock& getLastRead() const { return lastRead; }

    Arp_Cont* getPanel() const { return panel.get(); }
    APC_Container* getChooser() const { return chooser.get(); }
    QuelCont* getValueListCell() const;
    // The preset last picked in the chooser (1 "Edited Arp" before any).
    int getPreset() const { return preset; }

    void openChooser();
    void closeChooser();
    bool undo();
    bool redo();

    bool keyPressed(const juce::KeyPress& key) override;
    bool dismiss() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void pageShown(const Args& args) override;
    void pageHidden() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void panelChanged();
    void chooserListChanged();
    void presetPicked(int presetId);
    void stopListening();
    void post(int code);

    MidiCntrState& state;
    UiSession& session;
    ArpTarget target;
    EditHistory* history = nullptr;
    std::unique_ptr<Arp_Cont> panel;
    std::unique_ptr<APC_Container> chooser;
    juce::MemoryBlock lastRead;
    int preset = 1;
    int programId = 0;
    juce::Component::SafePointer<QuelCont> valueListCell;
    bool listeningToBuffer = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Edit_Arp)
};
