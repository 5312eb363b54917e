#include "app/JUCEHelloWorldApplication.h"

#include "app/CommandLineLibrarian.h"

#include "core/MidiPortRegistry.h"
#include "model/BankPrefetch.h"
#include "core/SocketMidiConnection.h"
#include "sim/SimulatedInstrumentPort.h"
#include "ui/widgets/ArtworkStore.h"

#include <cstdio>

void JUCEHelloWorldApplication::initialise(const juce::String& commandLine)
{
    const auto options = CommandLineOptions::parse(juce::StringArray::fromTokens(commandLine, true));
    if (options.help || !options.errors.isEmpty())
    {
        for (const auto& e : options.errors)
            std::fprintf(stderr, "Toren: %s\n", e.toRawUTF8());
        std::fputs(CommandLineOptions::usage().toRawUTF8(), options.help ? stdout : stderr);
        setApplicationReturnValue(options.help ? 0 : 2);
        quit();
        return;
    }

    if (options.runsWithoutWindow())
    {
        setApplicationReturnValue(CommandLineLibrarian::run(options));
        quit();
        return;
    }

    // The banks are read and unpacked, and the splash picture decoded, while
    // the framework connects to the display and the processor is built.
    BankPrefetch::start();
    ArtworkStore::prefetch(ArtId::about);
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    addVirtualPorts(options);
    signalQuitter = std::make_unique<SignalQuitter>([this] { systemRequestedQuit(); });
    mainWindow = std::make_unique<HelloWorldWindow>();
}

void JUCEHelloWorldApplication::addVirtualPorts(const CommandLineOptions& options)
{
    if (options.simulate)
    {
        simulator = SimulatedInstrumentPort::create();
        TorenSimulator::Identity identity;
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
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void JUCEHelloWorldApplication::systemRequestedQuit()
{
    quit();
}
