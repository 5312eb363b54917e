#pragma once

#include "ui/widgets/StsGrid.h"

class ObjArpClass;

// The list of arpeggiator presets: the objects of the arpeggiator bank with
// their number, name and kind ("CLASSIC", or the step sequence they play).
// Behaves as every object list does (events 7 on a pick, 72 and 13 on a
// double click); the chosen row is written in orange.
class ArpPGrid : public StsGrid
{
public:
    explicit ArpPGrid(const ObjArpClass& arps);
    ~ArpPGrid() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpPGrid)
};
