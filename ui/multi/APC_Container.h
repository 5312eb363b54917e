#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class ArpPGrid;

// The arpeggiator preset chooser: the list of the arpeggiator bank's presets
// on a dark frame laid over the arpeggiator editor. Its owner listens to the
// list for the pick; a press on the frame outside the list is a change
// message of the frame itself (the owner closes it).
class APC_Container : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit APC_Container(MidiCntrState& state);
    ~APC_Container() override;

    ArpPGrid& getList() { return *list; }
    // Highlights a preset (nothing is reported).
    void showChosen(int presetId);

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    std::unique_ptr<ArpPGrid> list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(APC_Container)
};
