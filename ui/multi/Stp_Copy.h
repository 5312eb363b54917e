#pragma once

#include "core/dialogs/Page.h"
#include "model/ObjMultiClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class StsBut;
class StsGrid;
struct UiSession;

// The zone copy dialog of the multi editor ("Copy to <multi> Zone n From:"):
// a list of every multi and the zones of the one chosen; a click on a zone
// copies it over zone n of the multi edit buffer, here and in the
// instrument (a zone data message), keeping zone n's own MIDI channel, as
// one step of the multi's undo history. CLOSE and CANCEL report close.
//
// Shown with Args{multi ID, kind 14, target zone}; built for one copy.
class Stp_Copy : public Page, public juce::ChangeListener
{
public:
    enum ButtonId
    {
        closeButton = 1111,
        cancelButton = 1113
    };
    static constexpr int contentWidth = 950, contentHeight = 660;
    static constexpr int overviewX = 342, overviewY = 124, overviewWidth = 594, rowHeight = 28;

    Stp_Copy(MidiCntrState& state, UiSession& session, int targetZone, bool variant);
    ~Stp_Copy() override;

    int getTarget() const { return target; }
    int getSourceId() const { return sourceId; }
    juce::String getStatus() const { return status; }
    StsGrid& getList() { return *list; }
    juce::Rectangle<int> getOverviewBounds() const { return overview; }
    int getSourceZoneCount() const;

    // The multi whose zones are offered.
    void chooseSource(int multiId);
    // A click on row `row` of the zone overview: copies that zone.
    void pickZone(int row);
    // Puts zone bytes over zone z of the multi edit buffer, here and in the
    // instrument: what the copy and its undo do.
    static void placeZone(MidiCntrState& state, int zone, const juce::MemoryBlock& bytes);

    bool dismiss() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    juce::String zoneText(int row) const;
    int contentX() const { return juce::jmax(0, (getWidth() - contentWidth) / 2); }

    MidiCntrState& state;
    UiSession& session;
    const int target;
    const bool variant;
    int sourceId = -1;
    juce::String sourceName;
    ObjMultiClass scratch;
    juce::String status;
    int pickedRow = -1;
    juce::Rectangle<int> overview;
    std::unique_ptr<StsGrid> list;
    std::vector<std::unique_ptr<StsBut>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Stp_Copy)
};
