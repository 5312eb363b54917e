#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The simulated instrument's own reading and writing of the program
// edit-buffer messages and the store command, written from their message
// tables and sharing no code with the editor's encoders and parsers, so that
// a layout mistake on one side shows on the other.
//
// Wire bytes count from the 0xF0: F0 07 41 01 <device>, type, ID high, ID
// low, part, selector, index, flag, then (dumps and data) the block as 7-bit
// groups and the closing F7.
class SimProgramWire
{
public:
    using Bytes = std::vector<juce::uint8>;

    // 8 bits to 7: each group of seven bytes becomes eight, least significant
    // bits first; a shorter last group of r bytes becomes r + 1.
    static Bytes pack(const Bytes& data);
    // 7 bits to 8; a closing F7 is left out.
    static Bytes unpack(const juce::uint8* data, size_t size);

    struct Head
    {
        bool valid = false; // an instrument message of at least 13 bytes, closed by F7
        int type = 0, id = 0, part = 0, selector = 0, index = 0, flag = 0;
    };
    static Head head(const Bytes& message);

    // The block of a data message (from wire byte 12), unpacked.
    static Bytes dataBlock(const Bytes& message);

    // A dump as the instrument sends it (flag 1); the program and multi
    // common dumps (selector 0) carry the 20 name characters before the block.
    static Bytes dump(int type, int part, int selector, int index, const Bytes& block,
                      const Bytes& name20 = {});

    struct Store
    {
        bool valid = false;
        int type = 0, id = 0, part = 0;
        Bytes name16;
    };
    // The store command (31 bytes, flag 0x11).
    static Store store(const Bytes& message);
};
