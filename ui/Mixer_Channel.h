#pragma once

#include "library/NameSlot.h"
#include "ui/widgets/StsCont.h"
#include "ui/widgets/StsLabel.h"
#include "ui/widgets/Vu_Meter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

// One channel strip of the mixer: the insert, aux 1 and aux 2 FX chain boxes,
// the two aux send knobs, pan, the level fader with its meter, the channel
// label and the program's category. Cell k shows host parameter
// channel * 16 + k; the cells without a control of their own (the output
// switches, the program number, solo and mute) exist hidden, off the strip,
// so that every mixing parameter of the channel has a cell.
//
// The strip only shows values; its owner listens to the cells and decides
// what a gesture means.
class Mixer_Channel : public juce::Component
{
public:
    static constexpr int cellCount = 14;
    static constexpr int stripWidth = 58;
    static constexpr int stripHeight = 596;

    Mixer_Channel(MidiCntrState& state, int channel0to15);
    ~Mixer_Channel() override;

    int getChannel() const { return channel; }

    // Cell k (0 to 13); nullptr for any other k.
    StsCont* getCell(int k) const;
    NameSlot& getCategorySlot() { return categorySlot; }
    Vu_Meter& getMeter() { return meter; }
    StsLabel& getChannelLabel() { return channelLabel; }

    // Shows a value of cell k with its text under the parameter's display
    // format; nothing for a k without a cell.
    void showValue(int k, int value);
    // Every cell from the host parameters, and the category of the channel's
    // program.
    void readAll();

    static bool isFxChainCell(int k) { return k == 0 || k == 3 || k == 6; }

    void paint(juce::Graphics& g) override;

private:
    MidiCntrState& state;
    const int channel;
    std::array<std::unique_ptr<StsCont>, cellCount> cells;
    NameSlot categorySlot;
    Vu_Meter meter;
    StsLabel channelLabel;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Mixer_Channel)
};
