/*
 * Lays out the name box at fixed sizes: a 216 by 24 editor over a row of three buttons, all in a
 * 216 by 43 box placed at (x, y).
 */
#include "ui/widgets/RenameCnt.h"

#include "ui/widgets/TorenLookAndFeel.h"

RenameCnt::RenameCnt(int x, int y, const juce::String& initialText)
{
    editor.setMultiLine(false);
    editor.setFont(TorenLookAndFeel::arial(14.0f));
    editor.setInputRestrictions(maxLength);
    editor.setText(initialText.substring(0, maxLength), false);
    editor.setBounds(0, 0, 216, 24);
    addAndMakeVisible(editor);

    // The buttons' widths and 2-pixel gaps, 50 + 2 + 112 + 2 + 50, fill the 216-pixel width
    // exactly.
    cancelButton.setBounds(0, 26, 50, 18);
    keyboardButton.setBounds(52, 26, 112, 18);
    okButton.setBounds(166, 26, 50, 18);
    for (auto* b : {&cancelButton, &keyboardButton, &okButton})
        addAndMakeVisible(*b);

    setBounds(x, y, 216, 43);
}

void RenameCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff221414));
}
