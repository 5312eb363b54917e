#pragma once

#include "core/dialogs/Page.h"
#include "model/ProgramCompare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class ObjProgramEditClass;
class StsBut;
class StsGrid;

// Two programs side by side: the channel's program as it is in its edit
// buffer (with every edit made to it) against any stored program picked from
// the list, factory or user. Every parameter whose value differs is listed by
// name, with the text each side shows, program settings first, then layer by
// layer. CLOSE reports close.
//
// Shown with Args{program ID to compare with (0: none yet), kind 11, channel}.
class ProgramComparePage : public Page, public juce::ChangeListener, private juce::ListBoxModel
{
public:
    enum ButtonId
    {
        closeButton = 1111
    };

    explicit ProgramComparePage(MidiCntrState& state);
    ~ProgramComparePage() override;

    int getChannel() const { return channel; }
    int getOther() const { return other; }
    const std::vector<ProgramCompare::Difference>& getDifferences() const { return differences; }
    juce::String getSummary() const { return summary; }
    StsGrid& getList() { return *list; }

    // The stored program the channel's program is compared with.
    void compareWith(int programId);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

protected:
    void pageShown(const Args& args) override;

private:
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;

    MidiCntrState& state;
    int channel = 0;
    int other = 0;
    std::unique_ptr<ObjProgramEditClass> scratch; // the stored program, loaded as an edit buffer would be
    std::vector<ProgramCompare::Difference> differences;
    juce::String summary;
    std::unique_ptr<StsGrid> list;
    juce::ListBox table;
    std::unique_ptr<StsBut> close;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramComparePage)
};
