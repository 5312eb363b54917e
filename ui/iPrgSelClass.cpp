/*
 * Program selection page: a grid of the program bank narrowed by a bank or category filter and a
 * name search, a display of the channel's current program, a keypad for typing an ID, and action
 * buttons that post page requests. Every button and the grid report to one changeListenerCallback;
 * buttons go through pressButton, and grid events are forwarded as requests. The grid's own
 * selection events are the page's picks, so each place that selects on the page's behalf clears
 * the grid's queue and then posts one pick itself, or none. pageShown sets the channel and resets
 * search and filters before preselecting; typed holds a keypad ID until Enter.
 */
#include "ui/iPrgSelClass.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/ProgramLayout.h"
#include "model/ProgramSearch.h"
#include "ui/FavoriteCont.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/InputFeel.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int gridX = 10, gridY = 10, gridWidth = 356;
constexpr int categoryX = 388, categoryWidth = 132, categoryHeight = 34, categoryPitch = 140;
// The y of each row of four category buttons; 21 categories need six rows, the last holding
// category 20 alone.
constexpr int categoryRows[] = {260, 310, 360, 410, 460, 510};
// Under the list, in the room its frame leaves above the page's bottom edge.
constexpr int searchY = 628, searchHeight = 30;
// The librarian's actions: a row of their own under the categories.
constexpr int libraryX = categoryX, libraryY = 590;
} // namespace

iPrgSelClass::iPrgSelClass(MidiCntrState& s) : Page(PageCode::programSelection), state(s)
{
    // The grid lists program bank IDs; it starts on channel 0 until pageShown gives the real
    // channel.
    grid = std::make_unique<StsGrid>(state.deviceModel().programBank().bank());
    grid->setDefaults();
    grid->setColours();
    grid->setColumns({60, 196, 100});
    grid->setIds(0, selectionKind);
    grid->addChangeListener(this);
    addAndMakeVisible(*grid);

    display = std::make_unique<LCD_Comp>(0, 212, 103);
    display->place(376, 22, 1.0f);
    display->addChangeListener(this);
    addAndMakeVisible(*display);

    // Keypad: three rows of digits with Clear, Enter and 0 beside them.
    const char* keys[3][4] = {{"1", "2", "3", "Clear"}, {"4", "5", "6", "Enter"}, {"7", "8", "9", "0"}};
    // Digit keys carry their own value so pressButton can treat IDs 0 to 9 as digits.
    const int keyIds[3][4] = {{1, 2, 3, keyClear}, {4, 5, 6, keyEnter}, {7, 8, 9, 0}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
        {
            // The fourth column is wider, at x = 604 + 3 × 50 = 754 and 60 wide.
            const int w = col == 3 ? 60 : 44;
            addButton(keys[row][col], keyIds[row][col], 140, 15.0f, {604 + col * 50, 22 + row * 36, w, 32});
        }
    addButton("<", keyPrevious, 140, 18.0f, {680, 136, 34, 46});
    addButton(">", keyNext, 140, 18.0f, {736, 136, 34, 46});

    // Bank filter, a radio row.
    const char* banks[] = {"FACTORY", "USER", "ALL"};
    // Bank IDs 0 and 1 are setFilter's bank argument and 200 means all; 0 and 1 equal digit key
    // IDs, which is why pressButton checks row membership first.
    const int bankIds[] = {0, 1, 200};
    for (int i = 0; i < 3; ++i)
        bankRow.push_back(
            addButton(banks[i], bankIds[i], 7, 13.0f, {categoryX + i * categoryPitch, 200, 132, 30}));

    // Category filter: category names 0 to 20 in rows of four.
    for (int c = 0; c <= 20; ++c)
    {
        // Category c goes to column c % 4 and row c / 4: category 9 sits at x 388 + 140 = 528, y
        // 360.
        const int x = categoryX + (c % 4) * categoryPitch;
        const int y = categoryRows[c / 4];
        categoryRow.push_back(addButton(toren::programCategoryText(c), 100 + c, 7, 12.0f,
                                        {x, y, categoryWidth, categoryHeight}));
    }

    addButton("EDIT", actionEdit, 9, 14.0f, {840, 22, 120, 34});
    addButton("INFO", actionInfo, 9, 14.0f, {840, 66, 120, 34});
    addButton("FAVORITES", actionFavorites, 9, 14.0f, {840, 110, 120, 34});
    addButton("PARAMETERS", actionParameters, 9, 14.0f, {840, 154, 120, 34});
    addButton("CLOSE", actionClose, 9, 14.0f, {840, 198, 120, 34})->setVisible(false);
    addButton("COMPARE", actionCompare, 9, 13.0f, {libraryX, libraryY, categoryWidth, categoryHeight});
    addButton("EXPORT", actionExport, 9, 13.0f,
              {libraryX + categoryPitch, libraryY, categoryWidth, categoryHeight});
    addButton("IMPORT", actionImport, 9, 13.0f,
              {libraryX + 2 * categoryPitch, libraryY, categoryWidth, categoryHeight});

    search.setFont(TorenLookAndFeel::arial(15.0f));
    search.setTextToShowWhenEmpty("Search by name", juce::Colour(0xFF8A8A8A));
    search.setIndents(8, 7);
    search.setSelectAllWhenFocused(true);
    search.onTextChange = [this] { applySearch(); };
    search.onEscapeKey = [this] { searchEscape(); };
    search.onReturnKey = [this] { searchReturn(); };
    addAndMakeVisible(search);

    menuLook.useBlackMenus();
    // Gives every popup the black menu look and shows it asynchronously beside its target, handing
    // the chosen item to done.
    showMenu = [this](juce::PopupMenu menu, juce::Component& target, std::function<void(int)> done)
    {
        menu.setLookAndFeel(&menuLook);
        menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&target), std::move(done));
    };

    for (auto* b : bankRow)
        b->hasLamp = true;
    // Starts with ALL lit, matching the filter pageShown sets.
    lightRadio(bankRow, bankRow[2]);
    setSize(992, 684);
}

iPrgSelClass::~iPrgSelClass()
{
    for (auto& b : buttons)
        b->removeChangeListener(this);
    grid->removeChangeListener(this);
    display->removeChangeListener(this);
}

StsBut* iPrgSelClass::addButton(const juce::String& caption, int id, int style, float fontSize,
                                juce::Rectangle<int> bounds)
{
    // The vector owns each button through a unique_ptr, so the returned raw pointer stays valid as
    // more are added.
    auto button = std::make_unique<StsBut>(caption, id, style, fontSize);
    button->setBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    button->addChangeListener(this);
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
    return buttons.back().get();
}

void iPrgSelClass::resized()
{
    // At the page's 684 height the grid is 684 − 20 − 62 = 602 tall, leaving the search field its
    // room beneath.
    grid->place(gridY, gridWidth, getHeight() - 2 * gridY - 62);
    grid->moveBy(gridX, 0);
    search.setBounds(gridX, searchY, gridWidth, searchHeight);
}

void iPrgSelClass::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
    painter.drawListFrame(g, grid->getX(), grid->getY(), grid->getWidth(), grid->getHeight());
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.drawText("BANK", categoryX, 180, 200, 16, juce::Justification::centredLeft);
    g.drawText("CATEGORY", categoryX, 240, 200, 16, juce::Justification::centredLeft);
    g.drawText("LIBRARY", libraryX, libraryY - 20, 200, 16, juce::Justification::centredLeft);
}

// ---- Showing ------------------------------------------------------------------------

void iPrgSelClass::pageShown(const Args& args)
{
    // args.value is the program to preselect; args.index is the channel, clamped to 0..15.
    const int programId = args.value;
    channel = juce::jlimit(0, 15, args.index);
    grid->setIds(channel, selectionKind);
    // Like the filters, the search starts afresh, so that the channel's
    // program is in the list to be preselected.
    search.setText({}, false);
    setFilter(0, filterAll);
    lightRadio(bankRow, bankRow[2]);
    lightRadio(categoryRow, nullptr);
    grid->selectValue(programId, false);
    // The preselection is not a pick: the grid's event 14 for it is dropped.
    grid->eventQueue.clearQuick();
    refreshDisplay();
}

void iPrgSelClass::parameterChanged(int index, int value)
{
    // Only the host parameter holding this channel's program matters; other parameters are
    // ignored.
    if (index == HostParameterTable::programIndex(channel))
        programChanged(channel, value);
}

void iPrgSelClass::setFilter(int argument, int mode)
{
    filterMode = mode;
    filterArgument = argument;
    const auto& bank = state.deviceModel().programBank().bank();
    // The bank selector is 1 for filterBank, 2 for filterCategory and 4 otherwise; the search text
    // then narrows that list, so filter and search always combine.
    const auto listed = mode == filterBank       ? bank.listIds(1, argument)
                        : mode == filterCategory ? bank.listIds(2, argument)
                                                 : bank.listIds(4, 0);
    grid->setItems(ProgramSearch(search.getText()).filter(bank, listed));
}

void iPrgSelClass::setSearchText(const juce::String& text)
{
    // setText with false sends no change message, so the search is applied here directly.
    search.setText(text, false);
    applySearch();
}

void iPrgSelClass::applySearch()
{
    // The highlight stays on its program while that program is still listed;
    // keeping it is not a pick.
    const int highlighted = highlightedProgram();
    setFilter(filterArgument, filterMode);
    if (highlighted > 0)
    {
        grid->selectValue(highlighted, false);
        grid->eventQueue.clearQuick();
    }
}

void iPrgSelClass::relist()
{
    // Relisting keeps the highlight the same way a search change does.
    applySearch();
}

void iPrgSelClass::searchEscape()
{
    // A second Esc, on the empty field, hands the keys back to the list.
    if (search.isEmpty())
    {
        grid->grabKeyboardFocus();
        return;
    }
    // A first Esc clears the text and lists everything again.
    setSearchText({});
}

void iPrgSelClass::searchReturn()
{
    // Return picks the highlighted row, or the first row when none is; an empty list does nothing.
    if (grid->getRows() <= 0)
        return;
    if (grid->getSelectedRow() < 0)
    {
        grid->selectIndex(0);
        // The first row's own selection event is dropped so the post below is the only pick.
        grid->eventQueue.clearQuick();
    }
    post(PageRequest::pick, grid->getSelectedValue());
}

juce::Array<int> iPrgSelClass::listedIds() const
{
    juce::Array<int> ids;
    for (int row = 0; row < grid->getRows(); ++row)
        ids.add(grid->itemAt(row));
    return ids;
}

int iPrgSelClass::highlightedProgram() const
{
    // 0 when nothing is highlighted; callers take > 0 as there being one.
    return grid->getSelectedRow() >= 0 ? grid->getSelectedValue() : 0;
}

void iPrgSelClass::programChanged(int channel0, int programId)
{
    if (channel0 != channel)
        return;
    // The new ID is not needed: refreshDisplay reads it back from the host parameter.
    juce::ignoreUnused(programId);
    refreshDisplay();
}

void iPrgSelClass::reselect(int programId)
{
    // Unlike selectAndPick it keeps the current filter and search, so a program not in that list
    // is neither selected nor picked.
    setFilter(filterArgument, filterMode);
    for (int row = 0; row < grid->getRows(); ++row)
        if (grid->itemAt(row) == programId)
        {
            grid->selectValue(programId, false);
            grid->eventQueue.clearQuick();
            post(PageRequest::pick, programId);
            return;
        }
}

bool iPrgSelClass::channelProgramExists() const
{
    const int id = state.getHostParameter(HostParameterTable::programIndex(channel));
    // EDIT and INFO act only when the channel's ID is at least 1 and its bank slot is occupied.
    return id >= 1 && state.deviceModel().programBank().bank().isOccupied(id);
}

void iPrgSelClass::refreshDisplay()
{
    const int index = HostParameterTable::programIndex(channel);
    const int id = state.getHostParameter(index);
    const auto& bank = state.deviceModel().programBank().bank();
    const int category = bank.category(id);
    const auto& table = state.hostParameters();
    const bool known = id >= table.minimum(index) && id <= table.maximum(index);
    juce::StringArray texts;
    // An ID outside the host parameter's range reads Unknown program, while category and
    // subcategory still come from bank lookups of that ID.
    texts.add(known ? bank.name(id).trimEnd() : juce::String("Unknown program"));
    texts.add(toren::programCategoryText(category));
    texts.add("Ch. " + juce::String(channel + 1));
    texts.add(toren::programSubcategoryText(category, bank.subcategory(id)));
    display->setContent(id, category, bank.subcategory(id), texts);
    // A keypad entry in progress stays on the display as its second number across refreshes.
    if (typed > 0)
        display->setSecondNumber(typed);
}

// ---- Buttons and keypad ------------------------------------------------------------------

void iPrgSelClass::post(int code, int value, int extra)
{
    // Every request carries the page's kind and channel ahead of the value.
    postRequest(code, selectionKind, channel, value, extra);
}

void iPrgSelClass::lightRadio(std::vector<StsBut*>& row, StsBut* lit)
{
    for (auto* b : row)
        b->setOn(b == lit);
}

void iPrgSelClass::typeDigit(int digit)
{
    // Digits are appended as text, 12 then 3 giving 123; a leading 0 is ignored, and from 1000 on
    // further digits are dropped, so at most four digits, such as 9999.
    if (typed == 0)
    {
        if (digit != 0)
            typed = digit;
    }
    else if (typed < 1000)
    {
        typed = (juce::String(typed) + juce::String(digit)).getIntValue();
    }
    display->setSecondNumber(typed);
}

void iPrgSelClass::clearTyped()
{
    typed = 0;
    display->setSecondNumber(0);
    refreshDisplay();
}

void iPrgSelClass::enterTyped()
{
    if (typed <= 0)
        return;
    const int wanted = typed;
    // Cleared first so the display shows the channel's program again before the outcome is shown
    // or picked.
    clearTyped();
    // An ID with no program keeps the list, its filter and the pick as they
    // are, and says so: clearing the highlight would look like a pick of
    // nothing.
    if (wanted < 1 || !state.deviceModel().programBank().bank().isOccupied(wanted))
    {
        display->setLine(4, "ID " + juce::String(wanted) + " is empty");
        return;
    }
    typed = wanted;
    selectAndPick(wanted);
    typed = 0;
}

bool iPrgSelClass::handleKey(const juce::KeyPress& key)
{
    // The keys belong to the text being typed.
    if (search.hasKeyboardFocus(true))
        return false;
    if (const int digit = InputFeel::digitOf(key); digit >= 0)
    {
        typeDigit(digit);
        return true;
    }
    // Esc clears a typed ID before it can reach Page::handleKey and dismiss the page.
    if (InputFeel::isErase(key) || (InputFeel::isDismiss(key) && typed > 0))
    {
        clearTyped();
        return true;
    }
    if (InputFeel::isPick(key))
    {
        // Enter picks the typed ID when there is one, otherwise the highlighted row.
        if (typed > 0)
            enterTyped();
        else
            grid->pickHighlighted();
        return true;
    }
    if (grid->highlightByKey(key))
    {
        // A move ends the typing: the display shows the channel's program.
        if (typed > 0)
            clearTyped();
        return true;
    }
    return Page::handleKey(key);
}

void iPrgSelClass::step(int delta)
{
    const int rows = grid->getRows();
    if (rows <= 0)
        return;
    const int current = grid->getSelectedRow();
    // With nothing highlighted either arrow selects the first row; otherwise the row moves by
    // delta and stops at the ends, so row 0 with < stays 0.
    const int next = juce::jlimit(0, rows - 1, current < 0 ? 0 : current + delta);
    grid->selectIndex(next);
    // A step is the user's pick: the grid's event 14 becomes 7.
    grid->eventQueue.clearQuick();
    post(PageRequest::pick, grid->getSelectedValue());
}

void iPrgSelClass::pressButton(StsBut& b)
{
    const int id = b.id;
    // Matched by pointer, since bank IDs 0 and 1 are also digit key IDs.
    const bool isFilter = std::find(bankRow.begin(), bankRow.end(), &b) != bankRow.end() ||
                          std::find(categoryRow.begin(), categoryRow.end(), &b) != categoryRow.end();
    if (isFilter)
    {
        if (id == 200)
        {
            setFilter(0, filterAll);
            lightRadio(bankRow, &b);
        }
        else if (id == 0 || id == 1)
        {
            setFilter(id, filterBank);
            lightRadio(bankRow, &b);
        }
        else
        {
            // Category buttons carry 100 + category, so ID 107 filters category 7; a category
            // filter unlights the bank row, and a bank filter unlights the category row.
            setFilter(id - 100, filterCategory);
            lightRadio(categoryRow, &b);
            lightRadio(bankRow, nullptr);
        }
        if (id == 0 || id == 1 || id == 200)
            lightRadio(categoryRow, nullptr);
        return;
    }

    if (id >= 0 && id <= 9)
        typeDigit(id);
    else if (id == keyClear)
        clearTyped();
    else if (id == keyEnter)
        enterTyped();
    else if (id == keyPrevious)
        step(-1);
    else if (id == keyNext)
        step(1);
    else if (id == actionEdit)
    {
        if (channelProgramExists())
            post(PageRequest::openEditor, state.getHostParameter(HostParameterTable::programIndex(channel)));
    }
    else if (id == actionInfo)
    {
        if (channelProgramExists())
        {
            const int programId = state.getHostParameter(HostParameterTable::programIndex(channel));
            // INFO passes the program ID as both value and extra.
            post(PageRequest::openInfo, programId, programId);
        }
    }
    else if (id == actionClose)
        post(PageRequest::close, 0);
    else if (id == actionParameters)
        post(PageRequest::channelPanel, state.getHostParameter(HostParameterTable::programIndex(channel)));
    else if (id == actionCompare)
    {
        // The highlighted program against the channel's program as edited;
        // with nothing highlighted the compare page asks for one.
        post(PageRequest::compare, highlightedProgram());
    }
    else if (id == actionExport)
        chooseExport(b);
    else if (id == actionImport)
        post(PageRequest::importObjects, 0);
    else if (id == actionFavorites)
        openFavorites();
}

FavoriteCont& iPrgSelClass::openFavorites()
{
    // Created on first use and kept; later calls only reopen it. Its picks go through
    // selectAndPick and its other actions become page requests.
    if (favorites == nullptr)
    {
        favorites = std::make_unique<FavoriteCont>(state, FavoritesStore::program);
        favorites->pick = [this](int id) { selectAndPick(id); };
        favorites->handOver = [this](int slot, int id) { post(PageRequest::switchMode, id, slot); };
        favorites->openAssignList = [this] { post(PageRequest::valuePopup, 0); };
        favorites->currentObject = [this]
        { return state.getHostParameter(HostParameterTable::programIndex(channel)); };
        addChildComponent(*favorites);
    }
    favorites->open();
    return *favorites;
}

QuelCont* iPrgSelClass::getValueListCell() const
{
    // Null until favorites has been opened once.
    return favorites != nullptr ? &favorites->getAssignCell() : nullptr;
}

void iPrgSelClass::selectAndPick(int programId)
{
    // Every program is listed again, the searched-for ones too.
    search.setText({}, false);
    setFilter(0, filterAll);
    lightRadio(bankRow, bankRow[2]);
    lightRadio(categoryRow, nullptr);
    for (int row = 0; row < grid->getRows(); ++row)
        if (grid->itemAt(row) == programId)
        {
            // Like a step, this is one pick: forwarding the grid's 14 as well
            // would select the program on the instrument twice.
            grid->selectValue(programId, false);
            grid->eventQueue.clearQuick();
            post(PageRequest::pick, programId);
            return;
        }
}

void iPrgSelClass::chooseExport(StsBut& button)
{
    const int highlighted = highlightedProgram();
    const int listed = grid->getRows();
    const auto& bank = state.deviceModel().programBank().bank();
    juce::PopupMenu menu;
    // Each item is enabled only when there is something to export; with one row listed the second
    // reads Export the 1 Listed Program.
    menu.addItem(exportHighlighted,
                 highlighted > 0
                     ? "Export Program " + juce::String(highlighted) + " " + bank.name(highlighted).trimEnd()
                     : juce::String("Export Program (highlight one in the list)"),
                 highlighted > 0);
    menu.addItem(exportListed,
                 "Export the " + juce::String(listed) +
                     (listed == 1 ? " Listed Program" : " Listed Programs"),
                 listed > 0);
    // The menu is asynchronous, so the callback checks that the page still exists, then posts the
    // highlighted ID as value and the chosen item as extra.
    juce::Component::SafePointer<iPrgSelClass> safe(this);
    showMenu(menu, button,
             [safe, highlighted](int item)
             {
                 if (safe != nullptr && (item == exportHighlighted || item == exportListed))
                     safe->post(PageRequest::exportObjects, highlighted, item);
             });
}

void iPrgSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        // A row click ends the typing.
        if (typed > 0 && grid->eventQueue.size() > 0)
            clearTyped();
        // The grid's picks (7 by the user, 14 by the page) go on as they are.
        const auto queued = grid->eventQueue;
        // Cleared before forwarding, so a callback raised while posting starts from an empty
        // queue.
        grid->eventQueue.clearQuick();
        for (const auto word : queued)
            postRequest(PageRequest::decode(word));
        return;
    }
    // Any other source is matched against the owned buttons; the first match handles the press.
    for (auto& b : buttons)
        if (source == b.get())
        {
            pressButton(*b);
            return;
        }
}
