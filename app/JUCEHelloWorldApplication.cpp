/*
 * Starts the application in one of three ways chosen from the command line. It can print usage or
 * errors and exit, or run a windowless export or import and exit. Otherwise it takes the
 * per-folder instance lock and opens the main window with any virtual MIDI ports. Shutdown drops
 * the window, and with it the processor that saves, before the signal handler, the ports and the
 * look-and-feel. A quit request goes first through the main component's own prompt, then a save of
 * everything, and stops to ask the user only when a file could not be written.
 */
#include "app/JUCEHelloWorldApplication.h"

#include "app/CommandLineLibrarian.h"
#include "app/PlugSEAudioProcessor.h"
#include "core/MidiPortRegistry.h"
#include "model/BankPrefetch.h"
#include "model/UserFiles.h"
#include "core/SocketMidiConnection.h"
#include "sim/SimulatedInstrumentPort.h"
#include "ui/MainComp.h"
#include "ui/widgets/ArtworkStore.h"

#include <cstdio>

void JUCEHelloWorldApplication::initialise(const juce::String& commandLine)
{
    // With true, a quoted string stays one token.
    const auto options = CommandLineOptions::parse(juce::StringArray::fromTokens(commandLine, true));
    // Help exits 0 with the usage on stdout, even alongside errors; otherwise any parse error
    // exits 2 with the errors and usage on stderr.
    if (options.help || !options.errors.isEmpty())
    {
        for (const auto& e : options.errors)
            std::fprintf(stderr, "Toren: %s\n", e.toRawUTF8());
        std::fputs(CommandLineOptions::usage().toRawUTF8(), options.help ? stdout : stderr);
        setApplicationReturnValue(options.help ? 0 : 2);
        quit();
        return;
    }

    // Export and import quit here, before the look-and-feel, the instance lock or any window is
    // set up, so they take no lock.
    if (options.runsWithoutWindow())
    {
        setApplicationReturnValue(CommandLineLibrarian::run(options));
        quit();
        return;
    }

    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    // A second instance on the same files says so and writes nothing.
    if (!instanceLock.acquire(UserFiles::libraryFolder()))
    {
        const auto folder = UserFiles::libraryFolder().getFullPathName();
        std::fprintf(stderr, "Toren: already running on %s; this start does nothing.\n", folder.toRawUTF8());
        // The box is asynchronous: initialise returns with no window, and the application quits
        // only when the box is dismissed.
        juce::AlertWindow::showMessageBoxAsync(
            juce::MessageBoxIconType::InfoIcon, "Quellmar Toren is already running",
            "Quellmar Toren is already running for this user (its files are in " + folder +
                "). Use the window that is open: two at once would write over each other's files. This start "
                "ends without changing anything.",
            "OK", nullptr, juce::ModalCallbackFunction::create([](int) { quit(); }));
        return;
    }

    // The banks are read and unpacked, and the splash picture decoded, while
    // the framework connects to the display and the processor is built.
    BankPrefetch::start();
    ArtworkStore::prefetch(ArtId::about);
    addVirtualPorts(options);
    // A signal quits whatever happens: nobody may be there to answer.
    signalQuitter = std::make_unique<SignalQuitter>([] { quit(); });
    mainWindow = std::make_unique<HelloWorldWindow>();
}

void JUCEHelloWorldApplication::addVirtualPorts(const CommandLineOptions& options)
{
    if (options.simulate)
    {
        simulator = SimulatedInstrumentPort::create();
        TorenSimulator::Identity identity;
        // An empty model name keeps the simulator's default identity; an unknown name is reported
        // and also leaves the identity unchanged.
        if (options.simulatorModel.isNotEmpty())
        {
            if (TorenSimulator::identityForModel(options.simulatorModel, identity))
                simulator->instrument().setIdentity(identity);
            else
                std::fprintf(stderr, "Toren: unknown simulator model %s\n",
                             options.simulatorModel.toRawUTF8());
        }
        SimulatedInstrumentPort::Faults faults;
        faults.silent = options.simulatorSilent;
        faults.replyDelayMs = options.simulatorDelayMs;
        faults.splitSysEx = options.simulatorSplit;
        faults.slowLink = options.simulatorSlow;
        simulator->setFaults(faults);
        MidiPortRegistry::addVirtualPort(simulator->makePort());
    }
    // The socket port does not depend on the simulator; both may be offered at once.
    if (options.midiSocket.isNotEmpty())
        MidiPortRegistry::addVirtualPort(SocketMidiConnection::makePort(options.midiSocket));
}

void JUCEHelloWorldApplication::shutdown()
{
    // The window owns the processor, which saves the state, the settings and
    // the banks; then the ports it used can go.
    mainWindow.reset();
    signalQuitter.reset();
    MidiPortRegistry::clearVirtualPorts();
    simulator.reset();
    // Cleared before the lookAndFeel member is destroyed along with the application object.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void JUCEHelloWorldApplication::systemRequestedQuit()
{
    // Edits that only a page holds (the arrangement library's list) are
    // offered for saving before anything else happens.
    if (mainWindow != nullptr)
        if (auto* main = dynamic_cast<MainComp*>(mainWindow->getContentComponent()))
        {
            // Quitting goes on only when the page calls back; returning here leaves the decision
            // to it.
            main->askBeforeQuitting([this] { quitAfterSaving(); });
            return;
        }
    // Without a window or main component there is nothing to ask, so saving starts at once.
    quitAfterSaving();
}

void JUCEHelloWorldApplication::quitAfterSaving()
{
    // With no window there is no processor to save, so the quit is immediate.
    if (mainWindow == nullptr)
    {
        quit();
        return;
    }
    // While the warning box is open, further quit requests are ignored, so they neither stack
    // boxes nor save again.
    if (askingToQuit)
        return;
    // An empty list means every file was written.
    const auto problems = mainWindow->getProcessor().saveAll();
    if (problems.empty())
    {
        quit();
        return;
    }
    juce::String message;
    for (const auto& p : problems)
        message << UserFiles::describe(p) << "\n";
    message << "\nThe folder is " << UserFiles::libraryFolder().getFullPathName()
            << ". Quitting now loses what these files would have kept. Make room on the disk or make the "
               "folder writable, then quit again - or quit anyway.";
    askingToQuit = true;
    juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::WarningIcon, "Could not save", message,
                                       "Quit anyway", "Stay", nullptr,
                                       juce::ModalCallbackFunction::create(
                                           [this](int choice)
                                           {
                                               askingToQuit = false;
                                               // Button 1 is "Quit anyway"; "Stay" only clears the
                                               // flag, so a later quit request saves and checks
                                               // again.
                                               if (choice == 1)
                                                   quit();
                                           }));
}
