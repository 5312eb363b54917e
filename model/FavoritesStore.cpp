/*
 * Keeps the favourites as a 96-byte block of 32 three-byte slots that load fills from the user
 * file and assign edits and saves whole. The damaged flag set by load blocks every assign until
 * load runs again. trouble holds the message problem() shows, cleared on success.
 */
#include "model/FavoritesStore.h"

#include "model/UserFiles.h"

namespace
{
const char* const fileName = "Favorites.dat";

bool isSlot(int slot)
{
    return slot >= 0 && slot < FavoritesStore::slotCount;
}
} // namespace

// Zero-filled, so before load every slot reads as an empty program slot.
FavoritesStore::FavoritesStore() : bytes(static_cast<size_t>(slotCount * entrySize), true) {}

void FavoritesStore::load()
{
    bytes = UserFiles::readFavorites(&damaged);
    // A kind other than program or multi is not a slot this application
    // wrote either.
    for (int slot = 0; slot < slotCount && !damaged; ++slot)
        damaged = static_cast<juce::uint8>(bytes[static_cast<size_t>(slot * entrySize)]) > multi;
    if (damaged)
    {
        // Only the in-memory copy is zeroed; the file stays as it is because assign refuses while
        // damaged.
        bytes.fillWith(0);
        const auto file = UserFiles::libraryFile(fileName);
        trouble = "The favorites file " + file.getFullPathName() +
                  " could not be read as favorites, so the slots show empty and nothing is saved over it. "
                  "Move the file out of the folder (or repair it) and open FAVORITES again to use the slots.";
    }
    else
    {
        trouble.clear();
    }
}

FavoritesStore::Entry FavoritesStore::entry(int slot) const
{
    return decode(bytes, slot);
}

bool FavoritesStore::assign(int slot, int kind, int id)
{
    if (!isSlot(slot))
        return false;
    if (damaged)
        return false; // problem() already says why and what to do
    // The slot is changed before saving, so after a failed write it keeps its new content for this
    // run.
    encode(bytes, slot, {kind, id});
    if (!UserFiles::writeFavorites(bytes))
    {
        trouble = "Could not save the favorites to " + UserFiles::libraryFile(fileName).getFullPathName() +
                  ": " + UserFiles::lastWriteError() +
                  ". Make room on the disk or make the folder writable, then assign the slot again.";
        return false;
    }
    trouble.clear();
    return true;
}

FavoritesStore::Entry FavoritesStore::decode(const juce::MemoryBlock& table, int slot)
{
    Entry e;
    const auto at = static_cast<size_t>(slot * entrySize);
    // A slot out of range or a short table gives the default Entry, which isEmpty.
    if (!isSlot(slot) || table.getSize() < at + entrySize)
        return e;
    e.kind = static_cast<juce::uint8>(table[at]);
    // High byte first: 0x01 0x2C gives ID 300.
    e.id = static_cast<juce::uint8>(table[at + 1]) * 256 + static_cast<juce::uint8>(table[at + 2]);
    return e;
}

void FavoritesStore::encode(juce::MemoryBlock& table, int slot, const Entry& entry)
{
    const auto at = static_cast<size_t>(slot * entrySize);
    if (!isSlot(slot) || table.getSize() < at + entrySize)
        return;
    // IDs are clamped to 0..65535 before splitting; the kind keeps only its low 8 bits.
    const int id = juce::jlimit(0, 0xFFFF, entry.id);
    table[at] = static_cast<char>(entry.kind & 0xFF);
    table[at + 1] = static_cast<char>((id >> 8) & 0xFF);
    table[at + 2] = static_cast<char>(id & 0xFF);
}
