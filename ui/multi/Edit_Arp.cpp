/*
 * Edits one arpeggiator, either a channel's program arpeggiator or a multi zone's, through an
 * Arp_Cont panel, and on request lays an APC_Container preset chooser over it. Every event reaches
 * changeListenerCallback, which sorts it by source: the panel, the panel's preset display, the
 * chooser's list, the chooser itself, or the channel's program-edit buffer. edit() unregisters
 * from and discards the previous panel, chooser and buffer before building new ones, so it can be
 * called again for another target. The picked preset lives in this editor, not in the panel, and
 * is pushed back onto the display whenever the display changes. Settings come in through
 * readSettings, and lastRead keeps the block last shown.
 */
#include "ui/multi/Edit_Arp.h"

#include "core/ArpParameterEdit.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ZP8Class.h"
#include "ui/multi/APC_Container.h"
#include "ui/multi/ArpPGrid.h"
#include "ui/multi/Arp_Cont.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/QuelCont.h"

Edit_Arp::Edit_Arp(MidiCntrState& s, UiSession& u) : Page(PageCode::arpEditor), state(s), session(u)
{
    setOpaque(true);
    setWantsKeyboardFocus(true);
    setSize(992, 680);
}

Edit_Arp::~Edit_Arp()
{
    // Unregisters from the chooser, the buffer and the panel in the body, before the unique_ptr
    // members are destroyed, so none of them calls back into an editor being torn down.
    closeChooser();
    stopListening();
    if (panel != nullptr)
    {
        panel->removeChangeListener(this);
        panel->getPresetDisplay().removeChangeListener(this);
    }
}

void Edit_Arp::stopListening()
{
    // Uses the current target.number to find the buffer, so this must run before target is
    // replaced; edit() calls it ahead of the assignment.
    if (listeningToBuffer)
        state.deviceModel().programEdit(target.number).removeChangeListener(this);
    listeningToBuffer = false;
}

void Edit_Arp::edit(const ArpTarget& t, EditHistory& h)
{
    closeChooser();
    stopListening();
    if (panel != nullptr)
    {
        panel->removeChangeListener(this);
        panel->getPresetDisplay().removeChangeListener(this);
        panel.reset();
    }
    // The old panel is already gone, so the remembered value cell is cleared along with it.
    target = t;
    history = &h;
    valueListCell = nullptr;
    panel = std::make_unique<Arp_Cont>(state, target, h);
    panel->addChangeListener(this);
    panel->getPresetDisplay().addChangeListener(this);
    // A new panel shows the editor's own preset, which is 1 before any pick and otherwise the last
    // one chosen.
    panel->getPresetDisplay().setValue(preset);
    addAndMakeVisible(*panel);
    resized();

    if (target.isProgram())
    {
        // What the channel's copy holds now, then the instrument's answer.
        auto& buffer = state.deviceModel().programEdit(target.number);
        buffer.addChangeListener(this);
        listeningToBuffer = true;
        // Shows what the buffer holds now. The request below brings the instrument's answer later,
        // through the buffer's broadcast.
        readSettings(buffer.auxiliary());
    }
    else
        readSettings(state.deviceModel().multi().zone(target.number).arpSettings());
    ArpParameterEdit::request(state, target);
}

void Edit_Arp::readSettings(const juce::MemoryBlock& block)
{
    // Kept even without a panel, so the buffer callback can tell a new block from one already
    // shown.
    lastRead = block;
    if (panel != nullptr)
        panel->readSettings(block);
}

void Edit_Arp::pageShown(const Args& args)
{
    // Clamps the page argument to a MIDI channel; an index of 20 becomes channel 15.
    const int channel = juce::jlimit(0, 15, args.index);
    programId = state.getHostParameter(HostParameterTable::programIndex(channel));
    edit(ArpTarget::channel(channel), session.programHistory(channel, programId));
}

void Edit_Arp::pageHidden()
{
    // Only the chooser closes on hide; the panel and the buffer listener stay until the next
    // edit() or destruction.
    closeChooser();
}

QuelCont* Edit_Arp::getValueListCell() const
{
    return valueListCell.getComponent();
}

void Edit_Arp::post(int code)
{
    // The kind carries the target's context and the channel carries its number; the program ID is
    // sent only for program targets and is 0 for zones.
    postRequest(code, static_cast<int>(target.context), target.number, target.isProgram() ? programId : 0);
}

void Edit_Arp::openChooser()
{
    // Closing any earlier chooser first means at most one overlay exists.
    closeChooser();
    chooser = std::make_unique<APC_Container>(state);
    chooser->addChangeListener(this);
    chooser->getList().addChangeListener(this);
    chooser->showChosen(preset);
    addAndMakeVisible(*chooser);
    chooser->setBounds(getLocalBounds());
}

void Edit_Arp::closeChooser()
{
    if (chooser == nullptr)
        return;
    chooser->removeChangeListener(this);
    chooser->getList().removeChangeListener(this);
    chooser.reset();
}

void Edit_Arp::presetPicked(int presetId)
{
    preset = presetId;
    if (panel == nullptr)
        return;
    panel->getPresetCell().setValueWith(presetId, false, true);
    panel->getPresetDisplay().setValueWith(presetId, false, false);
    panel->getPresetDisplay().repaint();
    // A pick asks the instrument again so the panel shows the preset's settings as it reports
    // them.
    ArpParameterEdit::request(state, target);
}

void Edit_Arp::chooserListChanged()
{
    auto& list = chooser->getList();
    // Works on a copy and clears the list's queue first, so events raised while handling one are
    // kept for the next broadcast instead of disturbing this loop.
    const auto queued = list.eventQueue;
    list.eventQueue.clearQuick();
    for (const auto word : queued)
    {
        const auto e = EventWord::decode(word);
        if (e.type == 7)
            presetPicked(e.value);
        else if (e.type == 13)
        {
            // A double click: the pick is made, the chooser goes.
            juce::MessageManager::callAsync(
                [safe = juce::Component::SafePointer<Edit_Arp>(this)]
                {
                    if (safe != nullptr)
                        safe->closeChooser();
                });
            // Any events queued after the double click are dropped, since the queue was already
            // cleared.
            return;
        }
    }
}

void Edit_Arp::panelChanged()
{
    // A close takes precedence; any requests still queued on the panel are left there.
    if (panel->wasClosed())
    {
        post(PageRequest::close);
        return;
    }
    const auto queued = panel->requests;
    panel->requests.clearQuick();
    for (const auto word : queued)
    {
        const auto e = EventWord::decode(word);
        if (e.type == 19)
        {
            // The clicked cell is kept so the owner can fetch it through getValueListCell after it
            // receives valuePopup.
            valueListCell = panel->getLastClicked();
            post(PageRequest::valuePopup);
        }
    }
}

void Edit_Arp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (panel != nullptr && source == panel.get())
    {
        panelChanged();
        return;
    }
    if (panel != nullptr && source == &panel->getPresetDisplay())
    {
        auto& display = panel->getPresetDisplay();
        // Queued display events are discarded and the value is restored, so pressing the display
        // only opens the chooser.
        display.eventQueue.clearQuick();
        display.setValue(preset); // only a pick in the chooser changes it
        openChooser();
        return;
    }
    if (chooser != nullptr && source == &chooser->getList())
    {
        chooserListChanged();
        return;
    }
    if (chooser != nullptr && source == chooser.get())
    {
        // Deleted after the press that asked for it has been handled.
        juce::MessageManager::callAsync(
            [safe = juce::Component::SafePointer<Edit_Arp>(this)]
            {
                if (safe != nullptr)
                    safe->closeChooser();
            });
        return;
    }
    // Compares against the buffer of the current target, which is the one registered while
    // listeningToBuffer is true.
    if (listeningToBuffer && source == &state.deviceModel().programEdit(target.number))
    {
        // Broadcasts are coalesced, so the block itself tells whether new
        // settings arrived.
        const auto& aux = state.deviceModel().programEdit(target.number).auxiliary();
        if (aux != lastRead)
            readSettings(aux);
    }
}

bool Edit_Arp::undo()
{
    // False before any edit() has supplied a history, and whenever the history reports nothing to
    // undo.
    return history != nullptr && history->undo();
}

bool Edit_Arp::redo()
{
    return history != nullptr && history->redo();
}

bool Edit_Arp::keyPressed(const juce::KeyPress& key)
{
    // The undo and redo keys are consumed even when there is nothing to undo or redo.
    if (EditHistory::isUndoKey(key))
    {
        undo();
        return true;
    }
    if (EditHistory::isRedoKey(key))
    {
        redo();
        return true;
    }
    return false;
}

bool Edit_Arp::dismiss()
{
    // A first dismiss only closes an open chooser; with no chooser, it asks the owner to close the
    // page.
    if (chooser != nullptr)
    {
        closeChooser();
        return true;
    }
    post(PageRequest::close);
    return true;
}

void Edit_Arp::resized()
{
    if (panel != nullptr)
        panel->setBounds((getWidth() - contentWidth) / 2, 0, contentWidth, getHeight());
    if (chooser != nullptr)
        chooser->setBounds(getLocalBounds());
}

void Edit_Arp::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF141618));
}
