#pragma once

#include <juce_core/juce_core.h>

// Builders for the instrument's own SysEx framing. Every instrument message
// starts with F0 07 41 01 <device ID>; wire byte 5 is the message type.
class SysExMessages
{
public:
    static constexpr juce::uint8 manufacturerId = 0x07;
    static constexpr juce::uint8 familyCode = 0x41;

    // Header + payload: payload byte k becomes wire byte k + 1; payload bytes 0
    // to 3 are placeholders overwritten by the header.
    static juce::MemoryBlock frame(const juce::MemoryBlock& payload, juce::uint8 deviceId);

    // Header + body + 0xF7, for bodies without placeholders or terminator.
    static juce::MemoryBlock frameTerminated(const juce::MemoryBlock& body, juce::uint8 deviceId);

    // The 13-byte edit-buffer/master request: type, ID 0, part, selector,
    // index, flag 0, 0xF7.
    static juce::MemoryBlock dumpRequest(int type, int part, int selector, int index, juce::uint8 deviceId);

    // F0 07 41 01 <device ID> 40 <channel> F7
    static juce::MemoryBlock channelSelect(int channel0to15, juce::uint8 deviceId);
};
