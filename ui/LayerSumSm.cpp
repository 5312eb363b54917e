/*
 * Lists the layers of a program record through RowScroller, which supplies topRow, visibleRows,
 * allFit and the thumb placement. show counts the layers present in the record and asks the
 * callback once per layer for its name. A press on a row reports its layer through onPick.
 */
#include "ui/LayerSumSm.h"

#include "model/ProgramLayout.h"
#include "ui/widgets/TorenLookAndFeel.h"

LayerSumSm::LayerSumSm() : RowScroller(40) {}

void LayerSumSm::show(const juce::MemoryBlock& record, std::function<juce::String(int)> layerName)
{
    layers = toren::layersPresent(toren::RecordView(record.getData(), record.getSize()));
    names.clear();
    for (int i = 0; i < layers; ++i)
        names.add(layerName(i));
    // A new record starts from the top, since it may hold fewer layers than the scroll position.
    topRow = 0;
    repaint();
}

void LayerSumSm::rowPressed(int row, const juce::MouseEvent&)
{
    // Presses below the last layer are ignored.
    if (onPick && row >= 0 && row < layers)
        onPick(row);
}

void LayerSumSm::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF101010));
    // When the rows do not all fit, the scroll strip takes its width from the right.
    const int width = getWidth() - (allFit() ? 0 : stripWidth);
    // The loop goes one past the visible count so a partly shown bottom row is drawn too.
    for (int i = 0; i <= visibleRows(); ++i)
    {
        const int row = topRow + i;
        if (row >= layers)
            break;
        const juce::Rectangle<int> box(0, i * rowHeight, width, rowHeight);
        g.setColour(juce::Colour(row % 2 == 0 ? 0x22606060 : 0x11303030));
        g.fillRect(box.reduced(0, 1));
        g.setColour(juce::Colour(0xFFE6C86C));
        g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
        g.drawText("Layer " + juce::String(row + 1), box.withTrimmedLeft(10).withWidth(80),
                   juce::Justification::centredLeft);
        g.setColour(juce::Colour(0xFFDADADA));
        g.setFont(TorenLookAndFeel::arial(15.0f));
        // The name starts 100 pixels in and ends with an ellipsis when it is too long.
        g.drawText(names[row], box.withTrimmedLeft(100), juce::Justification::centredLeft, true);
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
