#pragma once

#include "core/MidiByteStreamParser.h"
#include "core/MidiInPort.h"
#include "core/MidiInputSlot.h"
#include "core/MidiOutPort.h"
#include "core/MidiPortRegistry.h"
#include "sim/TorenSimulator.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>

// The simulated instrument as an in-process port pair ("Toren Simulator"):
// what the system sends arrives at the instrument and the instrument's
// answers come back on a thread of the link's own, as a framework MIDI input
// thread would deliver them. Faults can be switched on to test the system
// against a misbehaving link or instrument.
class SimulatedInstrumentPort : public std::enable_shared_from_this<SimulatedInstrumentPort>,
                                private juce::Thread
{
public:
    struct Faults
    {
        bool silent = false;          // answers nothing at all
        int silentAfterMessages = -1; // stops answering after this many received messages
        int replyDelayMs = 0;         // every answer comes this much later
        bool splitSysEx = false;      // SysEx answers arrive in random pieces
        bool slowLink = false;        // bytes paced at 3125 per second, like DIN MIDI
        juce::uint32 seed = 1;
        // Faults of the answers to object messages (see TorenSimulator::ReplyFaults).
        std::set<int> refuseIds;
        int wrongIdEvery = 0;
        int corruptEvery = 0;
        int truncateEvery = 0;
        bool refusalReasonFirst = false;
        bool refuseStores = false; // store commands store nothing
    };

    static constexpr double slowLinkBytesPerSecond = 3125.0;

    static std::shared_ptr<SimulatedInstrumentPort> create();
    ~SimulatedInstrumentPort() override;

    TorenSimulator& instrument() { return sim; }

    void setFaults(const Faults& faults);
    Faults getFaults() const;

    // The port pair for the port list.
    MidiPortRegistry::VirtualPort makePort(const juce::String& name = "Toren Simulator");
    std::unique_ptr<MidiInPort> openInput(juce::MidiInputCallback& callback);
    std::unique_ptr<MidiOutPort> openOutput();

    // The instrument sends a message of its own (its user plays or turns a knob).
    void sendFromInstrument(const TorenSimulator::Bytes& message);

    // A user at the instrument: moves a slider (a controller on the channel),
    // picks a program on a channel (bank select LSB = ID div 128, then a
    // program change ID mod 128), or changes a channel's program without the
    // instrument saying so until it sends master block 3.
    void userMovesSlider(int channel0to15, int controller, int value);
    void userSelectsProgram(int channel0to15, int programId);
    void userSetsProgramSilently(int channel0to15, int programId);
    void sendMasterBlock3();

    // Waits until everything received has been answered and delivered.
    bool waitUntilIdle(int timeoutMs);

    int messagesReceived() const { return receivedCount.load(); }
    // Bytes that crossed the link in each direction (the wire time of a slow
    // link is their sum divided by its rate).
    long long bytesToInstrument() const { return bytesIn.load(); }
    long long bytesToSystem() const { return bytesOut.load(); }

private:
    SimulatedInstrumentPort();

    struct Event
    {
        bool toInstrument = false;
        TorenSimulator::Bytes bytes;
    };

    void bytesFromSystem(const juce::uint8* data, size_t size);
    void schedule(double due, Event event);
    void run() override;
    void deliverToSystem(const TorenSimulator::Bytes& bytes);
    double wireTimeMs(size_t bytes) const;

    TorenSimulator sim;
    std::shared_ptr<MidiInputSlot> slot = std::make_shared<MidiInputSlot>();

    mutable std::mutex lock;
    std::condition_variable wake;
    std::multimap<double, Event> queue;
    Faults faults;
    double linkToInstrumentFreeAt = 0.0;
    double linkToSystemFreeAt = 0.0;
    bool busy = false;
    juce::Random random;

    std::mutex parserLock;
    MidiByteStreamParser parser;
    std::atomic<int> receivedCount{0};
    std::atomic<long long> bytesIn{0}, bytesOut{0};
};
