/*
 * Paints a black fill, then the wood image stretched over the component, using at most its top 768
 * rows. It ignores the mouse.
 */
#include "ui/widgets/WoodSide.h"

#include "ui/widgets/ArtworkStore.h"

WoodSide::WoodSide(bool right) : rightSide(right), wood(ArtworkStore::get(ArtId::wood))
{
    setInterceptsMouseClicks(false, false);
    setOpaque(true);
}

void WoodSide::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    if (wood.isValid())
        g.drawImage(wood, 0, 0, getWidth(), getHeight(), 0, 0, wood.getWidth(),
                    juce::jmin(768, wood.getHeight()));
}
