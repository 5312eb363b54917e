// The yardstick of the start-up benchmark: the least a JUCE application does
// to show a 1024 x 768 window with something painted in it. The editor's own
// start-up time is compared with this program's, built with the same
// framework library and the same compiler settings.

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class EmptyContent : public juce::Component
{
public:
    EmptyContent() { setSize(1024, 768); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xFF191919)); }
};

class MinimalWindow : public juce::DocumentWindow
{
public:
    MinimalWindow() : juce::DocumentWindow("Minimal JUCE window", juce::Colour(0xFF191919), allButtons)
    {
        setUsingNativeTitleBar(false);
        setTitleBarHeight(0);
        setContentOwned(new EmptyContent(), false);
        setResizable(false, false);
        setVisible(true);
        setBounds(0, 0, 1024, 768);
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    juce::BorderSize<int> getBorderThickness() override { return {}; }
};

class MinimalApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Minimal JUCE window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override { window = std::make_unique<MinimalWindow>(); }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<MinimalWindow> window;
};
} // namespace

START_JUCE_APPLICATION(MinimalApplication)
