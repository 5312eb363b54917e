#pragma once

#include <juce_core/juce_core.h>

// Joins the pieces of a long system-exclusive message, sent one after the
// other (the first starts with F0 and has no F7, the rest continue it),
// back into the whole message. Needed where the output beneath cannot carry
// a message across calls: the Linux sequencer's encoder is reset after every
// send, so a continuation piece on its own would be read as stray note data.
class SysExJoiner
{
public:
    enum class Result
    {
        passOn, // not part of a long message: send the piece as it is
        held,   // the start or middle of a long message: send nothing yet
        joined  // the last piece arrived: send joined()
    };

    Result add(const juce::uint8* data, int size);
    const juce::MemoryBlock& joined() const { return whole; }

    // Longer than anything the instrument sends or takes.
    static constexpr size_t maxMessageSize = 16 * 1024 * 1024;

private:
    juce::MemoryBlock whole;
    bool holding = false;
};
