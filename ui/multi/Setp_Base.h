#pragma once

#include "core/CentralParameterLink.h"
#include "core/MultiParameterEdit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

class MidiCntrState;
class QuelCont;
struct UiSession;

// What every page of the multi editor shares: its value cells, each bound to
// one parameter of the multi edit buffer and sending its own changes; the
// buffer taking each user change and the multi's undo history recording it
// (one step per drag); the cells' value-list requests passed up to the
// editor; and the page's static parts drawn once into a cached picture.
//
// Reports to its listener (the multi editor) with a change message after
// putting event words of type 19 into `requests`; the cell is getLastClicked.
class Setp_Base : public juce::Component, public juce::ChangeBroadcaster, public juce::ChangeListener
{
public:
    static constexpr int pageX = 110, pageY = 160, pageWidth = 840, pageHeight = 500;

    // One cell as the page tables give it.
    struct CellDef
    {
        const char* label = "";
        int index = 0;
        int min = 0, max = 0;
        int descriptorId = 0;
        int sendType = 0, group = 0, addrA = 0, addrB = 0, addrC = 0;
        int style = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool labelShown = false;
    };

    Setp_Base(MidiCntrState& state, UiSession& session);
    ~Setp_Base() override;

    // Places the page in the editor.
    void layoutPage() { setBounds(pageX, pageY, pageWidth, pageHeight); }
    // Reads every cell for the zone (pages without zones read the common part).
    virtual void readForZone(int zone) = 0;

    juce::Array<juce::int64> requests;
    QuelCont* getLastClicked() const;

    const std::vector<QuelCont*>& getCells() const { return order; }
    // The n-th cell with this label (tests and the editor's own lookups).
    QuelCont* cellLabelled(const juce::String& label, int n = 0) const;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void mouseDown(const juce::MouseEvent& e) override;

protected:
    // A cell of the page (or of a part of it: parent) bound to (group,
    // number) of a zone; number -1 takes the cell's index.
    QuelCont& addCell(juce::Component& parent, const CellDef& def, int number = -1, int zone = 0);
    // Binds the cell to a zone: its subNumber2 and the zone it reads and writes.
    void setZone(QuelCont& cell, int zone);
    int zoneOf(QuelCont& cell) const;
    // Reads the cell's value from the multi edit buffer; nothing is sent.
    void readCell(QuelCont& cell);
    // A user change of the cell arrived (the buffer holds it): the page's
    // rules that depend on it.
    virtual void cellChanged(QuelCont& cell) { juce::ignoreUnused(cell); }
    // The page's static parts, drawn once over the panel into the cache.
    virtual void drawStatic(juce::Graphics& g) { juce::ignoreUnused(g); }
    void invalidateStatic() { background = {}; }

    MidiCntrState& state;
    UiSession& session;
    CentralParameterLink link;

private:
    MultiParameterEdit::Target targetOf(QuelCont& cell) const;
    int multiId() const;

    struct Binding
    {
        CellDef def;
        int number = 0;
        int zone = 0;
    };
    std::vector<std::unique_ptr<QuelCont>> cells;
    std::vector<QuelCont*> order;
    std::map<QuelCont*, Binding> bindings;
    std::map<QuelCont*, int> shown; // the value each cell showed before its last edit
    juce::Component::SafePointer<QuelCont> lastClicked;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_Base)
};
