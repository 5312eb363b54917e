#include "core/SettingsList.h"
#include "model/UserFiles.h"

#include <gtest/gtest.h>

namespace
{
juce::File settingsFile()
{
    return UserFiles::libraryFile("queliptoren.dat");
}
} // namespace

TEST(SettingsList, FileThatCannotBeReadIsKeptAndNeverWrittenOver)
{
    settingsFile().deleteRecursively();
    // Something that exists under the name but cannot be read as a file.
    ASSERT_TRUE(settingsFile().getChildFile("keep").create().wasOk());
    SettingsList list;
    list.load();
    EXPECT_TRUE(list.isFileKept());
    EXPECT_EQ(list.get(SettingsList::Entry::channel), "1");
    list.setInt(SettingsList::Entry::midiInput, 3);
    EXPECT_FALSE(list.save());
    EXPECT_TRUE(settingsFile().getChildFile("keep").existsAsFile()) << "left as it was";
    settingsFile().deleteRecursively();

    // A file that reads, even a damaged one, is reset and written as before.
    ASSERT_TRUE(settingsFile().replaceWithText("garbage without markers"));
    SettingsList readable;
    readable.load();
    EXPECT_FALSE(readable.isFileKept());
    EXPECT_TRUE(readable.wasReset());
    EXPECT_TRUE(readable.save());
    EXPECT_TRUE(settingsFile().loadFileAsString().startsWith("^|1.0.9|^"));
    settingsFile().deleteFile();
}
