/*
 * Shows a fixed 500 x 200 box centred in the page, holding a slot number label, an editor for the
 * slot's name and OK and CANCEL buttons. The buttons' change messages become hostSlotConfirmed or
 * hostSlotCancelled requests carrying the current slot number; Esc posts the cancel request as
 * well. updateSlot can point the open dialog at another slot, and whoever handles the request
 * reads the name through getName.
 */
#include "core/dialogs/UpdHostCont.h"

#include "core/dialogs/PageCode.h"
#include "ui/widgets/TorenLookAndFeel.h"

UpdHostCont::UpdHostCont(int number, const juce::String& name, int areaWidth, int areaHeight)
    : Page(PageCode::hostSlot)
{
    setSize(areaWidth, areaHeight);
    // In a 1000 x 600 area the box lands at (250, 200).
    box = {(areaWidth - 500) / 2, (areaHeight - 200) / 2, 500, 200};

    numberLabel.setFont(TorenLookAndFeel::arial(18.0f));
    numberLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    // Right-aligned so that the number and its colon end exactly where the editor begins, at box x
    // + 150.
    numberLabel.setJustificationType(juce::Justification::centredRight);
    numberLabel.setBounds(box.getX() + 110, box.getY() + 50, 40, 24);
    addAndMakeVisible(numberLabel);

    editor.setMultiLine(false);
    editor.setFont(TorenLookAndFeel::arial(16.0f));
    editor.setBounds(box.getX() + 150, box.getY() + 50, 200, 24);
    addAndMakeVisible(editor);

    okButton.setBounds(box.getX() + 368, box.getY() + 164, 60, 24);
    cancelButton.setBounds(box.getX() + 280, box.getY() + 164, 60, 24);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    okButton.addChangeListener(this);
    cancelButton.addChangeListener(this);

    // Goes through updateSlot so the label, the editor and slotNumber are set by the same code
    // that later calls use.
    updateSlot(number, name);
}

UpdHostCont::~UpdHostCont()
{
    okButton.removeChangeListener(this);
    cancelButton.removeChangeListener(this);
}

void UpdHostCont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &okButton)
        postRequest(PageRequest::hostSlotConfirmed, 0, 0, slotNumber);
    else if (source == &cancelButton)
        postRequest(PageRequest::hostSlotCancelled, 0, 0, slotNumber);
}

void UpdHostCont::updateSlot(int number, const juce::String& name)
{
    slotNumber = number;
    // A slot of 7 reads "7: ". No notification is sent, since the text is only for display.
    numberLabel.setText(juce::String(number) + ": ", juce::dontSendNotification);
    // false means setting the text raises no change notification from the editor.
    editor.setText(name, false);
}

void UpdHostCont::paint(juce::Graphics& g)
{
    TorenLookAndFeel::drawDialogBox(g, box);

    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(18.0f));
    g.drawText("Current Host FX Program:", box.getX(), box.getY() + 15, box.getWidth(), 24,
               juce::Justification::centred);
    g.drawText("Select the Host FX Program slot to be updated!", box.getX(), box.getY() + 85, box.getWidth(),
               24, juce::Justification::centred);
}
