#pragma once

#include "core/CentralParameterLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class MidiCntrState;
class ObjMultiClass;
class QuelCont;
class ZoneKeyClass;

// The zone overview of a multi: a row per zone with its program, its lowest
// and highest key and a strip showing the key range. It shows the multi edit
// buffer. Edits are sent as the value cells send them; in pick mode (the
// zone copy dialog) nothing is edited and a click picks the row.
//
// Only zones whose bytes lie wholly inside the multi's data are shown; a
// zone count or a list count that runs the walk past the end leaves the
// later zones out, and a line under the rows says so.
class ZonesArray : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 594, height = 460;
    static constexpr int rowPitch = 28;

    ZonesArray(MidiCntrState& state, bool pickMode);
    ~ZonesArray() override;

    // Re-reads the multi edit buffer: fills and shows the rows of its zones,
    // hides the others.
    void refresh();
    void place();
    void showRows();

    int getZoneCount() const { return zoneCount; }
    // Zones of the stored count left out because their bytes run past the
    // multi's end.
    int getDroppedZones() const { return dropped; }
    int getPickedRow() const { return picked; }
    bool isPickMode() const { return pickMode; }
    // A cell asked for its value list (a click on the program box).
    std::function<void(QuelCont&)> onValueList;
    bool isRowShown(int zone) const;

    QuelCont& programCell(int zone) const;
    QuelCont& lowCell(int zone) const;
    QuelCont& highCell(int zone) const;
    ZoneKeyClass& strip(int zone) const;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // How many of the stored zones can be shown: those walked wholly inside
    // the record, in order, up to the first that is not.
    static int showableZones(const ObjMultiClass& multi);

private:
    struct Row
    {
        std::unique_ptr<QuelCont> program, low, high;
        std::unique_ptr<ZoneKeyClass> strip;
    };
    void lowChanged(int zone);
    void highChanged(int zone);
    void stripMoved(int zone);
    void pick(int zone);

    MidiCntrState& state;
    CentralParameterLink link;
    const bool pickMode;
    std::array<Row, 16> rows;
    int zoneCount = 0;
    int dropped = 0;
    int picked = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZonesArray)
};
