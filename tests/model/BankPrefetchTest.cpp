#include "model/BankPrefetch.h"
#include "model/FactoryData.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

// The worker reads exactly what loading would read: the user's file of a kind
// where there is one, the factory image otherwise, and whether a user file was
// there but could not be read; each image is handed over once.
TEST(BankPrefetch, HandsOverWhatLoadingWouldReadOnce)
{
    const juce::MemoryBlock userPrograms("user programs image", 19);
    ASSERT_TRUE(UserFiles::writeBankFile(toren::kind::program, userPrograms));
    // Too large to be a bank: read as missing, but reported.
    const auto keyMaps = UserFiles::libraryFile(UserFiles::bankFileName(toren::kind::keyMap));
    ASSERT_TRUE(keyMaps.create().wasOk());
    ASSERT_EQ(::truncate(keyMaps.getFullPathName().toRawUTF8(), UserFiles::maxBankFileSize + 1), 0);

    BankPrefetch::start();
    BankPrefetch::start(); // a second start changes nothing
    for (int kind : toren::factoryLoadOrder)
    {
        juce::MemoryBlock image;
        bool unreadable = true;
        ASSERT_TRUE(BankPrefetch::take(kind, image, unreadable)) << kind;
        if (kind == toren::kind::program)
            EXPECT_EQ(image, userPrograms);
        else
            EXPECT_EQ(image, FactoryData::builtInImage(kind)) << kind;
        EXPECT_EQ(unreadable, kind == toren::kind::keyMap) << kind;
        EXPECT_FALSE(BankPrefetch::take(kind, image, unreadable)) << "only once";
    }
    juce::MemoryBlock none;
    bool unreadable = true;
    EXPECT_FALSE(BankPrefetch::take(toren::kind::song, none, unreadable));
    EXPECT_EQ(BankPrefetch::read(toren::kind::program, unreadable), userPrograms);
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(BankPrefetch::read(toren::kind::keyMap, unreadable),
              FactoryData::builtInImage(toren::kind::keyMap));
    EXPECT_TRUE(unreadable);
}
