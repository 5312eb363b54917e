/*
 * Sets up the shared object-list grid over the arpeggiator bank, with its own fonts and orange
 * text for the selected row.
 */
#include "ui/multi/ArpPGrid.h"

#include "model/ObjArpClass.h"

ArpPGrid::ArpPGrid(const ObjArpClass& arps) : StsGrid(arps.bank())
{
    setDefaults();
    setColours();
    numberFontSize = 14.0f;
    nameFontSize = 15.0f;
    categoryFontSize = 12.0f;
    selectedTextColour = juce::Colour(0xFFFF8000);
    // The lambda captures arps by reference, so the ObjArpClass must outlive the grid.
    thirdColumnText = [&arps](int id) { return arps.description(id); };
}

ArpPGrid::~ArpPGrid() = default;
