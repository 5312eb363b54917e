/*
 * Drives the library window through the whole editor as a user would. Buttons are found in the
 * component tree and clicked, questions are answered by typing into the name field and clicking
 * the answer's button, and file dialogs are answered from a map keyed by dialog kind through
 * FileMan::responder. After each action settle() runs the posted work, so async replies land
 * before anything is checked. Each test starts with no working file and an empty temporary folder.
 * Results are read from the list, the host program parameters, the MIDI the harness recorded and
 * the bytes on disk.
 */
#include "core/HostParameterTable.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "library/ArrangementLibraryFile.h"
#include "library/FileMan.h"
#include "library/LIB_win.h"
#include "library/LibClass.h"
#include "library/StsFile.h"
#include "support/PageHarness.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace toren::test;

namespace
{
using Lib = ArrangementLibraryFile;

// Depth-first search of the whole subtree. It returns the first LibBut with the id, or nullptr,
// which callers turn into a failed assertion.
LibBut* buttonIn(juce::Component& root, int id)
{
    for (auto* child : root.getChildren())
    {
        if (auto* b = dynamic_cast<LibBut*>(child); b != nullptr && b->getId() == id)
            return b;
        if (auto* found = buttonIn(*child, id))
            return found;
    }
    return nullptr;
}

void settle()
{
    // A click, its async answer (a file chosen), a close broadcast and the
    // request it makes each take one pass.
    for (int i = 0; i < 4; ++i)
        runPosted();
}

// The whole editor with the library window opened from the tab bar's code;
// the file dialogs are answered by the test, per kind.
struct LibraryWindow : ::testing::Test
{
    std::unique_ptr<EditorHarness> e;
    std::map<FileMan::Kind, juce::File> answers;
    std::vector<FileMan::Kind> asked;
    // Deleted in SetUp and TearDown, so every test opens the window on a missing working file,
    // which reads as an empty library.
    juce::File working = LIB_win::defaultWorkingFile();
    // Only a fresh temporary path at first; SetUp turns it into a folder for the files the tests
    // write.
    juce::File folder = juce::File::createTempFile("toren-libwin");

    void SetUp() override
    {
        folder.createDirectory();
        working.deleteFile();
        // Every dialog request is recorded in order. A kind with no answer in the map gets a
        // default juce::File, which the window treats as the user giving up. The responder is set
        // before the editor exists, so no dialog reaches the real one.
        FileMan::responder = [this](FileMan::Kind kind, const juce::String&)
        {
            asked.push_back(kind);
            const auto it = answers.find(kind);
            return it == answers.end() ? juce::File() : it->second;
        };
        e = std::make_unique<EditorHarness>();
        e->main->showAbout(false);
        settle();
    }
    void TearDown() override
    {
        // The editor goes first, while the responder is still set, and only then are the files
        // removed.
        e.reset();
        FileMan::responder = nullptr;
        working.deleteFile();
        folder.deleteRecursively();
    }

    // Returns nullptr once the window has closed, and the tests check that after DONE and CANCEL.
    LIB_win* window() { return e->main->getPages().get<LIB_win>(PageCode::libraryWindow); }
    LibClass& lib() { return window()->getContent(); }
    StsFile& list() { return lib().getList(); }

    void open()
    {
        // Opens the window the same way the tab bar does, so both the path that creates the window
        // and the path that shows it are exercised.
        e->main->handleTab(FrameCode::tabLibrary);
        settle();
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(window()->isShown());
    }
    void press(int id)
    {
        auto* b = buttonIn(lib(), id);
        ASSERT_NE(b, nullptr) << id;
        click(*b);
        settle();
    }
    // Answers the open question as the user does: the name typed, then a
    // click on the answer's button.
    void answer(LibQuestion::Answer a, const juce::String& typed = {})
    {
        auto& q = lib().getQuestion();
        ASSERT_TRUE(q.isAsking());
        // Setting the text whenever the field is shown means an empty `typed` clears a suggested
        // name such as "Untitled" instead of keeping it.
        if (typed.isNotEmpty() || q.getNameField().isVisible())
            q.getNameField().setText(typed, false);
        // Any answer other than first or cancel maps to the NO button.
        const int id = a == LibQuestion::first    ? LibQuestion::firstButtonId
                       : a == LibQuestion::cancel ? LibQuestion::cancelButtonId
                                                  : LibQuestion::noButtonId;
        auto* b = buttonIn(q, id);
        ASSERT_NE(b, nullptr);
        // A hidden button means the question does not offer that answer, so the test fails here
        // rather than clicking something the user cannot reach.
        ASSERT_TRUE(b->isVisible());
        click(*b);
        settle();
    }
    void setPrograms(int first)
    {
        for (int c = 0; c < 16; ++c)
            e->state().setHostParameter(HostParameterTable::programIndex(c), first + c, false);
        settle();
    }
    std::array<int, 16> programsNow()
    {
        std::array<int, 16> p{};
        for (int c = 0; c < 16; ++c)
            p[static_cast<size_t>(c)] = e->state().getHostParameter(HostParameterTable::programIndex(c));
        return p;
    }
    void addCurrent(const juce::String& name)
    {
        // ADD CURRENT asks for a name, and the fixture accepts it with the given text.
        press(LibClass::addCurrentButton);
        answer(LibQuestion::first, name);
    }
    juce::MemoryBlock bytesOf(const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData(b);
        return b;
    }
    // A library of `n` entries written straight to a file.
    juce::File libraryFile(const juce::String& name, std::initializer_list<const char*> names)
    {
        std::vector<Lib::Entry> entries;
        for (const char* n : names)
            entries.push_back(Lib::Entry::make(n, juce::MemoryBlock("TorenPluginSettingsVersion100", 29)));
        const auto f = folder.getChildFile(name);
        EXPECT_TRUE(Lib::write(f, entries));
        return f;
    }
};

std::vector<juce::String> namesOf(const StsFile& l)
{
    std::vector<juce::String> out;
    for (const auto& entry : l.entries())
        out.push_back(entry.name());
    return out;
}
} // namespace

TEST_F(LibraryWindow, AddRenameDoneThenApplyBringsTheProgramsBackAndSendsThem)
{
    // Programs 30 to 45 on channels 0 to 15, set before the window opens so the added entry
    // captures them.
    setPrograms(30);
    const auto saved = programsNow();
    open();
    addCurrent("Evening");
    ASSERT_EQ(list().size(), 1);
    EXPECT_EQ(list().selectedIndex(), 0);
    EXPECT_TRUE(list().isModified());
    EXPECT_EQ(lib().getPreview().getPrograms(), saved)
        << "the preview shows what the entry puts on the channels";

    press(LibClass::renameButton);
    EXPECT_EQ(lib().getQuestion().getMessage(), "Rename Evening:");
    answer(LibQuestion::first, "Late Set");
    EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Late Set"});

    press(LibClass::doneButton);
    EXPECT_EQ(window(), nullptr) << "DONE closes the window";
    const auto onDisk = Lib::read(working);
    ASSERT_TRUE(onDisk.ok);
    ASSERT_EQ(onDisk.entries.size(), 1u);
    EXPECT_EQ(onDisk.entries[0].name(), "Late Set");
    EXPECT_EQ(onDisk.entries[0].channelPrograms(), saved);

    setPrograms(1);
    // Reopening below must read the working file that DONE wrote, since the window was closed.
    e->forget();
    open();
    ASSERT_EQ(namesOf(list()), std::vector<juce::String>{"Late Set"}) << "the window reads the working file";
    list().select(0);
    press(LibClass::applyButton);
    EXPECT_EQ(programsNow(), saved);
    // Each channel's select message must be somewhere in what was sent; the order is not checked.
    // The id is split into two 7-bit bytes, so channel 0 with program 30 gives 00 00 1E.
    const auto sent = e->sent(16);
    for (int c = 0; c < 16; ++c)
    {
        const int id = saved[static_cast<size_t>(c)];
        const auto select =
            juce::String::formatted("F0 07 41 01 00 20 %02X %02X %02X F7", c, id / 128, id % 128);
        EXPECT_NE(std::find(sent.begin(), sent.end(), select), sent.end()) << select;
    }
}

TEST_F(LibraryWindow, ButtonsFollowTheListAndTheSelection)
{
    open();
    // Each case lists whether the button is enabled with an empty list, with entries but none
    // selected, and with an entry selected.
    const auto enabled = [this](int id) { return lib().getButton(id)->isEnabled(); };
    struct Case
    {
        int id;
        bool empty, withEntries, selected;
    };
    const Case cases[] = {
        {LibClass::doneButton, true, true, true},        {LibClass::cancelButton, true, true, true},
        {LibClass::addCurrentButton, true, true, true},  {LibClass::clearAllButton, false, true, true},
        {LibClass::saveButton, false, true, true},       {LibClass::renameButton, false, false, true},
        {LibClass::deleteButton, false, false, true},    {LibClass::applyButton, false, false, true},
        {LibClass::exportButton, false, false, true},    {LibClass::loadWorkingButton, false, false, false},
        {LibClass::exchangeButton, false, false, false}, {LibClass::loadButton, true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enabled(c.id), c.empty) << "empty list, button " << c.id;
    addCurrent("A");
    addCurrent("B");
    // -1 clears the selection while the two entries stay.
    list().select(-1);
    for (const auto& c : cases)
        EXPECT_EQ(enabled(c.id), c.withEntries) << "entries, none selected, button " << c.id;
    list().select(1);
    for (const auto& c : cases)
        EXPECT_EQ(enabled(c.id), c.selected) << "entry selected, button " << c.id;
    // With entry 1 of 2 selected, it can move up but not down.
    EXPECT_TRUE(enabled(LibClass::moveUpButton));
    EXPECT_FALSE(enabled(LibClass::moveDownButton)) << "the last entry cannot go further down";

    // A disabled button does nothing, however it is pressed.
    list().select(-1);
    // press is called on the content directly instead of clicking, so the enabled check must sit
    // in the press path itself.
    lib().press(LibClass::deleteButton);
    EXPECT_FALSE(lib().getQuestion().isAsking());
}

TEST_F(LibraryWindow, NamesAsTyped)
{
    open();
    // A name of spaces is trimmed to nothing, and nothing becomes "Untitled".
    addCurrent("   ");
    EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Untitled"}) << "an empty name is \"Untitled\"";
    press(LibClass::renameButton);
    answer(LibQuestion::first, "  ");
    EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Untitled"}) << "an empty rename changes nothing";
    press(LibClass::renameButton);
    // CANCEL drops the typed name even though the field holds text.
    answer(LibQuestion::cancel, "Other");
    EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Untitled"});
    press(LibClass::addCurrentButton);
    EXPECT_EQ(lib().getQuestion().getMessage(), "Name:");
    // The suggested name is already in the field. answer() then clears it, and cancelling adds no
    // entry.
    EXPECT_EQ(lib().getQuestion().getNameField().getText(), "Untitled");
    answer(LibQuestion::cancel);
    EXPECT_EQ(list().size(), 1);
}

TEST_F(LibraryWindow, EntriesMoveWithTheirSelectionAndDeleteAsks)
{
    open();
    for (const char* n : {"One", "Two", "Three"})
        addCurrent(n);
    // Cleared first so that isModified below proves that moving an entry marks the list.
    list().setModified(false);
    list().select(2);
    press(LibClass::moveUpButton);
    // "Three" moves from index 2 to 0 and the selection goes with it.
    press(LibClass::moveUpButton);
    EXPECT_EQ(namesOf(list()), (std::vector<juce::String>{"Three", "One", "Two"}));
    EXPECT_EQ(list().selectedIndex(), 0);
    EXPECT_TRUE(list().isModified());
    press(LibClass::moveDownButton);
    EXPECT_EQ(namesOf(list()), (std::vector<juce::String>{"One", "Three", "Two"}));
    EXPECT_EQ(list().selectedIndex(), 1);

    press(LibClass::deleteButton);
    // The question names the selected entry. It also offers NO, which the name questions above did
    // not use.
    EXPECT_EQ(lib().getQuestion().getMessage(), "Delete Three ?");
    EXPECT_TRUE(buttonIn(lib().getQuestion(), LibQuestion::noButtonId)->isVisible());
    answer(LibQuestion::no);
    EXPECT_FALSE(lib().getQuestion().isAsking());
    EXPECT_EQ(list().size(), 3) << "NO deletes nothing";
}

TEST_F(LibraryWindow, DeleteIsUndoneByCancelAndKeptByDone)
{
    // Entries with empty arrangements are enough here, since only names and counts are checked.
    ASSERT_TRUE(Lib::write(working, {Lib::Entry::make("Kept", {}), Lib::Entry::make("Gone", {})}));
    open();
    list().select(1);
    press(LibClass::deleteButton);
    // YES deletes from the list in the window only; the working file still holds both entries
    // until DONE.
    answer(LibQuestion::first);
    EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Kept"});

    // CANCEL with an edit no file holds asks first; NO drops the edit.
    press(LibClass::cancelButton);
    EXPECT_EQ(lib().getQuestion().getMessage(), "Save changes?");
    answer(LibQuestion::no);
    EXPECT_EQ(window(), nullptr);
    // NO throws the edit away without touching any file, so reopening reads both entries again.
    EXPECT_EQ(Lib::read(working).entries.size(), 2u) << "the working file is untouched";
    open();
    EXPECT_EQ(namesOf(list()), (std::vector<juce::String>{"Kept", "Gone"})) << "the deleted entry is back";

    list().select(1);
    press(LibClass::deleteButton);
    answer(LibQuestion::first);
    press(LibClass::doneButton);
    EXPECT_EQ(window(), nullptr);
    const auto after = Lib::read(working);
    ASSERT_EQ(after.entries.size(), 1u);
    EXPECT_EQ(after.entries[0].name(), "Kept");
}

TEST_F(LibraryWindow, SaveChangesGuardsEveryWayOut)
{
    open();
    addCurrent("Draft");

    // Closing: CANCEL stays with the edit, YES writes the working file.
    press(LibClass::cancelButton);
    // CANCEL on the save question keeps the window, the edit and the missing working file.
    answer(LibQuestion::cancel);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(list().size(), 1);
    EXPECT_FALSE(working.exists());
    // Esc takes the same path as CANCEL, so it too asks before closing.
    window()->dismiss(); // Esc is CANCEL
    EXPECT_EQ(lib().getQuestion().getMessage(), "Save changes?");
    answer(LibQuestion::first);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(Lib::read(working).entries.size(), 1u);

    // Loading another library: YES saves to a chosen file first, then loads.
    const auto other = libraryFile("other.torenarrlib", {"X", "Y"});
    const auto savedTo = folder.getChildFile("mine.torenarrlib");
    answers[FileMan::Kind::saveLibrary] = savedTo;
    answers[FileMan::Kind::loadLibrary] = other;
    open();
    addCurrent("Second");
    press(LibClass::loadButton);
    // The dialogs wait for the question: answering CANCEL must leave both the dialogs and the list
    // untouched.
    EXPECT_TRUE(asked.empty()) << "no file dialog before the question is answered";
    answer(LibQuestion::cancel);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(list().size(), 2);
    press(LibClass::loadButton);
    answer(LibQuestion::first);
    // YES asks where to save, writes there, and only then asks which library to load.
    EXPECT_EQ(asked, (std::vector<FileMan::Kind>{FileMan::Kind::saveLibrary, FileMan::Kind::loadLibrary}));
    EXPECT_EQ(Lib::read(savedTo).entries.size(), 2u);
    EXPECT_EQ(namesOf(list()), (std::vector<juce::String>{"X", "Y"}));
    // The loaded library is exactly what its file holds, so it starts unmodified.
    EXPECT_FALSE(list().isModified());

    // A save the user gives up (no file chosen) stops the load.
    asked.clear();
    addCurrent("Third");
    // With no save answer, YES leads to a save the user gives up, and the load that should follow
    // is dropped.
    answers.erase(FileMan::Kind::saveLibrary);
    press(LibClass::loadButton);
    answer(LibQuestion::first);
    EXPECT_EQ(asked, std::vector<FileMan::Kind>{FileMan::Kind::saveLibrary});
    EXPECT_EQ(list().size(), 3) << "nothing loaded over the edits";

    // Clearing: a given-up save keeps the list too; NO clears.
    press(LibClass::clearAllButton);
    // The save answer is still missing, so YES here also gives up the save and nothing is cleared.
    answer(LibQuestion::first);
    EXPECT_EQ(list().size(), 3);
    press(LibClass::clearAllButton);
    answer(LibQuestion::no);
    EXPECT_EQ(list().size(), 0);

    // Quitting: CANCEL stays, NO goes, and with nothing to lose nothing asks.
    int quits = 0;
    addCurrent("Fourth");
    // Quitting asks while the list holds an unsaved edit, and the callback runs only once the
    // question allows the quit.
    e->main->askBeforeQuitting([&quits] { ++quits; });
    answer(LibQuestion::cancel);
    EXPECT_EQ(quits, 0);
    e->main->askBeforeQuitting([&quits] { ++quits; });
    // YES on quitting writes the working file, not a chosen one, and then runs the quit callback.
    answer(LibQuestion::first);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Fourth"});
    EXPECT_EQ(Lib::read(working).entries.size(), 1u) << "YES wrote the working file before the quit went on";
    // The list was just saved, so nothing is at stake: no question, and the callback runs at once.
    e->main->askBeforeQuitting([&quits] { ++quits; });
    EXPECT_FALSE(lib().getQuestion().isAsking());
    EXPECT_EQ(quits, 2);
}

TEST_F(LibraryWindow, DamagedLibrariesAreRefusedAndLeftAsTheyAre)
{
    const auto good = Lib::encode({Lib::Entry::make("A", juce::MemoryBlock(400, true)),
                                   Lib::Entry::make("B", juce::MemoryBlock(400, true))});
    auto truncated = good;
    truncated.setSize(good.getSize() - 100);
    juce::MemoryBlock random(777, false);
    juce::Random rng(42);
    rng.fillBitsRandomly(random.getData(), random.getSize());
    // Setting the first count digit to 3 makes the random bytes claim three entries, so decode
    // must reject them from the lengths and not from a huge count.
    static_cast<uint8_t*>(random.getData())[0] = 3; // a small count: the lengths must give it away
    auto pastEnd = good;
    // Takes the first entry as 700 bytes, so this offset is the second entry's length. It is set
    // to 5000, which is more than the rest of the file holds.
    Lib::putNumber(static_cast<uint8_t*>(pastEnd.getData()) + 10 + 10 + 700, 5000); // the second length

    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } damaged[] = {{"truncated", truncated}, {"random bytes", random}, {"entry past the end", pastEnd}};

    for (const auto& d : damaged)
    {
        SCOPED_TRACE(d.what);
        ASSERT_FALSE(Lib::decode(d.bytes.getData(), d.bytes.getSize()).ok);

        // As the working file: refused at opening, never written over.
        ASSERT_TRUE(working.replaceWithData(d.bytes.getData(), d.bytes.getSize()));
        open();
        // A refused working file starts the window with an empty list and a trouble message that
        // names the file.
        EXPECT_TRUE(lib().isWorkingFileRefused());
        EXPECT_TRUE(lib().isMessageTrouble());
        EXPECT_TRUE(lib().getMessage().contains(working.getFullPathName())) << lib().getMessage();
        EXPECT_TRUE(lib().getMessage().contains("could not be read")) << lib().getMessage();
        EXPECT_EQ(list().size(), 0);
        addCurrent("New");
        // Writing to a refused working file is blocked, so its damaged bytes are never
        // overwritten.
        press(LibClass::saveWorkingButton);
        EXPECT_TRUE(lib().getMessage().startsWith("Not saved")) << lib().getMessage();
        press(LibClass::doneButton);
        // DONE fails to save here, so the window stays open and nothing is lost.
        ASSERT_NE(window(), nullptr) << "DONE that could not save keeps the window and its list";
        EXPECT_EQ(bytesOf(working), d.bytes);

        // Kept elsewhere with SAVE; then closing asks nothing more.
        answers[FileMan::Kind::saveLibrary] = folder.getChildFile("rescued.torenarrlib");
        // A save to a chosen file rescues the list, so the CANCEL after it asks no question and
        // closes.
        press(LibClass::saveButton);
        EXPECT_EQ(Lib::read(folder.getChildFile("rescued.torenarrlib")).entries.size(), 1u);
        press(LibClass::cancelButton);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(bytesOf(working), d.bytes);

        // As a library to load: refused with the file's name, list kept.
        working.deleteFile();
        const auto file = folder.getChildFile("damaged.torenarrlib");
        ASSERT_TRUE(file.replaceWithData(d.bytes.getData(), d.bytes.getSize()));
        answers[FileMan::Kind::loadLibrary] = file;
        open();
        addCurrent("Mine");
        // Marked unmodified so that LOAD goes straight to the dialog without asking to save first.
        list().setModified(false);
        press(LibClass::loadButton);
        // The load is refused with the file's full path, and neither the list nor the file
        // changes.
        EXPECT_TRUE(
            lib().getMessage().startsWith("Not loaded: " + file.getFullPathName() + " could not be read: "))
            << lib().getMessage();
        EXPECT_EQ(namesOf(list()), std::vector<juce::String>{"Mine"});
        EXPECT_EQ(bytesOf(file), d.bytes);
        press(LibClass::cancelButton);
        ASSERT_EQ(window(), nullptr);
    }

    // Once the damaged working file is moved away, SAVE- writes again.
    ASSERT_TRUE(working.replaceWithData(truncated.getData(), truncated.getSize()));
    open();
    addCurrent("After");
    // With the damaged file moved away, the working path no longer holds refused bytes, so saving
    // to it succeeds.
    ASSERT_TRUE(working.moveFileTo(folder.getChildFile("moved-away.torenarrlib")));
    press(LibClass::saveWorkingButton);
    EXPECT_FALSE(lib().isMessageTrouble()) << lib().getMessage();
    EXPECT_EQ(Lib::read(working).entries.size(), 1u);
}

TEST_F(LibraryWindow, SingleArrangementsGoOutAndComeInAsEntries)
{
    setPrograms(100);
    const auto saved = programsNow();
    open();
    addCurrent("Show");
    const auto blob = list().entries()[0].arrangement();
    const auto exported = folder.getChildFile("Show.torenarr");
    // The answer has no extension, and the export is then checked under "Show.torenarr".
    answers[FileMan::Kind::saveArrangement] = folder.getChildFile("Show");
    press(LibClass::exportButton);
    EXPECT_EQ(bytesOf(exported), blob) << "the file is the arrangement as the state layer wrote it";

    answers[FileMan::Kind::loadArrangement] = exported;
    // An import is appended as a new entry, takes the name "Show", and is selected, so the preview
    // shows its programs.
    press(LibClass::importButton);
    ASSERT_EQ(list().size(), 2);
    EXPECT_EQ(list().entries()[1].name(), "Show");
    EXPECT_EQ(list().entries()[1].arrangement(), blob);
    EXPECT_EQ(list().selectedIndex(), 1);
    EXPECT_EQ(lib().getPreview().getPrograms(), saved);

    const auto notOne = folder.getChildFile("notes.torenarr");
    // Plain text is no arrangement: the import adds nothing, and the trouble message names the
    // file.
    ASSERT_TRUE(notOne.replaceWithText("just some text"));
    answers[FileMan::Kind::loadArrangement] = notOne;
    press(LibClass::importButton);
    EXPECT_EQ(list().size(), 2);
    EXPECT_TRUE(lib().isMessageTrouble());
    EXPECT_TRUE(lib().getMessage().contains("notes.torenarr")) << lib().getMessage();
}

TEST_F(LibraryWindow, AnEntryThatIsNoArrangementChangesNothing)
{
    ASSERT_TRUE(Lib::write(working, {Lib::Entry::make("Odd", juce::MemoryBlock("not an arrangement", 18))}));
    setPrograms(200);
    const auto before = programsNow();
    e->forget();
    open();
    list().select(0);
    // An entry whose bytes lack the arrangement header must leave every program unchanged and send
    // no MIDI.
    press(LibClass::applyButton);
    EXPECT_EQ(programsNow(), before);
    EXPECT_TRUE(lib().isMessageTrouble());
    EXPECT_TRUE(lib().getMessage().startsWith("Odd holds no arrangement")) << lib().getMessage();
    EXPECT_TRUE(e->sent().empty());
}

TEST_F(LibraryWindow, TheMainMenuOpensTheWindowOnce)
{
    e->main->handleMainMenu(7);
    settle();
    ASSERT_NE(window(), nullptr);
    // Opening it again keeps the one that is open (and its edits).
    addCurrent("Kept");
    // Opening again from the tab bar must reuse the open window, so the entry added through it is
    // still listed.
    e->main->handleTab(FrameCode::tabLibrary);
    settle();
    EXPECT_EQ(list().size(), 1);
}
