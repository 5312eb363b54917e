#pragma once

#include "ui/widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A small name-entry box: a one-line editor (at most 16 characters) and the
// buttons "Cancel", "Keyboard" and "OK". The owner listens to the buttons
// and reads the editor's text.
class RenameCnt : public juce::Component
{
public:
    RenameCnt(int x, int y, const juce::String& initialText);

    juce::String getText() const { return editor.getText(); }
    void setText(const juce::String& text) { editor.setText(text, false); }

    void paint(juce::Graphics& g) override;

    juce::TextEditor editor;
    StsBut okButton{"OK", 1111, 140, 12.0f};
    StsBut cancelButton{"Cancel", 1113, 140, 12.0f};
    StsBut keyboardButton{"Keyboard", 1114, 140, 12.0f};

    static constexpr int maxLength = 16;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameCnt)
};
