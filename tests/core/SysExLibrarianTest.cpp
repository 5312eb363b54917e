/*
 * Checks range parsing, a round trip of program records through a .syx file, and how export and
 * import report failure. Loaded builds a ZP8Class and loads its banks from wherever HOME points.
 * OtherHome swaps HOME for a fresh temp folder and restores it on destruction, so a later Loaded
 * starts from empty banks. storeProgram writes a built program record through BankObjectStore,
 * which puts it where the librarian reads from.
 */
#include "core/BankObjectStore.h"
#include "core/SysExLibrarian.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"
#include "support/ModelBuilders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
constexpr int programs = toren::kind::program;

// The device model as the application loads it from the current home.
struct Loaded
{
    ZP8Class model;
    // Banks load in the constructor, so a Loaded made after HOME changes reads the new home.
    Loaded() { model.loadBanks(); }
    ObjectBank& bank() { return *model.bankForKind(programs); }
};

void storeProgram(ZP8Class& model, int id, const std::string& name, int gain)
{
    modeltest::ProgramPlan plan;
    plan.name = name;
    plan.layers = 2;
    auto record = modeltest::programRecord(plan);
    // Byte 80 is set to the gain so the stored programs differ beyond their names; a negative gain
    // wraps in the uint8 cast, so -5 becomes 251.
    record[80] = static_cast<juce::uint8>(gain);
    BankObjectStore store(model);
    // The first 20 record bytes go as one block and the rest as the other; an ASSERT in this void
    // helper only returns from the helper, not from the test.
    ASSERT_TRUE(store.storeObject(programs, id, juce::MemoryBlock(record.data(), 20),
                                  juce::MemoryBlock(record.data() + 20, record.size() - 20)));
}

// A new, empty home for the rest of the test (the test's own is left as it is).
struct OtherHome
{
    // createTempFile only picks an unused name; the constructor turns it into a directory.
    juce::File folder = juce::File::createTempFile("toren-other-home");
    // The old HOME is kept so the destructor can put it back; the empty default covers an unset
    // variable.
    juce::String before = juce::SystemStats::getEnvironmentVariable("HOME", {});
    OtherHome()
    {
        folder.createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~OtherHome()
    {
        setenv("HOME", before.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
};
} // namespace

TEST(SysExLibrarian, RangesAreKindNamesWithOptionalIds)
{
    // Accepted ids run 1 to 4095: a bare kind name covers the whole span, one id gives first equal
    // to last, and a lower-case kind name is accepted. Rejected are a reversed span, 0, 4096,
    // non-digits, a missing first id, a misspelt kind and a kind with no bank.
    struct Case
    {
        const char* text;
        bool ok;
        int kind, first, last;
    } cases[] = {
        {"Programs", true, programs, 1, 4095},
        {"programs:1024-1040", true, programs, 1024, 1040},
        {"FX Chains:7", true, toren::kind::fxChain, 7, 7},
        {"Programz", false, 0, 0, 0},
        {"Programs:1040-1024", false, 0, 0, 0},
        {"Programs:1x-3", false, 0, 0, 0},
        {"Programs:0-3", false, 0, 0, 0},
        {"Programs:1-4096", false, 0, 0, 0},
        {"Programs:-5", false, 0, 0, 0},
        {"FX Presets", false, 0, 0, 0}, // a kind without a bank
    };
    // Rows with ok false only require a non-empty error; their kind, first and last are not
    // checked.
    for (const auto& c : cases)
    {
        SysExLibrarian::Range r;
        juce::String error;
        EXPECT_EQ(SysExLibrarian::parseRange(c.text, r, error), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(r.kind, c.kind) << c.text;
            EXPECT_EQ(r.first, c.first) << c.text;
            EXPECT_EQ(r.last, c.last) << c.text;
        }
        else
            EXPECT_TRUE(error.isNotEmpty()) << c.text;
    }
    EXPECT_TRUE(SysExLibrarian::kindNames().contains("Programs"));
}

TEST(SysExLibrarian, ExportThenImportIntoAFreshHomeGivesTheSameRecords)
{
    const auto file = juce::File::createTempFile(".syx");
    std::vector<juce::MemoryBlock> records;
    {
        Loaded source;
        storeProgram(source.model, 1024, "Warm Pad", -5);
        storeProgram(source.model, 1025, "Glass Bells", -7);
        storeProgram(source.model, 1040, "Last One", -9);
        SysExLibrarian::Range range;
        juce::String error;
        ASSERT_TRUE(SysExLibrarian::parseRange("Programs:1024-1040", range, error));
        const auto result = SysExLibrarian::exportTo(source.model, range, file);
        ASSERT_TRUE(result.ok) << result.message;
        // Only 3 of the 17 ids in 1024-1040 are occupied, and the message counts those rather than
        // the span.
        EXPECT_TRUE(result.message.startsWith("Exported 3 of Programs 1024-1040")) << result.message;
        // The source bytes are captured while the source home is still active, to compare after
        // the import.
        for (int id : {1024, 1025, 1040})
            records.push_back(source.bank().recordBytes(id));
    }

    // From here HOME points at an empty folder until the test ends, so target and reloaded both
    // load from it.
    OtherHome home;
    {
        Loaded target;
        ASSERT_FALSE(target.bank().isOccupied(1024));
        const auto result = SysExLibrarian::importFrom(target.model, file);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.stored.at(programs), 3);
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.joinIntoString("\n");
    }
    // Built after target is destroyed, this model reads the imported records fresh from the new
    // home instead of from memory.
    Loaded reloaded; // what reached the bank file
    size_t i = 0;
    for (int id : {1024, 1025, 1040})
        EXPECT_EQ(reloaded.bank().recordBytes(id), records[i++]) << id;
    // 1026 lies inside the exported span but was empty at the source, so import must not fill it.
    EXPECT_FALSE(reloaded.bank().isOccupied(1026));
    file.deleteFile();
}

TEST(SysExLibrarian, FailuresAreSaidAndChangeNothing)
{
    Loaded device;
    // This snapshot is compared after the failed imports to show they left the bank untouched.
    const auto imageBefore = device.bank().image();
    const auto temp = juce::File::createTempFile(".syx");

    // An empty range exports nothing and says so.
    SysExLibrarian::Range range{programs, 3000, 3010};
    auto r = SysExLibrarian::exportTo(device.model, range, temp);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("nothing was written")) << r.message;
    EXPECT_FALSE(temp.existsAsFile());

    // A file that is not there, and one without SysEx.
    r = SysExLibrarian::importFrom(device.model, temp);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("There is no file")) << r.message;
    ASSERT_TRUE(temp.replaceWithText("not a SysEx file\n"));
    r = SysExLibrarian::importFrom(device.model, temp);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("holds no SysEx messages")) << r.message;
    EXPECT_EQ(device.bank().image(), imageBefore);

    // An object the bank cannot hold (ID beyond its slots) is reported; the
    // one that fits is imported.
    const Bytes body(300, 0x11);
    // Two objects are encoded straight into SysEx, one at 5000, past the 4095 slot limit, and one
    // at 1100, so a partial import still reports ok.
    const auto file =
        SysExFile::encode({{programs, 5000, juce::MemoryBlock("Too Far", 7), {body.data(), body.size()}},
                           {programs, 1100, juce::MemoryBlock("Fits", 4), {body.data(), body.size()}}});
    ASSERT_TRUE(temp.replaceWithData(file.getData(), file.getSize()));
    r = SysExLibrarian::importFrom(device.model, temp);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.stored.at(programs), 1);
    ASSERT_EQ(r.notStored.size(), 1u);
    // notStored holds the kind and id of each rejected object, and problems has a readable line
    // naming the kind and id.
    EXPECT_EQ(r.notStored[0], std::make_pair(programs, 5000));
    EXPECT_TRUE(r.problems.joinIntoString(" ").contains("Programs 5000")) << r.problems.joinIntoString(" ");
    EXPECT_TRUE(device.bank().isOccupied(1100));
    temp.deleteFile();
}
