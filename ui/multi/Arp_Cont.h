#pragma once

#include "core/ArpTarget.h"
#include "core/CentralParameterLink.h"
#include "core/DeadlineTimer.h"
#include "core/EditHistory.h"
#include "model/ArpSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
class StsBut;
class ZoneKeyClass;
class SeqArp_Cont;

// The arpeggiator panel: a value cell per setting of one arpeggiator (a
// channel's program's or a multi zone's), the key range over a keyboard
// strip, and in step-sequencer mode the step-sequencer editor. Every change
// goes to the instrument at once, is kept in the channel's copy of the
// settings and is recorded in the undo history given (one step per drag).
// Which cells show follows the mode and the choices that exclude others.
//
// Tells its owner by a change message: a cell wants its value list (see
// getRequests and getLastClicked), or CLOSE was pressed (the panel hides).
class Arp_Cont : public juce::Component,
                 public juce::ChangeBroadcaster,
                 private juce::ChangeListener,
                 private DeadlineTimer
{
public:
    static constexpr int closeButtonId = 1111;
    static constexpr int messageMs = 2000;

    Arp_Cont(MidiCntrState& state, const ArpTarget& target, EditHistory& history);
    ~Arp_Cont() override;

    const ArpTarget& getTarget() const { return target; }

    // Fills the cells (and in step-sequencer mode the steps) from the
    // instrument's settings; nothing is sent.
    void readSettings(const ArpSettings& settings);
    void readSettings(const juce::MemoryBlock& block) { readSettings(ArpSettings::read(block)); }

    // A setting or step shown again with a value (an undo or redo).
    void showSetting(ArpSettings::Field field, int value);
    void showStep(ArpSettings::Lane lane, int step, int value);

    QuelCont* cellFor(ArpSettings::Field field) const;
    ArpSettings::Field fieldOf(const QuelCont* cell) const;
    QuelCont& getPresetDisplay() { return *presetDisplay; }
    QuelCont& getPresetCell() { return *presetCell; }
    SeqArp_Cont& getSequencer() { return *sequencer; }
    ZoneKeyClass& getKeys() { return *keys; }
    StsBut& getCloseButton() { return *closeButton; }
    // The note shown for a while (a setting that cannot be changed here), or
    // empty.
    juce::String getMessage() const;

    // What the owner is asked for (value lists), oldest first; the owner
    // empties the list.
    juce::Array<juce::int64> requests;
    QuelCont* getLastClicked() const { return lastClicked; }
    // CLOSE was pressed.
    bool wasClosed() const { return closed; }

    // The mode layout for a mode value.
    void applyModeLayout(int mode);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    // Where a setting's cell sits and what it may hold.
    struct CellDef;

private:
    void addCell(const CellDef& def);
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void deadlineReached() override;
    void cellChanged(QuelCont& cell);
    void afterChange(ArpSettings::Field field, int value);
    void record(ArpSettings::Field field, int before, int value);
    void stepChanged(ArpSettings::Lane lane, int step, int before, int value);
    void showMessage(const juce::String& text);
    void show(ArpSettings::Field field, bool visible);
    int value(ArpSettings::Field field) const;
    void updateFraction();
    void placeSequencer();

    MidiCntrState& state;
    const ArpTarget target;
    EditHistory& history;
    CentralParameterLink link;
    std::vector<std::unique_ptr<QuelCont>> cells;
    std::map<const QuelCont*, ArpSettings::Field> fields;
    std::map<ArpSettings::Field, int> shown; // what each cell showed before its last edit
    std::unique_ptr<QuelCont> presetDisplay, presetCell;
    std::unique_ptr<ZoneKeyClass> keys;
    std::unique_ptr<StsBut> closeButton;
    std::unique_ptr<SeqArp_Cont> sequencer;
    std::unique_ptr<juce::Label> message;
    QuelCont* lastClicked = nullptr;
    bool closed = false;

    // Every press inside the panel (on a cell, the keys, a lane) ends the
    // history's open step, so two drags of one cell are two steps.
    struct PressWatch : juce::MouseListener
    {
        EditHistory* history = nullptr;
        void mouseDown(const juce::MouseEvent&) override
        {
            if (history != nullptr)
                history->endGesture();
        }
    } pressWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Arp_Cont)
};
