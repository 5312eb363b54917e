/*
 * Builds a grid of 16 zone columns with five cells each, plus two AUX sections holding override,
 * chain and modulation cells. At construction the zone count decides which columns are visible,
 * and columnPitch decides their spacing. read re-parses the zones, reads each section and applies
 * its override, then rebinds every visible column's cells to their zone and reads them. Each
 * override cell shows or hides its section's other two cells, both after a read and after a user
 * change through cellChanged.
 */
#include "ui/multi/Setp_FX.h"

#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"

Setp_FX::Setp_FX(MidiCntrState& s, UiSession& u) : Setp_Base(s, u)
{
    // The count is clamped to 0..16 because the grid has only 16 columns.
    const int count = juce::jlimit(0, 16, state.deviceModel().multi().zoneCount());
    pitch = columnPitch(count);
    // For example, pitch 48 gives a box of 46 and a knob of 48; the knob's x moves left by (48 -
    // 46) / 2 = 1 so it stays centred over the box.
    const int box = juce::jmin(50, pitch - 2), knob = juce::jmin(59, pitch);
    for (int c = 0; c < 16; ++c)
    {
        const int x = 50 + pitch * c;
        const CellDef defs[] = {
            {"", c, 0, 2, 315, 6, 13, 1, c, 0, 0, x, 50, box, 40, false},
            {"", c, -1, 100, 364, 6, 17, 1, c, 2, 3, x - (knob - box) / 2, 150, knob, 80, false},
            {"", c, 0, 2, 375, 6, 19, 1, c, 4, 0, x, 222, box, 40, false},
            {"", c, -1, 100, 364, 6, 23, 1, c, 3, 3, x - (knob - box) / 2, 330, knob, 80, false},
            {"", c, 0, 2, 375, 6, 25, 1, c, 5, 0, x, 402, box, 40, false},
        };
        for (size_t r = 0; r < 5; ++r)
        {
            auto& cell = addCell(*this, defs[r]);
            cell.setVisible(c < count);
            // All cells start bound to zone 0, and read rebinds each column to its own zone.
            columnCells[static_cast<size_t>(c)][r] = &cell;
        }
    }
    const CellDef sections[] = {
        {"Override", 0, 0, 1, 318, 6, 27, 0, 0, 2, 0, 130, 108, 50, 40, true},
        {"Chain", 0, 0, 8192, 2200, 6, 272, 0, 0, 0, 54, 216, 108, 170, 40, true},
        {"Modulation", 0, 0, 255, 381, 6, 271, 0, 0, 6, 0, 396, 108, 170, 40, true},
        {"Override", 0, 0, 1, 318, 6, 31, 0, 0, 3, 0, 130, 288, 50, 40, true},
        {"Chain", 0, 0, 8192, 2200, 6, 312, 0, 0, 1, 54, 216, 288, 170, 40, true},
        {"Modulation", 0, 0, 255, 381, 6, 311, 0, 0, 7, 0, 396, 288, 170, 40, true},
    };
    for (size_t i = 0; i < 6; ++i)
    {
        auto& cell = addCell(*this, sections[i]);
        // Rows 0–2 form AUX 1 and rows 3–5 form AUX 2; in each group, i % 3 = 0 is the override, 1
        // the chain and 2 the modulation.
        const size_t section = i / 3;
        if (i % 3 == 0)
            overrides[section] = &cell;
        else
            sectionCells[section][i % 3 - 1] = &cell;
    }
}

int Setp_FX::columnPitch(int zoneCount)
{
    // Eighty pixels a column as long as the zones fit the page; more zones
    // share its width, so that no zone's column lies beyond its edge.
    constexpr int usable = pageWidth - 50 - 10;
    // usable is 840 - 60 = 780, and 780 / 80 = 9 zones fit at 80 pixels. Twelve zones get 780 / 12
    // = 65, and sixteen get 48.
    return zoneCount <= usable / 80 ? 80 : juce::jmax(40, usable / juce::jmax(1, zoneCount));
}

bool Setp_FX::isColumnShown(int column) const
{
    if (column < 0 || column > 15)
        return false;
    // The first cell stands for its column, since the constructor sets all five alike.
    return columnCells[static_cast<size_t>(column)][0]->isVisible();
}

void Setp_FX::drawStatic(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    g.drawText("Multi FX", 44, 16, 200, 18, juce::Justification::centredLeft, false);
    g.setFont(TorenLookAndFeel::arial(12.0f));
    g.drawText("Allocate FX per Channel:", 70, 36, 300, 14, juce::Justification::centredLeft, false);
    g.drawText("AUX 1", 20, 120, 80, 16, juce::Justification::centredLeft, false);
    g.drawText("AUX 2", 20, 300, 80, 16, juce::Justification::centredLeft, false);
    g.setFont(TorenLookAndFeel::arial(11.0f));
    // The zone number is drawn 14 pixels above the allocation row and above both send rows.
    for (int c = 0; c < 16; ++c)
        if (isColumnShown(c))
            for (const int y : {50, 150, 330})
                g.drawText(juce::String(c + 1), 50 + pitch * c, y - 14, juce::jmin(50, pitch - 2), 14,
                           juce::Justification::centred, false);
}

void Setp_FX::read()
{
    state.deviceModel().multi().reparseZones();
    for (size_t s = 0; s < 2; ++s)
    {
        readCell(*overrides[s]);
        for (auto* cell : sectionCells[s])
            readCell(*cell);
        // This runs after the override is read, so visibility follows the loaded value.
        applyOverride(static_cast<int>(s));
    }
    const int count = juce::jlimit(0, 16, state.deviceModel().multi().zoneCount());
    for (int c = 0; c < count; ++c)
        for (auto* cell : columnCells[static_cast<size_t>(c)])
        {
            // The column cells use sendType 6, so their address carries the column in addrB, not
            // the zone. setZone changes only the zone that readCell reads from.
            setZone(*cell, c);
            readCell(*cell);
        }
}

void Setp_FX::applyOverride(int section)
{
    const bool on = overrides[static_cast<size_t>(section)]->getValue() != 0;
    for (auto* cell : sectionCells[static_cast<size_t>(section)])
        cell->setVisible(on);
}

void Setp_FX::cellChanged(QuelCont& cell)
{
    for (int s = 0; s < 2; ++s)
        if (&cell == overrides[static_cast<size_t>(s)])
            applyOverride(s);
}
