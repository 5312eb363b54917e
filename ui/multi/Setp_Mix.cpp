/*
 * Lays out four zone columns of five cells each. Every column is bound to its own zone k at
 * construction and does not follow the current zone. readForZone re-parses the zones, hides the
 * cells of zones the multi lacks and reads every cell. It then limits the headings to the shown
 * columns and clears the cached background so they are redrawn.
 */
#include "ui/multi/Setp_Mix.h"

#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
int columnX(int k)
{
    // Columns sit 200 pixels apart; for example, column 2 starts at x 460.
    return 60 + 200 * k;
}
} // namespace

Setp_Mix::Setp_Mix(MidiCntrState& s, UiSession& u) : Setp_Base(s, u)
{
    for (int k = 0; k < columns; ++k)
    {
        const int x = columnX(k);
        const CellDef defs[] = {
            {"Status", 2, 1, 2, 327, 5, 43, 0, 0, 0, 0, x + 20, 392, 80, 40, true},
            {"Program Assign", 93, 1, 4095, 2100, 5, 43, 0, 0, 14, 54, x - 20, 40, 160, 38, false},
            {"Volume", 26, -1, 127, 330, 5, 43, 0, 0, 23, 4, x, 192, 60, 189, true},
            {"Pan", 28, -1, 127, 330, 5, 43, 0, 0, 25, 3, x + 60, 297, 60, 80, true},
            {"Transpose", 21, -128, 127, 331, 5, 43, 0, 0, 18, 0, x + 20, 124, 80, 40, true},
        };
        for (const auto& def : defs)
            addCell(*this, def, -1, k);
    }
}

void Setp_Mix::drawStatic(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    for (int k = 0; k < shownColumns; ++k)
        g.drawText("Zone " + juce::String(k + 1), columnX(k) - 20, 14, 160, 18, juce::Justification::centred,
                   false);
}

void Setp_Mix::readForZone(int)
{
    auto& multi = state.deviceModel().multi();
    multi.reparseZones();
    // A multi of fewer zones shows fewer columns: no values stand for a
    // zone it does not have.
    const int count = multi.zoneCount();
    for (auto* cell : getCells())
    {
        cell->setVisible(zoneOf(*cell) < count);
        readCell(*cell);
    }
    // A multi of six zones still shows four columns, and a multi of two zones shows two.
    shownColumns = juce::jlimit(0, columns, count);
    // The headings are part of the cached image, so without this step the previous column count
    // would keep being drawn.
    invalidateStatic();
    repaint();
}
