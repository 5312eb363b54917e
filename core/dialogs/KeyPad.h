#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The on-screen text keyboard (440 x 100). Every key but "Caps" stores a
// text as the pad's last key and broadcasts: a one-character key its
// character (letters in lower case unless the case state is on), "Enter",
// "Back" and "Cancel" their label. "Caps" toggles the case state and reports
// nothing. The owner also keeps a remembered text here while the pad is up.
class KeyPad : public juce::Component, public juce::ChangeBroadcaster, private juce::Button::Listener
{
public:
    KeyPad();
    ~KeyPad() override;

    const juce::String& getLastKey() const { return lastKey; }
    bool isCapsOn() const { return caps; }

    juce::String rememberedText;

    // The key whose label matches, for tests and owners.
    juce::TextButton* findKey(const juce::String& label) const;
    int getNumKeys() const { return static_cast<int>(keys.size()); }

    void paint(juce::Graphics& g) override;

private:
    void addKey(const juce::String& label, const juce::String& text, int x, int y, int width = 22);
    void buttonClicked(juce::Button* button) override;

    struct Key
    {
        std::unique_ptr<juce::TextButton> button;
        juce::String text; // what the key types; empty for "Caps"
    };
    std::vector<Key> keys;
    juce::String lastKey;
    bool caps = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyPad)
};
