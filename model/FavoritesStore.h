#pragma once

#include <juce_core/juce_core.h>

// The thirty-two favourite slots and their file ("Favorites.dat"): each slot
// holds a program or a multi by ID, 0 for an empty slot. Every assignment
// saves the whole table at once, atomically. A file this application did not
// write (unreadable, or not 96 bytes) is kept as it is: nothing is saved over
// it, and problem() says so and what to do.
class FavoritesStore
{
public:
    static constexpr int slotCount = 32;
    static constexpr int entrySize = 3;

    enum Kind
    {
        program = 0,
        multi = 1
    };

    struct Entry
    {
        int kind = program;
        int id = 0;
        bool isEmpty() const { return id < 1; }
        bool operator==(const Entry& o) const { return kind == o.kind && id == o.id; }
    };

    FavoritesStore();

    // Reads the file again (a missing file is thirty-two empty slots).
    void load();
    Entry entry(int slot) const;
    // Stores the slot and saves the table. False, with problem() telling
    // why, when the file is damaged (nothing changes then) or could not be
    // written (the slot keeps its new content for this run).
    [[nodiscard]] bool assign(int slot, int kind, int id);

    bool isDamaged() const { return damaged; }
    // What went wrong with the file, in words with what to do; empty when
    // nothing did.
    const juce::String& problem() const { return trouble; }
    const juce::MemoryBlock& table() const { return bytes; }

    // Slot i is bytes 3i (kind) and 3i+1, 3i+2 (ID, high byte first).
    static Entry decode(const juce::MemoryBlock& table, int slot);
    static void encode(juce::MemoryBlock& table, int slot, const Entry& entry);

private:
    juce::MemoryBlock bytes;
    bool damaged = false;
    juce::String trouble;
};
