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

    // A reply is any message with byte 1 = 0x7E and byte 3 = 0x06 (longer than
    // 3 bytes); wire bytes counted from 0xF0.
    static bool isReply(const juce::uint8* message, int size);

    // Reads wire bytes 6 to 9; bytes beyond the message read as 0.
    static Result parseReply(const juce::uint8* message, int size);
};
