#pragma once

#include "core/DeadlineTimer.h"
#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The about panel, also the start-up splash: the about picture, the
// version, a link to the support page and three credit lines. Created with a
// duration in milliseconds: 1 or more makes it a splash that reports its
// closing once that time has passed. A press reports closing at any time.
class AboutPanel : public Page, private DeadlineTimer
{
public:
    explicit AboutPanel(int durationMs, const juce::String& version = "1.0.9");
    ~AboutPanel() override;

    bool isClosing() const { return closing; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override { reportClosing(); }
    bool dismiss() override
    {
        if (!closing)
            reportClosing();
        return true;
    }
    void visibilityChanged() override;

    static const char* supportAddress;
    static const char* const creditLines[3];

private:
    void deadlineReached() override;
    void reportClosing();

    bool closing = false;
    juce::Image picture;
    juce::Label versionLabel;
    juce::HyperlinkButton link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutPanel)
};
