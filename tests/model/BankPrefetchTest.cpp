#include "model/BankPrefetch.h"
#include "model/FactoryData.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"

#include <gtest/gtest.h>

namespace
{
void removeBankFiles()
{
    for (const auto& f : UserFiles::libraryFolder().findChildFiles(juce::File::findFiles, false, "TRN_*.dat"))
        f.deleteFile();
}
} // namespace

// The worker reads exactly what loading would read: the user's file of a kind
// where there is one, the factory image otherwise; each image is handed over
// once.
TEST(BankPrefetch, HandsOverWhatLoadingWouldReadOnce)
{
    removeBankFiles();
    const juce::MemoryBlock userPrograms("user programs image", 19);
    ASSERT_TRUE(UserFiles::writeBankFile(toren::kind::program, userPrograms));

    BankPrefetch::start();
    BankPrefetch::start(); // a second start changes nothing
    for (int kind : toren::factoryLoadOrder)
    {
        juce::MemoryBlock image;
        ASSERT_TRUE(BankPrefetch::take(kind, image)) << kind;
        if (kind == toren::kind::program)
            EXPECT_EQ(image, userPrograms);
        else
            EXPECT_EQ(image, FactoryData::builtInImage(kind)) << kind;
        EXPECT_FALSE(BankPrefetch::take(kind, image)) << "only once";
    }
    juce::MemoryBlock none;
    EXPECT_FALSE(BankPrefetch::take(toren::kind::song, none));
    EXPECT_EQ(BankPrefetch::read(toren::kind::program), userPrograms);
    removeBankFiles();
}
