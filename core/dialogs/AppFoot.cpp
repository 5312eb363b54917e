/*
 * Draws the status line and a centred grip, and turns every press, drag and release on the footer
 * into a code and a position, broadcast for the keyboard-panel handle.
 */
#include "core/dialogs/AppFoot.h"

#include "core/dialogs/FrameCode.h"
#include "ui/widgets/TorenLookAndFeel.h"

AppFoot::AppFoot()
{
    setSize(1028, 20);
}

void AppFoot::setStatus(const juce::String& text)
{
    // Repaints only when the text really changes.
    if (status != text)
    {
        status = text;
        repaint();
    }
}

void AppFoot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(11.0f));
    // jmax keeps the text box at least 1 px high if the footer is shorter than 5 px.
    g.drawText(status, 10, 5, 500, juce::jmax(1, getHeight() - 5), juce::Justification::topLeft, true);

    // The keyboard panel's grip, centred.
    const float cx = static_cast<float>(getWidth()) * 0.5f;
    g.setColour(juce::Colour(0xff5a6068));
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle(cx - 14.0f, 5.0f + static_cast<float>(i) * 4.0f, 28.0f, 1.5f, 0.75f);
}

void AppFoot::report(int newCode, const juce::MouseEvent& e)
{
    code = newCode;
    // Without a parent, the footer's own coordinates are used.
    position = getParentComponent() != nullptr ? e.getEventRelativeTo(getParentComponent()).getPosition()
                                               : e.getPosition();
    sendChangeMessage();
}

void AppFoot::mouseDown(const juce::MouseEvent& e)
{
    report(FrameCode::handlePress, e);
}

void AppFoot::mouseDrag(const juce::MouseEvent& e)
{
    report(FrameCode::handleDrag, e);
}

void AppFoot::mouseUp(const juce::MouseEvent& e)
{
    report(FrameCode::handleRelease, e);
}
