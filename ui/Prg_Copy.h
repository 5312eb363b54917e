#pragma once

#include "core/dialogs/Page.h"
#include "ui/LayerSumSm.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class StsBut;
class StsGrid;
struct UiSession;

// The layer copy dialog of the program editor ("Copy to Layer n From:"): a
// list of every program and the layers of the one chosen; a press on a layer
// copies it over layer n of the channel's program, in the edit buffer and in
// the instrument's edit buffer (a layer data message), as one step of the
// channel's undo history. CLOSE and CANCEL report close.
//
// Shown with Args{program ID, kind 11, channel}; the destination layer is
// given at construction.
class Prg_Copy : public Page, public juce::ChangeListener
{
public:
    enum ButtonId
    {
        closeButton = 1111,
        cancelButton = 1113
    };

    Prg_Copy(MidiCntrState& state, UiSession& session, int channel0to15, int destinationLayer);
    ~Prg_Copy() override;

    int getChannel() const { return channel; }
    int getDestination() const { return destination; }
    juce::String getStatus() const { return status; }
    int getSource() const { return source; }
    StsGrid& getList() { return *list; }
    LayerSumSm& getLayers() { return layers; }

    // The program whose layers are offered.
    void chooseSource(int programId);
    // Copies layer `layer` of the source program over the destination.
    void copyLayer(int layer);
    // Puts a layer block over layer d of a channel's program, here and in the
    // instrument: what the copy and its undo do.
    static void placeLayer(MidiCntrState& state, int channel0to15, int layer, const juce::MemoryBlock& block);

    bool dismiss() override
    {
        postRequest(PageRequest::close, PageRequest::program, channel, destination);
        return true;
    }
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    juce::String layerName(const juce::MemoryBlock& record, int layer) const;

    MidiCntrState& state;
    UiSession& session;
    const int channel;
    const int destination;
    int source = 0;
    juce::MemoryBlock scratch; // the source program's record
    juce::String status;
    std::unique_ptr<StsGrid> list;
    LayerSumSm layers;
    std::vector<std::unique_ptr<StsBut>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Prg_Copy)
};
