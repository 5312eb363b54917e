#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A button of the arrangement library window: a text button that reports its
// identifier when clicked.
class LibBut : public juce::TextButton
{
public:
    LibBut(const juce::String& text, int id);

    int getId() const { return id; }
    std::function<void(int id)> onPress;

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    const int id;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibBut)
};
