/*
 * Keeps a top-row index in 0..rowCount - visibleRows and turns mouse input into changes of it
 * through scrollBy, which clamps and repaints only when the index changes. mouseDown splits
 * presses between the row area, handed to rowPressed, and the strip, where a press starts either a
 * thumb drag or a paging repeat that the timer drives until mouseUp stops it.
 */
#include "ui/widgets/RowScroller.h"

#include "ui/widgets/InputFeel.h"

float RowScroller::thumbTop() const
{
    // Example: rowHeight 20 and height 200 give 10 visible rows and a 157-pixel track; with 30
    // rows, 20 are hidden, so topRow 10 puts the thumb top at 78.5.
    const int hidden = rowCount() - visibleRows();
    return hidden > 0
               ? static_cast<float>(trackLength()) * static_cast<float>(topRow) / static_cast<float>(hidden)
               : 0.0f;
}

void RowScroller::scrollBy(int delta)
{
    // The jmax keeps the upper bound at 0 when all rows fit, so the top never goes negative.
    const int newTop = juce::jlimit(0, juce::jmax(0, rowCount() - visibleRows()), topRow + delta);
    if (newTop != topRow)
    {
        topRow = newTop;
        repaint();
    }
}

void RowScroller::scrollToShow(int row)
{
    const int visible = juce::jmax(1, visibleRows());
    if (row < topRow)
        scrollBy(row - topRow);
    else if (row >= topRow + visible)
        scrollBy(row - (topRow + visible - 1));
}

void RowScroller::mouseDown(const juce::MouseEvent& e)
{
    selecting = thumbDragging = false;
    if (inRows(e.x))
    {
        const int rows = rowCount();
        if (rows <= 0)
            return;
        selecting = true;
        rowPressed(juce::jlimit(0, rows - 1, e.y / juce::jmax(1, rowHeight) + topRow), e);
    }
    else if (e.x >= getWidth() - stripWidth && !allFit())
    {
        const float top = thumbTop();
        if (e.y >= top && e.y <= top + thumbHeight)
            thumbDragging = true;
        else
        {
            repeatDirection = (e.y < top ? -1 : 1) * InputFeel::trackStepRows(visibleRows());
            scrollBy(repeatDirection);
            startTimer(repeatMs);
        }
    }
}

void RowScroller::mouseDrag(const juce::MouseEvent& e)
{
    if (thumbDragging)
    {
        const int length = trackLength();
        if (length > 0)
        {
            // The thumb is held 20 pixels below its top edge.
            const int along = juce::jlimit(0, length, e.y + 20 - thumbHeight);
            scrollBy((rowCount() - visibleRows()) * along / length - topRow);
        }
    }
    else if (selecting)
    {
        if (e.y > getHeight())
            scrollBy(1);
        else if (e.y < 0)
            scrollBy(-1);
    }
}

void RowScroller::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
    selecting = thumbDragging = false;
}

void RowScroller::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    scrollBy(InputFeel::wheelScrollRows(wheel));
}

void RowScroller::timerCallback()
{
    scrollBy(repeatDirection);
}
