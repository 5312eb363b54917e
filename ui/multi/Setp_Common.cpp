/*
 * Builds the common page from commonCells: the AUX FX and QB7 channel cells, the clock source, the
 * tempo and the fraction, all bound to zone 0. read loads every cell and then shows tempo and
 * fraction only when the clock source is 0. A user change of the clock cell reapplies that rule
 * through cellChanged.
 */
#include "ui/multi/Setp_Common.h"

#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
using CellDef = Setp_Base::CellDef;
// Each row holds the label, index, min, max, descriptorId, sendType, group, addrA, addrB, addrC,
// style, x, y, width, height and labelShown. Fraction hides its label, so drawStatic draws it
// instead.
const CellDef commonCells[] = {
    {"AUX FX Channel", 22, 0, 15, 324, 4, 3, 0, 0, 9, 0, 240, 64, 110, 40, true},
    {"QB7 Channel", 24, 0, 15, 324, 4, 3, 0, 0, 10, 0, 370, 64, 110, 40, true},
    {"Clock Source", 101, 0, 1, 368, 5, 4, 5, 0, 24, 0, 80, 64, 100, 40, true},
    {"Tempo", 100, 20, 400, 359, 5, 4, 5, 0, 24, 3, 70, 114, 60, 80, true},
    {"Fraction", 102, 0, 99, 99, 5, 4, 5, 0, 25, 0, 150, 131, 40, 40, false},
};
} // namespace

Setp_Common::Setp_Common(MidiCntrState& s, UiSession& u) : Setp_Base(s, u)
{
    for (const auto& def : commonCells)
    {
        auto& cell = addCell(*this, def);
        // The cells that applyClock and drawStatic use are found by their table index.
        if (def.index == 101)
        {
            cell.translate = 1;
            clock = &cell;
        }
        else if (def.index == 100)
            tempo = &cell;
        else if (def.index == 102)
            fraction = &cell;
    }
}

void Setp_Common::drawStatic(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    g.drawText("Common", 44, 16, 200, 18, juce::Justification::centredLeft, false);
    g.setColour(juce::Colour(0xDDFFFFFF));
    g.setFont(TorenLookAndFeel::arial(11.0f));
    g.drawText("Fraction", fraction->getX() - 20, fraction->getY() - 15, fraction->getWidth() + 40, 14,
               juce::Justification::centred, false);
}

void Setp_Common::read()
{
    for (auto* cell : getCells())
        readCell(*cell);
    // This runs after the reads, so the rule uses the clock value just loaded.
    applyClock();
}

void Setp_Common::applyClock()
{
    const bool internal = clock->getValue() == 0;
    tempo->setVisible(internal);
    fraction->setVisible(internal);
}

void Setp_Common::cellChanged(QuelCont& cell)
{
    if (&cell == clock)
        applyClock();
}
