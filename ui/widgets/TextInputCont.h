#pragma once

#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A question panel with a message, a one-line editor and the buttons "OK",
// "NO" and "Cancel". The owner listens to the buttons, reads the editor's
// text and the mode number it gave in setup.
class TextInputCont : public juce::Component
{
public:
    TextInputCont();

    // Fills the panel; "NO" is hidden until the owner shows it.
    void setup(const juce::String& message, const juce::String& initialText, const juce::String& okCaption,
               const juce::String& cancelCaption, bool cancelShown, int mode);
    void showNoButton(bool shown);

    juce::String getText() const { return editor.getText(); }
    int getMode() const { return mode; }

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Colour backgroundColour{0xff191919};
    juce::TextEditor editor;
    StsBut okButton{"OK", 1201, 140, 14.0f};
    StsBut cancelButton{"Cancel", 1202, 140, 14.0f};
    StsBut noButton{"NO", 1200, 140, 14.0f};
    StsLabel message;

private:
    int mode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextInputCont)
};
