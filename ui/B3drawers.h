#pragma once

#include "ui/widgets/StsCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class MidiCntrState;
struct UiSession;

// The nine organ drawbars of a channel. Drawbar k plays the channel's
// controller 12, 13, 22, 23, ... 28: it shows the value the program's
// assignment table gives that controller (0 when none does), and moving it
// sets the channel's host parameter of that controller, which sends the
// controller to the instrument, and keeps the table's value with it.
class B3drawers : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int drawbarCount = 9;
    static constexpr int controllers[drawbarCount] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
    static const char* const footages[drawbarCount];

    B3drawers(MidiCntrState& state, UiSession& session);
    ~B3drawers() override;

    // Shows a channel: the drawbars read the program's controller list.
    void setChannel(int channel0to15);
    int getChannel() const { return channel; }
    // A host parameter of the controller group changed; a drawbar of this
    // channel bound to it shows the value.
    void parameterChanged(int index, int value);

    StsCont& drawbar(int k) { return cells[static_cast<size_t>(juce::jlimit(0, drawbarCount - 1, k))]; }
    // The host parameter drawbar k of a channel sets.
    static int hostIndex(int channel0to15, int k);
    // The value the program on a channel gives drawbar k's controller (0 when
    // it gives none; values above 127 as 127).
    static int programValue(MidiCntrState& state, int channel0to15, int k);
    // Moves drawbar k of a channel as the panel does.
    static void apply(MidiCntrState& state, int channel0to15, int k, int value);

    // How a value box click shows its menu; `done` takes the chosen item ID
    // (value + 1000) or 0.
    std::function<void(juce::PopupMenu menu, juce::Component& cell, std::function<void(int)> done)> showMenu;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void show(int k, int value);
    void move(int k, int value);

    MidiCntrState& state;
    UiSession& session;
    int channel = 0;
    std::array<StsCont, drawbarCount> cells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(B3drawers)
};
