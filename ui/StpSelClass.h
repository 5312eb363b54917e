#pragma once

#include "ui/SelectorPage.h"

class FavoriteCont;
class ZonesArray;

// Multi selection, the page behind the MULTI tab: the multis of the multi
// bank, the keypad, the display of the current multi and its zone overview.
// A pick goes to the main component (7 or 14), which makes the multi
// current. EDIT asks for the multi editor (15); FAVORITES opens the shared
// favourites panel, where a program slot hands over to program selection
// (24, value = the program, extra = the slot).
class StpSelClass : public SelectorPage
{
public:
    enum Action
    {
        actionEdit = actionBase,
        actionFavorites
    };

    explicit StpSelClass(MidiCntrState& state);
    ~StpSelClass() override;

    void refresh() override;
    void parameterChanged(int index, int value) override;

    ZonesArray& getZones() { return *zones; }
    FavoriteCont& openFavorites();
    FavoriteCont* getFavorites() const { return favorites.get(); }
    // The cell the value list edits (request 19): a zone's program or the
    // favourites' assign cell, whichever asked last.
    QuelCont* getValueListCell() const;
    // After a write: list everything again and announce the written multi.
    void reselect(int multiId);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Besides the base's sources: the multi edit buffer changed (a pick
    // loaded it, or the instrument sent a zone).
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

protected:
    void pageShown(const Args& args) override;
    void refreshDisplay() override;
    void actionPressed(StsBut& button) override;
    juce::Rectangle<int> gridBox() const override;

private:
    int currentMulti() const;

    std::unique_ptr<ZonesArray> zones;
    std::unique_ptr<FavoriteCont> favorites;
    juce::Component::SafePointer<QuelCont> valueListCell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StpSelClass)
};
