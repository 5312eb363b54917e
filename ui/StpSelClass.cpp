/*
 * Specializes the selector page for multis: the list comes from the setup bank, a zone overview
 * sits beside it, and EDIT and FAVORITES are added as action buttons. The display follows the
 * multi host parameter rather than the grid highlight. Zones refresh when the page is shown, when
 * that parameter changes and on every broadcast of the multi edit buffer. The favourites panel is
 * created on first use and shares the value-list cell field with the zones, so whichever asked
 * last is the cell handed out.
 */
#include "ui/StpSelClass.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/FavoritesStore.h"
#include "model/ObjMultiClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "ui/FavoriteCont.h"
#include "ui/ZonesArray.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

StpSelClass::StpSelClass(MidiCntrState& s)
    : SelectorPage(s, PageCode::multiSelection, PageRequest::multi, s.deviceModel().setupBank().bank())
{
    zones = std::make_unique<ZonesArray>(state, false);
    zones->place();
    zones->onValueList = [this](QuelCont& cell)
    {
        valueListCell = &cell;
        // The zone's cell posts its current value with the value popup request.
        post(PageRequest::valuePopup, cell.getValue());
    };
    addAndMakeVisible(*zones);

    addButton("EDIT", actionEdit, 9, 14.0f, {840, 22, 120, 34});
    addButton("FAVORITES", actionFavorites, 9, 14.0f, {840, 66, 120, 34});

    state.deviceModel().multi().addChangeListener(this);
}

StpSelClass::~StpSelClass()
{
    state.deviceModel().multi().removeChangeListener(this);
}

juce::Rectangle<int> StpSelClass::gridBox() const
{
    // Narrower than program selection's: the zone overview starts at 310.
    return {10, 10, 290, 0};
}

void StpSelClass::resized()
{
    SelectorPage::resized();
    // The favourites panel covers the whole page, but only while it is open.
    if (favorites != nullptr && favorites->isOpen())
        favorites->setBounds(getLocalBounds());
}

void StpSelClass::paint(juce::Graphics& g)
{
    SelectorPage::paint(g);
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    // The label follows the zones' position, 18 pixels above them.
    g.drawText("ZONES", zones->getX() + 25, zones->getY() - 18, 200, 16, juce::Justification::centredLeft);
}

int StpSelClass::currentMulti() const
{
    return state.getHostParameter(HostParameterTable::multi);
}

void StpSelClass::pageShown(const Args& args)
{
    SelectorPage::pageShown(args);
    zones->refresh();
    refreshDisplay();
}

void StpSelClass::refresh()
{
    zones->refresh();
    refreshDisplay();
}

void StpSelClass::parameterChanged(int index, int value)
{
    juce::ignoreUnused(value);
    if (index == HostParameterTable::multi)
        refresh();
}

void StpSelClass::refreshDisplay()
{
    // Shows the current multi from the host parameter, not the grid highlight; an unoccupied slot
    // reads "Unknown multi".
    const int id = currentMulti();
    juce::StringArray texts;
    texts.add(bank.isOccupied(id) ? bank.name(id).trimEnd() : juce::String("Unknown multi"));
    // IDs from 1024 up read as User: 1024 is User, 1023 is Factory.
    texts.add(id >= 1024 ? "User" : "Factory");
    texts.add("Multi");
    display->setContent(id, 0, 0, texts);
    if (getTypedNumber() > 0)
        display->setSecondNumber(getTypedNumber());
}

void StpSelClass::actionPressed(StsBut& button)
{
    if (button.id == actionEdit)
    {
        // EDIT does nothing when the current multi's slot is empty.
        if (bank.isOccupied(currentMulti()))
            post(PageRequest::openEditor, currentMulti());
    }
    else if (button.id == actionFavorites)
        openFavorites();
}

FavoriteCont& StpSelClass::openFavorites()
{
    // Created once and reused; its callbacks are wired only on creation.
    if (favorites == nullptr)
    {
        favorites = std::make_unique<FavoriteCont>(state, FavoritesStore::multi);
        // A favourite goes through selectAndPick, so an ID missing from the bank posts nothing.
        favorites->pick = [this](int id) { selectAndPick(id); };
        // The program ID goes out as the value and the slot as extra.
        favorites->handOver = [this](int slot, int id) { post(PageRequest::switchMode, id, slot); };
        favorites->openAssignList = [this]
        {
            valueListCell = &favorites->getAssignCell();
            // The assign cell's popup is posted with value 0.
            post(PageRequest::valuePopup, 0);
        };
        favorites->currentObject = [this] { return currentMulti(); };
        addChildComponent(*favorites);
    }
    favorites->open();
    return *favorites;
}

QuelCont* StpSelClass::getValueListCell() const
{
    return valueListCell.getComponent();
}

void StpSelClass::reselect(int multiId)
{
    selectAndPick(multiId);
}

void StpSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A multi buffer broadcast only refreshes the zones and is not passed to the base.
    if (source == &state.deviceModel().multi())
    {
        zones->refresh();
        return;
    }
    SelectorPage::changeListenerCallback(source);
}
