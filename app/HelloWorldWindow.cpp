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
    setVisible(true);
    setBounds(0, 0, 1024, 768);
}

HelloWorldWindow::~HelloWorldWindow()
{
    // The main component goes first, then the processor (which saves).
    clearContentComponent();
    processor.reset();
}

void HelloWorldWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
