#include "ui/widgets/i_Grid.h"

#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/TorenLookAndFeel.h"

i_Grid::i_Grid() : track(ArtworkStore::get(ArtId::gridTrack)), thumb(ArtworkStore::get(ArtId::gridThumb)) {}

void i_Grid::setItems(const juce::StringArray& newTexts, const juce::Array<int>& newValues, int currentValue)
{
    texts = newTexts;
    values = newValues;
    selected = -1;
    topRow = 0;
    selected = values.indexOf(currentValue);
    if (selected >= 0) // the current value shows in the middle of the list
        scrollBy(selected - visibleRows() / 2);
    repaint();
}

void i_Grid::queue(int type)
{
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
    selectIndex(juce::jlimit(0, values.size() - 1, (selected < 0 ? 0 : selected) + delta), true);
}

void i_Grid::scrollBy(int rows)
{
    const int newTop = juce::jlimit(0, juce::jmax(0, values.size() - visibleRows()), topRow + rows);
    if (newTop != topRow)
    {
        topRow = newTop;
        repaint();
    }
}

void i_Grid::scrollToShow(int row)
{
    const int visible = juce::jmax(1, visibleRows());
    if (row < topRow)
        scrollBy(row - topRow);
    else if (row >= topRow + visible)
        scrollBy(row - (topRow + visible - 1));
}

float i_Grid::thumbTop() const
{
    const int visible = visibleRows();
    const int hidden = values.size() - visible;
    const float trackLength = static_cast<float>(rowHeight * visible - thumbHeight);
    return hidden > 0 ? trackLength * static_cast<float>(topRow) / static_cast<float>(hidden) : 0.0f;
}

void i_Grid::mouseDown(const juce::MouseEvent& e)
{
    selecting = thumbDragging = false;
    const int stripX = getWidth() - stripWidth;
    if (e.x > 0 && e.x < stripX)
    {
        if (values.isEmpty())
            return;
        selecting = true;
        selectIndex(juce::jlimit(0, values.size() - 1, e.y / rowHeight + topRow), true);
    }
    else if (e.x >= stripX && !allFit())
    {
        const float top = thumbTop();
        if (e.y >= top && e.y <= top + thumbHeight)
            thumbDragging = true;
        else
        {
            repeatDirection = e.y < top ? -1 : 1;
            scrollBy(repeatDirection);
            startTimer(repeatMs);
        }
    }
}

void i_Grid::mouseDrag(const juce::MouseEvent& e)
{
    if (thumbDragging)
    {
        const int visible = visibleRows();
        const float trackLength = static_cast<float>(rowHeight * visible - thumbHeight);
        if (trackLength > 0)
        {
            const float along = juce::jlimit(0.0f, trackLength, static_cast<float>(e.y + 20 - thumbHeight));
            const int newTop =
                static_cast<int>(static_cast<float>(values.size() - visible) * along / trackLength);
            scrollBy(newTop - topRow);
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

void i_Grid::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
    selecting = thumbDragging = false;
}

void i_Grid::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (e.x > 0 && e.x < getWidth() - stripWidth && selected >= 0)
        queue(13);
}

void i_Grid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY < 0)
        scrollBy(1);
    else if (wheel.deltaY > 0)
        scrollBy(-1);
}

void i_Grid::timerCallback()
{
    scrollBy(repeatDirection);
}

void i_Grid::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff0e0f11));
    const int w = getWidth() - stripWidth;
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
    if (!allFit())
    {
        if (track.isValid())
            g.drawImage(track, w, 0, stripWidth, getHeight(), 0, 0, track.getWidth(), track.getHeight());
        if (thumb.isValid())
            g.drawImageAt(thumb, w, juce::roundToInt(thumbTop()));
    }
}
