#include "core/dialogs/StsResor.h"

StsResor::StsResor()
{
    // The splash picture is the first thing the window shows and the
    // largest picture there is.
    if (juce::MessageManager::existsAndIsCurrentThread())
        ArtworkStore::prefetch(ArtId::about);
    preloader.startTimer(preloadDelayMs);
}
