#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <mutex>
#include <vector>

// What the simulated instrument makes of the live parameter messages: the
// controller runs that address a parameter, plain controllers, and the
// program, multi and channel selects. It keeps the values it was given and a
// record of every applied change, in order. Thread-safe.
class InstrumentLiveState
{
public:
    using Bytes = std::vector<juce::uint8>;

    struct Address
    {
        int channel = 0; // 0 to 15
        int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;
        bool operator<(const Address& o) const;
        bool operator==(const Address& o) const;
    };

    struct Change
    {
        enum Kind
        {
            addressed,
            controller,
            programSelect,
            multiSelect,
            channelSelect
        } kind;
        Address address; // addressed: the parameter; controller: channel and a1 = number
        int value = 0;   // the parameter value (-8192 to 8191), controller value, program or multi ID
    };

    InstrumentLiveState();

    // One complete message from the system. Returns true when it was a live
    // parameter message (and was applied). When the message completes an
    // addressed run, *completedRun (if given) receives that change, so the
    // edit buffers take the same run without collecting it again.
    bool apply(const Bytes& message, Change* completedRun = nullptr);

    bool hasParameter(const Address& address) const;
    int parameter(const Address& address) const; // 0 when never set
    int controller(int channel0to15, int number) const;
    int channelProgram(int channel0to15) const;
    void setChannelProgram(int channel0to15, int programId);
    int multi() const;
    int currentChannel() const; // 0 to 15, -1 before the first channel select

    std::vector<Change> changes() const;
    void clearChanges();

private:
    struct Run
    {
        int address[5] = {};
        int valueHigh = 0;
    };

    mutable std::mutex lock;
    std::array<Run, 16> runs;
    std::map<Address, int> parameters;
    std::array<std::array<int, 128>, 16> controllers{};
    std::array<int, 16> programs{};
    int multiId = 1;
    int channel = -1;
    std::vector<Change> log;

    static constexpr size_t maxLogEntries = 100000;
    void record(const Change& change); // lock held
};
