/*
 * Exercises the UserFiles bank and favourites files in the library folder. bankFileName maps a
 * kind number to its file name, and the name is empty for kinds with no file. writeBankFile and
 * writeFavorites write a temporary file and rename it over the target. The read functions return
 * an empty block, or padded data, when a file is missing or unusable. The LibraryFolder fixture
 * deletes the whole folder before and after each test. The last test checks that
 * removeLeftoverTempFiles removes only the temporaries of writes that can no longer finish.
 */
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace modeltest;

namespace
{
// Wiping the folder on both sides means each test starts with no bank, favourites or temporary
// files and leaves none behind.
struct LibraryFolder : ::testing::Test
{
    void SetUp() override { UserFiles::libraryFolder().deleteRecursively(); }
    void TearDown() override { UserFiles::libraryFolder().deleteRecursively(); }
};
} // namespace

TEST_F(LibraryFolder, BankFileNames)
{
    struct Case
    {
        int kind;
        const char* name;
    };
    // Kinds with an empty name have no bank file, and writeBankFile refuses them, as the last
    // check of the round-trip test shows.
    for (const auto& c :
         {Case{138, "TRN_Program_Data.dat"}, Case{155, "TRN_Setup_Data.dat"},
          Case{156, "TRN_FX_Chain_Data.dat"}, Case{133, "TRN_KeyMap_Data.dat"},
          Case{103, "TRN_Pat_Int_Data.dat"}, Case{163, "TRN_Pat_Shift_Data.dat"},
          Case{164, "TRN_Pat_Vel_Data.dat"}, Case{168, "TRN_Arp_Data.dat"}, Case{112, "TRN_Song_Data.dat"},
          Case{149, "TRN_Alg_Data.dat"}, Case{151, ""}, Case{158, ""}, Case{0, ""}})
        EXPECT_EQ(UserFiles::bankFileName(c.kind), c.name) << c.kind;
    // Only the end of the path is fixed; the part before it comes from UserFiles.
    EXPECT_TRUE(UserFiles::libraryFolder().getFullPathName().endsWith("Library/Toren"));
}

TEST_F(LibraryFolder, BankFileRoundTripsByteForByte)
{
    // The fixture has just emptied the folder, so a missing file reads as an empty block.
    EXPECT_TRUE(UserFiles::readBankFile(138).isEmpty());
    // The fixed seed 7 gives the same 300000 random bytes on every run.
    juce::Random rng(7);
    juce::MemoryBlock image(300000);
    for (size_t i = 0; i < image.getSize(); ++i)
        image[i] = static_cast<char>(rng.nextInt(256));
    ASSERT_TRUE(UserFiles::writeBankFile(138, image));
    EXPECT_EQ(UserFiles::readBankFile(138), image);
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Program_Data.dat").existsAsFile());

    // A shorter image replaces the file completely; no temporary is left.
    ASSERT_TRUE(UserFiles::writeBankFile(138, toBlock({1, 2, 3})));
    EXPECT_EQ(fromBlock(UserFiles::readBankFile(138)), (Bytes{1, 2, 3}));
    // Exactly one entry is left in the folder, the bank file, with no temporary beside it.
    EXPECT_EQ(UserFiles::libraryFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
    // This kind has no file name in the table above, so the write is refused.
    EXPECT_FALSE(UserFiles::writeBankFile(151, image));
}

TEST_F(LibraryFolder, FailedWriteIsReportedAndLeavesNoPartialFile)
{
    // The target name is taken by a folder: the rename over it fails.
    const auto blocker = UserFiles::libraryFile("TRN_Setup_Data.dat");
    // A folder holding a file takes the bank file's name, so a rename over it cannot succeed.
    ASSERT_TRUE(blocker.getChildFile("keep").create().wasOk());
    EXPECT_FALSE(UserFiles::writeBankFile(155, toBlock({1, 2})));
    // lastWriteError keeps the reason for the last failed write: this fixed phrase, followed by
    // detail.
    EXPECT_TRUE(UserFiles::lastWriteError().startsWith("the file cannot be replaced: "))
        << UserFiles::lastWriteError();
    EXPECT_TRUE(blocker.getChildFile("keep").existsAsFile());
    // There is still one entry, the blocking folder, so the temporary written before the failed
    // rename is gone.
    EXPECT_EQ(UserFiles::libraryFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
    EXPECT_TRUE(UserFiles::readBankFile(155).isEmpty());
}

TEST_F(LibraryFolder, BankFileTooLargeToBeABankReadsAsMissing)
{
    // A sparse file: large on paper, nothing on disk.
    const auto file = UserFiles::libraryFile("TRN_KeyMap_Data.dat");
    ASSERT_TRUE(file.create().wasOk());
    // Truncating to maxBankFileSize + 1 makes the file one byte over the limit, and readBankFile
    // treats it as missing.
    ASSERT_EQ(::truncate(file.getFullPathName().toRawUTF8(), UserFiles::maxBankFileSize + 1), 0);
    EXPECT_TRUE(UserFiles::readBankFile(133).isEmpty());
    // At 1000 bytes, under the limit, the same file reads whole: 1000 zero bytes.
    ASSERT_EQ(::truncate(file.getFullPathName().toRawUTF8(), 1000), 0);
    EXPECT_EQ(UserFiles::readBankFile(133).getSize(), 1000u);
}

TEST_F(LibraryFolder, Favorites)
{
    // With no file, the favourites read as 96 zero bytes.
    EXPECT_EQ(fromBlock(UserFiles::readFavorites()), Bytes(96, 0));
    Bytes favorites(96, 0);
    put(favorites, 3 * 5, {1, 0x04, 0x00}); // slot 5: multi 1024
    ASSERT_TRUE(UserFiles::writeFavorites(toBlock(favorites)));
    EXPECT_EQ(fromBlock(UserFiles::readFavorites()), favorites);
    // Only a block of exactly 96 bytes is written; 95 or 97 bytes are refused and the stored
    // favourites stay.
    EXPECT_FALSE(UserFiles::writeFavorites(toBlock(Bytes(95, 1))));
    EXPECT_FALSE(UserFiles::writeFavorites(toBlock(Bytes(97, 1))));
    EXPECT_EQ(fromBlock(UserFiles::readFavorites()), favorites);

    // A file of another size is cut or padded to 96 bytes.
    const auto file = UserFiles::libraryFile("Favorites.dat");
    file.replaceWithData(Bytes(10, 7).data(), 10);
    auto expected = Bytes(10, 7);
    expected.resize(96, 0);
    EXPECT_EQ(fromBlock(UserFiles::readFavorites()), expected);
    // A 5000-byte file gives only its first 96 bytes.
    file.replaceWithData(Bytes(5000, 3).data(), 5000);
    EXPECT_EQ(fromBlock(UserFiles::readFavorites()), Bytes(96, 3));
}

TEST_F(LibraryFolder, LeftoverTempFilesOfEndedWritesAreRemoved)
{
    // A process that has ended: its writes can never finish.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);

    const auto folder = UserFiles::libraryFolder();
    ASSERT_TRUE(folder.createDirectory());
    struct Case
    {
        juce::String name;
        bool removed;
    };
    // The temporary names carry a process id after ".tmp-". Both the leftover of the ended child
    // and the older name without a process id are removed. The current process's own temporary,
    // and names outside the pattern, are kept.
    const Case cases[] = {
        {".TRN_Program_Data.dat.tmp-" + juce::String(child) + "-1a2b", true}, // cut off by a crash
        {".Favorites.dat.tmp-7f3e9a01", true},                                // earlier naming, no process
        {".queliptoren.dat.tmp-" + juce::String(::getpid()) + "-55", false},  // a write going on now
        {"notes.tmp-1-2", false},                                             // not one of ours
        {"TRN_Program_Data.dat", false},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(folder.getChildFile(c.name).replaceWithText("x")) << c.name;
    // Two of the five files are removed.
    EXPECT_EQ(UserFiles::removeLeftoverTempFiles(), 2);
    for (const auto& c : cases)
        EXPECT_EQ(folder.getChildFile(c.name).existsAsFile(), !c.removed) << c.name;

    // A finished write leaves nothing to remove.
    ASSERT_TRUE(UserFiles::writeBankFile(155, toBlock({1, 2, 3})));
    EXPECT_EQ(UserFiles::removeLeftoverTempFiles(), 0);
}
