/*
 * Keeps the settings entries as strings behind one critical section. load reads the file, pads it
 * with the appended entries and repairs the channel entry, then swaps the list in under the lock.
 * Each accessor locks for its single read or write. save refuses while the unreadable file is
 * kept, and otherwise hands a snapshot of the list to the file writer.
 */
#include "core/SettingsList.h"

#include "model/UserFiles.h"

void SettingsList::load()
{
    bool wasReset = false, unreadable = false;
    auto loaded = UserFiles::loadSettings(&wasReset, &unreadable);
    // Each appended entry starts as "0".
    for (int i = 0; i < appendedEntries; ++i)
        loaded.add("0");

    const auto channelText = loaded[static_cast<int>(Entry::channel)];
    const int channel = channelText.getIntValue();
    // Text such as "5x" reads as 5 but fails the digit check, and "0" or "17" fails the range
    // check, so each of them becomes "1".
    if (channel < 1 || channel > 16 || !channelText.trim().containsOnly("0123456789"))
        loaded.set(static_cast<int>(Entry::channel), "1");

    // The lock is held only for the swap, so reading the file does not block other threads' get
    // and set.
    const juce::ScopedLock sl(lock);
    items = loaded;
    reset = wasReset;
    kept = unreadable;
}

bool SettingsList::save(juce::String* whyNot) const
{
    if (kept)
    {
        if (whyNot != nullptr)
            *whyNot = "the file could not be read at start and is kept as it is (move it away to save the "
                      "settings there)";
        return false;
    }
    if (UserFiles::saveSettings(all()))
        return true;
    if (whyNot != nullptr)
        *whyNot = UserFiles::lastWriteError();
    return false;
}

juce::String SettingsList::get(Entry entry) const
{
    const juce::ScopedLock sl(lock);
    return items[static_cast<int>(entry)];
}

void SettingsList::set(Entry entry, const juce::String& text)
{
    const int index = static_cast<int>(entry);
    const juce::ScopedLock sl(lock);
    // An entry outside the list is ignored, never appended.
    if (index >= 0 && index < items.size())
        items.set(index, text);
}

void SettingsList::ensureHostBlock()
{
    const juce::ScopedLock sl(lock);
    const int first = static_cast<int>(Entry::hostBlockMarker);
    // The marker makes the call repeatable: once entry 10 is "333", entries 10 to 18 are left
    // untouched.
    if (items[first] == "333")
        return;
    const char* block[] = {"333", "0", "0", "0", "0", "0", "0", "402", "0"};
    for (int i = 0; i < 9; ++i)
        if (first + i < items.size())
            items.set(first + i, block[i]);
}

juce::StringArray SettingsList::all() const
{
    const juce::ScopedLock sl(lock);
    return items;
}

int SettingsList::size() const
{
    const juce::ScopedLock sl(lock);
    return items.size();
}
