#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The list of the value entry panel: one 30-pixel row per value text, with a
// scroll strip at the right. Reports through eventQueue (see EventWord):
// 6 a row was selected (value = the row's value), 13 a double click.
class i_Grid : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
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
    int getTopRow() const { return topRow; }
    int visibleRows() const { return rowHeight > 0 ? getHeight() / rowHeight : 0; }
    void scrollBy(int rows);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    juce::Array<juce::int64> eventQueue;

    static constexpr int rowHeight = 30;
    static constexpr int stripWidth = 30;
    static constexpr int thumbHeight = 43;
    static constexpr int repeatMs = 200;

private:
    void timerCallback() override;
    void queue(int type);
    bool allFit() const { return getHeight() >= rowHeight * values.size(); }
    float thumbTop() const;
    void scrollToShow(int row);

    juce::StringArray texts;
    juce::Array<int> values;
    int selected = -1;
    int topRow = 0;
    int repeatDirection = 0;
    bool selecting = false, thumbDragging = false;
    juce::Image track, thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Grid)
};
