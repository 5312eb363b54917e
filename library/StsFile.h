#pragma once

#include "library/ArrangementLibraryFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The list of the arrangement library window: the entries in order, the one
// selected, and whether the list holds edits that no file has yet. Only the
// rows in view are drawn, so a long library scrolls as lightly as a short one.
class StsFile : public juce::Component, private juce::ListBoxModel
{
public:
    using Entry = ArrangementLibraryFile::Entry;

    StsFile();
    ~StsFile() override;

    const std::vector<Entry>& entries() const { return items; }
    int size() const { return static_cast<int>(items.size()); }
    // -1 when nothing is selected (always so for an empty list).
    int selectedIndex() const { return selected; }
    const Entry* selectedEntry() const;
    bool isModified() const { return modified; }
    // The number of entries the list shows (the last the list was told).
    int shownCount() const { return shown; }

    void select(int index);
    // Each of these marks the list modified.
    void append(Entry entry);
    void removeAt(int index);
    void renameAt(int index, const juce::String& name);
    // Moves an entry to another place; the selection goes with it.
    void move(int from, int to);
    void clear();

    // The list becomes exactly these entries, not modified.
    void replace(std::vector<Entry> newEntries);
    void setModified(bool isNowModified) { modified = isNowModified; }

    // The working file: where the list is kept between uses of the window.
    void setWorkingFile(const juce::File& file) { workingFile = file; }
    const juce::File& getWorkingFile() const { return workingFile; }

    // Runs after the selection or the entries changed.
    std::function<void()> onChange;

    juce::ListBox& getListBox() { return listBox; }
    static constexpr int rowHeight = 30;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    int getNumRows() override { return size(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void changed();

    std::vector<Entry> items;
    // Names are read once per change, not at every paint of a row.
    std::vector<juce::String> names;
    int selected = -1;
    int shown = 0;
    bool modified = false;
    bool updatingSelection = false;
    juce::File workingFile;
    juce::ListBox listBox{"Arrangements", this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsFile)
};
