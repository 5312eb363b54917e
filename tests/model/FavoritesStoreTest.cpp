/*
 * Tests FavoritesStore, which keeps favorites as a kind and an id per slot in Favorites.dat in the
 * user library folder. load reads the file, assign changes a slot and saves, and entry reads a
 * slot back. isDamaged and problem report a file that cannot be used. The fixture deletes the
 * library folder before and after each test, first giving write access back, because one test
 * makes the folder read-only. The tests cover the byte layout, a missing file, damaged files that
 * must be refused and kept, and a save that fails.
 */
#include "model/FavoritesStore.h"
#include "model/UserFiles.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace modeltest;

namespace
{
struct Favorites : ::testing::Test
{
    void SetUp() override { UserFiles::libraryFolder().deleteRecursively(); }
    void TearDown() override
    {
        const auto folder = UserFiles::libraryFolder();
        // Write access is restored recursively and the folder is set to 0755, so deleteRecursively
        // can remove it after the read-only test.
        folder.setReadOnly(false, true);
        ::chmod(folder.getFullPathName().toRawUTF8(), 0755);
        folder.deleteRecursively();
    }

    static juce::File file() { return UserFiles::libraryFile("Favorites.dat"); }
    // A missing file reads as no bytes.
    static Bytes onDisk()
    {
        juce::MemoryBlock data;
        file().loadFileAsData(data);
        return fromBlock(data);
    }
};
} // namespace

TEST_F(Favorites, EntriesAreAKindAndABigEndianIdAtThreeBytesASlot)
{
    struct Case
    {
        int slot, kind, id;
        Bytes bytes; // at 3 x slot
    };
    // The first byte is the kind (0 for program, 1 for multi), then the id big-endian: 1234 =
    // 0x04D2 gives 0x04, 0xD2, and 4095 gives 0x0F, 0xFF.
    const Case cases[] = {
        {0, FavoritesStore::program, 1, {0, 0x00, 0x01}},
        {5, FavoritesStore::program, 1234, {0, 0x04, 0xD2}},
        {17, FavoritesStore::multi, 1024, {1, 0x04, 0x00}},
        {31, FavoritesStore::program, 4095, {0, 0x0F, 0xFF}},
    };
    FavoritesStore store;
    store.load();
    for (const auto& c : cases)
    {
        ASSERT_TRUE(store.assign(c.slot, c.kind, c.id)) << store.problem();
        const auto disk = onDisk();
        // Every assignment rewrites all 96 = 32 × 3 bytes.
        ASSERT_EQ(disk.size(), 96u) << "the whole table is saved at once";
        EXPECT_EQ(Bytes(disk.begin() + 3 * c.slot, disk.begin() + 3 * c.slot + 3), c.bytes) << c.slot;
    }
    // Read back by a store of a later run.
    FavoritesStore again;
    // A fresh store reads back every assigned entry, while slot 1, never assigned, stays empty.
    again.load();
    for (const auto& c : cases)
        EXPECT_EQ(again.entry(c.slot), (FavoritesStore::Entry{c.kind, c.id})) << c.slot;
    EXPECT_TRUE(again.entry(1).isEmpty());
    EXPECT_TRUE(again.entry(32).isEmpty()) << "no slot past the last";
    // Slot 32 is refused, but the refusal leaves problem empty.
    EXPECT_FALSE(again.assign(32, 0, 5));
    EXPECT_TRUE(again.problem().isEmpty());
}

TEST_F(Favorites, AMissingFileIsThirtyTwoEmptySlotsAndNothingIsWrittenUntilAnAssignment)
{
    FavoritesStore store;
    store.load();
    EXPECT_FALSE(store.isDamaged());
    for (int slot = 0; slot < FavoritesStore::slotCount; ++slot)
        EXPECT_TRUE(store.entry(slot).isEmpty()) << slot;
    // Loading a missing file creates nothing.
    EXPECT_FALSE(file().exists());
}

TEST_F(Favorites, ADamagedFileIsRefusedAndLeftAsItIs)
{
    struct Case
    {
        const char* what;
        Bytes content;
    };
    Bytes badKind(96, 0);
    // Byte 12 = 3 × 4 is slot 4's kind byte.
    badKind[3 * 4] = 7; // slot 4 of a kind that does not exist
    const Case cases[] = {
        {"too short", Bytes(50, 1)},
        {"too long", Bytes(97, 0)},
        {"a kind that does not exist", badKind},
    };
    for (const auto& c : cases)
    {
        // The folder is created in each round so the file can be written.
        UserFiles::libraryFolder().createDirectory();
        ASSERT_TRUE(file().replaceWithData(c.content.data(), c.content.size()));
        FavoritesStore store;
        store.load();
        EXPECT_TRUE(store.isDamaged()) << c.what;
        EXPECT_TRUE(store.problem().contains(file().getFullPathName())) << c.what;
        EXPECT_TRUE(store.problem().contains("Move the file")) << "says what to do: " << c.what;
        for (int slot = 0; slot < FavoritesStore::slotCount; ++slot)
            EXPECT_TRUE(store.entry(slot).isEmpty()) << c.what;
        // A damaged store refuses every assignment, and the file stays byte for byte as it was.
        EXPECT_FALSE(store.assign(3, FavoritesStore::program, 12)) << c.what;
        EXPECT_TRUE(store.entry(3).isEmpty()) << c.what;
        EXPECT_EQ(onDisk(), c.content) << "left as it is: " << c.what;
    }

    // A name that cannot be read as a file at all (a folder has taken it;
    // unlike missing read permissions, this holds for every user).
    ASSERT_TRUE(file().deleteFile());
    // Creating a child file makes Favorites.dat a folder.
    ASSERT_TRUE(file().getChildFile("keep").create().wasOk());
    FavoritesStore store;
    store.load();
    EXPECT_TRUE(store.isDamaged());
    EXPECT_FALSE(store.assign(0, FavoritesStore::program, 3));
    EXPECT_TRUE(file().getChildFile("keep").existsAsFile()) << "left as it is";
    // The folder is removed so TearDown starts from a plain tree.
    file().deleteRecursively();
}

TEST_F(Favorites, AFailedSaveKeepsTheFileAndSaysWhatToDo)
{
    FavoritesStore store;
    store.load();
    // The first save succeeds, and its bytes are what must survive.
    ASSERT_TRUE(store.assign(2, FavoritesStore::program, 9));
    const auto before = onDisk();
    // The folder cannot take the new file.
    ASSERT_EQ(::chmod(UserFiles::libraryFolder().getFullPathName().toRawUTF8(), 0555), 0);
    // If the folder is still writable after chmod 0555, the permission bits do not bind this user,
    // and the test is skipped.
    if (::access(UserFiles::libraryFolder().getFullPathName().toRawUTF8(), W_OK) == 0)
        GTEST_SKIP() << "running as a user who writes any folder";
    // The failed save returns false, and the problem text names both the failure and the need for
    // a writable folder.
    EXPECT_FALSE(store.assign(2, FavoritesStore::program, 10));
    EXPECT_TRUE(store.problem().contains("Could not save the favorites"));
    EXPECT_TRUE(store.problem().contains("writable"));
    EXPECT_EQ(onDisk(), before) << "the previous file is intact";
}
