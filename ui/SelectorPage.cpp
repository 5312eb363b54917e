/*
 * Provides the shared base of selector pages: a grid of IDs from one object bank, a bank filter
 * row, a numeric keypad with step buttons, and a display. Grid events arrive as queued request
 * words in changeListenerCallback; forward decodes each, lets picked apply user picks to the
 * target cell, and re-posts every word unchanged. Keypad buttons and keys build a typed number
 * that enterTyped hands to selectAndPick, which lists the whole bank and announces the pick.
 * Subclasses hook in through refreshDisplay, actionPressed, picked and gridBox, and can add their
 * own buttons with addButton.
 */
#include "ui/SelectorPage.h"

#include "core/MidiCntrState.h"
#include "model/ObjectBank.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/InputFeel.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <algorithm>

SelectorPage::SelectorPage(MidiCntrState& s, int pageCode, int selectionKind, const ObjectBank& objects)
    : Page(pageCode), state(s), bank(objects), kind(selectionKind)
{
    grid = std::make_unique<StsGrid>(bank);
    grid->setDefaults();
    grid->setColours();
    grid->setColumns({60, 196, 40});
    grid->setIds(0, kind);
    grid->addChangeListener(this);
    addAndMakeVisible(*grid);

    display = std::make_unique<LCD_Comp>(0, 212, 103);
    display->place(376, 22, 1.0f);
    display->locked = true;
    addAndMakeVisible(*display);

    // Three rows of four keys; the fourth column is 60 wide, the others 44, and each digit key's
    // id is its digit so pressButton can type ids 0 to 9 directly. Example: Enter at row 1, column
    // 3 lands at x 604 + 150 = 754, y 22 + 36 = 58.
    const char* keys[3][4] = {{"1", "2", "3", "Clear"}, {"4", "5", "6", "Enter"}, {"7", "8", "9", "0"}};
    const int keyIds[3][4] = {{1, 2, 3, keyClear}, {4, 5, 6, keyEnter}, {7, 8, 9, 0}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
        {
            const int w = col == 3 ? 60 : 44;
            addButton(keys[row][col], keyIds[row][col], 140, 15.0f, {604 + col * 50, 22 + row * 36, w, 32});
        }
    addButton("<", keyPrevious, 140, 18.0f, {680, 136, 34, 46});
    addButton(">", keyNext, 140, 18.0f, {736, 136, 34, 46});

    const char* banks[] = {"FACTORY", "USER", "ALL"};
    const int bankIds[] = {bankFactory, bankUser, bankAll};
    for (int i = 0; i < 3; ++i)
    {
        // filterRow holds FACTORY, USER, ALL in that order, so filterRow[2] is ALL.
        auto* b = addButton(banks[i], bankIds[i], 7, 13.0f, {376 + i * 96, 150, 88, 28});
        b->hasLamp = true;
        filterRow.push_back(b);
    }
    // Starts with ALL lit, matching the default filterMode of filterAll.
    lightFilter(filterRow[2]);
    setSize(992, 684);
}

SelectorPage::~SelectorPage()
{
    for (auto& b : buttons)
        b->removeChangeListener(this);
    grid->removeChangeListener(this);
}

StsBut* SelectorPage::addButton(const juce::String& caption, int id, int style, float fontSize,
                                juce::Rectangle<int> bounds)
{
    auto button = std::make_unique<StsBut>(caption, id, style, fontSize);
    button->setBounds(bounds);
    button->addChangeListener(this);
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
    // The raw pointer stays valid for the page's lifetime because buttons owns the button.
    return buttons.back().get();
}

StsBut* SelectorPage::findButton(int id) const
{
    for (const auto& b : buttons)
        if (b->id == id)
            return b.get();
    // nullptr when no button carries the id.
    return nullptr;
}

juce::Rectangle<int> SelectorPage::gridBox() const
{
    // The height 0 is unused: resized derives the grid height from the page.
    return {10, 10, 356, 0};
}

void SelectorPage::resized()
{
    const auto box = gridBox();
    // Height is the page height less the top and bottom margin and 62; for a 684 high page with y
    // 10 that gives 684 - 20 - 62 = 602.
    grid->place(box.getY(), box.getWidth(), getHeight() - 2 * box.getY() - 62);
    grid->moveBy(box.getX(), 0);
}

void SelectorPage::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
    painter.drawListFrame(g, grid->getX(), grid->getY(), grid->getWidth(), grid->getHeight());
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.drawText("BANK", 376, 132, 200, 16, juce::Justification::centredLeft);
}

void SelectorPage::pageShown(const Args& args)
{
    channel = juce::jlimit(0, 15, args.index);
    grid->setIds(channel, kind);
    // Each opening resets the list to the whole bank and lights ALL.
    setFilter(0, filterAll);
    lightFilter(filterRow[2]);
    // The preselection shows where the list stands; it is no pick, so the
    // instrument is not told again what it already has.
    grid->selectValue(args.value, false);
    // The queue is emptied too, so whatever selectValue may have queued is not forwarded by the
    // next grid broadcast.
    grid->eventQueue.clearQuick();
    // The typed number survives hiding, as in program selection.
    refreshDisplay();
}

void SelectorPage::setTargetCell(QuelCont* cell)
{
    target = cell;
    refreshDisplay();
    repaint();
}

void SelectorPage::setFilter(int argument, int mode)
{
    filterMode = mode;
    filterArgument = argument;
    // Only filterBank passes its argument on; every other mode, filterCategory included, lists
    // with (4, 0).
    grid->setItems(mode == filterBank ? bank.listIds(1, argument) : bank.listIds(4, 0));
}

void SelectorPage::setItems(const juce::Array<int>& ids)
{
    // The mode becomes filterCategory whatever IDs are given; the lamps of the filter row are left
    // as they are.
    filterMode = filterCategory;
    grid->setItems(ids);
}

juce::Array<int> SelectorPage::listedIds() const
{
    juce::Array<int> ids;
    for (int row = 0; row < grid->getRows(); ++row)
        ids.add(grid->itemAt(row));
    return ids;
}

int SelectorPage::highlighted() const
{
    // 0 when no row is selected, which refreshDisplay shows as NONE.
    return grid->getSelectedRow() >= 0 ? grid->getSelectedValue() : 0;
}

void SelectorPage::lightFilter(StsBut* lit)
{
    for (auto* b : filterRow)
        b->setOn(b == lit);
}

// The filter is always reset to ALL first, so the ID is checked against the whole listing; on a
// miss the list stays on ALL and nothing is posted.
bool SelectorPage::selectAndPick(int id)
{
    setFilter(0, filterAll);
    lightFilter(findButton(bankAll));
    if (!listedIds().contains(id))
        return false;
    // Selecting silently and clearing the queue makes the post below the single pick that goes
    // out.
    grid->selectValue(id, false);
    grid->eventQueue.clearQuick();
    picked(id, true);
    post(PageRequest::pick, id);
    return true;
}

void SelectorPage::post(int code, int value, int extra)
{
    postRequest(code, kind, channel, value, extra);
}

void SelectorPage::picked(int id, bool byUser)
{
    // Picks by the page are forwarded but never set the target cell.
    if (!byUser)
        return;
    // The cell sends the choice and tells its page, which records it as an
    // edit of its own.
    if (auto* cell = target.getComponent())
        cell->setValueWith(id, true, true);
    refreshDisplay();
}

void SelectorPage::refreshDisplay()
{
    const int id = highlighted();
    juce::StringArray texts;
    texts.add(id > 0 ? bank.name(id).trimEnd() : juce::String("NONE"));
    texts.add({});
    texts.add("Ch. " + juce::String(channel + 1));
    display->setContent(id, 0, 0, texts);
    // While a number is being typed it stays as the display's second number.
    if (typed > 0)
        display->setSecondNumber(typed);
}

// ---- Keypad -------------------------------------------------------------------------------

void SelectorPage::typeDigit(int digit)
{
    // A leading zero is ignored, and typing stops growing once the value reaches 1000: 123 then 4
    // gives 1234, and a further digit is dropped.
    if (typed == 0)
    {
        if (digit != 0)
            typed = digit;
    }
    else if (typed < 1000)
        typed = typed * 10 + digit;
    display->setSecondNumber(typed);
}

void SelectorPage::clearTyped()
{
    typed = 0;
    display->setSecondNumber(0);
    refreshDisplay();
}

void SelectorPage::enterTyped()
{
    if (typed <= 0)
        return;
    // A copy is needed because clearTyped resets typed before the pick.
    const int wanted = typed;
    clearTyped();
    if (!selectAndPick(wanted))
        display->setLine(4, "ID " + juce::String(wanted) + " is empty");
}

void SelectorPage::step(int delta)
{
    const int rows = grid->getRows();
    if (rows <= 0)
        return;
    const int current = grid->getSelectedRow();
    // Without a selection the step lands on row 0; otherwise it is clamped, so step(-1) on row 0
    // stays there and still posts that pick again.
    grid->selectIndex(juce::jlimit(0, rows - 1, current < 0 ? 0 : current + delta));
    grid->eventQueue.clearQuick();
    const int id = grid->getSelectedValue();
    picked(id, true);
    post(PageRequest::pick, id);
}

bool SelectorPage::handleKey(const juce::KeyPress& key)
{
    if (const int digit = InputFeel::digitOf(key); digit >= 0)
    {
        typeDigit(digit);
        return true;
    }
    // Erase always clears; dismiss clears only while typing and otherwise falls through to
    // Page::handleKey.
    if (InputFeel::isErase(key) || (InputFeel::isDismiss(key) && typed > 0))
    {
        clearTyped();
        return true;
    }
    if (InputFeel::isPick(key))
    {
        // The pick key enters a typed number if there is one, else picks the grid's highlight.
        if (typed > 0)
            enterTyped();
        else
            grid->pickHighlighted();
        return true;
    }
    // Moving the highlight by key abandons any typed number.
    if (grid->highlightByKey(key))
    {
        if (typed > 0)
            clearTyped();
        return true;
    }
    return Page::handleKey(key);
}

void SelectorPage::pressButton(StsBut& b)
{
    const int id = b.id;
    // The filter row is checked first because bankFactory is 0 and bankUser is 1, which the digit
    // branch below would take as digits.
    if (std::find(filterRow.begin(), filterRow.end(), &b) != filterRow.end())
    {
        setFilter(id == bankAll ? 0 : id, id == bankAll ? filterAll : filterBank);
        lightFilter(&b);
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
    else
        actionPressed(b);
}

void SelectorPage::forward(const juce::Array<juce::int64>& words)
{
    for (const auto word : words)
    {
        const auto request = PageRequest::decode(word);
        // Only pick and pickedByPage reach picked; every word, picks included, is posted on
        // unchanged.
        if (request.code == PageRequest::pick || request.code == PageRequest::pickedByPage)
            picked(request.value, request.code == PageRequest::pick);
        postRequest(request);
    }
}

void SelectorPage::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        // Any grid event abandons a typed number.
        if (typed > 0 && grid->eventQueue.size() > 0)
            clearTyped();
        // The queue is copied and emptied before forwarding, so the grid starts empty again and
        // the copy is what gets sent.
        const auto queued = grid->eventQueue;
        grid->eventQueue.clearQuick();
        forward(queued);
        return;
    }
    for (auto& b : buttons)
        if (source == b.get())
        {
            pressButton(*b);
            return;
        }
}
