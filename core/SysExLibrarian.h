#pragma once

#include "core/SysExFile.h"
#include "model/UserFiles.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <vector>

class BankObjectStore;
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
    // The kind codes of those names, in the same order.
    static juce::Array<int> kindCodes();

    // The occupied objects of the range, as a read of the instrument gives them.
    static std::vector<SysExFile::Object> collect(ZP8Class& model, const Range& range);
    // The same for the given IDs of a kind, in the order given.
    static std::vector<SysExFile::Object> collect(ZP8Class& model, int kind, const juce::Array<int>& ids);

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
    // Writes the given IDs of a kind; `what` names them in the message
    // ("Programs 5, 1024").
    static Result exportTo(ZP8Class& model, int kind, const juce::Array<int>& ids, const juce::String& what,
                           const juce::File& file);

    // Reads the file into the banks and writes the changed bank files.
    static constexpr juce::int64 largestFile = 512 * 1024 * 1024;
    static Result importFrom(ZP8Class& model, const juce::File& file);

    // An import in its steps, for callers that read and decode on a thread of
    // their own and store a piece at a time on the thread that owns the banks.
    // 1. The file read and decoded (touches no bank): false, with the reason
    //    in result.message, when it cannot be read or is too large.
    //    `readProgress` (when given) gets the fraction read so far and may
    //    answer false to stop reading.
    static bool readForImport(const juce::File& file, SysExFile::Decoded& decoded, Result& result,
                              const std::function<bool(double)>& readProgress = {});
    // 2. One object stored by the receive's rules.
    static void storeImported(BankObjectStore& store, const SysExFile::Object& object, Result& result);
    // 3. The bank files written and the message composed. `problems` gets the
    //    files that could not be written.
    static void finishImport(BankObjectStore& store, const juce::File& file,
                             const SysExFile::Decoded& decoded, Result& result,
                             std::vector<UserFiles::SaveProblem>* problems = nullptr);
    static juce::String kindLabel(int kind);
};
