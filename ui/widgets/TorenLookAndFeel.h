#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The application's look and feel. Its main job is the typeface: every text
// of the system is set in "Arial". Where a real Arial is installed it is used;
// elsewhere "Liberation Sans" stands in (same metrics), so text sits and
// weighs the same on every machine. The framework's default sans-serif face
// is mapped the same way, so framework widgets match ours.
class TorenLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TorenLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    // The pop-up menus of the pages and dialogs: white text on black, the
    // chosen item on grey.
    void useBlackMenus();

    // The family that stands for "Arial" on this machine.
    static juce::String arialFamily();

    // A font of the named family at the given height (points), with the
    // framework's style flags; "Arial" resolves through arialFamily(), so the
    // result does not depend on which look and feel is the default.
    static juce::Font font(const juce::String& name, float height, int styleFlags = juce::Font::plain);
    // A dialog over the page: the page dimmed, then the black rounded box
    // with its shadow and grey rim.
    static void drawDialogBox(juce::Graphics& g, juce::Rectangle<int> box);
    static juce::Font arial(float height, int styleFlags = juce::Font::plain)
    {
        return font("Arial", height, styleFlags);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TorenLookAndFeel)
};
