/*
 * Runs the multi editor: sixteen zone buttons, one tab button per entry of tabs(), and WRITE,
 * IMPORT ZONE and CLOSE buttons, all of which report to changeListenerCallback, which dispatches
 * by broadcaster. buildPage closes the arpeggiator editor and drops the old Setp_Base page before
 * building the one for the chosen tab, then reads the current zone into it. selectZone and
 * requestForPage ask the instrument for the edit-buffer part the page shows. Change messages from
 * the multi model reread the page when they concern it. zone, pageNumber, page and arpEditor are
 * the state these methods share, and every request goes out through post with the multi ID.
 */
#include "ui/multi/SetupEdit.h"

#include "core/EditHistory.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/multi/Edit_Arp.h"
#include "ui/multi/Setp_Assign.h"
#include "ui/multi/Setp_Common.h"
#include "ui/multi/Setp_FX.h"
#include "ui/multi/Setp_Mix.h"
#include "ui/multi/Setp_Zone.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// The instrument's edit-buffer requests the pages need (type, selector).
constexpr int multiType = 11, masterType = 4;
constexpr int commonSelector = 0, effectsSelector = 1, zoneSelector = 2;
// Tab buttons stack down from y 160, one every 39 pixels: the third tab (index 2) sits at 160 + 78
// = 238.
constexpr int tabTop = 160, tabPitch = 39;
} // namespace

const std::vector<SetupEdit::Tab>& SetupEdit::tabs()
{
    // Built once on first call. The order here is the order in which tab buttons are created and
    // laid out from top to bottom, whatever their PageNumber values.
    static const std::vector<Tab> list = {
        {"ZONE", zonePage},
        {"COMMON", commonPage},
        {"MULTI FX", fxPage},
        {"WHEEL", wheelPage},
        {"PEDAL SW", pedalSwitchPage},
        {"CC PEDAL", ccPedalPage},
        {"PRESSURE", pressurePage},
        {"SWITCH", switchesPage},
        {"SLIDER", sliderPage},
        {"KEYS", keysPage},
        {"ARP", arpPage},
        {"MIX", mixPage},
    };
    return list;
}

SetupEdit::SetupEdit(MidiCntrState& s, UiSession& u) : Page(PageCode::multiEditor), state(s), session(u)
{
    setWantsKeyboardFocus(true);

    display = std::make_unique<LCD_Comp>(1, 212, 103);
    display->locked = true;
    addAndMakeVisible(*display);

    for (int z = 0; z < 16; ++z)
    {
        // Each zone button carries its zero-based index as id, which changeListenerCallback passes
        // straight to selectZone; only the caption is one-based.
        auto b = std::make_unique<StsBut>(juce::String(z + 1), z, 7, 12.0f);
        b->textColour = juce::Colour(0xDDFFFFFF);
        b->hasLamp = true;
        b->shadow = true;
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        zoneButtons.push_back(std::move(b));
    }
    for (const auto& tab : tabs())
    {
        // Tab buttons carry the page number as id, so getTab and changeListenerCallback find a tab
        // by page number, not by position.
        auto b = std::make_unique<StsBut>(tab.caption, tab.pageNumber, 7, 12.0f);
        b->textColour = juce::Colour(0xFFF0F0F0);
        b->shadow = true;
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        tabButtons.push_back(std::move(b));
    }
    const struct
    {
        const char* caption;
        int id;
    } rows[] = {{"WRITE", writeButton}, {"IMPORT ZONE", importButton}, {"CLOSE", closeButton}};
    for (const auto& r : rows)
    {
        auto b = std::make_unique<StsBut>(r.caption, r.id, 7, 12.0f);
        b->shadow = true;
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        buttons.push_back(std::move(b));
    }

    // Listening to the multi model is what makes arriving dumps show; the destructor removes this
    // listener again.
    state.deviceModel().multi().addChangeListener(this);
    // The zone page exists before setSize, so the resized call it triggers places the page at
    // once.
    buildPage(zonePage);
    setSize(1000, 680);
}

SetupEdit::~SetupEdit()
{
    // Closing the arpeggiator editor first also removes its page listener before the members go
    // away.
    closeArpEditor();
    state.deviceModel().multi().removeChangeListener(this);
    for (auto* list : {&zoneButtons, &tabButtons, &buttons})
        for (auto& b : *list)
            b->removeChangeListener(this);
    if (page != nullptr)
        page->removeChangeListener(this);
}

int SetupEdit::getMultiId() const
{
    // Never below 1, so a host parameter of 0 or less still names multi 1 for the undo history and
    // requests.
    return juce::jmax(1, state.getHostParameter(HostParameterTable::multi));
}

StsBut* SetupEdit::getTab(int number) const
{
    // Linear search by id; returns null for a page number that has no tab.
    for (auto& b : tabButtons)
        if (b->id == number)
            return b.get();
    return nullptr;
}

StsBut* SetupEdit::getButton(int id) const
{
    for (auto& b : buttons)
        if (b->id == id)
            return b.get();
    return nullptr;
}

// ---- Layout and drawing ---------------------------------------------------------------

void SetupEdit::resized()
{
    const int dx = contentX();
    display->place(dx + 270, 0, 1.0f);
    for (int z = 0; z < 16; ++z)
        zoneButtons[static_cast<size_t>(z)]->setBounds(dx + 114 + 52 * z, 130, 48, 30);
    for (size_t i = 0; i < tabButtons.size(); ++i)
        tabButtons[i]->setBounds(dx + 10, tabTop + tabPitch * static_cast<int>(i), 87, 38);
    getButton(writeButton)->setBounds(dx + 140, 14, 100, 38);
    // 74 - 14 = 60, so IMPORT ZONE sits 46 pixels below WRITE.
    getButton(importButton)->setBounds(dx + 140, 74 - 14, 100, 38);
    // CLOSE is placed from the bottom-right of the whole component, not of the centred content
    // area.
    getButton(closeButton)->setBounds(getWidth() - 67, getHeight() - 46, 60, 36);
    // The arpeggiator editor covers the whole editor, so it has to follow every resize.
    if (arpEditor != nullptr)
        arpEditor->setBounds(getLocalBounds());
    if (page != nullptr)
        page->setTopLeftPosition(dx + Setp_Base::pageX, Setp_Base::pageY);
}

void SetupEdit::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF191919));
    const int dx = contentX();
    {
        juce::Graphics::ScopedSaveState save(g);
        g.setOrigin(dx, 0);
        // The panel height is the content plus 160 pixels of header, clipped to the component
        // height.
        state.getFeelAndLook().drawPanel(g, contentWidth, juce::jmin(getHeight(), contentHeight + 160),
                                         juce::Colour(0x44000000));
    }
    // Shadows are drawn here, beneath the buttons, which paint themselves afterwards as children;
    // hidden zone buttons beyond the zone count cast none.
    for (auto* list : {&zoneButtons, &tabButtons, &buttons})
        for (auto& b : *list)
            if (b->isVisible())
                b->drawShadow(g, 0, 0);
    g.setColour(juce::Colour(0xDDFFFFFF));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    // The label ends 2 pixels left of the first zone button at dx + 114.
    g.drawText("ZONE:", dx + 114 - 62, 130, 60, 30, juce::Justification::centred, false);
}

// ---- Showing ---------------------------------------------------------------------------

void SetupEdit::pageShown(const Args& args)
{
    // The channel from the opening arguments is clamped into 0..15 and kept.
    channel = juce::jlimit(0, 15, args.index);
    // A new opening always starts at zone 1 on the zone page; the one zone
    // request comes from selecting the zone.
    if (pageNumber != zonePage || page == nullptr)
        buildPage(zonePage);
    // Selecting zone 0 also sends the dump request for zone 1 of the page now shown.
    selectZone(0);
    showIdentity();
    repaint();
    // Keyboard focus lets the undo and redo keys reach keyPressed; it is grabbed only when the
    // editor is on screen.
    if (isShowing())
        grabKeyboardFocus();
}

void SetupEdit::pageHidden()
{
    // Without a remembered cell, a popup answer arriving after the editor is hidden finds no cell
    // to fill.
    valueListCell = nullptr;
    // The arpeggiator's page belongs to the zone it was opened for.
    if (pageNumber == arpPage)
        buildPage(zonePage);
}

void SetupEdit::refresh()
{
    showZoneButtons();
    showIdentity();
    reread();
}

bool SetupEdit::dismiss()
{
    // Esc closes what is on top: the arpeggiator's chooser or page first.
    if (arpEditor != nullptr)
        return arpEditor->dismiss();
    // With no arpeggiator open, Esc asks the host to close the editor, and the key always counts
    // as handled.
    post(PageRequest::close);
    return true;
}

void SetupEdit::showIdentity()
{
    const auto& multi = state.deviceModel().multi();
    juce::StringArray texts;
    texts.add(multi.name().trimEnd());
    display->setContent(getMultiId(), multi.common().view().u8(53), 0, texts);
}

void SetupEdit::showZoneButtons()
{
    // The count is clamped to 0..16 so it cannot index past the 16 buttons; buttons beyond it
    // hide, and only the current zone's lamp is on.
    const int count = juce::jlimit(0, 16, state.deviceModel().multi().zoneCount());
    for (int z = 0; z < 16; ++z)
    {
        auto& b = *zoneButtons[static_cast<size_t>(z)];
        b.setVisible(z < count);
        b.setOn(z == zone);
    }
    repaint();
}

// ---- Zones and pages --------------------------------------------------------------------

void SetupEdit::selectZone(int z)
{
    const int count = juce::jlimit(0, 16, state.deviceModel().multi().zoneCount());
    // Clamped to the existing zones: with 4 zones, z = 9 becomes 3; with no zones, any z becomes
    // 0.
    zone = juce::jlimit(0, juce::jmax(0, count - 1), z);
    showZoneButtons();
    // While the arpeggiator is open, it is retargeted to the new zone; no page or dump request is
    // involved.
    if (arpEditor != nullptr)
    {
        arpEditor->edit(ArpTarget::zone(zone), session.multiHistory(getMultiId()));
        return;
    }
    if (page == nullptr)
        return;
    // The common page needs the common block and the master data, not the zone's block; this
    // branch returns without a repaint.
    if (pageNumber == commonPage)
    {
        state.requestDump(multiType, 0, commonSelector, 0);
        state.requestDump(masterType, 0, 0, 0);
        page->readForZone(zone);
        return;
    }
    // The page first shows the buffer as it is now; the dump requested next arrives as a change
    // message from the multi, which rereads the page.
    page->readForZone(zone);
    if (pageNumber == fxPage)
        state.requestDump(multiType, 0, effectsSelector, 0);
    else
        state.requestDump(multiType, 0, zoneSelector, zone);
    repaint();
}

void SetupEdit::buildPage(int number)
{
    // Closed whatever the new page is, so leaving ARP for any tab removes the editor that covers
    // everything.
    closeArpEditor();
    if (page != nullptr)
    {
        // The listener is removed before the page is destroyed, so no message reaches a deleted
        // page.
        page->removeChangeListener(this);
        removeChildComponent(page.get());
        page.reset();
    }
    valueListCell = nullptr;
    pageNumber = number;
    // A page number matched by no case here and not accepted by isAssignPage leaves page null.
    switch (number)
    {
        case zonePage:
            page = std::make_unique<Setp_Zone>(state, session);
            break;
        case commonPage:
            page = std::make_unique<Setp_Common>(state, session);
            break;
        case fxPage:
            page = std::make_unique<Setp_FX>(state, session);
            break;
        case mixPage:
            page = std::make_unique<Setp_Mix>(state, session);
            break;
        default:
            if (Setp_Assign::isAssignPage(number))
                page = std::make_unique<Setp_Assign>(state, session, number);
            break;
    }
    // The tab lamps follow the number even when no page gets built.
    for (auto& b : tabButtons)
        b->setOn(b->id == number);
    if (number == arpPage)
    {
        openArpEditor();
        return;
    }
    if (page == nullptr)
        return;
    // layoutPage runs before the page is shown and listened to; readForZone comes last and fills
    // it from the buffer.
    page->layoutPage();
    page->setTopLeftPosition(contentX() + Setp_Base::pageX, Setp_Base::pageY);
    addAndMakeVisible(*page);
    page->addChangeListener(this);
    page->readForZone(zone);
}

void SetupEdit::switchPage(int number)
{
    buildPage(number);
    if (number == arpPage)
        return; // the arpeggiator editor asks for the zone itself
    requestForPage();
    // Raised so that CLOSE stays above the new page, which was added on top of it.
    if (auto* close = getButton(closeButton))
        close->toFront(false);
    repaint();
}

void SetupEdit::requestForPage()
{
    switch (pageNumber)
    {
        case commonPage:
            // The common page asks for the common block and for zone 1's block.
            state.requestDump(multiType, 0, commonSelector, 0);
            state.requestDump(multiType, 0, zoneSelector, 0);
            break;
        case fxPage:
            state.requestDump(multiType, 0, effectsSelector, 0);
            break;
        case arpPage:
            // Nothing is requested here: the arpeggiator editor asks for its zone itself.
            break;
        default:
            state.requestDump(multiType, 0, zoneSelector, zone);
            break;
    }
}

void SetupEdit::reread()
{
    if (page != nullptr)
        page->readForZone(zone);
    // Also refreshes the arpeggiator editor; that call returns at once when the editor is closed.
    showArpSettings();
}

// ---- The arpeggiator page ------------------------------------------------------------------

void SetupEdit::openArpEditor()
{
    arpEditor = std::make_unique<Edit_Arp>(state, session);
    // The editor's requests arrive through pageRequest, not through change messages.
    arpEditor->addPageListener(this);
    addAndMakeVisible(*arpEditor);
    arpEditor->setBounds(getLocalBounds());
    arpEditor->edit(ArpTarget::zone(zone), session.multiHistory(getMultiId()));
    // The arpeggiator's own CLOSE takes over, so the editor's CLOSE stays hidden until
    // closeArpEditor.
    if (auto* close = getButton(closeButton))
        close->setVisible(false);
}

void SetupEdit::closeArpEditor()
{
    if (arpEditor == nullptr)
        return;
    arpEditor->removePageListener(this);
    removeChildComponent(arpEditor.get());
    arpEditor.reset();
    if (auto* close = getButton(closeButton))
        close->setVisible(true);
}

void SetupEdit::showArpSettings()
{
    if (arpEditor == nullptr)
        return;
    // Change messages are coalesced, so the zone's bytes tell whether the
    // settings changed, whichever part the last message named.
    const auto settings = state.deviceModel().multi().zone(zone).arpSettings();
    // Reading only on a difference keeps unchanged settings from being reread on every multi
    // message.
    if (settings != arpEditor->getLastRead())
        arpEditor->readSettings(settings);
}

void SetupEdit::pageRequest(Page& source, const PageRequest& request)
{
    // Only requests from the live arpeggiator editor are handled; requests from any other source
    // are ignored.
    if (arpEditor == nullptr || &source != arpEditor.get())
        return;
    if (request.code == PageRequest::close)
    {
        // Its CLOSE returns to the zone page, and buildPage closes the editor on the way.
        switchPage(zonePage);
        return;
    }
    if (request.code == PageRequest::valuePopup)
    {
        // The popup targets the arpeggiator's cell, held as a SafePointer so it reads null once
        // the cell is deleted.
        valueListCell = arpEditor->getValueListCell();
        post(PageRequest::valuePopup, zone);
    }
}

// ---- Undo ---------------------------------------------------------------------------------

bool SetupEdit::undo()
{
    const bool done = session.multiHistory(getMultiId()).undo();
    // Rereads whether or not a step was undone, so the page shows the buffer's current values.
    reread();
    return done;
}

bool SetupEdit::redo()
{
    const bool done = session.multiHistory(getMultiId()).redo();
    reread();
    return done;
}

bool SetupEdit::keyPressed(const juce::KeyPress& key)
{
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
    // Other keys are left for the parent to handle.
    return false;
}

// ---- Requests and change messages ------------------------------------------------------------

void SetupEdit::post(int code, int requestChannel)
{
    // Every request carries the kind multi and the multi ID as its value.
    postRequest(code, PageRequest::multi, requestChannel, getMultiId());
}

void SetupEdit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Broadcasters are checked in turn: zone buttons, tabs, the multi model, the page, then the
    // command buttons.
    for (auto& b : zoneButtons)
        if (source == b.get())
        {
            selectZone(b->id);
            return;
        }
    for (auto& b : tabButtons)
        if (source == b.get())
        {
            switchPage(b->id);
            return;
        }
    auto& multi = state.deviceModel().multi();
    if (source == &multi)
    {
        const int code = multi.getChangeCode();
        if (code == ObjMultiClass::changeCommonA)
        {
            // The name and the zone count may have changed with it.
            showIdentity();
            showZoneButtons();
            if (pageNumber == commonPage || pageNumber == fxPage)
                reread();
        }
        else if (code == ObjMultiClass::changeCommonB)
        {
            if (pageNumber == fxPage || pageNumber == commonPage)
                reread();
        }
        else if (code == zone || (pageNumber == mixPage && code >= 0 && code < Setp_Mix::columns))
            reread();
        // Runs for every multi message, whatever its code.
        showArpSettings();
        return;
    }
    if (page != nullptr && source == page.get())
    {
        // The queue is copied and cleared before handling, so the page can queue new words
        // meanwhile.
        const auto queued = page->requests;
        page->requests.clearQuick();
        // Only the first popup-type word is acted on and the loop stops there; type 18 posts a
        // popup without changing the remembered cell.
        for (const auto word : queued)
        {
            const auto e = EventWord::decode(word);
            if (e.type == PageRequest::valuePopup || e.type == 18)
            {
                if (e.type == PageRequest::valuePopup)
                    valueListCell = page->getLastClicked();
                post(PageRequest::valuePopup, zone);
                break;
            }
        }
        return;
    }
    for (auto& b : buttons)
        if (source == b.get())
        {
            switch (b->id)
            {
                case closeButton:
                    post(PageRequest::close);
                    break;
                case writeButton:
                    post(PageRequest::write);
                    break;
                case importButton:
                    // IMPORT ZONE asks for a copy into the current zone, passed in the channel
                    // argument.
                    post(PageRequest::copy, zone);
                    break;
                default:
                    break;
            }
            return;
        }
}

QuelCont* SetupEdit::getValueListCell() const
{
    // Null when no popup cell is remembered or the cell has been deleted.
    return valueListCell.getComponent();
}
