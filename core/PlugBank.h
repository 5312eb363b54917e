#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The 64 host programs a plug-in host sees, 300 bytes each, plus the scratch
// block the state chunks are assembled in. A host program block holds a
// 24-character name, the program ID of every channel and the global mixing
// parameters; its remaining bytes are carried along unchanged.
class PlugBank : public juce::Component
{
public:
    static constexpr int programCount = 64;
    static constexpr int blockSize = 300;
    static constexpr int nameLength = 24;

    // Where a block keeps the mixing values, read when a block is applied and
    // written when the current values are saved: the program of channel c as
    // a 16-bit value at channelProgramOffset + 2c, then the global fields.
    static constexpr int channelProgramOffset = 24;
    struct Field
    {
        int parameter, offset, width; // host parameter index; bytes (1, or 2 high byte first)
    };
    static const std::array<Field, 8>& globalFields();

    // Programs 0 to 2 from the built-in presets, the others from the blank
    // preset.
    PlugBank();

    // Builds the bank from the given presets instead (tests).
    PlugBank(const juce::Array<juce::MemoryBlock>& presets, const juce::MemoryBlock& blank);

    // A copy of host program i (empty for an index outside 0 to 63).
    juce::MemoryBlock program(int i) const;
    // Copies up to 300 bytes over host program i, from its start.
    void setProgram(int i, const void* data, size_t size);

    // The 24 name characters of host program i.
    juce::String programName(int i) const;
    void setProgramName(int i, const juce::String& name);

    // The whole bank: 64 * 300 bytes, or more when a longer bank was loaded.
    const juce::MemoryBlock& bankData() const { return bank; }
    // Copies bytes over the bank from its start. A shorter block leaves the
    // later programs unchanged; a longer one grows the bank, so that data a
    // later version stored behind the 64 programs is carried along and saved
    // again. A block of at most the normal size brings a grown bank back to
    // the normal size.
    void overwriteFromStart(const void* data, size_t size);

    juce::MemoryBlock& scratch() { return scratchBlock; }

    // A name written into a 24-byte field: cut or padded with spaces, every
    // character outside codes 20 to 159 stored as a space; an empty name is
    // 24 spaces.
    static void writeName(juce::uint8* field, const juce::String& name);
    static juce::String readName(const juce::uint8* field);

private:
    void fill(const juce::Array<juce::MemoryBlock>& presets, const juce::MemoryBlock& blank);
    juce::uint8* programData(int i);

    juce::MemoryBlock bank;
    juce::MemoryBlock scratchBlock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugBank)
};
