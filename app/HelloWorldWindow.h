#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PlugSEAudioProcessor;

// The one document window of the application: it owns the processor and
// shows the processor's main component as its content.
class HelloWorldWindow : public juce::DocumentWindow
{
public:
    static constexpr int minimumWidth = 1024, minimumHeight = 768;

    HelloWorldWindow();
    ~HelloWorldWindow() override;

    void closeButtonPressed() override;
    // With nothing focused the keys come to the window: the main component
    // decides what they do.
    bool keyPressed(const juce::KeyPress& key) override;
    // Whatever asks for a smaller window (maximising on a small screen, a
    // window manager that ignores the size hints) gets the interface's size.
    void resized() override;
    // No frame: the tab bar is the title bar, and the pages are laid out for
    // a content area of exactly the window's 1024 x 768 pixels (a framed
    // window would give them 1022 x 766 and scale the splash picture).
    juce::BorderSize<int> getBorderThickness() override { return {}; }
    PlugSEAudioProcessor& getProcessor() { return *processor; }

private:
    std::unique_ptr<PlugSEAudioProcessor> processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HelloWorldWindow)
};
