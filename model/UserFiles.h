#pragma once

#include <juce_core/juce_core.h>

// The user's library folder ("Library"/"Toren" under the per-user
// application-data folder) and the files kept in it.
class UserFiles
{
public:
    // A file that could not be saved, and why, in words for the user.
    struct SaveProblem
    {
        juce::String file;
        juce::String reason;
    };
    // "Could not save FILE: REASON."
    static juce::String describe(const SaveProblem& problem);

    static constexpr int settingsCount = 50;
    static constexpr int favoritesSize = 96;
    // A bank file larger than this cannot hold a bank (offsets are 32-bit);
    // it is treated as missing.
    static constexpr juce::int64 maxBankFileSize = 256 * 1024 * 1024;

    static juce::File libraryFolder();
    static juce::File libraryFile(const juce::String& fileName);

    // Writes a temporary file in the target's folder, flushes it to disk and
    // renames it over the target, so that a crash or a full disk never leaves a
    // damaged or empty file behind: on failure the previous file is intact.
    [[nodiscard]] static bool writeFileAtomically(const juce::File& target, const void* data, size_t size);
    // Why the last write of this thread failed, in words ("" after a success).
    static juce::String lastWriteError();
    // The temporary files of writes that never finished (their process
    // ended in the middle): removed from the library folder at start-up.
    // Temporary files of a process still running are left alone. Returns how
    // many were removed.
    static int removeLeftoverTempFiles();

    // Settings list "queliptoren.dat": items written as "^|" + item + "|^".
    static juce::StringArray defaultSettings();
    static juce::String encodeSettings(const juce::StringArray& items);
    static juce::StringArray decodeSettings(const juce::String& text);

    // Start-up read: creates the file with the defaults when it is missing,
    // resets to the defaults when the file yields two items or fewer (wasReset
    // then becomes true), keeps at most 50 items and pads with "0" to 50.
    // A file that exists but cannot be read gives the defaults too, and
    // `unreadable` becomes true: it may hold the user's settings, so it must
    // not be written over.
    static juce::StringArray loadSettings(bool* wasReset = nullptr, bool* unreadable = nullptr);
    [[nodiscard]] static bool saveSettings(const juce::StringArray& items);

    // Bank files ("TRN_Program_Data.dat" and its siblings): a bank image in
    // the tagged format. The file name of a kind, "" for kinds without one.
    static juce::String bankFileName(int kind);
    // The whole file, or an empty block when it is missing, empty, unreadable
    // or too large to be a bank; the caller then falls back to the built-in
    // image. `unreadable` tells the last two apart: such a file still holds
    // the user's objects and must not be written over.
    static juce::MemoryBlock readBankFile(int kind, bool* unreadable = nullptr);
    // Written atomically: a failed write leaves the previous file intact.
    [[nodiscard]] static bool writeBankFile(int kind, const juce::MemoryBlock& image);
    // The bank file as it is now, copied to "<file name>.bak" beside it (one
    // generation: an older copy is replaced). True when there is nothing to
    // copy; false with lastWriteError when the copy could not be written.
    [[nodiscard]] static bool backUpBankFile(int kind);
    static juce::String backupFileName(int kind);

    // "Favorites.dat": 32 slots of 3 bytes (kind, 16-bit big-endian ID).
    // Always 96 bytes: zeros when the file is missing; a file of another size
    // is cut or padded with zeros. `damaged` tells a file that exists but
    // could not be read, or is not 96 bytes long: it is not what this
    // application wrote, and must not be written over.
    static juce::MemoryBlock readFavorites(bool* damaged = nullptr);
    // Writes only a block of exactly 96 bytes.
    [[nodiscard]] static bool writeFavorites(const juce::MemoryBlock& block);
};
