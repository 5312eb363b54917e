/*
 * Builds a program chooser from a program list grid and a set of filter, keypad and step buttons,
 * all reporting to this panel as a change listener. A button change goes to pressButton, which
 * sets the grid's row filter, edits the typed number or picks a program. Grid changes are
 * forwarded word by word to onListEvent. pick encodes the channel last set by showFor, which is 0
 * until then.
 */
#include "ui/ProgPanel.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageRequest.h"
#include "model/ObjProgramBankClass.h"
#include "model/ProgramLayout.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

ProgPanel::ProgPanel(MidiCntrState& s) : state(s)
{
    grid = std::make_unique<StsGrid>(state.deviceModel().programBank().bank());
    grid->setDefaults();
    grid->setColours();
    grid->setColumns({50, 180, 0, 0});
    grid->setIds(0, PageRequest::program);
    grid->place(10, 274, 544);
    grid->moveBy(10, 0);
    grid->addChangeListener(this);
    addAndMakeVisible(*grid);

    addButton("FACTORY", 0, {300, 10, 100, 26});
    addButton("USER", 1, {406, 10, 100, 26});
    addButton("ALL", allButton, {512, 10, 100, 26});
    // Twenty-one category buttons with ids 100 to 120, three to a row: c = 20 lands at x 300 +
    // 2*106 = 512, y 50 + 6*32 = 242.
    for (int c = 0; c <= 20; ++c)
        addButton(toren::programCategoryText(c), 100 + c, {300 + (c % 3) * 106, 50 + (c / 3) * 32, 100, 26});
    // Digits 1 to 9 use their own value as id and form a 3 by 3 keypad, so d = 9 sits at x 392, y
    // 370. The zero key below uses id 1000, which pressButton maps back to digit 0.
    for (int d = 1; d <= 9; ++d)
        addButton(juce::String(d), d, {300 + ((d - 1) % 3) * 46, 290 + ((d - 1) / 3) * 40, 40, 34});
    addButton("0", 0 + 1000, {346, 410, 40, 34});
    addButton("Clear", keyClear, {300, 410, 40, 34});
    addButton("Enter", keyEnter, {392, 410, 60, 34});
    addButton("<", keyPrevious, {460, 290, 40, 74});
    addButton(">", keyNext, {506, 290, 40, 74});
    addButton("CLOSE", closeButton, {512, 520, 100, 30});
    setSize(630, 566);
}

ProgPanel::~ProgPanel()
{
    grid->removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

void ProgPanel::addButton(const juce::String& caption, int id, juce::Rectangle<int> r, int style)
{
    auto b = std::make_unique<StsBut>(caption, id, style, 12.0f);
    b->setBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
    b->addChangeListener(this);
    addAndMakeVisible(*b);
    buttons.push_back(std::move(b));
}

void ProgPanel::showFor(int newChannel, int programId)
{
    // Selects without notifying; clearing the queue drops any events that selection queued, so
    // none of them reaches onListEvent.
    channel = juce::jlimit(0, 15, newChannel);
    grid->setIds(channel, PageRequest::program);
    setFilter(0, filterAll);
    grid->selectValue(programId, false);
    grid->eventQueue.clearQuick();
}

void ProgPanel::setFilter(int argument, int mode)
{
    grid->setRows(argument, mode == filterAll ? 4 : mode);
}

void ProgPanel::pick(int programId)
{
    // Only a program among the grid's current rows can be picked; any other ID does nothing. A
    // match is selected quietly and then announced as one encoded pick word.
    for (int row = 0; row < grid->getRows(); ++row)
        if (grid->itemAt(row) == programId)
        {
            grid->selectValue(programId, false);
            grid->eventQueue.clearQuick();
            if (onListEvent)
                onListEvent(
                    PageRequest::encode({PageRequest::pick, PageRequest::program, channel, programId, 0}));
            return;
        }
}

void ProgPanel::pressButton(int id)
{
    if (id == 0 || id == 1)
        setFilter(id, filterBank);
    else if (id == allButton)
        setFilter(0, filterAll);
    else if (id >= 100 && id <= 120)
        setFilter(id - 100, filterCategory);
    else if ((id >= 1 && id <= 9) || id == 1000)
    {
        const int digit = id == 1000 ? 0 : id;
        // Builds the number up to four digits: 1, 2, 3, 4 gives 1234, and further digits are
        // ignored once typed reaches 1000. A leading 0 leaves typed at 0.
        if (typed == 0)
            typed = digit;
        else if (typed < 1000)
            typed = typed * 10 + digit;
        repaint();
    }
    else if (id == keyClear)
    {
        typed = 0;
        repaint();
    }
    else if (id == keyEnter)
    {
        if (typed > 0)
        {
            // The filter is cleared first so pick searches all rows.
            setFilter(0, filterAll);
            pick(typed);
        }
    }
    else if (id == keyPrevious || id == keyNext)
    {
        const int rows = grid->getRows();
        if (rows > 0)
        {
            const int current = grid->getSelectedRow();
            // With no selection this goes to row 0. Otherwise it moves one row and is clamped:
            // with 5 rows and row 4 selected, next stays on row 4 and picks it again.
            const int next = juce::jlimit(0, rows - 1, current < 0 ? 0 : current + (id == keyNext ? 1 : -1));
            pick(grid->itemAt(next));
        }
    }
    else if (id == closeButton && onClose)
        onClose();
}

void ProgPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        // The loop walks a copy of the queue, and the grid's own queue is emptied before any
        // handler runs.
        const auto queued = grid->eventQueue;
        grid->eventQueue.clearQuick();
        for (const auto word : queued)
            if (onListEvent)
                onListEvent(word);
        return;
    }
    for (auto& b : buttons)
        if (source == b.get())
        {
            pressButton(b->id);
            return;
        }
}

void ProgPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xF0161616));
    g.setColour(juce::Colour(0xFF777777));
    g.drawRect(getLocalBounds(), 2);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(18.0f, juce::Font::bold));
    g.drawText(typed > 0 ? juce::String(typed) : juce::String(), 460, 410, 150, 34,
               juce::Justification::centredLeft);
}
