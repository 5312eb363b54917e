/*
 * Holds 32 ButtonLayerClass rows in a content component that moves up by the scroll offset, so
 * only a window of seven 50-pixel rows shows. show binds and reveals the first rows and sizes the
 * scroll range. The wheel, the scroll bar and callers of scrollTo all end in scrollTo, which
 * clamps the offset and keeps the bar and the content in step. Each row's value list request is
 * passed on through onValueList.
 */
#include "ui/LayerSumCont.h"

LayerSumCont::LayerSumCont(MidiCntrState& state, UiSession& session)
{
    // The content takes no clicks itself but its rows do, so clicks and wheel moves on empty parts
    // reach this component.
    content.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(content);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i] = std::make_unique<ButtonLayerClass>(state, session);
        rows[i]->onValueList = [this](QuelCont& cell)
        {
            if (onValueList)
                onValueList(cell);
        };
        content.addChildComponent(*rows[i]);
    }
    scroller.setup(0, ButtonLayerClass::rowWidth + 2, 0, 30, viewHeight, 0);
    scroller.pageStep = rowPitch;
    scroller.addChangeListener(this);
    addChildComponent(scroller);
    setSize(ButtonLayerClass::rowWidth + 34, viewHeight);
}

LayerSumCont::~LayerSumCont()
{
    scroller.removeChangeListener(this);
}

void LayerSumCont::show(int channel, int count)
{
    // Counts are clamped to the rows that exist, e.g. 40 shows 32.
    shownRows = juce::jlimit(0, maxRows, count);
    for (int i = 0; i < maxRows; ++i)
    {
        auto& r = *rows[static_cast<size_t>(i)];
        r.setVisible(i < shownRows);
        if (i < shownRows)
            r.bind(channel, i);
    }
    const bool scrolls = shownRows > visibleRows;
    // The range is the stacked height less the view, e.g. 10 rows give 10 * 50 - 350 = 150.
    scroller.max = scrolls ? shownRows * rowPitch - viewHeight : 0;
    scroller.setVisible(scrolls);
    // A smaller list keeps the old offset only as far as the new range allows.
    scrollTo(scrolls ? juce::jmin(offset, scroller.max) : 0);
    placeRows();
}

void LayerSumCont::reread()
{
    for (int i = 0; i < shownRows; ++i)
        rows[static_cast<size_t>(i)]->reread();
}

void LayerSumCont::scrollTo(int position)
{
    // Every scroll path ends here; the clamp keeps the offset within 0 to the range, e.g. 400 with
    // a range of 150 becomes 150.
    offset = juce::jlimit(0, juce::jmax(0, scroller.max), position);
    if (scroller.getPosition() != offset)
        scroller.setPosition(offset);
    content.setTopLeftPosition(0, -offset);
}

void LayerSumCont::placeRows()
{
    // The content is as tall as all 32 rows and is shifted up by the offset, so hidden rows stay
    // laid out.
    content.setBounds(0, -offset, ButtonLayerClass::rowWidth, maxRows * rowPitch);
    for (int i = 0; i < maxRows; ++i)
        rows[static_cast<size_t>(i)]->setTopLeftPosition(0, i * rowPitch);
}

void LayerSumCont::resized()
{
    placeRows();
}

void LayerSumCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!scroller.isVisible() || wheel.deltaY == 0)
        return;
    // Snaps to the nearest row and moves one row, down for a negative delta: an offset of 70 is
    // row (70 + 25) / 50 = 1, so scrolling down goes to 100.
    const int row = (offset + rowPitch / 2) / rowPitch + (wheel.deltaY < 0 ? 1 : -1);
    scrollTo(row * rowPitch);
}

void LayerSumCont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &scroller)
        return;
    int position = scroller.getPosition();
    // Whole rows, except while the thumb is being dragged.
    if (scroller.lastEventCode != 7)
        position = juce::roundToInt(static_cast<double>(position) / rowPitch) * rowPitch;
    scrollTo(position);
}
