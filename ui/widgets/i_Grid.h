#pragma once

#include "ui/widgets/RowScroller.h"

// The list of the value entry panel: one 30-pixel row per value text, with a
// scroll strip at the right. Reports through eventQueue (see EventWord):
// 6 a row was selected (value = the row's value), 13 a double click.
class i_Grid : public RowScroller, public juce::ChangeBroadcaster
{
public:
    i_Grid();

    // Replaces the rows and selects the row holding currentValue, silently.
    void setItems(const juce::StringArray& texts, const juce::Array<int>& values, int currentValue);
    void selectIndex(int row, bool notify);
    // Selects the row holding the value (event 6); nothing when none does.
    bool selectValue(int value);
    void stepBy(int delta);

    int selectedIndex() const { return selected; }
    int valueAt(int row) const { return row >= 0 && row < values.size() ? values[row] : 0; }
    int getNumRows() const { return values.size(); }

    void paint(juce::Graphics& g) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    juce::Array<juce::int64> eventQueue;

private:
    int rowCount() const override { return values.size(); }
    void rowPressed(int row, const juce::MouseEvent& e) override;
    void queue(int type);

    juce::StringArray texts;
    juce::Array<int> values;
    int selected = -1;
    juce::Image track, thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Grid)
};
