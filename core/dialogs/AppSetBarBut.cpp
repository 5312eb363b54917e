/*
 * Draws three bars, brightened while pressed, and reports the main menu code on release.
 */
#include "core/dialogs/AppSetBarBut.h"

#include "core/dialogs/FrameCode.h"

AppSetBarBut::AppSetBarBut()
{
    setSize(36, 36);
}

void AppSetBarBut::paint(juce::Graphics& g)
{
    const auto colour = juce::Colour(0xff999999);
    g.setColour(down ? colour.brighter(0.3f) : colour);
    const float w = static_cast<float>(getWidth());
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle(w * 0.22f, 10.0f + static_cast<float>(i) * 7.0f, w * 0.56f, 3.0f, 1.5f);
}

void AppSetBarBut::mouseDown(const juce::MouseEvent&)
{
    down = true;
    repaint();
}

void AppSetBarBut::mouseUp(const juce::MouseEvent&)
{
    down = false;
    repaint();
    // JUCE sends mouseUp to the pressed component even when the pointer is released outside it, so
    // that release still reports.
    code = FrameCode::mainMenu;
    sendChangeMessage();
}
