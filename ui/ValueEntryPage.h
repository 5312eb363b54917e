#pragma once

#include "core/dialogs/Page.h"
#include "ui/widgets/i_Control.h"

class QuelCont;

// The value entry panel as a page over the whole window: the full list of a
// value cell's values, a slider and a keypad, every choice set on the cell
// and sent at once. Reports close once the panel closes itself (a press
// beside it, a double click on a value). It never owns the cell.
class ValueEntryPage : public Page, private juce::ComponentListener
{
public:
    ValueEntryPage();
    ~ValueEntryPage() override;

    void open(QuelCont& cell);
    i_Control& getPanel() { return panel; }

    void resized() override;
    bool dismiss() override;
    bool handleKey(const juce::KeyPress& key) override;

private:
    void pageHidden() override;
    void componentVisibilityChanged(juce::Component& component) override;

    i_Control panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ValueEntryPage)
};
