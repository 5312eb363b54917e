#pragma once

#include "core/CentralParameterLink.h"
#include "core/DeadlineTimer.h"
#include "model/FavoritesStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class MidiCntrState;
class FavBut;
class StsBut;
class QuelCont;

// The favourites panel of program selection (and of multi selection): 32
// one-touch slots, each holding a program or a multi, kept in the favorites
// file. A short press selects the slot's object; a press held for a second
// opens the value list to reassign the slot. A slot of the other page's kind
// hands over to that page. The owning page says what a pick does.
class FavoriteCont : public juce::Component, public juce::ChangeListener, private DeadlineTimer
{
public:
    static constexpr int slotCount = FavoritesStore::slotCount;
    static constexpr int pressLaterMs = 100;

    // ownerKind: FavoritesStore::program for program selection, multi for
    // multi selection.
    FavoriteCont(MidiCntrState& state, int ownerKind);
    ~FavoriteCont() override;

    // What the owner does (set by it):
    // - pick: select this ID of the owner's kind, announcing the pick;
    std::function<void(int id)> pick;
    // - handOver: the slot holds the other kind (slot, its ID);
    std::function<void(int slot, int id)> handOver;
    // - openAssignList: show the value list for the assign cell;
    std::function<void()> openAssignList;
    // - currentObject: the ID the owner shows now (what a reassignment
    //   starts from).
    std::function<int()> currentObject;

    // Re-reads the file, places the slots and shows the panel over its
    // owner.
    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    // Reads the favorites file and fills every slot.
    void load();
    void assign(int slot, int kind, int id);
    // Presses the slot as a short press a moment from now (after a hand-over
    // from the other page).
    void pressLater(int slot);

    // A short press (501) or a held one (504) of a slot.
    void slotPressed(int slot);
    void slotHeld(int slot);

    FavBut& getSlot(int slot) const;
    QuelCont& getAssignCell() const { return *assignCell; }
    const FavoritesStore& getStore() const { return store; }
    const juce::String& getProblem() const;
    int getAssigning() const { return assigning; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void deadlineReached() override;
    void showSlot(int slot);
    void highlightOnly(int slot);

    MidiCntrState& state;
    const int ownerKind;
    FavoritesStore store;
    CentralParameterLink link;
    std::array<std::unique_ptr<FavBut>, slotCount> slots;
    std::unique_ptr<StsBut> closeButton;
    std::unique_ptr<QuelCont> assignCell;
    int assigning = -1; // the slot being reassigned
    int pressPending = -1;
    float slotScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FavoriteCont)
};
