/*
 * Tests the ZP8Class device model: which bank holder serves each kind, how loadBanks chooses
 * between the user's bank files and the FactoryData built-in images, and when saveBanks, writeBank
 * and startAfresh may write those files. In these tests a user file is used only if it frames a
 * whole bank. Otherwise the built-in image stands in, the file is listed in unusableFiles and is
 * left untouched until startAfresh moves it aside. Files that could not be read at all are
 * likewise never written over. The DeviceModel fixture clears the library folder around each test,
 * so no test sees another's files.
 */
#include "model/FactoryData.h"
#include "model/FIFO_Class.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

using namespace modeltest;
namespace kind = toren::kind;

namespace
{
struct DeviceModel : ::testing::Test
{
    void SetUp() override { UserFiles::libraryFolder().deleteRecursively(); }
    void TearDown() override { UserFiles::libraryFolder().deleteRecursively(); }
};
} // namespace

TEST_F(DeviceModel, HoldersByKind)
{
    ZP8Class device;
    struct Case
    {
        int kind;
        ObjBankHolder* holder;
    };
    // For each kind, bankForKind must return the bank inside the matching holder, and that holder
    // must report the same kind code.
    const Case cases[] = {{kind::program, &device.programBank()},
                          {kind::multi, &device.setupBank()},
                          {kind::fxChain, &device.fxChains()},
                          {kind::keyMap, &device.keyMaps()},
                          {kind::intonation, &device.intonations()},
                          {kind::shiftPattern, &device.shiftPatterns()},
                          {kind::velocityPattern, &device.velocityPatterns()},
                          {kind::arpeggiator, &device.arps()},
                          {kind::algorithm, &device.algorithms()},
                          {kind::sample, &device.samples()},
                          {kind::song, &device.songs()}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(device.bankForKind(c.kind), &c.holder->bank()) << c.kind;
        EXPECT_EQ(c.holder->kindCode(), c.kind);
    }
    // A kind with no holder, and kind 0, give nullptr.
    EXPECT_EQ(device.bankForKind(kind::fxPreset), nullptr);
    EXPECT_EQ(device.bankForKind(0), nullptr);

    EXPECT_NE(&device.programEdit(0), &device.programEdit(15));
    // programEdit clamps its index to 0 to 15: -3 gives edit 0 and 99 gives edit 15.
    EXPECT_EQ(&device.programEdit(-3), &device.programEdit(0));
    EXPECT_EQ(&device.programEdit(99), &device.programEdit(15));
    // The sum is 22 child components.
    EXPECT_EQ(device.getNumChildComponents(), 1 + 1 + 16 + 1 + 1 + 1 + 1);
    // These are the values before anything is loaded or received.
    EXPECT_EQ(device.mailbox().getState(), 0);
    EXPECT_EQ(device.master().tempo(), 0);
}

TEST_F(DeviceModel, LoadsBuiltInImagesWithoutUserFiles)
{
    ZP8Class device;
    device.loadBanks();
    // With no user files, each kind in factoryLoadOrder holds exactly its built-in image.
    for (int k : toren::factoryLoadOrder)
        EXPECT_EQ(device.bankForKind(k)->image(), FactoryData::builtInImage(k)) << k;
    EXPECT_EQ(device.bankForKind(kind::program)->slots(), 4095);
    EXPECT_EQ(device.bankForKind(kind::keyMap)->slots(), 8192);
    EXPECT_EQ(device.bankForKind(kind::fxChain)->slots(), 8192);
    // After loading, the current multi is a copy of record 1 of the setup bank.
    EXPECT_EQ(device.multi().record(), device.setupBank().bank().recordBytes(1));
}

TEST_F(DeviceModel, UserFilesReplaceBuiltInImagesAndEmptyFilesDoNot)
{
    // A 4095-slot program bank with only record 1 filled.
    const auto programs = bankImage(kind::program, 4095, {{1, programRecord({})}});
    ASSERT_TRUE(UserFiles::writeBankFile(kind::program, toBlock(programs)));
    // An empty file falls back to the built-in image without being listed as unusable, since only
    // one file is listed below.
    ASSERT_TRUE(UserFiles::writeBankFile(kind::multi, {})); // empty file: built-in
    Bytes headOnly;
    // Only the head text of an arpeggiator bank, with no slots after it.
    append(headOnly, "Arp *Bank>");
    ASSERT_TRUE(UserFiles::writeBankFile(kind::arpeggiator, toBlock(headOnly)));

    ZP8Class device;
    device.loadBanks();
    EXPECT_EQ(fromBlock(device.programBank().bank().image()), programs);
    EXPECT_EQ(device.setupBank().bank().image(), FactoryData::builtInImage(kind::multi));
    // A head alone holds no bank: the built-in set stands in and it is told.
    EXPECT_EQ(device.arps().bank().image(), FactoryData::builtInImage(kind::arpeggiator));
    ASSERT_EQ(device.unusableFiles().size(), 1u);
    EXPECT_EQ(device.unusableFiles()[0].kind, kind::arpeggiator);
}

TEST_F(DeviceModel, SavedBanksRoundTripAndKeepReceivedObjects)
{
    // A run that received program 1024 and arpeggiator 1500 from the
    // instrument: the next start shows both without the instrument.
    {
        ZP8Class device;
        const auto programs = bankImage(kind::program, 4095, {{1, programRecord({})}});
        // These two banks are loaded directly through loadBank, so only they count as loaded in
        // this run.
        device.programBank().loadBank(toBlock(programs));
        device.arps().loadBank(toBlock(bankImage(kind::arpeggiator, 4095, {})));
        const auto body = programRecord({});
        // replaceRecord takes the 20-byte name and the body after it, so the first 20 bytes of
        // programRecord are cut off.
        device.programBank().bank().replaceRecord(1024, toBlock(name20("Received")),
                                                  toBlock(Bytes(body.begin() + 20, body.end())));
        Bytes arp(80, 0);
        // The body starts after the 20-byte name, so record byte 61 is body byte 41.
        arp[61 - 20] = 1;
        device.arps().bank().replaceRecord(1500, toBlock(name20("Arp In")), toBlock(arp));
        // Writes only the kinds that were loaded, so no song or algorithm file is created.
        device.saveBanks();
        EXPECT_EQ(UserFiles::readBankFile(kind::program), device.programBank().bank().image());
        EXPECT_EQ(UserFiles::readBankFile(kind::arpeggiator), device.arps().bank().image());
        // Banks never loaded are not written over the user's files.
        EXPECT_FALSE(UserFiles::libraryFile("TRN_Song_Data.dat").exists());
        EXPECT_FALSE(UserFiles::libraryFile("TRN_Alg_Data.dat").exists());
    }
    // A fresh device finds the files written above and so sees both received records.
    ZP8Class next;
    next.loadBanks();
    EXPECT_EQ(next.programBank().programName(1024).trimEnd(), "Received");
    EXPECT_EQ(next.arps().bank().name(1500).trimEnd(), "Arp In");
    EXPECT_EQ(next.arps().description(1500), "STEP. SEQ: 0");

    // Saving again writes the same bytes.
    const auto before = UserFiles::readBankFile(kind::program);
    // Loading and then saving gives identical bytes, so a round trip does not change the image.
    next.saveBanks();
    EXPECT_EQ(UserFiles::readBankFile(kind::program), before);
}

TEST_F(DeviceModel, BankFilesWithoutAWholeBankAreKeptAsideUntilTheUserStartsAfresh)
{
    // Files that read but do not frame every slot: stores into the missing
    // slots would be dropped unseen, so the built-in set stands in and the
    // file stays exactly as it is.
    const auto factory = fromBlock(FactoryData::builtInImage(kind::program));
    juce::Random rng(99);
    Bytes noise(100000);
    for (auto& b : noise)
        b = static_cast<uint8_t>(rng.nextInt(256));
    Bytes headOnly;
    append(headOnly, "Arp *Bank>");
    // Five ways a file can fail to hold a whole bank: half of the built-in program image, random
    // noise, a single byte, a head only, and 50000 zero bytes.
    const std::map<int, Bytes> damaged = {
        {kind::program, Bytes(factory.begin(), factory.begin() + static_cast<long>(factory.size() / 2))},
        {kind::multi, noise},
        {kind::fxChain, Bytes{'F'}},
        {kind::arpeggiator, headOnly},
        {kind::keyMap, Bytes(50000, 0)},
    };
    for (const auto& [k, bytes] : damaged)
        ASSERT_TRUE(UserFiles::writeBankFile(k, toBlock(bytes)));
    // A whole bank beside them is used as before.
    const auto intonations = bankImage(kind::intonation, 4095, {{7, Bytes(40, 3)}});
    // A complete intonation bank with record 7 filled is used as it is.
    ASSERT_TRUE(UserFiles::writeBankFile(kind::intonation, toBlock(intonations)));

    ZP8Class device;
    device.loadBanks();
    EXPECT_EQ(fromBlock(device.intonations().bank().image()), intonations);
    const auto unusable = device.unusableFiles();
    ASSERT_EQ(unusable.size(), damaged.size());
    for (const auto& f : unusable)
    {
        SCOPED_TRACE(f.kind);
        ASSERT_EQ(damaged.count(f.kind), 1u);
        EXPECT_EQ(f.fileName, UserFiles::bankFileName(f.kind));
        EXPECT_TRUE(f.reason.contains("whole bank"));
        EXPECT_EQ(device.bankForKind(f.kind)->image(), FactoryData::builtInImage(f.kind));
    }

    // Neither a received object nor shutdown writes over them.
    const auto body = programRecord({});
    // The store succeeds in memory even though the program file is kept aside.
    ASSERT_TRUE(device.programBank().bank().replaceRecord(1024, toBlock(name20("Received")),
                                                          toBlock(Bytes(body.begin() + 20, body.end()))));
    juce::String whyNot;
    // writeBank refuses a kind whose file is kept aside and gives the reason through the pointer.
    EXPECT_FALSE(device.writeBank(kind::program, &whyNot));
    EXPECT_TRUE(whyNot.contains("start this kind afresh"));
    // saveBanks reports one problem, because only the program bank changed; the other damaged
    // kinds were not due to be written.
    const auto problems = device.saveBanks();
    ASSERT_EQ(problems.size(), 1u) << "only the changed bank was due";
    EXPECT_EQ(problems[0].file, UserFiles::bankFileName(kind::program));
    for (const auto& [k, bytes] : damaged)
        EXPECT_EQ(fromBlock(UserFiles::readBankFile(k)), bytes) << k;

    // Starting afresh moves the file aside, never deleting it, and saves the
    // bank of this run in its place.
    const auto programFile = UserFiles::libraryFile(UserFiles::bankFileName(kind::program));
    // An earlier ".damaged" file already exists, so startAfresh has to choose another name.
    ASSERT_TRUE(programFile.getSiblingFile(programFile.getFileName() + ".damaged").replaceWithText("older"));
    juce::String movedTo;
    whyNot = {};
    // startAfresh renames the kept file aside, reports the new name through movedTo, and then
    // writes this run's program bank in its place.
    ASSERT_TRUE(device.startAfresh(kind::program, &movedTo, &whyNot)) << whyNot;
    EXPECT_TRUE(whyNot.isEmpty()) << whyNot;
    EXPECT_TRUE(movedTo.startsWith(programFile.getFileName())) << movedTo;
    EXPECT_NE(movedTo, programFile.getFileName() + ".damaged") << "an earlier one is not written over";
    Bytes aside;
    {
        juce::MemoryBlock read;
        ASSERT_TRUE(programFile.getSiblingFile(movedTo).loadFileAsData(read));
        aside = fromBlock(read);
    }
    EXPECT_EQ(aside, damaged.at(kind::program));
    EXPECT_EQ(programFile.getSiblingFile(programFile.getFileName() + ".damaged").loadFileAsString(), "older");
    EXPECT_EQ(UserFiles::readBankFile(kind::program), device.programBank().bank().image());
    // The program file is no longer listed; the other four stay listed.
    EXPECT_EQ(device.unusableFiles().size(), damaged.size() - 1);
    // A second call finds nothing kept aside, and the intonation file was used, so both calls
    // fail.
    EXPECT_FALSE(device.startAfresh(kind::program, nullptr, &whyNot)) << "only once";
    EXPECT_FALSE(device.startAfresh(kind::intonation, nullptr, &whyNot)) << "a file in use is left alone";

    ZP8Class next;
    next.loadBanks();
    EXPECT_EQ(next.programBank().programName(1024).trimEnd(), "Received");
    // The next run loads the new program file, with the received record, and the other four files
    // are still unusable.
    EXPECT_EQ(next.unusableFiles().size(), damaged.size() - 1);
}

TEST_F(DeviceModel, UserFilesThatCouldNotBeReadAreNeverWrittenOver)
{
    // A key map file too large to be a bank (a sparse file: large on paper):
    // the run stands on the built-in set, and neither a received object nor
    // shutdown replaces the user's file with it.
    const auto keyMaps = UserFiles::libraryFile(UserFiles::bankFileName(kind::keyMap));
    ASSERT_TRUE(keyMaps.create().wasOk());
    // A sparse file one byte over maxBankFileSize cannot be read as a bank, so the key maps fall
    // back to the built-in image.
    ASSERT_EQ(::truncate(keyMaps.getFullPathName().toRawUTF8(), UserFiles::maxBankFileSize + 1), 0);
    const auto songs = UserFiles::libraryFile(UserFiles::bankFileName(kind::song));
    ASSERT_TRUE(songs.create().wasOk());
    ASSERT_EQ(::truncate(songs.getFullPathName().toRawUTF8(), UserFiles::maxBankFileSize + 1), 0);

    ZP8Class device;
    device.loadBanks();
    EXPECT_EQ(device.keyMaps().bank().image(), FactoryData::builtInImage(kind::keyMap));
    ASSERT_TRUE(
        device.keyMaps().bank().replaceRecord(2000, toBlock(name20("Received")), toBlock(Bytes(40, 1))));
    EXPECT_FALSE(device.writeBank(kind::keyMap));
    // frameBank prepares the song bank for the store that follows; writeBank still refuses it
    // because its file could not be read.
    device.frameBank(kind::song);
    ASSERT_TRUE(device.songs().bank().replaceRecord(3, toBlock(name20("Song")), toBlock(Bytes(40, 2))));
    EXPECT_FALSE(device.writeBank(kind::song));
    device.saveBanks();
    // Both unreadable files keep their size after shutdown.
    EXPECT_EQ(keyMaps.getSize(), UserFiles::maxBankFileSize + 1);
    EXPECT_EQ(songs.getSize(), UserFiles::maxBankFileSize + 1);
    EXPECT_TRUE(UserFiles::libraryFile(UserFiles::bankFileName(kind::program)).existsAsFile())
        << "the kinds that were read are written as before";
}

TEST_F(DeviceModel, AnUnchangedBankDoesNotOverwriteAnotherInstancesSave)
{
    // Two instances of the plug-in: the first receives a program and closes,
    // the second, loaded before that and unchanged, closes later.
    ZP8Class first, second;
    first.loadBanks();
    second.loadBanks();
    const auto body = programRecord({});
    ASSERT_TRUE(first.programBank().bank().replaceRecord(1024, toBlock(name20("Received")),
                                                         toBlock(Bytes(body.begin() + 20, body.end()))));
    // The first device writes its changed program bank; the second, unchanged, saves afterwards
    // and must not replace that file.
    first.saveBanks();
    second.saveBanks();

    ZP8Class next;
    next.loadBanks();
    EXPECT_EQ(next.programBank().programName(1024).trimEnd(), "Received");
    // The kinds nobody changed were still written once: the user has a file
    // of every kind after the first run.
    EXPECT_TRUE(UserFiles::libraryFile(UserFiles::bankFileName(kind::multi)).existsAsFile());
}
