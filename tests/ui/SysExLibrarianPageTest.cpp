/*
 * Tests the SysEx librarian page on the program bank. FileMan::responder takes the place of the
 * file dialog: it counts each question and returns whatever answer holds, and an empty File is
 * reported as no file chosen. Exports are read back with SysExFile::decode and checked by count,
 * id and name. Imports are checked for stored objects, refused ones, the bank and backup files,
 * and a single banksChanged request. Failures must say what to do, and the librarian never sends
 * anything to the instrument.
 */
#include "core/BankObjectStore.h"
#include "core/MidiCntrState.h"
#include "core/SysExFile.h"
#include "core/dialogs/PageCode.h"
#include "library/FileMan.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "ui/SysExLibrarianPage.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
constexpr int programs = toren::kind::program;

// Builds a program record from a plan with the given name and splits it: the first 20 bytes become
// the name block, which the export test compares with the bank name as name20, and the rest become
// the data block.
SysExFile::Object program(int id, const std::string& name)
{
    modeltest::ProgramPlan plan;
    plan.name = name;
    const auto record = modeltest::programRecord(plan);
    return {programs, id, juce::MemoryBlock(record.data(), 20),
            juce::MemoryBlock(record.data() + 20, record.size() - 20)};
}

struct LibrarianPage : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    SysExLibrarianPage* page = nullptr;
    // The temporary file only provides a unique path; a folder is created at that path and deleted
    // recursively in TearDown.
    juce::TemporaryFile folderFile;
    juce::File folder;
    juce::File answer; // what the file dialog answers
    int asked = 0;

    void SetUp() override
    {
        folder = folderFile.getFile();
        folder.createDirectory();
        // The responder is installed before the page is created and cleared in TearDown after the
        // harness is gone.
        FileMan::responder = [this](FileMan::Kind, const juce::String&)
        {
            ++asked;
            return answer;
        };
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::librarian, [this] { return std::make_unique<SysExLibrarianPage>(*state); });
        // The request {0, programs, 0} opens the librarian on the program kind.
        page = dynamic_cast<SysExLibrarianPage*>(&harness->show(PageCode::librarian, {0, programs, 0}));
        harness->forget();
    }
    void TearDown() override
    {
        harness.reset();
        FileMan::responder = nullptr;
        folder.deleteRecursively();
    }

    ObjectBank& bank() { return state->deviceModel().programBank().bank(); }

    // The dialog's answer arrives like the user's, after the click; an
    // import then runs on its own until it reports.
    void waitForReport()
    {
        // The first pass delivers the dialog's answer. The loop then pumps in steps of 20, at most
        // 500 times, while an import runs, and a last pass delivers the report.
        runPosted();
        for (int i = 0; i < 500 && page->isImporting(); ++i)
            pump(20);
        runPosted();
    }

    std::vector<SysExFile::Object> readBack(const juce::File& file)
    {
        juce::MemoryBlock bytes;
        // A failed load is recorded as a failure, but decoding still runs, on an empty block.
        EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
        return SysExFile::decode(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize()).objects;
    }
};
} // namespace

TEST_F(LibrarianPage, ExportsAKindsWholeBankOrARangeToTheChosenFile)
{
    answer = folder.getChildFile("all programs"); // the extension is added
    harness->pressId(SysExLibrarianPage::exportButton);
    waitForReport();
    EXPECT_EQ(asked, 1);
    const auto file = folder.getChildFile("all programs.syx");
    ASSERT_TRUE(file.existsAsFile()) << page->getReport();
    const auto all = bank().listIds(4, 0);
    // A whole-bank export writes one object for each id the bank lists.
    EXPECT_EQ(readBack(file).size(), static_cast<size_t>(all.size()));
    EXPECT_TRUE(page->getReport().startsWith("Exported " + juce::String(all.size()) + " of Programs 1-"))
        << page->getReport();

    // The range is inclusive: 3 to 5 gives three objects, ids 3 and 5 at the ends, and id 4's name
    // matches the first 20 characters of its bank name.
    page->setRange(3, 5);
    answer = folder.getChildFile("three.syx");
    harness->pressId(SysExLibrarianPage::exportButton);
    waitForReport();
    const auto three = readBack(answer);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].id, 3);
    EXPECT_EQ(three[2].id, 5);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(three[1].name20.getData()), 20),
              bank().name(4).substring(0, 20));

    // A range outside the bank is refused in words, before any dialog.
    page->setRange(9, 2);
    // Resetting the counter lets the zero below prove that no dialog was shown.
    asked = 0;
    harness->pressId(SysExLibrarianPage::exportButton);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(page->getReport().contains("is not one of Programs")) << page->getReport();
    EXPECT_TRUE(page->getReport().contains("WHOLE BANK"));

    // A cancelled dialog writes nothing and says so; so does an empty range.
    answer = juce::File();
    page->exportObjects(programs, {5}, "Programs 5");
    waitForReport();
    EXPECT_EQ(page->getReport(), "Nothing was exported: no file was chosen.");
    answer = folder.getChildFile("empty.syx");
    // No object exists under id 3999, so the range is empty; no file is created and the report
    // says nothing was written.
    page->exportObjects(programs, {3999}, "Programs 3999");
    waitForReport();
    EXPECT_FALSE(answer.existsAsFile());
    EXPECT_TRUE(page->getReport().contains("nothing was written")) << page->getReport();
    EXPECT_TRUE(harness->sent().empty()) << "the librarian sends the instrument nothing";
}

TEST_F(LibrarianPage, ImportStoresTheFileAndReportsWhatItRefused)
{
    // Three programs, one of them for a slot the bank has not, and a data
    // piece without its info reply.
    auto bytes = SysExFile::encode(
        {program(1030, "Imported One"), program(1031, "Imported Two"), program(9000, "Beyond The Bank")});
    // Encodes the stray program on its own, then appends everything after the first 0xF7 byte, the
    // end of the first message, so its data arrives without the message before it.
    auto stray = SysExFile::encode({program(1032, "Stray")});
    const auto* s = static_cast<const juce::uint8*>(stray.getData());
    const auto firstEnd = std::find(s, s + stray.getSize(), 0xF7) + 1; // drop the info reply
    bytes.append(firstEnd, static_cast<size_t>(s + stray.getSize() - firstEnd));
    const auto file = folder.getChildFile("in.syx");
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));

    answer = file;
    harness->pressId(SysExLibrarianPage::importButton);
    waitForReport();
    EXPECT_FALSE(page->isImporting());
    // Progress reads 1.0 once the import has finished.
    EXPECT_DOUBLE_EQ(page->getProgress(), 1.0);
    EXPECT_EQ(bank().name(1030).trimEnd(), "Imported One");
    EXPECT_EQ(bank().name(1031).trimEnd(), "Imported Two");
    EXPECT_FALSE(bank().isOccupied(1032)) << "a piece without its info reply is no object";

    const auto report = page->getReport();
    EXPECT_TRUE(report.contains("Imported 2 Programs from " + file.getFullPathName())) << report;
    // The object the bank cannot hold is named in the report by kind and id.
    EXPECT_TRUE(report.contains("Programs 9000")) << "the object the bank cannot hold, by ID: " << report;
    EXPECT_TRUE(report.contains("Refused:")) << report;
    EXPECT_TRUE(UserFiles::libraryFile(UserFiles::bankFileName(programs)).existsAsFile())
        << "written at once, not at quit";

    const auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::banksChanged) << "the lists re-read the banks";
    EXPECT_TRUE(harness->sent().empty());

    // A second import keeps the bank file as it was before it.
    ASSERT_TRUE(file.replaceWithData(SysExFile::encode({program(1030, "Imported Again")}).getData(),
                                     SysExFile::encode({program(1030, "Imported Again")}).getSize()));
    harness->pressId(SysExLibrarianPage::importButton);
    waitForReport();
    EXPECT_EQ(bank().name(1030).trimEnd(), "Imported Again");
    // Overwriting an existing bank file first leaves a backup file beside it.
    EXPECT_TRUE(UserFiles::libraryFile(UserFiles::backupFileName(programs)).existsAsFile());
}

TEST_F(LibrarianPage, ImportFailuresSayWhatToDo)
{
    struct Case
    {
        const char* name;
        // An entry with nullptr content is never written, so the chosen file does not exist.
        const char* content; // nullptr: no such file
        const char* says;
    };
    const Case cases[] = {
        {"missing.syx", nullptr, "There is no file"},
        {"text.syx", "not sysex at all", "holds no SysEx messages"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        answer = folder.getChildFile(c.name);
        if (c.content != nullptr)
        {
            ASSERT_TRUE(answer.replaceWithText(c.content));
        }
        // chooseImport asks the responder directly, without a button press.
        page->chooseImport();
        waitForReport();
        const auto report = page->getReport();
        EXPECT_TRUE(report.contains(c.says)) << report;
        EXPECT_TRUE(report.contains("Choose a .syx file")) << "what to do: " << report;
    }
    answer = juce::File();
    page->chooseImport();
    waitForReport();
    EXPECT_EQ(page->getReport(), "Nothing was imported: no file was chosen.");
    // A cancelled import posts no request and creates no bank file.
    EXPECT_TRUE(harness->requests().empty()) << "nothing changed, nothing to re-read";
    EXPECT_FALSE(UserFiles::libraryFile(UserFiles::bankFileName(programs)).existsAsFile());
}
