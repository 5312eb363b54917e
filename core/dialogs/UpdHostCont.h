#pragma once

#include "core/dialogs/Page.h"
#include "ui/widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The host program slot dialog: a 500 x 200 box centred in the area it
// covers, with the slot's number and an editable name. "OK" and "CANCEL" are
// reported as requests.
class UpdHostCont : public Page, private juce::ChangeListener
{
public:
    UpdHostCont(int number, const juce::String& name, int areaWidth, int areaHeight);
    ~UpdHostCont() override;

    void updateSlot(int number, const juce::String& name);

    int getNumber() const { return slotNumber; }
    juce::String getName() const { return editor.getText(); }
    juce::Rectangle<int> getBox() const { return box; }

    bool dismiss() override
    {
        postRequest(PageRequest::hostSlotCancelled, 0, 0, slotNumber);
        return true;
    }
    void paint(juce::Graphics& g) override;

    juce::Label numberLabel;
    juce::TextEditor editor;
    StsBut okButton{"OK", 1, 140, 13.0f};
    StsBut cancelButton{"CANCEL", 2, 140, 13.0f};

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    int slotNumber = 0;
    juce::Rectangle<int> box;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdHostCont)
};
