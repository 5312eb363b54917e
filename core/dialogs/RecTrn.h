#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class ProgBar;

// The bulk receive dialog: the user picks a kind ("All Objects", programs,
// multis, FX chains, key maps), sets the range on the progress panel and
// starts; the instrument's objects are copied into the banks. While a panel
// is up the central state is in transfer mode.
class RecTrn : public Page, public juce::ChangeListener, private juce::Timer
{
public:
    static constexpr int closeAction = PageRequest::transferClosed;
    static constexpr int closeDelayMs = 200;

    RecTrn(MidiCntrState& state, int mode);
    ~RecTrn() override;

    int getMode() const { return mode; }

    // A click on a kind button (999 for "All Objects", else the kind code).
    void chooseKind(int kindOr999);

    ProgBar* getProgBar() const { return panel.get(); }
    juce::Button* buttonFor(int identifier);

    // Esc is the CLOSE button.
    bool dismiss() override;
    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void timerCallback() override;
    void closePanel();
    void showKindButtons(bool show);

    MidiCntrState& state;
    const int mode;
    std::unique_ptr<ProgBar> panel;
    juce::OwnedArray<juce::TextButton> kindButtons;
    juce::TextButton closeButton{"CLOSE"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RecTrn)
};
