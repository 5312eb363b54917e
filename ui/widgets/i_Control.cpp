/*
 * Runs the side panel that edits one cell's value through a list, a slider or a keypad. open binds
 * the cell, loads its value names into the grid and aligns the slider. Grid selections, slider
 * moves, keypad buttons and keyboard keys all end in applyValue, which writes to the cell and
 * refreshes the value label. close unbinds the cell and parks the panel off screen, and it runs on
 * a grid double click or a press left of the panel.
 */
#include "ui/widgets/i_Control.h"

#include "ui/widgets/EventWord.h"
#include "ui/widgets/InputFeel.h"
#include "ui/widgets/QuelCont.h"

namespace
{
// The panel itself starts here. The parent covers the whole window, so a press further left lands
// on this component and closes it.
constexpr int panelLeft = 744; // presses left of the side panel close the panel

struct KeyDef
{
    const char* caption;
    int id;
    int x, y, w, h;
    float font;
};

// The ids double as keypad commands: 0 to 9 for digits, -1 to change the sign, 99 to clear, 200
// and 201 to step, and 100 to enter.
const KeyDef keyDefs[] = {
    {"1", 1, 774, 550, 40, 40, 12.0f},       {"2", 2, 822, 550, 40, 40, 12.0f},
    {"3", 3, 870, 550, 40, 40, 12.0f},       {"4", 4, 774, 598, 40, 40, 12.0f},
    {"5", 5, 822, 598, 40, 40, 12.0f},       {"6", 6, 870, 598, 40, 40, 12.0f},
    {"7", 7, 774, 646, 40, 40, 12.0f},       {"8", 8, 822, 646, 40, 40, 12.0f},
    {"9", 9, 870, 646, 40, 40, 12.0f},       {"-", -1, 774, 694, 40, 40, 12.0f},
    {"0", 0, 822, 694, 40, 40, 12.0f},       {"C", 99, 870, 694, 40, 40, 12.0f},
    {"INC", 201, 938, 598, 40, 40, 15.0f},   {"DEC", 200, 938, 646, 40, 40, 15.0f},
    {"ENTER", 100, 928, 694, 60, 40, 12.0f},
};

// Counts the decimal digits of a row count, with negatives counted as 0. Both 128 and 999 give 3.
int digitsOf(int n)
{
    return juce::String(juce::jmax(0, n)).length();
}
} // namespace

i_Control::i_Control()
{
    background.layout();
    addAndMakeVisible(background);

    grid.setBounds(760, 60, 234, 480);
    grid.addChangeListener(this);
    addAndMakeVisible(grid);
    slider.setBounds(852, 60, 48, 480);
    slider.addChangeListener(this);
    addChildComponent(slider);

    for (auto* label : {&nameLabel, &valueLabel})
        label->setup({}, "Arial", 15.0f, juce::Colour(0xffdadada), juce::Font::plain, 36);
    entryLabel.setup({}, "Arial", 15.0f, juce::Colour(0xffffa83c), juce::Font::bold, 36);
    nameLabel.setBounds(754, 15, 240, 20);
    valueLabel.setBounds(754, 35, 240, 20);
    entryLabel.setBounds(746, 35, 50, 20);
    for (auto* label : {&nameLabel, &valueLabel, &entryLabel})
    {
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }

    viewButton.setBounds(928, 550, 60, 25);
    viewButton.addChangeListener(this);
    addAndMakeVisible(viewButton);
    for (const auto& plan : keyDefs)
    {
        auto key = std::make_unique<StsBut>(plan.caption, plan.id, 140, plan.font);
        key->setBounds(plan.x, plan.y, plan.w, plan.h);
        key->addChangeListener(this);
        addAndMakeVisible(*key);
        keys.push_back(std::move(key));
    }
    // While closed the panel is hidden and parked at -500, -500.
    setBounds(-500, -500, 50, 50);
    setVisible(false);
}

// Listeners are detached here because the grid, slider and keys are broadcasters held by this
// object.
i_Control::~i_Control()
{
    grid.removeChangeListener(this);
    slider.removeChangeListener(this);
    viewButton.removeChangeListener(this);
    for (auto& key : keys)
        key->removeChangeListener(this);
}

QuelCont* i_Control::getCell() const
{
    return cell.getComponent();
}

StsBut* i_Control::findButton(int id) const
{
    for (const auto& key : keys)
        if (key->id == id)
            return key.get();
    return nullptr;
}

void i_Control::open(int width, int height, QuelCont& editedCell)
{
    // Open before it shows: whoever watches it appear must see it open, or
    // it takes the panel for one that closed itself.
    openFlag = true;
    cell = &editedCell;
    setBounds(0, 0, width, height);
    toFront(false);
    setVisible(true);

    juce::StringArray names;
    juce::Array<int> values;
    cell->valueNames(names, values);
    // Clearing first keeps words left over from an earlier opening from being applied to this
    // cell.
    grid.eventQueue.clear();
    grid.setItems(names, values, cell->getValue());
    // With an empty list, max is 0 and the slider stays at 0.
    slider.max = juce::jmax(0, grid.getNumRows() - 1);
    // A selected index of -1, meaning no selection, puts the slider at 0. Passing false avoids
    // echoing a value back to the cell.
    slider.setPosition(juce::jmax(0, grid.selectedIndex()), false);
    nameLabel.setText(cell->getLabel());
    valueLabel.setText(cell->valueText());
}

void i_Control::close()
{
    openFlag = false;
    cell = nullptr;
    setBounds(-500, -500, 50, 50);
    setVisible(false);
}

void i_Control::mouseDown(const juce::MouseEvent& e)
{
    if (e.x < panelLeft)
        close();
}

void i_Control::applyValue(int value)
{
    // After close the cell is null, so late events do nothing.
    if (cell == nullptr)
        return;
    cell->setValueWith(value, true, true);
    valueLabel.setText(cell->valueText());
}

void i_Control::applyGridEvents()
{
    // Drained whole and in order: several selections may arrive with one
    // change message.
    const auto words = grid.eventQueue;
    grid.eventQueue.clear();
    for (auto w : words)
    {
        const auto e = EventWord::decode(w);
        applyValue(e.value);
        // Type 13 is the grid's double click. It closes the panel, and any words after it are
        // dropped.
        if (e.type == 13)
        {
            close();
            return;
        }
    }
}

void i_Control::syncSliderToGrid()
{
    slider.setPosition(juce::jmax(0, grid.selectedIndex()), false);
}

void i_Control::showEntry()
{
    entryLabel.setText(entry);
}

bool i_Control::handleKey(const juce::KeyPress& key)
{
    if (!openFlag)
        return false;
    // Checks run in a fixed order: digit, minus, erase, pick, list move. A key matching none of
    // them returns false so the caller can handle it.
    if (const int digit = InputFeel::digitOf(key); digit >= 0)
        keypad(digit);
    else if (key.getTextCharacter() == '-')
        keypad(-1);
    else if (InputFeel::isErase(key))
        keypad(99);
    else if (InputFeel::isPick(key))
        keypad(100);
    else if (const auto row =
                 InputFeel::listRowFor(key, grid.selectedIndex(), grid.getNumRows(), grid.visibleRows()))
    {
        // The grid is reselected with notify only on a real move, so the cell gets the new value.
        // The slider is resynced either way.
        if (*row != grid.selectedIndex())
            grid.selectIndex(*row, true);
        syncSliderToGrid();
    }
    else
        return false;
    return true;
}

void i_Control::keypad(int id)
{
    if (id >= 0 && id <= 9)
    {
        // An entry that reads as 0, including an empty one, is replaced by the next digit, so
        // leading zeros never build up.
        if (entry.getIntValue() == 0)
            entry.clear();
        // With 128 rows the limit is 3 + 1 = 4 characters, or 5 when the entry is negative so the
        // sign fits.
        const int limit = digitsOf(grid.getNumRows()) + (entry.getIntValue() < 0 ? 2 : 1);
        if (entry.length() < limit)
            entry << id;
        showEntry();
    }
    else if (id == -1)
    {
        // The sign toggles: "12" becomes "-12" and back. An empty entry becomes "0".
        entry = juce::String(-entry.getIntValue());
        showEntry();
    }
    else if (id == 99)
    {
        entry.clear();
        showEntry();
    }
    else if (id == 200 || id == 201)
    {
        grid.stepBy(id == 201 ? 1 : -1);
        syncSliderToGrid();
    }
    else if (id == 100)
    {
        if (entry.isEmpty())
            return;
        // A negative entry selects value 0. The entry is cleared after every enter.
        grid.selectValue(juce::jmax(0, entry.getIntValue()));
        syncSliderToGrid();
        entry.clear();
        showEntry();
    }
}

void i_Control::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &grid)
        applyGridEvents();
    else if (source == &slider)
    {
        const int row = slider.position();
        // A slider row past the list's end applies value 0.
        applyValue(row < grid.getNumRows() ? grid.valueAt(row) : 0);
    }
    else if (source == &viewButton)
    {
        // Entering slider view moves the slider to the grid's row. Leaving it selects that row in
        // the grid without notify, since the slider already applied it.
        sliderShown = !sliderShown;
        if (sliderShown)
            syncSliderToGrid();
        else
            grid.selectIndex(slider.position(), false);
        slider.setVisible(sliderShown);
        grid.setVisible(!sliderShown);
        viewButton.setCaption(sliderShown ? "LIST" : "SLIDER");
    }
    else if (auto* key = dynamic_cast<StsBut*>(source))
        keypad(key->id);
}
