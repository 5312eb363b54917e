/*
 * Keeps the library's entries in a vector with a parallel vector of their names, and shows them
 * through a list box for which this object is the model. Every change to the entries keeps both
 * vectors aligned at the same indices, marks the list modified where the rule calls for it, and
 * ends in changed(), which refreshes the list box and passes the stored selection back through
 * select(). A change of selection therefore reaches onChange from both directions: select() calls
 * it directly, and a click in the list box calls it through selectedRowsChanged. The
 * updatingSelection flag stops select() from also being reported by that callback.
 */
#include "library/StsFile.h"

#include "ui/widgets/TorenLookAndFeel.h"

StsFile::StsFile()
{
    listBox.setRowHeight(rowHeight);
    listBox.setColour(juce::ListBox::backgroundColourId, juce::Colour(0xFF101214));
    listBox.setColour(juce::ListBox::outlineColourId, juce::Colour(0xFF3A3F44));
    listBox.setOutlineThickness(1);
    listBox.setMultipleSelectionEnabled(false);
    // Shown once there are entries; until then the list says what to do.
    addChildComponent(listBox);
}

StsFile::~StsFile()
{
    // The list box holds this object as its model; clearing it first means the list box no longer
    // refers to a model whose members are being torn down.
    listBox.setModel(nullptr);
}

const StsFile::Entry* StsFile::selectedEntry() const
{
    // The pointer points into items, so any later append, removal, move or replace can leave it
    // dangling.
    return juce::isPositiveAndBelow(selected, size()) ? &items[static_cast<size_t>(selected)] : nullptr;
}

void StsFile::select(int index)
{
    // Any index out of range, -1 included, clears the selection: select(5) on three entries stores
    // -1.
    selected = juce::isPositiveAndBelow(index, size()) ? index : -1;
    {
        // While the flag is set, selectedRowsChanged returns at once, so onChange below runs
        // exactly once for this call.
        const juce::ScopedValueSetter<bool> quiet(updatingSelection, true);
        if (selected < 0)
            listBox.deselectAllRows();
        else
        {
            listBox.selectRow(selected);
            listBox.scrollToEnsureRowIsOnscreen(selected);
        }
    }
    // onChange runs even when the index is unchanged; changed() relies on this to report edits to
    // the entries.
    if (onChange)
        onChange();
}

void StsFile::append(Entry entry)
{
    // The name is read before the entry is moved from, and pushed first, so both vectors grow
    // together.
    names.push_back(entry.name());
    items.push_back(std::move(entry));
    modified = true;
    changed();
}

void StsFile::removeAt(int index)
{
    if (!juce::isPositiveAndBelow(index, size()))
        return;
    items.erase(items.begin() + index);
    names.erase(names.begin() + index);
    modified = true;
    // The entry that took the removed one's place is selected, or the last.
    if (selected >= size())
        selected = size() - 1;
    // Removing an entry before the selected one leaves the index as it is, so the selection passes
    // to the next entry. With three entries and index 2 selected, removing index 2 clamps the
    // selection to 1; removing the only entry leaves -1.
    changed();
}

void StsFile::renameAt(int index, const juce::String& name)
{
    if (!juce::isPositiveAndBelow(index, size()))
        return;
    auto& entry = items[static_cast<size_t>(index)];
    // Renaming to the same name leaves the bytes equal, and so does not mark the list modified.
    const auto before = entry.bytes;
    entry.rename(name);
    names[static_cast<size_t>(index)] = entry.name();
    if (entry.bytes != before)
        modified = true;
    changed();
}

void StsFile::move(int from, int to)
{
    if (!juce::isPositiveAndBelow(from, size()) || !juce::isPositiveAndBelow(to, size()) || from == to)
        return;
    // The target index applies to the list after the erase: from 0 to 2 in [A,B,C] gives [B,C] and
    // then [B,C,A].
    auto entry = std::move(items[static_cast<size_t>(from)]);
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, std::move(entry));
    auto name = names[static_cast<size_t>(from)];
    names.erase(names.begin() + from);
    names.insert(names.begin() + to, name);
    // Only the moved entry's selection is carried to its new place.
    if (selected == from)
        selected = to;
    modified = true;
    changed();
}

void StsFile::clear()
{
    // Clearing a list that is already empty does not mark it modified.
    const bool hadEntries = !items.empty();
    items.clear();
    names.clear();
    selected = -1;
    if (hadEntries)
        modified = true;
    changed();
}

void StsFile::replace(std::vector<Entry> newEntries)
{
    items = std::move(newEntries);
    names.clear();
    names.reserve(items.size());
    for (const auto& e : items)
        names.push_back(e.name());
    selected = -1;
    // The new contents count as unedited until the next change.
    modified = false;
    changed();
}

void StsFile::changed()
{
    shown = size();
    // An empty list shows what to do instead of empty rows.
    listBox.setVisible(!items.empty());
    listBox.updateContent();
    // Passes the stored index back to the rebuilt list box, clears it when it is out of range, and
    // fires onChange.
    select(selected);
    listBox.repaint();
}

void StsFile::resized()
{
    listBox.setBounds(getLocalBounds());
}

void StsFile::paint(juce::Graphics& g)
{
    // This background is what shows while the list box is hidden for an empty list.
    g.fillAll(juce::Colour(0xFF101214));
    g.setColour(juce::Colour(0xFF3A3F44));
    g.drawRect(getLocalBounds());
    if (items.empty())
    {
        g.setColour(juce::Colour(0xFF8A8F94));
        g.setFont(TorenLookAndFeel::arial(15.0f));
        g.drawFittedText("No arrangements yet: ADD CURRENT puts the channels as they are now into the list.",
                         getLocalBounds().reduced(20), juce::Justification::centred, 3);
    }
}

void StsFile::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // Rows outside the entries paint nothing.
    if (!juce::isPositiveAndBelow(row, size()))
        return;
    if (rowIsSelected)
        g.fillAll(juce::Colour(0xFF6A5A2A));
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(0xFF181B1E));
    g.setFont(TorenLookAndFeel::arial(15.0f));
    g.setColour(juce::Colour(0xFFE6C86C));
    // Row numbers count from 1.
    g.drawText(juce::String(row + 1), 6, 0, 44, height, juce::Justification::centredRight, false);
    g.setColour(juce::Colours::white);
    const auto& name = names[static_cast<size_t>(row)];
    g.drawText(name.isEmpty() ? juce::String("(no name)") : name, 62, 0, width - 70, height,
               juce::Justification::centredLeft, true);
}

void StsFile::selectedRowsChanged(int lastRowSelected)
{
    // Selections that select() itself makes are already stored and reported.
    if (updatingSelection)
        return;
    selected = juce::isPositiveAndBelow(lastRowSelected, size()) ? lastRowSelected : -1;
    if (onChange)
        onChange();
}
