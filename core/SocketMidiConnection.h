#pragma once

#include "core/MidiByteStreamParser.h"
#include "core/MidiInputSlot.h"
#include "core/MidiPortRegistry.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>

// A MIDI link to an external peer over a Unix-domain stream socket: the system
// connects as a client; what it sends is written as raw MIDI bytes and what it
// reads is parsed as a MIDI byte stream. The same connection backs the input
// and the output port "Socket PATH". A peer that closes the socket just closes
// the link; the next open of either port connects again.
class SocketMidiConnection : private juce::Thread
{
public:
    explicit SocketMidiConnection(const juce::String& socketPath);
    ~SocketMidiConnection() override;

    // The input/output pair to add to the port list.
    static MidiPortRegistry::VirtualPort makePort(const juce::String& socketPath);

    bool ensureConnected();
    bool isConnected();
    void disconnect();

    // Writes everything or gives up (and disconnects) when the peer stops
    // reading for a few seconds.
    void write(const juce::uint8* data, size_t size);

    std::shared_ptr<MidiInputSlot> inputSlot() const { return slot; }

private:
    void run() override;
    void closeSocket();

    juce::String path;
    std::mutex fdLock;
    int fd = -1;
    int wakePipe[2]{-1, -1};
    MidiByteStreamParser parser;
    std::shared_ptr<MidiInputSlot> slot = std::make_shared<MidiInputSlot>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SocketMidiConnection)
};
