#pragma once

#include "core/dialogs/Page.h"
#include "model/ZP8Class.h"
#include "ui/widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// Shown at start when a bank file could not be used: one row per file with
// what is wrong and what stands in for it, "START AFRESH" to move that file
// aside and save the bank in its place, and "KEEP FILES" to go on with the
// files left exactly as they are.
class UnusableFilesPanel : public Page, private juce::ChangeListener
{
public:
    UnusableFilesPanel(ZP8Class& model, int areaWidth, int areaHeight);
    ~UnusableFilesPanel() override;

    bool dismiss() override
    {
        postRequest(PageRequest::close, 0, 0, 0);
        return true;
    }
    void paint(juce::Graphics& g) override;
    void resized() override;

    int rowCount() const { return static_cast<int>(rows.size()); }
    // The row's text as shown (file, then what is wrong or what was done).
    juce::String rowText(int row) const;
    StsBut* afreshButton(int row) const;
    StsBut keepButton{"KEEP FILES", 0, 140, 13.0f};
    juce::Rectangle<int> getBox() const { return box; }

private:
    struct Row
    {
        ZP8Class::UnusableFile file;
        juce::String outcome; // empty until the user chose
        std::unique_ptr<StsBut> afresh;
    };

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void startAfresh(Row& row);

    ZP8Class& model;
    std::vector<Row> rows;
    juce::Rectangle<int> box;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UnusableFilesPanel)
};
