#pragma once

#include "model/RecordView.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// All records of one kind of instrument object, kept as one byte image (the
// tagged bank image exactly as loaded) plus a table of record offsets by ID.
// Records are edited in place. Every read is bounds-checked and answers 0, -1
// or an empty text or block instead of reading outside the image.
class ObjectBank
{
public:
    ObjectBank() = default;

    // Replaces the whole bank from a tagged image (the factory database or a
    // user bank file). Costs one pass over the image however damaged it is.
    void load(int kind, const juce::MemoryBlock& image, int slots);
    // The same, taking over the image's bytes instead of copying them.
    void load(int kind, juce::MemoryBlock&& image, int slots);
    void load(int kind, const void* data, size_t size, int slots);

    int recordOffset(int id) const;
    // The slot's entry in the offset table: where its record starts in the
    // image, also when the record is empty; 0 when the slot has no frame.
    int slotOffset(int id) const { return offsetOf(id); }
    int recordLength(int id) const;
    bool isOccupied(int id) const;
    juce::MemoryBlock recordBytes(int id) const;
    juce::String name(int id) const;
    // The 20 name bytes unchanged; empty under the same rule as name().
    juce::MemoryBlock rawName(int id) const;
    int byteAt(int id, int k) const;
    int u16At(int id, int k) const;
    juce::String categoryText(int id) const;
    int category(int id) const;
    int subcategory(int id) const;

    // Stores name20 + body (body alone for algorithms) at an ID whose slot is
    // framed in the image; other IDs are not stored. True when stored.
    bool replaceRecord(int id, const juce::MemoryBlock& name20, const juce::MemoryBlock& body);
    void removeRecord(int id);

    // How many records were stored or removed since the bank was built: a
    // bank whose count has not moved since it was loaded or saved holds
    // nothing new.
    int edits() const { return editCount; }

    juce::Array<int> listIds(int mode, int selector) const;
    juce::MemoryBlock copyRange(int id, int start, int count) const;

    // The record's first byte inside the image, or nullptr when the record is
    // empty; valid until the next load, replace or remove. recordLength(id)
    // bytes may be read from it.
    const uint8_t* recordData(int id) const;
    // The record as a bounds-checked view (reads beyond the record give 0);
    // an empty view for an empty slot.
    toren::RecordView view(int id) const
    {
        return toren::RecordView(recordData(id), static_cast<size_t>(recordLength(id)));
    }

    // How many of the slots 1 to slots + 1 have a frame in the image. A bank
    // image written by the system frames every one of them.
    int framedSlots() const;

    int kind() const { return kindCode; }
    // Number of slots the bank was loaded for (IDs 1 to slots hold objects;
    // ID slots + 1 only bounds the last one).
    int slots() const { return slotTotal - 1; }
    int slotCount() const { return slotTotal; }
    const juce::MemoryBlock& image() const { return imageBytes; }

private:
    void indexImage(int kind, int slots);
    int offsetOf(int id) const;
    void shiftOffsetsAfter(int id, int delta);

    juce::MemoryBlock imageBytes;
    std::vector<int> offsets; // by ID, 0 = no record
    int kindCode = 0;
    int slotTotal = 0; // slots + 1
    int categoryOffset = 50;
    int subcategoryOffset = 50;
    int lengthAdjust = 0;
    int frameLength = 28;
    int bodyStart = 14;
    int editCount = 0;

    JUCE_LEAK_DETECTOR(ObjectBank)
};
