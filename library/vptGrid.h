#pragma once

#include "ui/widgets/RowScroller.h"

#include <functional>

class VirtualParameterTable;

// The grid of the virtual parameter window: one row per assignment of a
// channel's table, with the columns "Unique ID#", "Virtual Parameter",
// "Sub System", "Assigned to:" (two columns) and "Entry Value". A press
// selects a row; a double click asks for it to be edited.
class vptGrid : public RowScroller
{
public:
    static constexpr int headerHeight = 24;

    vptGrid();

    void setTable(const VirtualParameterTable* table);
    int getSelectedRow() const { return selectedRow; }
    void selectRow(int row);
    int getRowCount() const { return rowCount(); }

    std::function<void(int row)> onSelect;
    std::function<void(int row)> onOpen;

    void paint(juce::Graphics& g) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    static const int columnWidths[6];

private:
    int rowCount() const override;
    void rowPressed(int row, const juce::MouseEvent& e) override;

    const VirtualParameterTable* table = nullptr;
    int selectedRow = -1;
};
