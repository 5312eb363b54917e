#pragma once

#include "ui/widgets/RowScroller.h"

#include <functional>
#include <vector>

class ObjectBank;

// The list of instrument objects used by every selector: one row per object
// ID with its number, name and category, a scroll bar at the right when the
// rows do not all fit. Reports through eventQueue (see EventWord; source and
// kind = id, sub-number = subNumber, value = the selected item):
//   7 the user selected a row, 72 then 13 a double click, 14 a row selected
//   by the owner (selectIndex), 88 / 91 a right-button press over a row (88
//   in the third column).
class StsGrid : public RowScroller, public juce::ChangeBroadcaster
{
public:
    explicit StsGrid(const ObjectBank& bank);

    void setDefaults();
    void setColours();
    void setColumns(const std::vector<int>& widths);
    void setRows(int selector, int mode);
    void setItems(const juce::Array<int>& ids);
    void place(int y, int width, int height);
    void moveBy(int dx, int dy);
    void selectIndex(int row);
    void selectValue(int value, bool notify);
    void setIds(int subNumber, int id);
    // A list key (InputFeel): moves the highlight and scrolls it into view
    // without queueing anything, since a move is not a pick. False for a key
    // that does not move a list.
    bool highlightByKey(const juce::KeyPress& key);
    // The highlighted row is picked as a click on it is (event 7); nothing
    // when no row is highlighted.
    void pickHighlighted();

    // The category menus of the right-button events: the chosen number
    // (1 to 20), or -999 when dismissed or empty.
    static int categoryChoice();
    static int subcategoryChoice(int category);
    static juce::PopupMenu categoryMenu();
    static juce::PopupMenu subcategoryMenu(int category);

    int getSelectedRow() const { return selectedRow; }
    int getSelectedValue() const { return selectedValue; }
    int getRows() const { return rows; }
    int itemAt(int row) const { return row >= 0 && row < items.size() ? items[row] : 0; }
    int columnAt(int x) const;
    juce::Rectangle<int> rowBounds(int row) const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    juce::Array<juce::int64> eventQueue;
    // The third column's text for an object; the bank's category text when unset.
    std::function<juce::String(int id)> thirdColumnText;
    float numberFontSize = 14.0f, nameFontSize = 15.0f, categoryFontSize = 11.0f;
    juce::Colour selectedTint{0x22606060}, evenTint{0x11303030}, oddTint{0x11050505};
    juce::Colour numberColour{0xffaaaaaa}, nameColour{0xffcccccc}, categoryColour{0xffbbbbbb},
        selectedTextColour{0xffeeeeee}, separatorColour{0xff555555};

private:
    int rowCount() const override { return rows; }
    void rowPressed(int row, const juce::MouseEvent& e) override;
    void queue(int type);
    void selectRow(int row);
    void paintRow(juce::Graphics& g, int row, juce::Rectangle<int> box) const;

    const ObjectBank& bank;
    juce::Array<int> items;
    int rows = 128;
    int selectedRow = -1;
    int selectedValue = 0;
    std::vector<int> columns{50, 190};
    juce::Point<int> placed;
    int placedWidth = 0, placedHeight = 0;
    int id = 0, subNumber = 0;
    juce::Image background, track, thumb, trackTop, trackBottom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsGrid)
};
