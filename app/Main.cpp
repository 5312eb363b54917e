#include <juce_gui_basics/juce_gui_basics.h>

class PlaceholderApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Quellmar Toren"; }
    const juce::String getApplicationVersion() override { return "1.0.9"; }
    void initialise(const juce::String&) override {}
    void shutdown() override {}
};

START_JUCE_APPLICATION(PlaceholderApplication)
