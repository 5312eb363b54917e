/*
 * Draws one controller's framed, captioned block and shows or hides the page-owned cells placed in
 * it according to the value of its Mode cell. Cells are handed over in a fixed order that
 * applyMode depends on, and the first one is the Mode cell. parameterNumber maps a cell index to
 * the controller's zone parameter.
 */
#include "ui/multi/Multi_Block.h"

#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"

Multi_Block::Multi_Block(FeelAndLook& l, Kind k, const juce::String& c, int number)
    : look(l), kind(k), caption(c), controller(number)
{
}

int Multi_Block::parameterNumber(int index) const
{
    // Sliders step by 10 and other kinds by 100: slider controller 4, index 2 gives 42, and switch
    // controller 5, index 3 gives 503.
    return controller * (kind == Kind::slider ? 10 : 100) + index;
}

void Multi_Block::setCells(std::vector<QuelCont*> blockCells)
{
    cells = std::move(blockCells);
    // Forces the following applyMode(-1) to act, even if a previous set of cells had left mode at
    // -1.
    mode = unread;
    applyMode(-1);
}

void Multi_Block::applyMode(int m)
{
    if (m == mode)
        return;
    // The range is inclusive and stops at the last cell, so a block with fewer cells does not
    // overrun.
    const auto show = [this](size_t from, size_t to, bool visible)
    {
        for (size_t i = from; i <= to && i < cells.size(); ++i)
            cells[i]->setVisible(visible);
    };
    switch (kind)
    {
        case Kind::slider:
            // A slider knows only modes -1 and 0: 0 shows cells 1 to 6, and -1 leaves just the
            // Mode cell.
            if (m != -1 && m != 0)
                return;
            show(1, 6, m == 0);
            break;
        case Kind::switchBlock:
            // Mode, Type, Destination, ON, OFF, Entry, Exit, Velocity, Key 1..8
            if (m == -1)
                show(2, 15, false);
            else if (m == 0)
            {
                // Cells 0 and 1 are never hidden. Mode 0 shows cells 2 to 6, and mode 1 shows
                // cells 7 to 15 instead.
                show(2, 6, true);
                show(7, 15, false);
            }
            else if (m == 1)
            {
                show(2, 6, false);
                show(7, 15, true);
            }
            else
                return;
            break;
        case Kind::key:
            // Mode, Type, Do, Key, Destination, ON, OFF, Entry, Exit, Velocity, Key 1..8
            if (m == -1)
                show(2, 17, false);
            else if (m == 0)
            {
                show(2, 8, true);
                show(9, 17, false);
            }
            else if (m == 1)
            {
                // Mode 1 keeps cells 2 and 3 visible along with cells 9 to 17, and hides cells 4
                // to 8.
                show(2, 3, true);
                show(4, 8, false);
                show(9, 17, true);
            }
            else
                return;
            break;
    }
    // Reached only for a mode the kind knows; unknown modes returned earlier and leave the mode
    // unchanged.
    mode = m;
    repaint();
}

void Multi_Block::paint(juce::Graphics& g)
{
    look.drawBox(g, 2, 2, getWidth() - 4, getHeight() - 4);
    g.setColour(juce::Colour(0xFFEEEEEE));
    g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
    g.drawText(caption, 12, 8, 90, 16, juce::Justification::centredLeft, true);
    // A slider's cells sit low enough in the block for their names above them.
    if (kind != Kind::slider)
        return;
    g.setColour(juce::Colour(0xDDFFFFFF));
    g.setFont(TorenLookAndFeel::arial(11.0f));
    // Each visible cell's label is centred 15 px above it, in a box 40 px wider than the cell.
    for (auto* cell : cells)
        if (cell->isVisible())
            g.drawText(cell->getLabel(), cell->getX() - 20, cell->getY() - 15, cell->getWidth() + 40, 14,
                       juce::Justification::centred, false);
}
