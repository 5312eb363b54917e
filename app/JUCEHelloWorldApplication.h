#pragma once

#include "app/CommandLineOptions.h"
#include "app/HelloWorldWindow.h"
#include "app/InstanceLock.h"
#include "app/SignalQuitter.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SimulatedInstrumentPort;

class JUCEHelloWorldApplication : public juce::JUCEApplication
{
public:
    JUCEHelloWorldApplication() = default;

    const juce::String getApplicationName() override { return "Quellmar Toren"; }
    const juce::String getApplicationVersion() override { return "1.0.9"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    void addVirtualPorts(const CommandLineOptions& options);
    // Quitting from the window: everything is saved first; when a file
    // cannot be written the user is told which and why, and chooses whether
    // to quit anyway.
    void quitAfterSaving();

    bool askingToQuit = false;
    InstanceLock instanceLock;

    TorenLookAndFeel lookAndFeel;
    std::shared_ptr<SimulatedInstrumentPort> simulator;
    std::unique_ptr<SignalQuitter> signalQuitter;
    std::unique_ptr<HelloWorldWindow> mainWindow;
};
