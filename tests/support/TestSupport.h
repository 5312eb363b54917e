#pragma once

#include "core/MidiInPort.h"
#include "core/MidiInputSlot.h"
#include "core/MidiOutPort.h"
#include "core/MidiPortRegistry.h"

#include <juce_audio_devices/juce_audio_devices.h>

class MIDI_OUT_Control;

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace toren::test
{
using Bytes = std::vector<juce::uint8>;

Bytes bytesOf(const juce::MemoryBlock& block);
Bytes bytesOf(const juce::MidiMessage& message);
Bytes hex(const char* text); // "F0 7E 00 06" -> bytes
juce::String toHex(const Bytes& bytes);

// Pumps the message loop until the predicate holds or the time runs out.
bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 3000);

// Sends a marker (active sensing, FE) behind everything queued on an output
// and waits until `markerArrived` sees it at the far end: every message sent
// before it has then arrived too, with no guessed sleep. False on timeout.
bool flushOutput(MIDI_OUT_Control& output, const std::function<bool()>& markerArrived, int timeoutMs = 3000);
// True when the last of the messages is the marker.
bool endsWithMarker(const std::vector<Bytes>& messages);
// The messages without the markers flushOutput left among them.
std::vector<Bytes> withoutMarkers(const std::vector<Bytes>& messages);

// A port pair that records every piece written to it (as the output port
// hands them over) and lets a test deliver messages into the input side.
// Optionally answers each complete received message.
class RecordingPort : public std::enable_shared_from_this<RecordingPort>
{
public:
    static std::shared_ptr<RecordingPort> create(const juce::String& name);

    MidiPortRegistry::VirtualPort makePort();

    std::vector<Bytes> writes();   // pieces as written, in order
    Bytes allBytes();              // everything written, concatenated
    std::vector<Bytes> messages(); // complete messages parsed from allBytes()
    void clear();

    void deliver(const Bytes& message); // as if the peer sent it (on the caller's thread)
    bool inputAttached() { return slot->isAttached(); }

    int inputOpens = 0, outputOpens = 0;
    std::function<std::vector<Bytes>(const Bytes&)> responder; // called per complete message

    const juce::String name;

private:
    explicit RecordingPort(const juce::String& n) : name(n) {}
    void written(const juce::uint8* data, size_t size);

    std::mutex lock;
    std::vector<Bytes> pieces;
    std::shared_ptr<MidiInputSlot> slot = std::make_shared<MidiInputSlot>();
    Bytes pending;
};

// Resets the global port list for one test: no machine devices, no virtual ports.
struct PortListGuard
{
    PortListGuard();
    ~PortListGuard();
};
} // namespace toren::test
