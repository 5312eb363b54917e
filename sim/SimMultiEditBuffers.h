#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <mutex>
#include <vector>

// The simulated instrument's multi edit buffer and its master blocks 0 to
// 2 (block 3, the channels' programs, is the simulator's own): the multi
// selected last is loaded into the buffer; requests of types 11 and 4 are
// answered with dumps of the lengths the instrument sends; data messages and
// addressed parameters change the buffer; the store command stores it.
// Thread-safe.
class SimMultiEditBuffers
{
public:
    using Bytes = std::vector<juce::uint8>;

    // A multi from the object memory (its record), and master block 3.
    std::function<Bytes(int multiId)> source;
    std::function<Bytes()> masterBlock3;
    // Where a zone's arpeggiator preset choice takes its settings from: the
    // body of the arpeggiator object (its record without the name), or empty.
    std::function<Bytes(int presetId)> arpPresetBody;

    SimMultiEditBuffers();

    // A multi select: the multi becomes the edit buffer.
    void select(int multiId);
    int selected() const;
    void load(const Bytes& record);
    Bytes record();
    // One zone's bytes as the zone dump carries them (empty beyond the count).
    Bytes zone(int index);
    int zoneCount();
    Bytes masterBlock(int n);

    // The answers to a request (type 11 selectors 0 to 2, type 4 selectors 0
    // to 3); empty for anything else, and for a zone the multi lacks.
    std::vector<Bytes> answer(int type, int selector, int index);
    // A data message the system sent (type 11: selector 0 name and part A,
    // 1 part B, 2 a zone; type 4: a master block). False when not taken.
    bool takeData(int type, int selector, int index, const Bytes& block);

    // A completed addressed run of the multi's parameters (first address
    // byte 4, 5 or 6) changes the buffer; so do a zone arpeggiator's
    // settings, steps and preset choice.
    bool applyAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value);

    // The record the store command stores: the buffer with the command's
    // 16 name characters (and four spaces).
    Bytes storedRecord(const Bytes& name16);

private:
    Bytes& buffer();                                                // lock held
    bool write(int zone, int group, int number, int value);         // lock held
    bool applyZoneArp(int zone, int a3, int a4, int a5, int value); // lock held

    mutable std::mutex lock;
    Bytes multi;
    bool loaded = false;
    int multiId = 1;
    std::array<Bytes, 3> masters;
};
