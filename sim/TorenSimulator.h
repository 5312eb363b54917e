#pragma once

#include "sim/InstrumentLiveState.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

// A software Toren: the instrument's side of every exchange the system relies
// on. It takes one complete message at a time and answers with the messages
// the instrument would send back. It keeps a record of everything received.
// Thread-safe: the link that carries its messages runs on threads of its own.
class TorenSimulator
{
public:
    using Bytes = std::vector<juce::uint8>;

    struct Identity
    {
        int familyLow = 0x41;
        int familyHigh = 0x00;
        int memberLow = 0x01;
        int memberHigh = 0x00;
    };

    // "toren" (default), "se", "zp8", "zp8le", "zp8k", "rl4", "rl5", "orvan",
    // "unknown" (a family the system does not know) and "mismatch" (a Toren
    // with another member code, which the system refuses to drive).
    static bool identityForModel(const juce::String& model, Identity& identity);
    static juce::StringArray modelNames();

    TorenSimulator();

    void setIdentity(const Identity& identity);
    Identity getIdentity() const;

    void setChannelProgram(int channel0to15, int programId);
    int getChannelProgram(int channel0to15) const;

    // The live parameter messages it was sent, applied to its own state.
    InstrumentLiveState& live() { return liveState; }

    // One complete message from the system in, the instrument's answers out.
    std::vector<Bytes> handleMessage(const Bytes& message);

    std::vector<Bytes> received() const;
    void clearReceived();

    // Master block 3: an 8-byte entry per channel whose bytes 2 and 3 hold the
    // channel's program.
    Bytes masterBlock3() const;
    Bytes masterBlock3Dump() const;
    Bytes identityReply() const;

private:
    mutable std::mutex lock;
    Identity identity;
    int channelPrograms[16];
    InstrumentLiveState liveState;
    std::vector<Bytes> log;
};
