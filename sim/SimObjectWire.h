#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The simulated instrument's own reading and writing of the object messages
// (type 0x5A), written from their message tables and sharing no code with
// the editor's encoders and parsers, so that a layout mistake on one side
// shows on the other.
//
// Wire bytes count from the 0xF0: F0 07 41 01 <device>, 5A, sub-command, 00,
// kind (2 groups), ID (2 groups), then what the sub-command carries. Numbers
// are 7-bit groups, low group first.
class SimObjectWire
{
public:
    using Bytes = std::vector<juce::uint8>;

    static constexpr int readRequest = 0x00;
    static constexpr int dataPiece = 0x01;
    static constexpr int infoRequest = 0x20;

    struct Request
    {
        // An object message closed by F7 with no data byte above 0x7F, long
        // enough for its sub-command.
        bool valid = false;
        int subCommand = -1;
        int kind = 0, id = 0;
        int offset = 0, size = 0; // read requests and data pieces
        Bytes data;               // data pieces: the unpacked piece
    };
    // A message the system sent (from its F0).
    static Request parse(const Bytes& message);

    // 5A 05 00 kind id size(3) 00 name(20) F7.
    static Bytes infoReply(int kind, int id, int size, const Bytes& name20);
    // 5A 01 00 kind id offset(3) size(3) piece(7-bit groups) 00 00 F7.
    static Bytes dataReply(int kind, int id, int offset, const juce::uint8* piece, size_t size);
    // 5A 02 00 kind id offset(3) F7.
    static Bytes acknowledge(int kind, int id, int offset);
    // 5A 03 00 kind id reason F7, or with the reason before kind and ID.
    static Bytes refusal(int kind, int id, int reason, bool reasonFirst);

private:
    static Bytes start(int subCommand);
    static void put(Bytes& m, int value, int groups);
};
