#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What an entry of the arrangement library puts on the sixteen channels:
// each channel's program ID and name.
class LibPreview : public juce::Component
{
public:
    LibPreview() = default;

    // Nothing selected: an empty preview.
    void clear();
    void show(const juce::String& title, const std::array<int, 16>& programs,
              const std::array<juce::String, 16>& names);

    const std::array<int, 16>& getPrograms() const { return programs; }
    bool isEmpty() const { return empty; }

    void paint(juce::Graphics& g) override;

private:
    juce::String title;
    std::array<int, 16> programs{};
    std::array<juce::String, 16> names;
    bool empty = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibPreview)
};
