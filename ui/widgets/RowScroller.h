#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Rows of equal height that scroll under a strip at the right edge. The
// strip shows only while the rows do not all fit: its thumb is dragged, a
// press above or below the thumb pages and repeats while held. The wheel
// scrolls by the kit's wheel step (InputFeel), and dragging a press on a row
// past the top or bottom edge scrolls. What a press on a row means is the
// subclass's business.
class RowScroller : public juce::Component, private juce::Timer
{
public:
    int getTopRow() const { return topRow; }
    int visibleRows() const { return rowHeight > 0 ? getHeight() / rowHeight : 0; }
    float thumbTop() const;
    void scrollBy(int delta);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    int rowHeight;

    static constexpr int stripWidth = 30;
    static constexpr int thumbHeight = 43;
    static constexpr int repeatMs = 200;

protected:
    explicit RowScroller(int initialRowHeight) : rowHeight(initialRowHeight) {}

    virtual int rowCount() const = 0;
    // A press in the row area, on a row that exists.
    virtual void rowPressed(int row, const juce::MouseEvent& e) = 0;

    bool allFit() const { return getHeight() >= rowHeight * rowCount(); }
    bool inRows(int x) const { return x > 0 && x < getWidth() - stripWidth; }
    void scrollToShow(int row);

    int topRow = 0;

private:
    void timerCallback() override;
    int trackLength() const { return rowHeight * visibleRows() - thumbHeight; }

    bool selecting = false, thumbDragging = false;
    int repeatDirection = 0;
};
