#pragma once

#include "core/CentralParameterLink.h"
#include "model/ProgramParameters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
struct UiSession;

// A group of value cells bound to parameters of one channel's program (the
// common settings, the program FX, one layer). Each cell shows its value from
// the channel's edit buffer and sends every change at once; the panel then
// writes the value into the buffer, lets the mirrored host parameter follow
// and records the edit in the channel's undo history (one step per drag).
// A cell that wants its value list is handed to onValueList.
class ProgramCellPanel : public juce::Component, public juce::ChangeListener
{
public:
    ProgramCellPanel(MidiCntrState& state, UiSession& session);
    ~ProgramCellPanel() override;

    // The channel (and layer) whose parameters the cells show and edit.
    void bind(int channel0to15, int layer = 0);
    int getChannel() const { return channel; }
    int getLayer() const { return layer; }

    // Every cell takes its value (and range) from the edit buffer again.
    virtual void reread();

    QuelCont* cellFor(ProgramParameters::Id id) const;
    const std::vector<QuelCont*>& getCells() const { return order; }

    std::function<void(QuelCont&)> onValueList;
    // After a user edit of a cell (the buffer already holds the value).
    std::function<void(ProgramParameters::Id)> onEdited;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void mouseDown(const juce::MouseEvent& e) override;

protected:
    // A cell for a parameter, its label shown above its body.
    QuelCont& addCell(ProgramParameters::Id id, int style, int x, int y, int width, int height);
    virtual void cellEdited(ProgramParameters::Id id) { juce::ignoreUnused(id); }

    MidiCntrState& state;
    UiSession& session;

private:
    void readCell(QuelCont& cell, ProgramParameters::Id id);

    CentralParameterLink link;
    std::vector<std::unique_ptr<QuelCont>> cells;
    std::vector<QuelCont*> order;
    std::map<QuelCont*, ProgramParameters::Id> ids;
    std::map<QuelCont*, int> shown; // the value each cell showed before its last edit
    int channel = 0;
    int layer = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramCellPanel)
};
