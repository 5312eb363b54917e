#pragma once

#include <juce_core/juce_core.h>

// Reassembles instrument SysEx that arrives from an input as pieces: a piece
// starting with 0xF0 begins a new message, continuation pieces (starting with
// a data byte, or a lone 0xF7) are appended while a message is pending, and a
// message is complete once the buffer starts with 0xF0 and ends with 0xF7.
class SysExAssembler
{
public:
    // A message that grows beyond this without its 0xF7 is dropped whole:
    // nothing the instrument sends comes near it, and a runaway stream must
    // not eat the machine's memory.
    static constexpr size_t maxMessageSize = 16 * 1024 * 1024;

    // Returns true and fills `complete` when this piece completed a message.
    bool addPiece(const juce::uint8* data, int size, juce::MemoryBlock& complete);

    // The framework's partial-SysEx notification: hands over whatever is
    // pending (possibly incomplete) and empties the buffer.
    bool takePending(juce::MemoryBlock& pending);

    bool isPending() const { return buffer.getSize() > 0; }
    void clear() { buffer.reset(); }

private:
    juce::MemoryBlock buffer;
};
