#pragma once

#include "ui/widgets/ArtworkStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The image set shared by all pages, owned by the central state. Hands out
// every picture the application carries by role, each decoded once. Start-up
// decodes only what the first window shows (on request); the rest is decoded
// in one go shortly after, so that the window appears without waiting for
// pictures it does not draw and no page pays for them later.
class StsResor : public juce::Component
{
public:
    static constexpr int preloadDelayMs = 1000;

    StsResor();

    juce::Image get(ArtId role) const { return ArtworkStore::get(role); }

private:
    // One shot: stops itself once everything is decoded.
    struct Preloader : juce::Timer
    {
        void timerCallback() override
        {
            stopTimer();
            ArtworkStore::preloadAll();
        }
    };
    Preloader preloader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsResor)
};
