#pragma once

#include "core/dialogs/Page.h"
#include "library/NameSlot.h"
#include "ui/Mixer_Channel.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class MidiCntrState;

// The mixer page: the sixteen MIDI channels side by side, each with its
// program slot on top and its strip below. Every control is bound to one of
// the channel's host parameters; moving it sets the parameter through the
// central state, which sends it to the instrument. The page keeps no data of
// its own: it reads the host parameters and the channels' program buffers
// when shown and whenever the main component forwards a change.
class ChMixerComp : public Page, public juce::ChangeListener
{
public:
    // The name shown for a program ID outside the program parameter's range
    // (padded to a name field's 20 characters, as the name slot expects).
    static constexpr const char* unknownProgram = "Unknown program";

    static constexpr int defaultWidth = 944;
    static constexpr int defaultHeight = 678;
    static constexpr int stripPitch = 61;
    static constexpr int slotRowY = 18;
    static constexpr int stripTop = 68;
    // The sixteen strips are centred in any page at least this wide.
    static constexpr int centredWidth = 974;

    // The kind of the request for a channel's program selection.
    static constexpr int programKind = PageRequest::program;

    explicit ChMixerComp(MidiCntrState& state);
    ~ChMixerComp() override;

    bool recordsItself() const override { return true; }
    void refresh() override { refreshAll(); }

    // Every strip from its channel's program parameter down.
    void refreshAll();
    // A host parameter's new value; indices outside the mixing parameters or
    // without a cell are ignored. A program change re-reads the whole strip.
    void parameterChanged(int index, int value) override;
    // Lights the level meter of channel 1 to 16 with a note's velocity.
    void meter(int channel1to16, int velocity);
    // One event drained from a strip cell (source = cell, sub-number =
    // channel).
    void cellEvent(const EventWord& event);

    Mixer_Channel& getStrip(int channel0to15) const;
    NameSlot& getNameSlot(int channel0to15) const;
    static int stripOffset(int pageWidth) { return juce::jmax(0, (pageWidth - centredWidth) / 2); }

    // The value menu of a host parameter as the page offers it: every value
    // text from the minimum to the maximum (item ID = value + 1000); for an FX
    // chain the chains the bank holds, with "NONE" where 0 is allowed, nested
    // by ID ranges when they are many.
    juce::PopupMenu valueMenu(int index) const;

    // How the page shows a value menu for a cell: it calls `done` with the
    // chosen item ID, or 0 when the menu was dismissed. Replaceable so that
    // the choice can be made without a screen.
    std::function<void(juce::PopupMenu menu, juce::Component& cell, std::function<void(int)> done)> showMenu;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void drainCell(Mixer_Channel& strip, StsCont& cell);
    void drainNameSlot(NameSlot& slot);
    void applyCellValue(int channel, int k, int value);
    void showProgram(int channel, int programId);
    int steppedChain(int index, int from, int direction) const;
    void postSelectorRequest(int kind, int channel, int value);

    MidiCntrState& state;
    std::array<std::unique_ptr<NameSlot>, 16> nameSlots;
    std::array<std::unique_ptr<Mixer_Channel>, 16> strips;
    TorenLookAndFeel menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChMixerComp)
};
