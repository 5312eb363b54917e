#pragma once

#include "ui/SelectorPage.h"

// The object selectors of algorithms, intonation tables, shift and velocity
// patterns, songs and key maps: a list of one kind's IDs. Opened for a value
// cell, a pick sets the cell (sent and recorded as its edit); OK keeps what
// was picked, CANCEL (and Esc) puts the cell back to the value it had when
// the selector opened. Both post close (13).
class AlgSelClass : public SelectorPage
{
public:
    enum Action
    {
        actionOk = actionBase,
        actionCancel
    };

    explicit AlgSelClass(MidiCntrState& state);
    ~AlgSelClass() override;

    bool dismiss() override;
    void setTargetCell(QuelCont* cell) override;
    // The cell's value when the selector opened (what CANCEL restores).
    int getValueAtOpen() const { return valueAtOpen; }

    void paint(juce::Graphics& g) override;

protected:
    AlgSelClass(MidiCntrState& state, int pageCode, int selectionKind, int objectKind,
                const juce::String& title);

    void pageShown(const Args& args) override;
    void actionPressed(StsBut& button) override;

private:
    static const ObjectBank& bankOf(MidiCntrState& state, int objectKind);
    void cancel();

    const juce::String title;
    int valueAtOpen = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AlgSelClass)
};
