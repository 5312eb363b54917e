#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

// The arrangement library file (".torenarrlib"): a count, then every entry
// with its length, each number as ten 7-bit digits, least significant first.
// An entry is a 256-byte name, 44 zero bytes, then the arrangement as the
// plug-in state layer writes it.
//
// Reading never goes past the file's end: a file whose count or entry
// lengths do not fit what it holds is refused whole, with the reason, so
// that a damaged library is never taken in part and then saved over the
// user's file.
class ArrangementLibraryFile
{
public:
    static constexpr size_t numberBytes = 10;
    static constexpr size_t nameBytes = 256;
    static constexpr size_t blobOffset = 300;

    struct Entry
    {
        juce::MemoryBlock bytes;

        static Entry make(const juce::String& name, const juce::MemoryBlock& arrangement);
        // The name bytes of value 14 and above, trimmed.
        juce::String name() const;
        // Written into the 256 name bytes, zero-padded; an entry shorter than
        // 300 bytes has no name field and keeps its bytes.
        void rename(const juce::String& newName);
        juce::MemoryBlock arrangement() const;
        // The sixteen channel programs an arrangement of the plug-in state
        // layer carries, or all zero when it carries none.
        std::array<int, 16> channelPrograms() const;
    };

    struct Contents
    {
        bool ok = true;
        std::vector<Entry> entries;
        juce::String problem; // why the file was refused, in words
    };

    static juce::MemoryBlock encode(const std::vector<Entry>& entries);
    static Contents decode(const void* data, size_t size);

    // A missing file reads as an empty library.
    static Contents read(const juce::File& file);
    // Replaces the file atomically: on failure the previous file is intact.
    [[nodiscard]] static bool write(const juce::File& file, const std::vector<Entry>& entries,
                                    juce::String* whyNot = nullptr);

    static void putNumber(uint8_t* tenBytes, uint64_t value);
    // Saturates instead of overflowing: a number beyond any file size is
    // still recognised as too large.
    static uint64_t number(const uint8_t* tenBytes);
};
