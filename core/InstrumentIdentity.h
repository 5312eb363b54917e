#pragma once

#include <juce_core/juce_core.h>

// The universal identity exchange: the request the system sends and the
// model table that names the instrument from the reply.
class InstrumentIdentity
{
public:
    struct Result
    {
        bool nameKnown = false; // false: the reply matched no row, keep the old name
        juce::String deviceName;
        bool versionMismatch = false; // member code low byte is not 1
    };

    static juce::MemoryBlock request();

    // A reply is a universal non-real-time message of the identity group
    // (byte 1 = 0x7E, byte 3 = 0x06) whose sub-ID (byte 4) is 0x02; wire bytes
    // counted from 0xF0. The request itself (sub-ID 0x01) is not a reply: a
    // MIDI thru or loopback port hands it back unchanged, and taking it for an
    // instrument would stop the scan on that port and, with no member code in
    // it, silence live output for the whole run.
    static bool isReply(const juce::uint8* message, int size);

    // Reads wire bytes 6 to 9; bytes beyond the message read as 0.
    static Result parseReply(const juce::uint8* message, int size);
};
