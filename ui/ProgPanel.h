#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class MidiCntrState;
class StsBut;
class StsGrid;

// The program chooser of the channel parameters panel: the program list with
// the bank and category filters, a keypad for a program number and the two
// step buttons, as on program selection. Its list events are handed on as
// they are (onListEvent, event words of the list); CLOSE calls onClose.
class ProgPanel : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int filterBank = 1, filterCategory = 2, filterAll = 4;

    explicit ProgPanel(MidiCntrState& state);
    ~ProgPanel() override;

    // The list for a channel, its program selected without announcing it.
    void showFor(int channel0to15, int programId);
    StsGrid& getGrid() { return *grid; }
    int getTyped() const { return typed; }
    void pressButton(int id);

    std::function<void(juce::int64 word)> onListEvent;
    std::function<void()> onClose;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    enum ButtonId
    {
        keyClear = 99,
        keyEnter = 100,
        allButton = 200,
        keyPrevious = 201,
        keyNext = 202,
        closeButton = 1111
    };

private:
    void setFilter(int argument, int mode);
    void pick(int programId);
    void addButton(const juce::String& caption, int id, juce::Rectangle<int> r, int style = 140);

    MidiCntrState& state;
    std::unique_ptr<StsGrid> grid;
    std::vector<std::unique_ptr<StsBut>> buttons;
    int channel = 0;
    int typed = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgPanel)
};
