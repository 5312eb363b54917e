#pragma once

#include "model/ObjHolder.h"

#include <array>

// The instrument's master settings: four parameter blocks, each replaced
// whole by a live master dump. Each block starts as 200 zero bytes.
class ObjMasterClass : public ObjHolder
{
public:
    static constexpr int blockCount = 4;
    static constexpr int initialBlockSize = 200;

    ObjMasterClass();
    ~ObjMasterClass() override;

    // Dump selector 0 to 3; change codes 3, 2, 1 and 4. Other selectors are
    // ignored.
    void replaceBlock(int selector, const juce::MemoryBlock& data);
    static int changeCodeForSelector(int selector);
    const juce::MemoryBlock& block(int selector) const;

    // Block 0, bytes 23 and 24: hundredths of a beat per minute; the tempo is
    // that value divided by 100 (0 until a dump arrived).
    int tempo() const;
    // The tempo field as stored (hundredths of a beat per minute).
    int tempoField() const;
    // Block 3: entry i's value is the 16-bit number at 8 * i + 2.
    int entryValue(int i) const;

private:
    std::array<juce::MemoryBlock, blockCount> blocks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjMasterClass)
};
