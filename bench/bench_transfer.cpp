// Bulk receive of programs from the simulated instrument, in process, through
// the real port layer, the message thread and the mailbox, driven by the
// progress panel exactly as the user starts it.
//
// 1. No link delay: objects per second and CPU per object (the system's own
//    overhead; the simulated instrument runs in the same process, so the
//    process figure includes its work too, the message-thread figure not).
// 2. Slow link at 3125 bytes per second (DIN MIDI): total time next to the
//    pure wire time of every byte that crossed, both directions.
//
//   bench_transfer [first last] [slow-first slow-last]

#include "core/MidiCntrState.h"
#include "core/MidiPortRegistry.h"
#include "core/dialogs/ProgBar.h"
#include "model/FIFO_Class.h"
#include "sim/SimulatedInstrumentPort.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace
{
double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Result
{
    int objects = 0;
    double wallSeconds = 0, processCpu = 0, messageThreadCpu = 0;
    long long bytesToInstrument = 0, bytesToSystem = 0;
};

// Ends the message loop when the panel reports the end of the run.
struct LoopStopper : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }
};

Result receive(int first, int last, bool slowLink)
{
    // A message loop of its own, run as the application runs it (blocking
    // until a message arrives, no polling).
    juce::ScopedJuceInitialiser_GUI gui;
    MidiPortRegistry::clearVirtualPorts();
    auto sim = SimulatedInstrumentPort::create();
    sim->instrument().clearUserObjects();
    sim->instrument().addUserObjects(138, first, last, false);
    SimulatedInstrumentPort::Faults faults;
    faults.slowLink = slowLink;
    sim->setFaults(faults);
    MidiPortRegistry::addVirtualPort(sim->makePort());

    Result r;
    {
        MidiCntrState state;
        state.openInput(1);
        state.getOutput().open(1);
        state.setTransferMode(true);
        ProgBar bar(state);
        bar.setUp(138, ProgBar::receiveMode);
        bar.firstEditor().setText(juce::String(first));
        bar.lastEditor().setText(juce::String(last));

        LoopStopper stopper;
        bar.closeRequest.addChangeListener(&stopper);
        const double cpu0 = cpuSeconds(RUSAGE_SELF), thread0 = cpuSeconds(RUSAGE_THREAD);
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        bar.start();
        juce::MessageManager::getInstance()->runDispatchLoop();
        r.wallSeconds = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        r.processCpu = cpuSeconds(RUSAGE_SELF) - cpu0;
        r.messageThreadCpu = cpuSeconds(RUSAGE_THREAD) - thread0;
        r.bytesToInstrument = sim->bytesToInstrument();
        r.bytesToSystem = sim->bytesToSystem();
        for (int id = first; id <= last; ++id)
            if (state.deviceModel().bankForKind(138)->isOccupied(id))
                ++r.objects;
        bar.closeRequest.removeChangeListener(&stopper);
        bar.finishTransfer();
    }
    MidiPortRegistry::clearVirtualPorts();
    return r;
}
} // namespace

int main(int argc, char** argv)
{
    // The run saves the program bank; keep it away from the user's library.
    auto home = juce::File::createTempFile("toren-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    const int first = argc > 2 ? std::atoi(argv[1]) : 1024;
    const int last = argc > 2 ? std::atoi(argv[2]) : 4095;
    const int slowFirst = argc > 4 ? std::atoi(argv[3]) : 1024;
    const int slowLast = argc > 4 ? std::atoi(argv[4]) : 1043;
    int status = 0;
    {
        MidiPortRegistry::setFrameworkDevicesEnabled(false);

        const auto fast = receive(first, last, false);
        std::printf("receive programs %d-%d, no link delay: %d objects in %.2f s = %.0f objects/s\n", first,
                    last, fast.objects, fast.wallSeconds, fast.objects / fast.wallSeconds);
        std::printf("  CPU per object: %.1f us for the whole process (system and simulated instrument), "
                    "%.1f us on the message thread\n",
                    1e6 * fast.processCpu / fast.objects, 1e6 * fast.messageThreadCpu / fast.objects);
        std::printf("  bytes: %lld to the instrument, %lld from it\n", fast.bytesToInstrument,
                    fast.bytesToSystem);
        if (fast.objects != last - first + 1)
            status = 1;

        const auto slow = receive(slowFirst, slowLast, true);
        const double wire = static_cast<double>(slow.bytesToInstrument + slow.bytesToSystem) /
                            SimulatedInstrumentPort::slowLinkBytesPerSecond;
        std::printf(
            "receive programs %d-%d, slow link at %.0f bytes/s: %d objects in %.2f s; wire time of the "
            "%lld + %lld bytes that crossed: %.2f s; ratio %.3f\n",
            slowFirst, slowLast, SimulatedInstrumentPort::slowLinkBytesPerSecond, slow.objects,
            slow.wallSeconds, slow.bytesToInstrument, slow.bytesToSystem, wire, slow.wallSeconds / wire);
        if (slow.objects != slowLast - slowFirst + 1)
            status = 1;
    }
    home.deleteRecursively();
    return status;
}
