#pragma once

#include "ui/SelectorPage.h"

// The FX chain selector for the insert, aux 1 or aux 2 slot of a channel
// (selection kinds 0, 3, 6): the chains of the FX chain bank, filtered by
// bank or by the effect categories their effects fall into. Opened from a
// program editor's chain cell, a pick sets that cell, EDIT asks for the FX
// editor (15) and CLOSE (13) goes back to the editor.
class FxcSelClass : public SelectorPage
{
public:
    enum Action
    {
        actionClose = actionBase,
        actionNone,
        actionEdit,
        categoryBase = 400 // + category 1 to 17
    };

    explicit FxcSelClass(MidiCntrState& state);
    ~FxcSelClass() override;

    bool dismiss() override;
    void setTargetCell(QuelCont* cell) override;
    // "Ch. 3   Insert" and the like.
    juce::String heading() const;
    // The chain the slot holds now: the cell's value, else the list's.
    int currentChain() const;

    void paint(juce::Graphics& g) override;

protected:
    void pageShown(const Args& args) override;
    void refreshDisplay() override;
    void actionPressed(StsBut& button) override;
    void picked(int id, bool byUser) override;

private:
    int shownChain = 0;
    std::vector<StsBut*> categoryButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxcSelClass)
};
