#include "app/HelloWorldWindow.h"

#include "app/PlugSEAudioProcessor.h"
#include "ui/MainComp.h"

HelloWorldWindow::HelloWorldWindow()
    : juce::DocumentWindow("Quellmar Toren", juce::Colour(0xFF191919), juce::DocumentWindow::allButtons)
{
    processor = std::make_unique<PlugSEAudioProcessor>();
    auto* main = new MainComp(*processor);
    setContentOwned(main, false);
    main->setMainWindow(this);
    // The tab bar is the title bar: it moves, minimises, maximises and closes
    // the window.
    setUsingNativeTitleBar(false);
    setTitleBarHeight(0);
    setResizable(false, false);
    // The pages are laid out for the whole interface: the window never gets
    // smaller than that (a window manager is told so too).
    setResizeLimits(minimumWidth, minimumHeight, 16384, 16384);
    setVisible(true);
    setBounds(0, 0, minimumWidth, minimumHeight);
}

HelloWorldWindow::~HelloWorldWindow()
{
    // The main component goes first, then the processor (which saves).
    clearContentComponent();
    processor.reset();
}

bool HelloWorldWindow::keyPressed(const juce::KeyPress& key)
{
    // A key that came up from the content has been offered to it already.
    if (auto* content = getContentComponent(); content != nullptr && !content->hasKeyboardFocus(true))
        return content->keyPressed(key);
    return juce::DocumentWindow::keyPressed(key);
}

void HelloWorldWindow::resized()
{
    juce::DocumentWindow::resized();
    if (getWidth() < minimumWidth || getHeight() < minimumHeight)
        setSize(juce::jmax(getWidth(), minimumWidth), juce::jmax(getHeight(), minimumHeight));
}

void HelloWorldWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
