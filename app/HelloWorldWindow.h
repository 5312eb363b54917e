#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PlugSEAudioProcessor;

// The one document window of the application: it owns the processor and
// shows the processor's main component as its content.
class HelloWorldWindow : public juce::DocumentWindow
{
public:
    HelloWorldWindow();
    ~HelloWorldWindow() override;

    void closeButtonPressed() override;
    PlugSEAudioProcessor& getProcessor() { return *processor; }

private:
    std::unique_ptr<PlugSEAudioProcessor> processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HelloWorldWindow)
};
