#pragma once

#include "library/LibBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The questions of the arrangement library window, asked over the window
// itself: a line of text, a name field when a name is asked for, and the
// buttons "OK" or "YES", then "CANCEL", then "NO" when the question has a
// third answer. Return in the name field is the first button; Esc is CANCEL.
class LibQuestion : public juce::Component
{
public:
    enum Answer
    {
        first = 1, // "OK" or "YES"
        cancel = 2,
        no = 3
    };
    // Button identifiers, for finding them.
    static constexpr int firstButtonId = 1301, cancelButtonId = 1302, noButtonId = 1303;

    using Done = std::function<void(Answer answer, const juce::String& text)>;

    LibQuestion();

    // A question with a name field prefilled with `text`.
    void askName(const juce::String& message, const juce::String& text, Done done);
    // A question to confirm, with the first button's caption and, when
    // `withNo`, a "NO" button.
    void askConfirm(const juce::String& message, const juce::String& firstCaption, bool withNo, Done done);

    bool isAsking() const { return isVisible(); }
    juce::String getMessage() const { return message; }
    juce::TextEditor& getNameField() { return nameField; }
    // Answers as a press of that button does.
    void answer(Answer a);

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void open(const juce::String& text, Done done);
    juce::Rectangle<int> box() const;

    juce::String message;
    juce::TextEditor nameField;
    LibBut firstButton{"OK", firstButtonId}, cancelButton{"CANCEL", cancelButtonId},
        noButton{"NO", noButtonId};
    Done pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibQuestion)
};
