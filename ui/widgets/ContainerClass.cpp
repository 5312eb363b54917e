/*
 * Owns an optional button, places it and itself at fixed coordinates, and paints its background
 * only while fill is set.
 */
#include "ui/widgets/ContainerClass.h"

void ContainerClass::setChildButton(std::unique_ptr<StsBut> button)
{
    // The old button is detached before the unique_ptr reassignment deletes it.
    if (childButton != nullptr)
        removeChildComponent(childButton.get());
    childButton = std::move(button);
    // The new button is added hidden; layout() makes it visible.
    if (childButton != nullptr)
        addChildComponent(*childButton);
}

void ContainerClass::layout()
{
    if (childButton != nullptr)
    {
        childButton->setBounds(0, 0, 60, 20);
        childButton->setVisible(true);
    }
    setBounds(752, 14, 248, 730);
}

void ContainerClass::paint(juce::Graphics& g)
{
    if (fill)
        g.fillAll(fillColour);
}
