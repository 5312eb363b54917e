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
    EXPECT_EQ(device.bankForKind(kind::fxPreset), nullptr);
    EXPECT_EQ(device.bankForKind(0), nullptr);

    EXPECT_NE(&device.programEdit(0), &device.programEdit(15));
    EXPECT_EQ(&device.programEdit(-3), &device.programEdit(0));
    EXPECT_EQ(&device.programEdit(99), &device.programEdit(15));
    EXPECT_EQ(device.getNumChildComponents(), 1 + 1 + 16 + 1 + 1 + 1 + 1);
    EXPECT_EQ(device.mailbox().getState(), 0);
    EXPECT_EQ(device.master().tempo(), 0);
}

TEST_F(DeviceModel, LoadsBuiltInImagesWithoutUserFiles)
{
    ZP8Class device;
    device.loadBanks();
    for (int k : toren::factoryLoadOrder)
        EXPECT_EQ(device.bankForKind(k)->image(), FactoryData::builtInImage(k)) << k;
    EXPECT_EQ(device.bankForKind(kind::program)->slots(), 4095);
    EXPECT_EQ(device.bankForKind(kind::keyMap)->slots(), 8192);
    EXPECT_EQ(device.bankForKind(kind::fxChain)->slots(), 8192);
    EXPECT_EQ(device.multi().record(), device.setupBank().bank().recordBytes(1));
}

TEST_F(DeviceModel, UserFilesReplaceBuiltInImagesAndEmptyFilesDoNot)
{
    const auto programs = bankImage(kind::program, 4095, {{1, programRecord({})}});
    ASSERT_TRUE(UserFiles::writeBankFile(kind::program, toBlock(programs)));
    ASSERT_TRUE(UserFiles::writeBankFile(kind::multi, {})); // empty file: built-in
    Bytes headOnly;
    append(headOnly, "Arp *Bank>");
    ASSERT_TRUE(UserFiles::writeBankFile(kind::arpeggiator, toBlock(headOnly)));

    ZP8Class device;
    device.loadBanks();
    EXPECT_EQ(fromBlock(device.programBank().bank().image()), programs);
    EXPECT_EQ(device.setupBank().bank().image(), FactoryData::builtInImage(kind::multi));
    EXPECT_TRUE(device.arps().bank().listIds(4, 0).isEmpty());
    for (int id : {0, 1, 2, 148, 4095, 4096})
        EXPECT_FALSE(device.arps().bank().isOccupied(id));
}

TEST_F(DeviceModel, SavedBanksRoundTripAndKeepReceivedObjects)
{
    // A run that received program 1024 and arpeggiator 1500 from the
    // instrument: the next start shows both without the instrument.
    {
        ZP8Class device;
        const auto programs = bankImage(kind::program, 4095, {{1, programRecord({})}});
        device.programBank().loadBank(toBlock(programs));
        device.arps().loadBank(toBlock(bankImage(kind::arpeggiator, 4095, {})));
        const auto body = programRecord({});
        device.programBank().bank().replaceRecord(1024, toBlock(name20("Received")),
                                                  toBlock(Bytes(body.begin() + 20, body.end())));
        Bytes arp(80, 0);
        arp[61 - 20] = 1;
        device.arps().bank().replaceRecord(1500, toBlock(name20("Arp In")), toBlock(arp));
        device.saveBanks();
        EXPECT_EQ(UserFiles::readBankFile(kind::program), device.programBank().bank().image());
        EXPECT_EQ(UserFiles::readBankFile(kind::arpeggiator), device.arps().bank().image());
        // Banks never loaded are not written over the user's files.
        EXPECT_FALSE(UserFiles::libraryFile("TRN_Song_Data.dat").exists());
        EXPECT_FALSE(UserFiles::libraryFile("TRN_Alg_Data.dat").exists());
    }
    ZP8Class next;
    next.loadBanks();
    EXPECT_EQ(next.programBank().programName(1024).trimEnd(), "Received");
    EXPECT_EQ(next.arps().bank().name(1500).trimEnd(), "Arp In");
    EXPECT_EQ(next.arps().description(1500), "STEP. SEQ: 0");

    // Saving again writes the same bytes.
    const auto before = UserFiles::readBankFile(kind::program);
    next.saveBanks();
    EXPECT_EQ(UserFiles::readBankFile(kind::program), before);
}

TEST_F(DeviceModel, DamagedUserFilesLoadWithoutError)
{
    // A program file cut in the middle: the slots before the cut keep their
    // records, the rest read empty.
    const auto factory = fromBlock(FactoryData::builtInImage(kind::program));
    const Bytes half(factory.begin(), factory.begin() + static_cast<long>(factory.size() / 2));
    ASSERT_TRUE(UserFiles::writeBankFile(kind::program, toBlock(half)));
    // Random bytes as the multi file, a file of one byte as the chain file.
    juce::Random rng(99);
    Bytes noise(100000);
    for (auto& b : noise)
        b = static_cast<uint8_t>(rng.nextInt(256));
    ASSERT_TRUE(UserFiles::writeBankFile(kind::multi, toBlock(noise)));
    ASSERT_TRUE(UserFiles::writeBankFile(kind::fxChain, toBlock({'F'})));

    ZP8Class device;
    device.loadBanks();
    ObjectBank full;
    full.load(kind::program, factory.data(), factory.size(), 4095);
    const auto occupied = device.programBank().bank().listIds(4, 0);
    ASSERT_FALSE(occupied.isEmpty());
    EXPECT_LT(occupied.size(), full.listIds(4, 0).size());
    for (int id : occupied)
        EXPECT_EQ(device.programBank().bank().recordBytes(id), full.recordBytes(id)) << id;
    EXPECT_TRUE(device.setupBank().bank().listIds(4, 0).isEmpty());
    EXPECT_TRUE(device.multi().record().isEmpty());
    EXPECT_TRUE(device.fxChains().chainsInCategory("Reverb").isEmpty());
    EXPECT_EQ(device.programBank().programName(4000), "");
}

TEST_F(DeviceModel, UserFilesThatCouldNotBeReadAreNeverWrittenOver)
{
    // A key map file too large to be a bank (a sparse file: large on paper):
    // the run stands on the built-in set, and neither a received object nor
    // shutdown replaces the user's file with it.
    const auto keyMaps = UserFiles::libraryFile(UserFiles::bankFileName(kind::keyMap));
    ASSERT_TRUE(keyMaps.create().wasOk());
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
    device.frameBank(kind::song);
    ASSERT_TRUE(device.songs().bank().replaceRecord(3, toBlock(name20("Song")), toBlock(Bytes(40, 2))));
    EXPECT_FALSE(device.writeBank(kind::song));
    device.saveBanks();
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
    first.saveBanks();
    second.saveBanks();

    ZP8Class next;
    next.loadBanks();
    EXPECT_EQ(next.programBank().programName(1024).trimEnd(), "Received");
    // The kinds nobody changed were still written once: the user has a file
    // of every kind after the first run.
    EXPECT_TRUE(UserFiles::libraryFile(UserFiles::bankFileName(kind::multi)).existsAsFile());
}
