/*
 * Shows a modal question over its parent: either a name field with OK and CANCEL, or a
 * confirmation with a given first caption and an optional NO. askName and askConfirm set up the
 * box and hand their callback to open, which keeps a single pending callback. answer hides the box
 * and calls that callback once, with the choice and the field's text. Buttons, Return and Esc all
 * end in answer.
 */
#include "library/LibQuestion.h"

#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int boxWidth = 520, boxHeight = 190;
}

LibQuestion::LibQuestion()
{
    nameField.setFont(TorenLookAndFeel::arial(16.0f));
    nameField.setIndents(6, 5);
    nameField.setMultiLine(false);
    // Return and Esc in the field answer just as the OK and CANCEL buttons would.
    nameField.onReturnKey = [this] { answer(first); };
    nameField.onEscapeKey = [this] { answer(cancel); };
    addChildComponent(nameField);
    firstButton.onPress = [this](int) { answer(first); };
    cancelButton.onPress = [this](int) { answer(cancel); };
    noButton.onPress = [this](int) { answer(no); };
    addAndMakeVisible(firstButton);
    addAndMakeVisible(cancelButton);
    addChildComponent(noButton);
    setWantsKeyboardFocus(true);
    // Stays hidden until a question is asked.
    setVisible(false);
}

void LibQuestion::askName(const juce::String& text, const juce::String& prefill, Done done)
{
    firstButton.setButtonText("OK");
    noButton.setVisible(false);
    nameField.setVisible(true);
    nameField.setText(prefill, false);
    open(text, std::move(done));
    // Selecting the prefill lets typing replace it. Focus is grabbed only when the box is on
    // screen.
    nameField.selectAll();
    if (isShowing())
        nameField.grabKeyboardFocus();
}

void LibQuestion::askConfirm(const juce::String& text, const juce::String& firstCaption, bool withNo,
                             Done done)
{
    firstButton.setButtonText(firstCaption);
    noButton.setVisible(withNo);
    nameField.setVisible(false);
    open(text, std::move(done));
    if (isShowing())
        grabKeyboardFocus();
}

void LibQuestion::open(const juce::String& text, Done done)
{
    message = text;
    // A new question replaces any pending callback without calling it.
    pending = std::move(done);
    setVisible(true);
    toFront(false);
    // Layout is redone here because the NO button's visibility may have changed.
    resized();
    repaint();
}

void LibQuestion::answer(Answer a)
{
    // Answering a hidden box does nothing, so a second answer cannot run the callback twice.
    if (!isVisible())
        return;
    // The text is read before hiding and is passed with every answer, whatever kind of question
    // was asked.
    const auto text = nameField.getText();
    auto done = std::move(pending);
    pending = nullptr;
    setVisible(false);
    // The answer may ask the next question at once.
    if (done)
        done(a, text);
}

juce::Rectangle<int> LibQuestion::box() const
{
    return getLocalBounds().withSizeKeepingCentre(boxWidth, boxHeight);
}

void LibQuestion::resized()
{
    const auto b = box();
    nameField.setBounds(b.getX() + 40, b.getY() + 76, boxWidth - 80, 30);
    const int buttonY = b.getBottom() - 50, w = 110, gap = 16;
    // The buttons are centred as a group in the order first, CANCEL, NO. With NO shown the group
    // is 3 * 110 + 2 * 16 = 362 wide and starts 181 left of the box centre.
    const int count = noButton.isVisible() ? 3 : 2;
    int x = b.getCentreX() - (count * w + (count - 1) * gap) / 2;
    for (auto* button : {&firstButton, &cancelButton, &noButton})
    {
        if (!button->isVisible())
            continue;
        button->setBounds(x, buttonY, w, 32);
        x += w + gap;
    }
}

void LibQuestion::paint(juce::Graphics& g)
{
    const auto b = box();
    TorenLookAndFeel::drawDialogBox(g, b);
    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(17.0f));
    // Without the name field, the message also takes the field's space.
    const int textHeight = nameField.isVisible() ? 50 : 90;
    g.drawFittedText(message, b.getX() + 24, b.getY() + 18, boxWidth - 48, textHeight,
                     juce::Justification::centred, 3);
}

bool LibQuestion::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        answer(cancel);
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        answer(first);
        return true;
    }
    return true; // nothing behind the question takes keys while it is asked
}
