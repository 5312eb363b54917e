/*
 * Byte and hex helpers, a message-loop wait and a marker flush let tests wait without sleeps.
 * RecordingPort gives the port registry a virtual port pair that records every write and can
 * answer parsed messages through its input slot. PortListGuard empties the registry for one test.
 * A RecordingPort must come from create, since makePort keeps it alive through shared_from_this.
 */
#include "support/TestSupport.h"

#include "core/MIDI_OUT_Control.h"
#include "core/MidiByteStreamParser.h"
#include "core/VirtualMidiInPort.h"
#include "core/VirtualMidiOutPort.h"

namespace toren::test
{
Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const juce::uint8*>(block.getData());
    return Bytes(p, p + block.getSize());
}

Bytes bytesOf(const juce::MidiMessage& message)
{
    return Bytes(message.getRawData(), message.getRawData() + message.getRawDataSize());
}

Bytes hex(const char* text)
{
    Bytes out;
    // Tokens are split on spaces and empty ones skipped, so double spaces do no harm; each token
    // is read as hex and cut to one byte.
    for (const auto& token : juce::StringArray::fromTokens(text, " ", ""))
        if (token.isNotEmpty())
            out.push_back(static_cast<juce::uint8>(token.getHexValue32()));
    return out;
}

juce::String toHex(const Bytes& bytes)
{
    juce::String s;
    for (auto b : bytes)
        s << juce::String::toHexString(b).paddedLeft('0', 2).toUpperCase() << " ";
    return s.trimEnd();
}

bool waitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!predicate())
    {
        // Past the deadline the predicate gets one last check, so a condition met during the final
        // pump still counts; until then the loop is pumped in 5 ms slices.
        if (juce::Time::getMillisecondCounter() > end)
            return predicate();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

bool flushOutput(MIDI_OUT_Control& output, const std::function<bool()>& markerArrived, int timeoutMs)
{
    juce::MidiBuffer marker;
    const juce::uint8 activeSensing = 0xFE;
    marker.addEvent(juce::MidiMessage(&activeSensing, 1, 0.0), 0);
    output.sendBlock(marker);
    return waitFor(markerArrived, timeoutMs);
}

bool endsWithMarker(const std::vector<Bytes>& messages)
{
    return !messages.empty() && messages.back() == Bytes{0xFE};
}

std::vector<Bytes> withoutMarkers(const std::vector<Bytes>& messages)
{
    std::vector<Bytes> out;
    for (const auto& m : messages)
        if (m != Bytes{0xFE})
            out.push_back(m);
    return out;
}

std::shared_ptr<RecordingPort> RecordingPort::create(const juce::String& name)
{
    // It uses new rather than make_shared because the constructor is private.
    return std::shared_ptr<RecordingPort>(new RecordingPort(name));
}

MidiPortRegistry::VirtualPort RecordingPort::makePort()
{
    auto self = shared_from_this();
    MidiPortRegistry::VirtualPort port;
    port.name = name;
    // Both openers hold the port by shared pointer, so it lives as long as the registry entry
    // does, and they count their opens.
    port.openInput = [self](juce::MidiInputCallback& cb) -> std::unique_ptr<MidiInPort>
    {
        ++self->inputOpens;
        return std::make_unique<VirtualMidiInPort>(self->slot, cb);
    };
    port.openOutput = [self]() -> std::unique_ptr<MidiOutPort>
    {
        ++self->outputOpens;
        return std::make_unique<VirtualMidiOutPort>(self->name, [self](const juce::uint8* d, size_t n)
                                                    { self->written(d, n); });
    };
    return port;
}

void RecordingPort::written(const juce::uint8* data, size_t size)
{
    std::vector<Bytes> complete;
    {
        std::lock_guard<std::mutex> l(lock);
        pieces.emplace_back(data, data + size);
        // Pieces are joined in pending and parsed together, so a message split over several writes
        // reaches the responder only once it is complete; complete is filled only while a
        // responder is set, so without one nothing is answered.
        if (responder)
        {
            pending.insert(pending.end(), data, data + size);
            MidiByteStreamParser parser;
            parser.feed(pending.data(), pending.size(),
                        [&](const juce::MidiMessage& m) { complete.push_back(bytesOf(m)); });
            // Keep an unfinished SysEx for the next piece.
            if (!pending.empty() && pending.front() == 0xF0 && pending.back() != 0xF7)
                complete.clear();
            else
                pending.clear();
        }
    }
    // The responder and the deliveries run outside the lock, on the writer's thread.
    for (const auto& m : complete)
        for (const auto& reply : responder(m))
            deliver(reply);
}

std::vector<Bytes> RecordingPort::writes()
{
    std::lock_guard<std::mutex> l(lock);
    return pieces;
}

Bytes RecordingPort::allBytes()
{
    std::lock_guard<std::mutex> l(lock);
    Bytes all;
    for (const auto& p : pieces)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<Bytes> RecordingPort::messages()
{
    // Parsing the concatenation rather than each piece rejoins messages split across writes.
    const auto all = allBytes();
    std::vector<Bytes> out;
    MidiByteStreamParser parser;
    parser.feed(all.data(), all.size(), [&](const juce::MidiMessage& m) { out.push_back(bytesOf(m)); });
    return out;
}

void RecordingPort::clear()
{
    std::lock_guard<std::mutex> l(lock);
    pieces.clear();
    // Pending is cleared too, so a half-received SysEx is not joined to later writes.
    pending.clear();
}

void RecordingPort::deliver(const Bytes& message)
{
    slot->deliver(juce::MidiMessage(message.data(), static_cast<int>(message.size()), 0.0));
}

PortListGuard::PortListGuard()
{
    MidiPortRegistry::clearVirtualPorts();
    // Machine devices stay off until the guard ends, so only virtual ports added during the test
    // can be found.
    MidiPortRegistry::setFrameworkDevicesEnabled(false);
}

PortListGuard::~PortListGuard()
{
    MidiPortRegistry::clearVirtualPorts();
    MidiPortRegistry::setFrameworkDevicesEnabled(true);
}
} // namespace toren::test
