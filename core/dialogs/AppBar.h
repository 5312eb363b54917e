#pragma once

#include "core/dialogs/AppSetBarBut.h"
#include "core/dialogs/WinMovCan.h"
#include "ui/widgets/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The tab bar across the top of the window. Reports by `code` and a change
// message: the tab codes 301 PROGRAM, 302 MULTI, 816 MIXER, 817 CONTROLS,
// 77 MIDI, 967 KEYS, 888 ABOUT; 123 while the bar itself is dragged (with the
// press and the current position, so the window can follow); and, from its
// children, 75 (settings button: the main menu) and 120..122 (window buttons).
class AppBar : public juce::Component, public juce::ChangeBroadcaster, private juce::ChangeListener
{
public:
    AppBar();
    ~AppBar() override;

    // Lights PROGRAM (301) or MULTI (302) and unlights the other.
    void lightTab(int tabCode);

    StsBut* getTab(int tabCode) const;
    AppSetBarBut& getSettingsButton() { return settingsButton; }
    WinMovCan& getWindowButtons() { return windowButtons; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    int code = 0;
    juce::Point<int> dragStart;   // where the drag began, on screen
    juce::Point<int> dragCurrent; // where the pointer is now, on screen

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    std::vector<std::unique_ptr<StsBut>> tabs;
    AppSetBarBut settingsButton;
    WinMovCan windowButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppBar)
};
