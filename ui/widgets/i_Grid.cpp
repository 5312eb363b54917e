/*
 * Shows a scrolling list of value texts paired with int values and keeps one selected row. A row
 * can be selected by a click, by value, or by stepping from the current row. Each notified
 * selection appends an EventWord of type 6 carrying the selected value to eventQueue and sends a
 * change message. A double click appends type 13 instead. setItems changes the selection silently.
 */
#include "ui/widgets/i_Grid.h"

#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/TorenLookAndFeel.h"

i_Grid::i_Grid()
    : RowScroller(30), track(ArtworkStore::get(ArtId::gridTrack)), thumb(ArtworkStore::get(ArtId::gridThumb))
{
}

void i_Grid::setItems(const juce::StringArray& newTexts, const juce::Array<int>& newValues, int currentValue)
{
    texts = newTexts;
    values = newValues;
    selected = -1;
    // Resetting to the top first makes the later scrollBy count from the first row.
    topRow = 0;
    // Gives -1 when currentValue is not among the values, so nothing shows as selected.
    selected = values.indexOf(currentValue);
    if (selected >= 0) // the current value shows in the middle of the list
        scrollBy(selected - visibleRows() / 2);
    repaint();
}

void i_Grid::queue(int type)
{
    // With no selection, valueAt gives 0.
    eventQueue.add(EventWord::encode(type, 0, 0, 0, valueAt(selected)));
    sendChangeMessage();
}

void i_Grid::selectIndex(int row, bool notify)
{
    if (row < 0 || row >= values.size())
        return;
    selected = row;
    scrollToShow(row);
    repaint();
    if (notify)
        queue(6);
}

bool i_Grid::selectValue(int value)
{
    const int row = values.indexOf(value);
    if (row < 0)
        return false;
    selectIndex(row, true);
    return true;
}

void i_Grid::stepBy(int delta)
{
    if (values.isEmpty())
        return;
    // With no selection the step counts from row 0, so +1 picks row 1. With 5 rows and row 3
    // selected, +4 clamps to row 4.
    selectIndex(juce::jlimit(0, values.size() - 1, (selected < 0 ? 0 : selected) + delta), true);
}

void i_Grid::rowPressed(int row, const juce::MouseEvent&)
{
    selectIndex(row, true);
}

void i_Grid::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (inRows(e.x) && selected >= 0)
        queue(13);
}

void i_Grid::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff0e0f11));
    const int w = getWidth() - stripWidth;
    // The extra row paints a part-visible row at the bottom edge.
    const int visible = visibleRows() + 1;
    g.setFont(TorenLookAndFeel::arial(15.0f));
    for (int i = 0; i < visible; ++i)
    {
        const int row = topRow + i;
        if (row >= values.size())
            break;
        const auto box = juce::Rectangle<int>(0, i * rowHeight, w, rowHeight);
        const bool isSelected = row == selected;
        g.setColour(juce::Colour(isSelected ? 0x44ffa83cu : (row % 2 == 0 ? 0x11303030u : 0x11050505u)));
        g.fillRect(box);
        g.setColour(juce::Colour(0xff555555));
        g.fillRect(box.getX(), box.getBottom() - 1, box.getWidth(), 1);
        g.setColour(juce::Colour(isSelected ? 0xffeeeeee : 0xffcccccc));
        g.setFont(TorenLookAndFeel::arial(15.0f, isSelected ? juce::Font::bold : juce::Font::plain));
        g.drawText(texts[row], box.reduced(10, 0), juce::Justification::centredLeft, true);
    }
    // The scroll strip is drawn only while some rows are out of view.
    if (!allFit())
    {
        if (track.isValid())
            g.drawImage(track, w, 0, stripWidth, getHeight(), 0, 0, track.getWidth(), track.getHeight());
        if (thumb.isValid())
            g.drawImageAt(thumb, w, juce::roundToInt(thumbTop()));
    }
}
