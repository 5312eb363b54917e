#pragma once

#include <juce_core/juce_core.h>

// The persistent settings list of the central state: the decimal strings of
// the settings file "queliptoren.dat" plus the entries appended at start-up.
// Entries are named, never indexed by hand; the file format (entry positions
// and text) stays exactly what the file has always held. Thread-safe: the
// MIDI input thread stores the ports a scan found.
class SettingsList
{
public:
    enum class Entry
    {
        midiInput = 1,  // 1-based input port number, 0 or less = none
        midiOutput = 2, // 1-based output port number
        thirdPort = 3,  // kept for the MIDI page
        windowWidth = 6,
        windowHeight = 7,
        hostBlockMarker = 10, // "333" once entries 10 to 18 hold their defaults
        channel = 42,         // the MIDI channel worked on, 1 to 16
        zoom = 43             // interface zoom in percent; "0" (the old default) means 100
    };

    // Entries appended to the file's fifty at start-up.
    static constexpr int appendedEntries = 32;

    // Reads the file (creating it with the defaults when missing), appends
    // the extra entries and repairs a channel entry that is not 1 to 16.
    void load();
    // Writes the file's entries atomically; false when the file could not be
    // written (the previous file is then intact) or is kept (below).
    [[nodiscard]] bool save(juce::String* whyNot = nullptr) const;
    static constexpr const char* fileName = "queliptoren.dat";
    bool wasReset() const { return reset; }
    // The file existed at start but could not be read: the defaults stand in
    // for this run and the file is never written over, since it may still
    // hold the user's settings.
    bool isFileKept() const { return kept; }

    juce::String get(Entry entry) const;
    void set(Entry entry, const juce::String& text);
    // The entry's decimal value; text that is no number reads as 0.
    int getInt(Entry entry) const { return get(entry).getIntValue(); }
    void setInt(Entry entry, int value) { set(entry, juce::String(value)); }

    // Makes sure entries 10 to 18 exist with their defaults: when entry 10 is
    // not "333" they become "333", "0", "0", "0", "0", "0", "0", "402", "0".
    void ensureHostBlock();

    juce::StringArray all() const;
    int size() const;

private:
    mutable juce::CriticalSection lock;
    juce::StringArray items;
    bool reset = false;
    bool kept = false;
};
