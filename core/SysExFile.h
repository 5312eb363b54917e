#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Stored objects as a standard .syx file: for each object the messages the
// instrument sends when it is read (its info reply, then data replies of at
// most 2048 bytes each), so that any SysEx tool can inspect the file and the
// importer reads exactly what a receive would have stored.
class SysExFile
{
public:
    struct Object
    {
        int kind = 0;
        int id = 0;
        juce::MemoryBlock name20; // the name as the info reply carries it
        juce::MemoryBlock body;   // the object's data as the data replies carry it
    };

    // The whole file: the messages of every object, in the order given.
    static juce::MemoryBlock encode(const std::vector<Object>& objects, juce::uint8 deviceId = 0);

    struct Decoded
    {
        std::vector<Object> objects; // complete objects, in file order
        int messages = 0;            // SysEx messages seen
        int foreignMessages = 0;     // well-formed messages that are not object data
        int damagedMessages = 0;     // cut off, garbled or not closed
        int incompleteObjects = 0;   // announced but never completed (or overfilled)
        int strayPieces = 0;         // data replies with no info reply of theirs before them
        bool bytesOutsideMessages = false;
        // One line per kind of trouble, in words, for the user.
        juce::StringArray problems() const;
    };

    // Reads every object the file holds. Never reads outside the given bytes,
    // and allocates only for data actually present, whatever a size field
    // announces.
    static Decoded decode(const juce::uint8* data, size_t size);
};
