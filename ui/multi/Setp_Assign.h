#pragma once

#include "ui/multi/Multi_Block.h"
#include "ui/multi/Setp_Base.h"

#include <memory>
#include <vector>

class LscrollClass;

// The controller assignment pages of the multi editor ("WHEEL", "PRESSURE",
// "CC PEDAL", "SLIDER", "PEDAL SW", "SWITCH", "KEYS"): a stack of blocks, one
// per physical controller, each a row of cells bound to that controller's
// entry in the current zone; the longer pages scroll.
class Setp_Assign : public Setp_Base
{
public:
    // The page numbers of the multi editor's tabs.
    enum PageNumber
    {
        wheel = 2,
        sliders = 3,
        switches = 4,
        pedalSwitches = 8,
        keyTriggers = 12,
        ccPedals = 13,
        pressure = 14
    };
    static bool isAssignPage(int pageNumber);

    Setp_Assign(MidiCntrState& state, UiSession& session, int pageNumber);
    ~Setp_Assign() override;

    void readForZone(int zone) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    int getPageNumber() const { return number; }
    const std::vector<std::unique_ptr<Multi_Block>>& getBlocks() const { return blocks; }
    Multi_Block* blockCaptioned(const juce::String& caption) const;
    // The scroll bar of the longer pages, else nullptr.
    LscrollClass* getScrollBar() const { return scroll.get(); }
    void scrollTo(int position);

private:
    void cellChanged(QuelCont& cell) override;
    void placeBlocks();
    void addBlock(Multi_Block::Kind kind, const juce::String& caption, int controller, int width);

    const int number;
    int scrollPosition = 0;
    std::vector<std::unique_ptr<Multi_Block>> blocks;
    std::unique_ptr<LscrollClass> scroll;
};
