#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
// Every test gets a fresh home folder, so that the user files written by the
// code under test never touch (or read) the developer's own library, and no
// test starts from the files an earlier test in the same process left behind
// (the sanitizer run executes the whole suite in one process).
class FreshHomePerTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        home = juce::File::createTempFile("toren-test-home");
        home.createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void OnTestEnd(const testing::TestInfo&) override { home.deleteRecursively(); }

    juce::File home;
};
} // namespace

int main(int argc, char** argv)
{
    // The framework starts up before the first test: it gets a home of its own too.
    auto home = juce::File::createTempFile("toren-test-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

#ifdef TOREN_TESTS_SHOW_WINDOWS
    // JUCE installs its X error handlers (and Xlib's thread support) only in
    // a standalone application; without them the first X error a window
    // causes (a property set with no atom) ends the program.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
#endif
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
