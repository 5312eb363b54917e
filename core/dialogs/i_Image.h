#pragma once

#include "ui/widgets/ArtworkStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Draws one picture of the image store scaled to its bounds.
class i_Image : public juce::Component
{
public:
    explicit i_Image(ArtId role);
    explicit i_Image(const juce::Image& picture);

    void setImage(const juce::Image& picture);
    const juce::Image& getImage() const { return image; }

    void paint(juce::Graphics& g) override;

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Image)
};
