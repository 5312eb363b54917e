/*
 * Checks how user settings live in one library file. loadSettings always returns exactly 50 text
 * items. When the file is missing it writes it with the defaults; when the text is too short or
 * cannot be read it falls back to the defaults and reports a reset. saveSettings writes through
 * writeFileAtomically, so a failed write leaves the old file. CleanSettings makes sure each test
 * starts and ends with the library folder present and no settings file in it.
 */
#include "model/UserFiles.h"

#include <gtest/gtest.h>

namespace
{
// Every test reaches the settings file through this helper, so its name lives in one place.
juce::File settingsFile()
{
    return UserFiles::libraryFile("queliptoren.dat");
}

struct CleanSettings
{
    // Creates the folder first so that loadSettings and replaceWithText have somewhere to write,
    // then removes any file left by an earlier run.
    CleanSettings()
    {
        UserFiles::libraryFolder().createDirectory();
        settingsFile().deleteFile();
    }
    // Deleting on destruction removes the file even when an assertion ends the test early.
    ~CleanSettings() { settingsFile().deleteFile(); }
};
} // namespace

TEST(UserFilesSettings, MissingFileIsCreatedWithTheDefaults)
{
    CleanSettings clean;
    // Starts true, so the test sees loadSettings clear it: a missing file is not counted as a
    // reset.
    bool reset = true;
    const auto items = UserFiles::loadSettings(&reset);
    EXPECT_FALSE(reset);
    EXPECT_TRUE(settingsFile().existsAsFile());
    ASSERT_EQ(items.size(), 50);
    EXPECT_EQ(items[0], "1.0.9");
    EXPECT_EQ(items[1], "-1");
    EXPECT_EQ(items[2], "-1");
    EXPECT_EQ(items[4], "100");
    EXPECT_EQ(items[6], "");
    EXPECT_EQ(items[8], "1");
    EXPECT_EQ(items[42], "0");
    // Each item is saved between "^|" and "|^", so the defaults "1.0.9", "-1", "-1", "-1", "100",
    // "0", "" begin the file exactly as shown.
    EXPECT_TRUE(
        settingsFile().loadFileAsString().startsWith("^|1.0.9|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^"));
}

TEST(UserFilesSettings, ReadingRules)
{
    CleanSettings clean;
    // Each case gives raw file text and the first items expected after loading; the items after
    // those listed are not checked.
    struct Case
    {
        const char* text;
        bool reset;
        std::vector<const char*> first;
    } cases[] = {
        {"^|1.0.9|^^|3|^", true, {"1.0.9", "-1", "-1"}}, // two items: defaults
        {"", true, {"1.0.9", "-1"}},                     // empty file
        {"garbage without markers", true, {"1.0.9", "-1"}},
        {"^|a|^^|2|^^|3|^", false, {"a", "2", "3", "0"}},         // padded with "0"
        {"^|a|^^|2|^^|3|^^|broken", false, {"a", "2", "3", "0"}}, // stops at the broken item
        {"junk^|x|^more^|y|^^|z|^", false, {"x", "y", "z"}},
    };
    // In these cases, text yielding fewer than three items gives the defaults and a reset, and
    // three or more items are kept and padded up to 50. Text outside the markers is skipped, and
    // decoding stops at an item with no closing marker.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(settingsFile().replaceWithText(c.text));
        // Reset to false on each round, so a reset from an earlier case cannot carry over.
        bool reset = false;
        const auto items = UserFiles::loadSettings(&reset);
        EXPECT_EQ(reset, c.reset) << c.text;
        ASSERT_EQ(items.size(), 50) << c.text;
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(items[static_cast<int>(i)], c.first[i]) << c.text << " item " << i;
    }
}

TEST(UserFilesSettings, KeepsAtMostFiftyItemsAndRoundTrips)
{
    CleanSettings clean;
    juce::StringArray many;
    for (int i = 0; i < 70; ++i)
        many.add(juce::String(i));
    // Seventy items, 0 to 69, is more than the file keeps.
    ASSERT_TRUE(UserFiles::saveSettings(many));
    // Only the first 50 reach the file, so the last item read back is "49".
    EXPECT_EQ(UserFiles::decodeSettings(settingsFile().loadFileAsString()).size(), 50);
    const auto items = UserFiles::loadSettings();
    EXPECT_EQ(items[49], "49");
    EXPECT_EQ(UserFiles::decodeSettings(UserFiles::encodeSettings(items)), items);
}

TEST(UserFilesSettings, AtomicWriteLeavesTheOldFileWhenTheWriteFails)
{
    CleanSettings clean;
    ASSERT_TRUE(UserFiles::saveSettings(UserFiles::defaultSettings()));
    const auto before = settingsFile().loadFileAsString();

    // A target that cannot be replaced (a directory in its place) fails and
    // leaves no temporary file behind.
    const auto blocked = UserFiles::libraryFile("blocked.dat");
    // A directory under the target name makes the final replace fail.
    blocked.createDirectory();
    const char data[] = "new";
    EXPECT_FALSE(UserFiles::writeFileAtomically(blocked, data, 3));
    EXPECT_TRUE(blocked.isDirectory());
    blocked.deleteRecursively();

    EXPECT_EQ(settingsFile().loadFileAsString(), before);
    for (const auto& f : UserFiles::libraryFolder().findChildFiles(juce::File::findFiles, false, "*.tmp-*"))
        ADD_FAILURE() << "left behind: " << f.getFileName();
}

TEST(UserFilesSettings, FileThatCannotBeReadIsNeverWrittenOver)
{
    CleanSettings clean;
    // Something that exists under the name but cannot be read as a file.
    ASSERT_TRUE(settingsFile().getChildFile("keep").create().wasOk());
    bool reset = false, unreadable = false;
    // The second flag reports a file that exists but could not be read, separately from the reset
    // flag.
    const auto items = UserFiles::loadSettings(&reset, &unreadable);
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(reset);
    EXPECT_EQ(items, UserFiles::defaultSettings());

    // saveSettings must fail rather than remove the folder, so the child file survives.
    EXPECT_FALSE(UserFiles::saveSettings(items)) << "a folder in its place cannot be replaced";
    EXPECT_TRUE(settingsFile().getChildFile("keep").existsAsFile());
    settingsFile().deleteRecursively();
}
