/*
 * Shows a scrollable list of object ids from an ObjectBank as rows of number, name and
 * third-column text, and reports choices as event words through queue and a change message.
 * setItems and setRows replace the rows and reset selection and scroll. selectRow only moves the
 * highlight and repaints the affected rows, while selectIndex, selectValue, rowPressed,
 * pickHighlighted and double clicks also queue events. Scroll state such as topRow comes from the
 * RowScroller base. paint draws only the rows inside the clip, plus a scroll strip when not all
 * rows fit.
 */
#include "ui/widgets/StsGrid.h"

#include "model/ObjectBank.h"
#include "model/ProgramLayout.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/InputFeel.h"
#include "ui/widgets/TorenLookAndFeel.h"

// The 34 passed to RowScroller is the same row height that setDefaults sets.
StsGrid::StsGrid(const ObjectBank& objects)
    : RowScroller(34), bank(objects), background(ArtworkStore::get(ArtId::gridBackground)),
      track(ArtworkStore::get(ArtId::gridTrack)), thumb(ArtworkStore::get(ArtId::gridThumb)),
      trackTop(ArtworkStore::get(ArtId::gridTrackTop)), trackBottom(ArtworkStore::get(ArtId::gridTrackBottom))
{
    // Opaque fits because paint always covers the whole area, either with the background image or
    // with a flat fill.
    setOpaque(true);
    // Lets the grid hold keyboard focus, which mouseDown grabs.
    setWantsKeyboardFocus(true);
}

void StsGrid::setDefaults()
{
    // The default layout is 128 rows and two columns, number 50 wide and name 190 wide, so no
    // third column is drawn.
    rows = 128;
    rowHeight = 34;
    numberFontSize = 14.0f;
    nameFontSize = 15.0f;
    categoryFontSize = 11.0f;
    columns = {50, 190};
    repaint();
}

void StsGrid::setColours()
{
    selectedTint = juce::Colour(0x22606060);
    evenTint = juce::Colour(0x11303030);
    oddTint = juce::Colour(0x11050505);
    numberColour = juce::Colour(0xffaaaaaa);
    nameColour = juce::Colour(0xffcccccc);
    categoryColour = juce::Colour(0xffbbbbbb);
    selectedTextColour = juce::Colour(0xffeeeeee);
    separatorColour = juce::Colour(0xff555555);
    // Resetting colours also drops the selection.
    selectedRow = -1;
    repaint();
}

void StsGrid::setColumns(const std::vector<int>& widths)
{
    columns = widths;
    selectedRow = -1;
    // New widths change what columnAt reports, so selection and scroll are reset.
    topRow = 0;
    repaint();
}

void StsGrid::setRows(int selector, int mode)
{
    // The bank decides which ids appear for the given mode and selector.
    setItems(bank.listIds(mode, selector));
}

void StsGrid::setItems(const juce::Array<int>& ids)
{
    items = ids;
    // rows follows the item count, replacing the count setDefaults sets.
    rows = items.size();
    selectedRow = -1;
    topRow = 0;
    repaint();
}

void StsGrid::place(int y, int width, int height)
{
    placed = {0, y};
    placedWidth = width;
    placedHeight = height;
    setBounds(0, y, width, height);
}

// Offsets are applied to the position given to place, not to the current bounds, so repeated calls
// do not add up.
void StsGrid::moveBy(int dx, int dy)
{
    setBounds(placed.x + dx, placed.y + dy, placedWidth, placedHeight);
}

void StsGrid::setIds(int sub, int newId)
{
    subNumber = sub;
    id = newId;
}

void StsGrid::queue(int type)
{
    // id fills both the id and the kind fields of the event word. The value is selectedValue,
    // which selectRow sets from itemAt.
    eventQueue.add(EventWord::encode(type, id, id, subNumber, selectedValue));
    sendChangeMessage();
}

juce::Rectangle<int> StsGrid::rowBounds(int row) const
{
    // Rows are placed relative to topRow, so rows above it get a negative y. The scroll strip's
    // width is left out whenever not all rows fit.
    return {0, (row - topRow) * rowHeight, getWidth() - (allFit() ? 0 : stripWidth), rowHeight};
}

void StsGrid::selectRow(int row)
{
    // Only the two rows that change are repainted.
    const int old = selectedRow;
    selectedRow = row;
    selectedValue = itemAt(row);
    // No event is sent here; callers decide what to report.
    if (old >= 0 && old != row)
        repaint(rowBounds(old));
    repaint(rowBounds(row));
}

void StsGrid::selectIndex(int row)
{
    // Out-of-range rows are ignored and send no event.
    if (row < 0 || row >= rows)
        return;
    scrollToShow(row);
    selectRow(row);
    queue(14);
}

void StsGrid::selectValue(int value, bool notify)
{
    int found = -1;
    // Every row is scanned and the last match is kept, so with duplicate ids the lowest matching
    // row is not the one chosen.
    for (int row = 0; row < rows; ++row)
        if (itemAt(row) == value)
            found = row;
    if (found < 0)
        return;
    selectIndex(found);
    // With notify, the owner gets event 14 from selectIndex followed by event 7.
    if (notify)
        queue(7);
}

bool StsGrid::highlightByKey(const juce::KeyPress& key)
{
    // InputFeel picks the target row from the key, the current row, the row count and the page
    // size, and an empty result means the key is not handled. Only the highlight moves here;
    // pickHighlighted sends the choice.
    const auto row = InputFeel::listRowFor(key, selectedRow, rows, visibleRows());
    if (!row.has_value())
        return false;
    scrollToShow(*row);
    selectRow(*row);
    return true;
}

void StsGrid::pickHighlighted()
{
    if (selectedRow >= 0 && selectedRow < rows)
        queue(7);
}

int StsGrid::columnAt(int x) const
{
    // Boundaries are exclusive on both sides. Example: with columns 50, 190, 80, x 100 gives 1, x
    // 260 gives 2, and x exactly 50 gives -1.
    int left = 0;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const int right = left + columns[i];
        if (left < x && right > x)
            return static_cast<int>(i);
        left = right;
    }
    return -1;
}

void StsGrid::mouseDown(const juce::MouseEvent& e)
{
    // Focus is taken on any click so that keys act on this grid.
    grabKeyboardFocus();
    RowScroller::mouseDown(e);
}

void StsGrid::rowPressed(int row, const juce::MouseEvent& e)
{
    selectRow(row);
    queue(7);
    // A right click adds event 88 over the third column and 91 anywhere else, including on a
    // column boundary.
    if (e.mods.isRightButtonDown())
        queue(columnAt(e.x) == 2 ? 88 : 91);
}

void StsGrid::mouseDoubleClick(const juce::MouseEvent& e)
{
    // Ignored when the grid is empty or inRows rejects the x position. Otherwise it sends 72 and
    // then 13, both carrying the currently selected value.
    if (rows <= 0 || !inRows(e.x))
        return;
    queue(72);
    queue(13);
}

juce::PopupMenu StsGrid::categoryMenu()
{
    juce::PopupMenu menu;
    // Item ids are the category numbers 1 to 20, so the chosen id is the category itself.
    for (int c = 1; c <= 20; ++c)
        menu.addItem(c, toren::programCategoryText(c));
    return menu;
}

juce::PopupMenu StsGrid::subcategoryMenu(int category)
{
    juce::PopupMenu menu;
    for (int s = 1; s <= 20; ++s)
    {
        const auto text = toren::programSubcategoryText(category, s);
        // Empty subcategory texts are skipped, so the item ids may have gaps.
        if (text.isNotEmpty())
            menu.addItem(s, text);
    }
    return menu;
}

int StsGrid::categoryChoice()
{
    const int chosen = categoryMenu().show();
    // show runs the menu modally and returns 0 when it is dismissed; -999 marks no choice.
    return chosen > 0 ? chosen : -999;
}

int StsGrid::subcategoryChoice(int category)
{
    auto menu = subcategoryMenu(category);
    // With no subcategories the menu is never shown.
    if (menu.getNumItems() == 0)
        return -999;
    const int chosen = menu.show();
    return chosen > 0 ? chosen : -999;
}

void StsGrid::paintRow(juce::Graphics& g, int row, juce::Rectangle<int> box) const
{
    const bool isSelected = row == selectedRow;
    g.setColour(isSelected ? selectedTint : (row % 2 == 0 ? evenTint : oddTint));
    g.fillRect(box);
    if (isSelected)
    {
        // A warm marker at the left edge of the chosen row.
        g.setColour(juce::Colour(0xffffa83c));
        g.fillRect(box.getX(), box.getY() + 4, 2, box.getHeight() - 8);
    }
    g.setColour(separatorColour);
    g.fillRect(box.getX(), box.getBottom() - 1, box.getWidth(), 1);

    const int objectId = itemAt(row);
    const int style = isSelected ? juce::Font::bold : juce::Font::plain;
    // Missing columns count as width 0 and are skipped, so a two-column layout draws no third
    // text.
    const int c0 = columns.size() > 0 ? columns[0] : 0;
    const int c1 = columns.size() > 1 ? columns[1] : 0;
    const int c2 = columns.size() > 2 ? columns[2] : 0;
    if (c0 > 7)
    {
        g.setColour(isSelected ? selectedTextColour : numberColour);
        g.setFont(TorenLookAndFeel::arial(numberFontSize, style));
        // Ids are zero-padded to four digits, so 7 draws as 0007, inset 7 pixels from the left.
        g.drawText(juce::String(objectId).paddedLeft('0', 4), box.getX() + 7, box.getY(), c0 - 7,
                   box.getHeight(), juce::Justification::centredLeft, true);
    }
    if (c1 > 0)
    {
        g.setColour(isSelected ? selectedTextColour : nameColour);
        g.setFont(TorenLookAndFeel::arial(nameFontSize, style));
        // Names are trimmed at the end and drawn from 4 pixels into the second column, leaving 4
        // pixels spare at its right.
        g.drawText(bank.name(objectId).trimEnd(), box.getX() + c0 + 4, box.getY(), c1 - 8, box.getHeight(),
                   juce::Justification::centredLeft, true);
    }
    if (c2 > 0)
    {
        g.setColour(isSelected ? selectedTextColour : categoryColour);
        g.setFont(TorenLookAndFeel::arial(categoryFontSize, style));
        // thirdColumnText, when set, replaces the bank's category text.
        g.drawText(thirdColumnText ? thirdColumnText(objectId) : bank.categoryText(objectId),
                   box.getX() + c0 + c1 + 4, box.getY(), c2 - 8, box.getHeight(),
                   juce::Justification::centredLeft, true);
    }
}

void StsGrid::paint(juce::Graphics& g)
{
    if (background.isValid())
        g.drawImage(background, getLocalBounds().toFloat());
    else
        g.fillAll(juce::Colour(0xff101113));

    const auto clip = g.getClipBounds();
    // Only rows touching the clip are painted. Example: rowHeight 34, topRow 10 and a clip from y
    // 40 to 110 paint rows 11 to 13, capped at rows - 1. The jmax(1, ...) avoids dividing by zero.
    const int first = juce::jmax(topRow, topRow + clip.getY() / juce::jmax(1, rowHeight));
    const int last = juce::jmin(rows - 1, topRow + clip.getBottom() / juce::jmax(1, rowHeight));
    for (int row = first; row <= last; ++row)
        paintRow(g, row, rowBounds(row));

    if (!allFit())
    {
        const int x = getWidth() - stripWidth;
        // The top cap's height is used for both ends, and the track image is stretched to fill the
        // space between them.
        const int capH = trackTop.isValid() ? trackTop.getHeight() : 0;
        if (track.isValid())
            g.drawImage(track, x, capH, stripWidth, getHeight() - 2 * capH, 0, 0, track.getWidth(),
                        track.getHeight());
        if (trackTop.isValid())
            g.drawImageAt(trackTop, x, 0);
        if (trackBottom.isValid())
            g.drawImageAt(trackBottom, x, getHeight() - capH);
        if (thumb.isValid())
            g.drawImageAt(thumb, x, juce::roundToInt(thumbTop()));
    }
}
