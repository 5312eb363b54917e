#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <mutex>
#include <vector>

// The simulated instrument's sixteen program edit buffers, one per MIDI
// channel: loaded with a program when the channel's program is selected,
// changed by addressed parameters and by the data messages the system sends,
// dumped on request, and what the store command stores. Thread-safe.
//
// Record offsets are the instrument's own (a 20-byte name first): the common
// block from 25, the layers of 318 bytes from 249, then the virtual
// parameter list (block A) and the assignment table (block B).
class SimProgramEditBuffers
{
public:
    using Bytes = std::vector<juce::uint8>;

    // Where a buffer not loaded yet takes its program from (the channel's
    // current program in the object memory).
    std::function<Bytes(int channel)> source;

    void load(int channel, const Bytes& record);
    Bytes record(int channel);

    // The answers to a request of type 2 for a channel: selector 0 gives the
    // common dump and a dump of every layer; selector 1 the one layer asked
    // for. Empty for other selectors.
    std::vector<Bytes> answer(int channel, int selector, int index);

    // A data message of type 2 the system sent: selector 0 the common export
    // (common block and name), 1 a layer, 4 block A and 5 block B, each as
    // exported (a 4-byte length first). False when it was not taken.
    bool takeData(int channel, int selector, int index, const Bytes& block);

    // A completed addressed-parameter run changes the channel's buffer.
    // False when the parameter is none of the program's.
    bool applyAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value);

    // The record the store command stores for a channel: the buffer with the
    // command's 16 name characters (and four spaces).
    Bytes storedRecord(int channel, const Bytes& name16);

    // Record offsets of the variable blocks (the instrument's rules).
    static size_t blockAOffset(const Bytes& record);
    static size_t blockASize(const Bytes& record);
    static size_t blockBSize(const Bytes& record, size_t at);

private:
    Bytes& buffer(int channel); // lock held

    std::mutex lock;
    std::array<Bytes, 16> buffers;
    std::array<bool, 16> loaded{};
};
