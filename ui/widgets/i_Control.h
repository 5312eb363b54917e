#pragma once

#include "ui/widgets/ContainerClass.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsLabel.h"
#include "ui/widgets/i_Grid.h"
#include "ui/widgets/iScrollClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class QuelCont;

// The value entry panel: opened over the whole window for one QuelCont, it
// shows every value the cell can take as a list (or a slider) in the
// right-hand side panel, with a keypad to type a value. Every choice is set
// on the cell and sent at once; a double click or a press outside the side
// panel closes it. It never owns the cell.
class i_Control : public juce::Component, private juce::ChangeListener
{
public:
    i_Control();
    ~i_Control() override;

    void open(int width, int height, QuelCont& cell);
    void close();

    bool isOpen() const { return openFlag; }
    bool isSliderShown() const { return sliderShown; }
    const juce::String& getEntry() const { return entry; }
    QuelCont* getCell() const;

    i_Grid& getGrid() { return grid; }
    iScrollClass& getSlider() { return slider; }
    StsBut* findButton(int id) const;
    StsBut& getViewButton() { return viewButton; }
    const StsLabel& getNameLabel() const { return nameLabel; }
    const StsLabel& getValueLabel() const { return valueLabel; }

    void mouseDown(const juce::MouseEvent& e) override;
    // The computer keyboard (InputFeel): digits, "-" and Backspace are the
    // keypad's, Enter enters what was typed, the list keys move the list's
    // choice (set on the cell and sent, like every choice here). True when
    // the key was used.
    bool handleKey(const juce::KeyPress& key);

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void applyGridEvents();
    void applyValue(int value);
    void keypad(int id);
    void syncSliderToGrid();
    void showEntry();

    bool openFlag = false;
    // The cell may sit on a page deleted while the panel is open.
    juce::Component::SafePointer<QuelCont> cell;
    ContainerClass background;
    i_Grid grid;
    iScrollClass slider;
    StsLabel nameLabel, valueLabel, entryLabel;
    StsBut viewButton{"SLIDER", 300, 140, 13.0f};
    std::vector<std::unique_ptr<StsBut>> keys;
    bool sliderShown = false;
    juce::String entry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Control)
};
