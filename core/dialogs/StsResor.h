#pragma once

#include "ui/widgets/ArtworkStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The image set shared by all pages, owned by the central state. It decodes
// every picture the application carries once, when it is built, and hands
// them out by role.
class StsResor : public juce::Component
{
public:
    StsResor();

    juce::Image get(ArtId role) const { return ArtworkStore::get(role); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsResor)
};
