#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

// Turns a raw MIDI byte stream (as read from a socket, in arbitrary pieces)
// into whole messages: running status, real-time bytes anywhere (also inside
// SysEx, which they do not disturb), SysEx split across reads, stray data
// bytes and unterminated SysEx dropped. A SysEx longer than the limit is
// dropped whole rather than growing without bound.
class MidiByteStreamParser
{
public:
    using Sink = std::function<void(const juce::MidiMessage&)>;

    static constexpr size_t defaultMaxSysExSize = 16 * 1024 * 1024;

    explicit MidiByteStreamParser(size_t maxSysExSize = defaultMaxSysExSize);

    void feed(const juce::uint8* data, size_t size, const Sink& sink);
    void reset();

    // Number of messages dropped so far (stray bytes count as one each).
    int droppedCount() const { return dropped; }

private:
    void statusByte(juce::uint8 b, const Sink& sink);
    void dataByte(juce::uint8 b, const Sink& sink);
    void abandonSysEx();

    size_t maxSysEx;
    std::vector<juce::uint8> sysex;
    bool inSysEx = false;
    bool sysexOverflow = false;
    juce::uint8 runningStatus = 0;
    juce::uint8 data[2]{};
    int dataCount = 0;
    int dataNeeded = 0;
    int dropped = 0;
};
