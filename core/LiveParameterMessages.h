#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

// Builders for the live parameter messages: the controller-addressed
// parameter run, the program and multi selects, and the value composition
// that some editor cells ask for. Pure functions; the central state sends
// what they build.
class LiveParameterMessages
{
public:
    struct Address
    {
        int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;

        bool operator==(const Address& o) const
        {
            return a1 == o.a1 && a2 == o.a2 && a3 == o.a3 && a4 == o.a4 && a5 == o.a5;
        }
    };

    // Seven controllers on MIDI channel c + 1: 110 to 114 carry the address,
    // 118 and 119 the value + 8192 in two 7-bit halves (high first). Values
    // beyond -8192 to 8191 are clamped; address bytes are masked to 7 bits.
    static void appendAddressedRun(juce::MidiBuffer& buffer, int channel0to15, const Address& address,
                                   int value);

    // Plain controller on MIDI channel c + 1, value clamped to 0 to 127.
    static void appendController(juce::MidiBuffer& buffer, int channel0to15, int controller, int value);

    // Bodies for the terminated SysEx framing (header + body + F7):
    // program select 20 <channel> <id div 128> <id mod 128> and multi select
    // 11 <id div 128> <id mod 128>.
    static juce::MemoryBlock programSelectBody(int channel0to15, int programId);
    static juce::MemoryBlock multiSelectBody(int multiId);

    // The instrument address of a per-channel host parameter k (0 to 15);
    // false for the parameters that are not sent as addressed parameters.
    static bool channelParameterAddress(int k, Address& address);

    // "Playing Mode" is sent on channel 0 with this address.
    static constexpr Address playingModeAddress() { return {12, 0, 0, 0, 11}; }

    // The outcome of the composition rules for one addressed send: the value
    // to send and, when the rule edits the channel's program edit buffer, the
    // record offset and the byte to store there.
    struct Composition
    {
        int value = 0;
        int editOffset = -1;
        int editByte = 0;
    };

    // editByte(k) reads record byte k of the channel's edit buffer (0 beyond
    // it); masterTempo is the 16-bit value at bytes 23 and 24 of master block 0.
    static Composition compose(int variant, const Address& address, int value,
                               const std::function<int(int offset)>& editByte, int masterTempo);
};
