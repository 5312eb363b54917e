#pragma once

#include "core/dialogs/FrameCode.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The window buttons at the right of the tab bar, three zones: minimise
// (x < 20, code 120), maximise (code 121) and close (x > 37, code 122). A
// release in the zone that was pressed reports its code.
class WinMovCan : public juce::Component, public juce::ChangeBroadcaster
{
public:
    WinMovCan();

    static int zoneCode(int x)
    {
        return x < 20   ? FrameCode::windowMinimise
               : x > 37 ? FrameCode::windowQuit
                        : FrameCode::windowMaximise;
    }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    int code = 0;
    int getHighlightedZone() const { return highlighted; }

private:
    int highlighted = 0; // zone code under the pointer, 0 for none
    int pressedZone = 0;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WinMovCan)
};
