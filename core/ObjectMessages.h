#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The object messages (type 0x5A): requests the system sends to read and
// write the instrument's stored objects, and the replies it gets back.
//
// Builders return payloads for MidiCntrState::sendToInstrument: payload byte
// k is wire byte k + 1, bytes 0 to 3 are placeholders for the header. The
// parser takes an instrument message as the dispatcher hands it on, without
// its leading 0xF0 (index k is wire byte k + 1).
//
// Numbers on the wire: kinds and IDs are two 7-bit groups, offsets and sizes
// three, low group first.
class ObjectMessages
{
public:
    static constexpr int messageType = 0x5A;
    static constexpr int altMessageType = 0x5B;
    static constexpr int maxPieceSize = 2048;

    enum SubCommand
    {
        readRequestCode = 0x00,
        dataCode = 0x01,
        acknowledgeCode = 0x02,
        refusalCode = 0x03,
        infoReplyCode = 0x05,
        infoRequestCode = 0x20
    };

    // 13 wire bytes: 5A 20 00 kind kind id id F7.
    static juce::MemoryBlock infoRequest(int kind, int id);
    // 19 wire bytes: 5A 00 00 kind kind id id offset(3) size(3) F7.
    static juce::MemoryBlock readRequest(int kind, int id, int offset, int size);
    // A piece of an object: 5A 01 00 kind id offset(3) size(3), the piece
    // packed, two zero bytes, F7. The instrument answers read requests with
    // it; the system writes objects with it.
    static juce::MemoryBlock dataPiece(int kind, int id, int offset, const juce::uint8* data, size_t size);
    // 5A 05 00 kind id size(3) 00 name(20 characters, 7-bit) F7.
    static juce::MemoryBlock infoReply(int kind, int id, int size, const juce::uint8* name20);
    // 5A 02 00 kind id offset(3) F7.
    static juce::MemoryBlock acknowledge(int kind, int id, int offset);
    // 5A 03 00 kind id reason F7.
    static juce::MemoryBlock refusal(int kind, int id, int reason);

    // The instrument's name for a refusal reason, "" for codes it does not name.
    static juce::String reasonText(int reason);

    struct Parsed
    {
        bool valid = false; // an object message, well formed for its sub-command
        int type = 0;       // 0x5A or 0x5B
        int subCommand = -1;
        bool hasKindAndId = false; // acknowledgements and refusals may be bare
        int kind = 0, id = 0;
        int offset = 0, size = 0; // data pieces: offset and piece size; info replies: object size
        bool hasOffset = false;
        int reason = -1;               // refusals that carry one
        juce::uint8 name[20]{};        // info replies: bytes below 20 become spaces
        std::vector<juce::uint8> data; // data pieces: the unpacked piece (all of it)
    };

    // Anything that is not a complete object message (no 0xF7 at its end, a
    // data byte with its top bit set, too short for its sub-command) comes
    // back with valid = false. Never reads outside the message.
    static Parsed parse(const juce::uint8* body, size_t size);
    static Parsed parse(const juce::MemoryBlock& body)
    {
        return parse(static_cast<const juce::uint8*>(body.getData()), body.getSize());
    }

    // Wire bytes of a 7-bit group number, low group first.
    static void putNumber(std::vector<juce::uint8>& out, int value, int groups);
};
