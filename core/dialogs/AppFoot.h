#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The footer with the status line. It is also the handle of the keyboard
// panel: a press reports 124, dragging 125 (with the position), the release
// 126.
class AppFoot : public juce::Component, public juce::ChangeBroadcaster
{
public:
    AppFoot();

    void setStatus(const juce::String& text);
    const juce::String& getStatus() const { return status; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    int code = 0;
    juce::Point<int> position; // pointer position in the parent's space

private:
    void report(int newCode, const juce::MouseEvent& e);

    juce::String status;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppFoot)
};
