#pragma once

#include <juce_core/juce_core.h>

// The data the application carries: the built-in bank image of each kind with
// a factory set, the effect-type table and the host program presets. Made at
// build time by the factory-data generator and embedded as binary data.
class FactoryData
{
public:
    // The tagged bank image of a kind (138, 155, 156, 133, 103, 163, 164,
    // 168); empty for other kinds. Unpacked on every call.
    static juce::MemoryBlock builtInImage(int kind);

    // A bank image of the kind with every slot framed and empty.
    static juce::MemoryBlock blankImage(int kind);

    // 6004 bytes: four characters per effect type code 0 to 1500.
    static juce::MemoryBlock effectTypeTable();

    // The built-in host program presets "EDM", "Hip Hop" and "Rock" (300 bytes
    // each) and the blank preset "------------------------".
    static constexpr int hostPresetCount = 3;
    static constexpr int hostPresetSize = 300;
    static juce::MemoryBlock hostPreset(int index);
    static juce::MemoryBlock blankHostPreset();

    // The embedded (packed) size of all factory data, for diagnostics.
    static size_t embeddedSize();
};
