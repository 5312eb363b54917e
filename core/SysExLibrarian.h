#pragma once

#include "core/SysExFile.h"

#include <juce_core/juce_core.h>

#include <map>

class ZP8Class;

// Export of stored objects from the local banks to a .syx file, and import of
// such a file into them, storing by the same rules as a receive from the
// instrument. The banks are the device model's, loaded as at start-up.
class SysExLibrarian
{
public:
    struct Range
    {
        int kind = 0;
        int first = 1;
        int last = 0; // 0: the whole bank
    };

    // "Programs" or "Programs:1024-1040" (kind names as the transfer dialog
    // shows them, in any letter case). False with a message in words when the
    // text names no kind with a bank or holds no valid range.
    static bool parseRange(const juce::String& text, Range& range, juce::String& error);
    // The kind names parseRange takes, for the usage text.
    static juce::StringArray kindNames();

    // The occupied objects of the range, as a read of the instrument gives them.
    static std::vector<SysExFile::Object> collect(ZP8Class& model, const Range& range);

    struct Result
    {
        bool ok = false;
        juce::String message;                       // what was done, or why not and what to do
        juce::StringArray problems;                 // import: what in the file was skipped
        std::map<int, int> stored;                  // import: objects stored, by kind
        std::vector<std::pair<int, int>> notStored; // import: (kind, ID) the banks could not hold
    };

    // Writes the range to the file (atomically). Fails when the range holds
    // no object or the file cannot be written.
    static Result exportTo(ZP8Class& model, const Range& range, const juce::File& file);

    // Reads the file into the banks and writes the changed bank files.
    static constexpr juce::int64 largestFile = 512 * 1024 * 1024;
    static Result importFrom(ZP8Class& model, const juce::File& file);
};
