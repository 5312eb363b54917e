/*
 * Shows the thirty-two favorite slots held by a FavoritesStore and turns slot gestures into the
 * owner's callbacks. load reads the store and fills every slot through showSlot. A short press
 * picks the slot's object, or hands a slot of the other kind over to the owner. A held press
 * primes the assign cell, and that cell's confirming event writes the new choice back to the
 * store. A deadline timer replays a press a moment after a hand-over.
 */
#include "ui/FavoriteCont.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "model/ProgramLayout.h"
#include "ui/widgets/FavBut.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int headingHeight = 52, footHeight = 44;
constexpr int columnPitch = 224, rowPitch = 110;
constexpr int closeId = 1;
} // namespace

FavoriteCont::FavoriteCont(MidiCntrState& s, int kind) : state(s), ownerKind(kind), link(s)
{
    setOpaque(true);
    for (int i = 0; i < slotCount; ++i)
    {
        auto slot = std::make_unique<FavBut>();
        slot->addChangeListener(this);
        addAndMakeVisible(*slot);
        slots[static_cast<size_t>(i)] = std::move(slot);
    }
    closeButton = std::make_unique<StsBut>("CLOSE", closeId, 9, 14.0f);
    closeButton->addChangeListener(this);
    addAndMakeVisible(*closeButton);

    // The cell the value list edits while a slot is reassigned; it sends
    // nothing to the instrument (it has no address).
    assignCell = std::make_unique<QuelCont>(link);
    if (ownerKind == FavoritesStore::multi)
        assignCell->setup(93, "Multi Assign", 4095, 2800);
    else
        assignCell->setup(0, "Program Assign", 4095, 2100);
    assignCell->addChangeListener(this);

    // Loading here means the slots hold content even before the panel is first opened.
    load();
}

FavoriteCont::~FavoriteCont()
{
    // The slots, button and cell are owned members destroyed after this body, so the panel stops
    // listening to them first.
    for (auto& slot : slots)
        slot->removeChangeListener(this);
    closeButton->removeChangeListener(this);
    assignCell->removeChangeListener(this);
}

FavBut& FavoriteCont::getSlot(int slot) const
{
    // An index out of range is clamped, so -1 gives slot 0 and 40 gives slot 31.
    return *slots[static_cast<size_t>(juce::jlimit(0, slotCount - 1, slot))];
}

const juce::String& FavoriteCont::getProblem() const
{
    return store.problem();
}

// ---- The file ---------------------------------------------------------------------------

void FavoriteCont::load()
{
    store.load();
    for (int i = 0; i < slotCount; ++i)
        showSlot(i);
    repaint();
}

void FavoriteCont::showSlot(int i)
{
    const auto e = store.entry(i);
    auto& slot = getSlot(i);
    juce::StringArray texts;
    if (e.isEmpty())
    {
        // An empty entry clears the slot: ID, category and subcategory all 0, and no text lines.
        slot.setContent(0, 0, 0, texts);
        return;
    }
    if (e.kind == FavoritesStore::multi)
    {
        const auto& bank = state.deviceModel().setupBank().bank();
        texts.add(bank.name(e.id).trimEnd());
        texts.add("Multi");
        slot.setContent(e.id, 0, 0, texts);
        return;
    }
    const auto& bank = state.deviceModel().programBank().bank();
    // A program shows its name over its category text, and its category and subcategory also go to
    // the slot.
    const int category = bank.category(e.id);
    texts.add(bank.name(e.id).trimEnd());
    texts.add(toren::programCategoryText(category));
    slot.setContent(e.id, category, bank.subcategory(e.id), texts);
}

void FavoriteCont::assign(int slot, int kind, int id)
{
    // The result of store.assign is not used here; the slot is redrawn from the store either way.
    const bool saved = store.assign(slot, kind, id);
    showSlot(slot);
    juce::ignoreUnused(saved); // a failure shows as the panel's problem line
    repaint();
}

// ---- Showing ------------------------------------------------------------------------------

void FavoriteCont::open()
{
    // The file is reread on every open, so the slots match the file as it is now, not as it was at
    // construction.
    load();
    if (auto* parent = getParentComponent())
        setBounds(parent->getLocalBounds());
    resized();
    toFront(false);
    setVisible(true);
}

void FavoriteCont::close()
{
    // A pending delayed press is cancelled so that closing the panel cannot fire it afterwards.
    stopDeadline();
    setVisible(false);
    // Besides being hidden, the panel is moved just off its parent's top-left corner.
    setTopLeftPosition(-100, -100);
}

void FavoriteCont::resized()
{
    // All thirty-two slots show at once: four columns of eight, scaled to
    // the page's height.
    const int available = juce::jmax(100, getHeight() - headingHeight - footHeight);
    // Example: at height 800, available = 800 - 52 - 44 = 704 and the scale is 704 / 880 = 0.8, so
    // the grid is (672 + 214) * 0.8 = 709 pixels wide. Short pages stop at 0.3, and any height of
    // 976 or more gives 1.0.
    slotScale = juce::jlimit(0.3f, 1.0f, static_cast<float>(available) / (8.0f * rowPitch));
    const int gridWidth = juce::roundToInt((3 * columnPitch + 214) * slotScale);
    const int left = juce::jmax(12, (getWidth() - gridWidth) / 2);
    for (int i = 0; i < slotCount; ++i)
    {
        auto& slot = getSlot(i);
        slot.setScale(slotScale);
        // Slot i sits in column i % 4 and row i / 4; slot 13, for example, sits in column 1 of row
        // 3.
        slot.setTopLeftPosition(left + juce::roundToInt((i % 4) * columnPitch * slotScale),
                                headingHeight + juce::roundToInt((i / 4) * rowPitch * slotScale));
    }
    // The close button is anchored 140 pixels in from the right edge, whatever the width.
    closeButton->setBounds(getWidth() - 140, 10, 120, 34);
}

void FavoriteCont::paint(juce::Graphics& g)
{
    state.getFeelAndLook().drawPanel(g, getWidth(), getHeight(), juce::Colour(0x66000000));
    g.setColour(juce::Colour(0xffe6c86c));
    g.setFont(TorenLookAndFeel::arial(20.0f, juce::Font::bold));
    g.drawText("Favorites", 20, 10, 200, 30, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xffbbbbbb));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.drawText("To reassign, press and hold", 200, 10, 300, 30, juce::Justification::centredLeft);
    // A problem is drawn in the foot band, wrapped over at most three lines.
    if (store.problem().isNotEmpty())
    {
        g.setColour(juce::Colour(0xffff8a5c));
        g.drawFittedText(store.problem(), 20, getHeight() - footHeight + 2, getWidth() - 40, footHeight - 6,
                         juce::Justification::centredLeft, 3);
    }
}

// ---- Slots ---------------------------------------------------------------------------------

void FavoriteCont::highlightOnly(int slot)
{
    // At most one slot stays selected; a slot outside 0 to 31 clears every selection.
    for (int i = 0; i < slotCount; ++i)
        getSlot(i).setSelected(i == slot);
}

void FavoriteCont::slotPressed(int i)
{
    // An empty slot picks nothing and is only highlighted. A slot of the other kind goes to
    // handOver and returns without a highlight.
    const auto e = store.entry(i);
    if (!e.isEmpty())
    {
        if (e.kind != ownerKind)
        {
            if (handOver)
                handOver(i, e.id);
            return;
        }
        if (pick)
            pick(e.id);
    }
    highlightOnly(i);
}

void FavoriteCont::slotHeld(int i)
{
    getSlot(i).setSelected(false);
    // While the store is damaged no reassignment starts; the held slot is only deselected.
    if (store.isDamaged())
    {
        repaint(); // the problem line says why nothing can be assigned
        return;
    }
    assigning = i;
    // The cell starts from the owner's current object, or from 0 when no currentObject is set.
    // Events left in its queue are dropped so that they cannot commit to this slot.
    const int current = currentObject ? currentObject() : 0;
    assignCell->setValue(current);
    assignCell->eventQueue.clearQuick();
    if (openAssignList)
        openAssignList();
}

void FavoriteCont::pressLater(int slot)
{
    // Only one press waits at a time; a second call replaces the slot of the first.
    pressPending = slot;
    startDeadline(pressLaterMs);
}

void FavoriteCont::deadlineReached()
{
    const int slot = pressPending;
    pressPending = -1;
    // When nothing is pending the slot is -1 and the deadline does nothing.
    if (slot < 0 || slot >= slotCount)
        return;
    // The slot is selected first; slotPressed then keeps it as the only highlight unless it hands
    // over.
    getSlot(slot).setSelected(true);
    slotPressed(slot);
}

void FavoriteCont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == closeButton.get())
    {
        close();
        return;
    }
    if (source == assignCell.get())
    {
        // The queue is copied and emptied first, so it is drained once and the loop works on a
        // fixed list.
        const auto queued = assignCell->eventQueue;
        assignCell->eventQueue.clearQuick();
        for (const auto word : queued)
        {
            const auto e = EventWord::decode(word);
            // Only event type 17 commits, and only while a slot is being reassigned; every other
            // event is dropped.
            if (e.type != 17 || assigning < 0)
                continue;
            const int value = assignCell->getValue();
            assign(assigning, ownerKind, value);
            highlightOnly(assigning);
            // A value of 0 is still stored in the slot but is not picked.
            if (value >= 1 && pick)
                pick(value);
        }
        return;
    }
    for (int i = 0; i < slotCount; ++i)
        if (source == slots[static_cast<size_t>(i)].get())
        {
            // Code 501 is a short press and 504 a held one; any other code is ignored.
            const int code = slots[static_cast<size_t>(i)]->eventCode;
            if (code == 501)
                slotPressed(i);
            else if (code == 504)
                slotHeld(i);
            return;
        }
}
