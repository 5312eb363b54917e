/*
 * Builds a fixed-layout question panel: a message line, a 280-pixel editor and a row of two or
 * three buttons centred by the panel's width. setup fills the texts and captions, and showNoButton
 * switches the row to three buttons; both relay out through resized. The buttons only report to
 * listeners the owner attaches.
 */
#include "ui/widgets/TextInputCont.h"

#include "ui/widgets/TorenLookAndFeel.h"

TextInputCont::TextInputCont()
{
    editor.setMultiLine(false);
    editor.setFont(TorenLookAndFeel::arial(15.0f));
    addAndMakeVisible(editor);
    message.setup({}, "Arial", 27.0f, juce::Colour(0xffeeeeee), juce::Font::plain, 36);
    addAndMakeVisible(message);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    // The "NO" button is added hidden. Only showNoButton makes it visible.
    addChildComponent(noButton);
}

void TextInputCont::setup(const juce::String& messageText, const juce::String& initialText,
                          const juce::String& okCaption, const juce::String& cancelCaption, bool cancelShown,
                          int newMode)
{
    message.setText(messageText);
    editor.setText(initialText, false);
    okButton.setCaption(okCaption);
    cancelButton.setCaption(cancelCaption);
    cancelButton.setVisible(cancelShown);
    noButton.setVisible(false);
    mode = newMode;
    // The layout depends on which buttons are visible, so it is recomputed after setup changes
    // them.
    resized();
    repaint();
}

void TextInputCont::showNoButton(bool shown)
{
    noButton.setVisible(shown);
    resized();
}

void TextInputCont::resized()
{
    const int w = getWidth();
    editor.setBounds((w - 280) / 2, 64, 280, 24);
    message.setBounds(20, 24, w - 40, 30);
    const int buttonY = 104, buttonW = 116, buttonH = 26;
    // Buttons are 116 wide at a pitch of 120. With "NO" shown and a width of 400, x is 30 and the
    // buttons sit at 30, 150 and 270. Otherwise x is 90 and OK and Cancel sit at 90 and 210.
    // Cancel keeps its place even when hidden.
    if (noButton.isVisible())
    {
        const int x = (w - 340) / 2;
        okButton.setBounds(x, buttonY, buttonW, buttonH);
        noButton.setBounds(x + 120, buttonY, buttonW, buttonH);
        cancelButton.setBounds(x + 240, buttonY, buttonW, buttonH);
    }
    else
    {
        const int x = (w - 220) / 2;
        okButton.setBounds(x, buttonY, buttonW, buttonH);
        cancelButton.setBounds(x + 120, buttonY, buttonW, buttonH);
    }
}

void TextInputCont::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}
