/*
 * Builds a fixed on-screen keyboard from TextButtons laid out in 22-pixel cells, in four rows at y
 * 0, 22, 44 and 66, and turns each click into a text. The constructor calls addKey for every key.
 * addKey creates and styles the button, listens to it and records the text it types in the keys
 * vector. buttonClicked finds the clicked button in that vector and either flips the case state
 * (the key with empty text) or stores the text in lastKey and sends a change message, so listeners
 * read getLastKey after each broadcast.
 */
#include "core/dialogs/KeyPad.h"

#include "ui/widgets/TorenLookAndFeel.h"

KeyPad::KeyPad()
{
    setOpaque(true);
    // Row 1.
    const char* row1 = "!@#$%^&*()-+_=";
    // The loop runs up to the terminating zero, one key per character, and the label and the typed
    // text are the same one-character string. With 14 characters the cells run from x 0 to x 286.
    for (int i = 0; row1[i] != 0; ++i)
        addKey(juce::String::charToString(row1[i]), juce::String::charToString(row1[i]), i * 22, 0);
    addKey("Back", "Back", 330, 0, 32);
    addKey("7", "7", 370, 0);
    addKey("8", "8", 392, 0);
    addKey("9", "9", 414, 0);
    // Row 2.
    const char* row2 = "QWERTYUIOP[]\\";
    for (int i = 0; row2[i] != 0; ++i)
        addKey(juce::String::charToString(row2[i]), juce::String::charToString(row2[i]), 5 + i * 22, 22);
    addKey("{", "{", 291, 22);
    addKey("}", "}", 313, 22);
    addKey("|", "|", 335, 22);
    addKey("4", "4", 370, 22);
    addKey("5", "5", 392, 22);
    addKey("6", "6", 414, 22);
    // Row 3. The layout leaves "~" no cell of its own (its given cell is the
    // "!" key's), so it takes the free cell between "Enter" and "1".
    const char* row3 = "ASDFGHJKL;'";
    for (int i = 0; row3[i] != 0; ++i)
        addKey(juce::String::charToString(row3[i]), juce::String::charToString(row3[i]), 12 + i * 22, 44);
    addKey(":", ":", 252, 44);
    addKey("\"", "\"", 274, 44);
    addKey("Enter", "Enter", 296, 44, 52);
    addKey("~", "~", 348, 44);
    addKey("1", "1", 370, 44);
    addKey("2", "2", 392, 44);
    addKey("3", "3", 414, 44);
    // Row 4.
    addKey("Caps", {}, 5, 66, 40);
    const char* row4 = "ZXCVBNM";
    for (int i = 0; row4[i] != 0; ++i)
        addKey(juce::String::charToString(row4[i]), juce::String::charToString(row4[i]), 45 + i * 22, 66);
    // The label differs from the text here: findKey must be asked for "Sp", while a click on this
    // key reports a single space.
    addKey("Sp", " ", 199, 66);
    const char* punct = ",.<>?/";
    for (int i = 0; punct[i] != 0; ++i)
        addKey(juce::String::charToString(punct[i]), juce::String::charToString(punct[i]), 221 + i * 22, 66);
    addKey("0", "0", 370, 66);
    addKey("Cancel", "Cancel", 392, 66, 44);

    // 440 by 100 holds the right-most column (x 414 plus 22 is 436) and the four 22-pixel rows,
    // which end at y 88.
    setSize(440, 100);
}

KeyPad::~KeyPad()
{
    // Listeners are removed while the buttons still exist; the buttons themselves are freed with
    // the keys vector after this body.
    for (auto& key : keys)
        key.button->removeListener(this);
}

void KeyPad::addKey(const juce::String& label, const juce::String& text, int x, int y, int width)
{
    Key key;
    // Each button is held by its Key through unique_ptr, so the vector can grow and move Keys
    // without the child components changing address.
    key.button = std::make_unique<juce::TextButton>(label);
    // Every key is 22 pixels high; the width defaults to 22, and only the wide keys pass a larger
    // one.
    key.button->setBounds(x, y, width, 22);
    key.button->setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                                  juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    key.button->setColour(juce::TextButton::buttonColourId, juce::Colour(0xff2b2e33));
    key.button->setColour(juce::TextButton::textColourOffId, juce::Colour(0xffe6e6e6));
    key.button->setColour(juce::ComboBox::outlineColourId, juce::Colour(0xff0a0a0a));
    key.button->addListener(this);
    addAndMakeVisible(*key.button);
    key.text = text;
    keys.push_back(std::move(key));
}

// Matches the button label, not the typed text, and returns the first match in insertion order, or
// nullptr when no label matches.
juce::TextButton* KeyPad::findKey(const juce::String& label) const
{
    for (const auto& key : keys)
        if (key.button->getButtonText() == label)
            return key.button.get();
    return nullptr;
}

void KeyPad::buttonClicked(juce::Button* button)
{
    for (const auto& key : keys)
    {
        if (key.button.get() != button)
            continue;
        if (key.text.isEmpty()) // "Caps"
        {
            caps = !caps;
            // The button's toggle state mirrors caps, set without a notification so that this
            // method is not entered again.
            key.button->setToggleState(caps, juce::dontSendNotification);
            return;
        }
        // Only one-character texts follow the case rule. With caps off "Q" is reported as "q", and
        // with caps on as "Q". "Back", "Enter" and "Cancel" are longer and pass unchanged, and
        // caps stays as it is until toggled again.
        lastKey = key.text.length() == 1 && !caps ? key.text.toLowerCase() : key.text;
        sendChangeMessage();
        return;
    }
}

void KeyPad::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}
