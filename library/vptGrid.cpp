/*
 * Draws the assignments of a VirtualParameterTable as rows of six fixed-width columns, scrolled by
 * its RowScroller base. The table is held by pointer and not owned; setTable keeps the selection
 * and the scroll position within the new row count. A click selects a row and reports it through
 * onSelect, and a double-click on a row reports it through onOpen. paint draws only the rows in
 * view, plus a scroll strip when not every row fits.
 */
#include "library/vptGrid.h"

#include "model/VirtualParameterTable.h"
#include "ui/widgets/TorenLookAndFeel.h"

// The widths add up to 750; VinfoPclass draws its column headings with the same widths so that
// they line up with the cells.
const int vptGrid::columnWidths[6] = {90, 250, 120, 130, 70, 90};

vptGrid::vptGrid() : RowScroller(26) {}

void vptGrid::setTable(const VirtualParameterTable* newTable)
{
    table = newTable;
    // A selection past the new table's end is cleared rather than kept.
    if (selectedRow >= rowCount())
        selectedRow = -1;
    // Keeps the last page full: with 30 rows and 20 in view, topRow is at most 10; with 5 rows it
    // is 0.
    topRow = juce::jlimit(0, juce::jmax(0, rowCount() - visibleRows()), topRow);
    repaint();
}

int vptGrid::rowCount() const
{
    return table != nullptr ? table->assignmentCount() : 0;
}

void vptGrid::selectRow(int row)
{
    // Rows out of range change nothing and call no callback.
    if (row < 0 || row >= rowCount())
        return;
    selectedRow = row;
    scrollToShow(row);
    repaint();
    if (onSelect)
        onSelect(row);
}

void vptGrid::rowPressed(int row, const juce::MouseEvent&)
{
    selectRow(row);
}

void vptGrid::mouseDoubleClick(const juce::MouseEvent& e)
{
    // The row comes from the click's height: y 60 with rows 26 high gives 2, plus topRow.
    const int row = e.y / rowHeight + topRow;
    if (inRows(e.x) && row >= 0 && row < rowCount() && onOpen)
        onOpen(row);
}

void vptGrid::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF101010));
    const int rows = rowCount();
    // The rows stop short of the scroll strip whenever it is drawn.
    const int width = getWidth() - (allFit() ? 0 : stripWidth);
    // One row more than fits is drawn, so that a row only partly in view at the bottom still
    // appears.
    for (int i = 0; i < visibleRows() + 1; ++i)
    {
        const int row = topRow + i;
        if (row >= rows)
            break;
        const auto box = juce::Rectangle<int>(0, i * rowHeight, width, rowHeight);
        const bool selected = row == selectedRow;
        g.setColour(selected ? juce::Colour(0x66606060)
                             : juce::Colour(row % 2 == 0 ? 0x11303030 : 0x11050505));
        g.fillRect(box);
        g.setColour(juce::Colour(0xFF555555));
        g.drawHorizontalLine(box.getBottom() - 1, 0.0f, static_cast<float>(width));
        g.setColour(selected ? juce::Colour(0xFFEEEEEE) : juce::Colour(0xFFCCCCCC));
        g.setFont(TorenLookAndFeel::arial(14.0f, selected ? juce::Font::bold : juce::Font::plain));
        int x = 0;
        for (int c = 0; c < VirtualParameterTable::columnCount; ++c)
        {
            // Reached only when rowCount() is above 0, which requires a non-null table.
            g.drawText(table->gridText(row, c), x + 6, box.getY(), columnWidths[c] - 8, rowHeight,
                       juce::Justification::centredLeft, true);
            x += columnWidths[c];
        }
    }
    if (!allFit())
    {
        g.setColour(juce::Colour(0xFF2A2A2A));
        g.fillRect(getWidth() - stripWidth, 0, stripWidth, getHeight());
        g.setColour(juce::Colour(0xFF8A8A8A));
        g.fillRoundedRectangle(static_cast<float>(getWidth() - stripWidth + 4), thumbTop(),
                               static_cast<float>(stripWidth - 8), static_cast<float>(thumbHeight), 4.0f);
    }
}
