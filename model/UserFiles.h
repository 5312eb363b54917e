#pragma once

#include <juce_core/juce_core.h>

// The user's library folder ("Library"/"Toren" under the per-user
// application-data folder) and the files kept in it.
class UserFiles
{
public:
    static constexpr int settingsCount = 50;

    static juce::File libraryFolder();
    static juce::File libraryFile(const juce::String& fileName);

    // Writes a temporary file in the target's folder, flushes it to disk and
    // renames it over the target, so that a crash or a full disk never leaves a
    // damaged or empty file behind: on failure the previous file is intact.
    static bool writeFileAtomically(const juce::File& target, const void* data, size_t size);

    // Settings list "queliptoren.dat": items written as "^|" + item + "|^".
    static juce::StringArray defaultSettings();
    static juce::String encodeSettings(const juce::StringArray& items);
    static juce::StringArray decodeSettings(const juce::String& text);

    // Start-up read: creates the file with the defaults when it is missing,
    // resets to the defaults when the file yields two items or fewer (wasReset
    // then becomes true), keeps at most 50 items and pads with "0" to 50.
    static juce::StringArray loadSettings(bool* wasReset = nullptr);
    static bool saveSettings(const juce::StringArray& items);
};
