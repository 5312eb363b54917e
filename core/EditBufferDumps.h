#pragma once

#include <juce_core/juce_core.h>

class ZP8Class;

// Edit-buffer and master dumps: the instrument's working copies of the
// sixteen program edit buffers, the multi edit buffer and the four master
// blocks, requested with a 13-byte request and answered with a dump.
//
// Every message shares one head (wire bytes): F0 07 41 01 <device ID>,
// type, ID high and low (always 0 here), part (the MIDI channel for type 2;
// 32 marks a message that is no data), selector, index, flag (0 requests,
// 1 dumps from the instrument, 3 or 1 data sent by the system), then the
// block packed 8-to-7 and 0xF7. The program common dump (2/0) and the multi
// common dump (11/0) carry a 20-character name at wire bytes 12 to 31 and
// the packed block from byte 32.
class EditBufferDumps
{
public:
    static constexpr int anyLength = -1;
    static constexpr int notInTable = 0;
    // The most an any-length dump may unpack to and still be stored. Far
    // beyond every block the holders read (the master blocks, the auxiliary
    // block, a zone), so an instrument's real dump is never refused; a runaway
    // one is not kept in memory for the rest of the run.
    static constexpr size_t largestUsableBlock = 64 * 1024;

    // Length (without the 0xF0) a dump of this type and selector must have,
    // anyLength when any is taken, notInTable when the system takes none.
    static int requiredLength(int type, int selector);
    // False for the dumps whose data the system reads but does not keep.
    static bool storesBlock(int type, int selector);
    // True for the two dumps whose block follows a 20-character name.
    static bool hasName(int type, int selector);

    struct Dump
    {
        bool accepted = false;
        // A dump of a type and selector the system takes, with the dump flag,
        // whose length is not the one it must have.
        bool wrongLength = false;
        // A stored any-length dump whose block would exceed largestUsableBlock:
        // not taken, the holder keeps what it had.
        bool tooLarge = false;
        int type = 0, part = 0, selector = 0, index = 0;
        juce::MemoryBlock name20; // the common dumps only
        juce::MemoryBlock data;   // the unpacked block
    };

    // A message as the dispatcher hands it on (without its 0xF0). Dumps that
    // are cut off (no 0xF7), of the wrong length, without the dump flag,
    // marked with part 32, for a channel beyond 15, or of a type and selector
    // the system does not take come back not accepted.
    static Dump parse(const juce::uint8* body, size_t size);
    static Dump parse(const juce::MemoryBlock& body)
    {
        return parse(static_cast<const juce::uint8*>(body.getData()), body.getSize());
    }

    // Routes an accepted dump into the device model's holders, which store
    // their change code and broadcast. Returns false when nothing was applied.
    static bool apply(const Dump& dump, ZP8Class& model);

    // A data message the system sends (wire bytes, 0xF0 to 0xF7).
    static juce::MemoryBlock dataMessage(int type, int part, int selector, int index, int flag,
                                         const juce::MemoryBlock& block, juce::uint8 deviceId);
    // A dump as the instrument sends it (flag 1); name20 for the common dumps.
    static juce::MemoryBlock dumpMessage(int type, int part, int selector, int index,
                                         const juce::MemoryBlock& block, const juce::uint8* name20 = nullptr,
                                         juce::uint8 deviceId = 0);
};
