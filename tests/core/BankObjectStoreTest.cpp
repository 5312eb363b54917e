#include "core/BankObjectStore.h"
#include "model/FactoryData.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
juce::MemoryBlock text(const char* s)
{
    return juce::MemoryBlock(s, std::strlen(s));
}
} // namespace

TEST(BankObjectStore, StoresOnlyIntoFramedSlotsAndFramesBanksThatHaveNone)
{
    ZP8Class model;
    model.loadBanks();
    BankObjectStore store(model);
    const auto name = text("Received            ");
    const auto body = text("ZP8 body bytes of a received program");

    EXPECT_TRUE(store.storeObject(138, 1500, name, body));
    EXPECT_EQ(bytesOf(store.objectRecord(138, 1500)).size(), 20 + body.getSize());
    EXPECT_FALSE(store.storeObject(138, 4097, name, body)) << "beyond the bank's frames";
    EXPECT_FALSE(store.storeObject(138, 0, name, body));
    EXPECT_FALSE(store.storeObject(151, 1, name, body)) << "FX presets have no bank";

    // A refusal for an ID that was never framed changes nothing.
    const auto image = model.bankForKind(133)->image();
    store.removeObject(133, 9000);
    store.removeObject(151, 5);
    EXPECT_EQ(model.bankForKind(133)->image(), image);

    // Songs and algorithms have no built-in bank: the first object frames one.
    EXPECT_TRUE(model.bankForKind(112)->image().isEmpty());
    EXPECT_TRUE(store.storeObject(112, 3, name, body));
    EXPECT_TRUE(store.storeObject(149, 2560, {}, body));
    EXPECT_EQ(store.objectRecord(149, 2560), body) << "algorithms: the body alone";
    EXPECT_EQ(bytesOf(store.objectRecord(112, 3)).size(), 20 + body.getSize());

    // Only the changed kinds with a bank file are written.
    EXPECT_EQ(store.changedKinds(), (std::set<int>{112, 138, 149}));
    EXPECT_TRUE(store.saveChangedKinds());
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Program_Data.dat").existsAsFile());
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Song_Data.dat").existsAsFile());
    EXPECT_TRUE(UserFiles::libraryFile("TRN_Alg_Data.dat").existsAsFile());
    EXPECT_FALSE(UserFiles::libraryFile("TRN_KeyMap_Data.dat").existsAsFile());
    EXPECT_TRUE(store.changedKinds().empty());

    // A song bank framed later starts from the user's file.
    ZP8Class next;
    BankObjectStore nextStore(next);
    EXPECT_TRUE(nextStore.storeObject(112, 4, name, body));
    EXPECT_FALSE(nextStore.objectRecord(112, 3).isEmpty()) << "the song received before is kept";
}

TEST(BankObjectStore, AnObjectTheBankCannotHoldIsReportedAsNotStored)
{
    // A program bank cut part-way: the last framed slot before the cut has no
    // framed successor, so a record stored there could never be read back.
    // (A user file like that is set aside at start; the bank still guards.)
    const auto factory = FactoryData::builtInImage(138);
    ZP8Class model;
    model.loadBanks();
    model.programBank().loadBank(juce::MemoryBlock(factory.getData(), factory.getSize() / 2));
    auto* bank = model.bankForKind(138);
    int lastFramed = 0;
    for (int id = 1; id <= bank->slots(); ++id)
        if (bank->slotOffset(id) > 0)
            lastFramed = id;
    ASSERT_GT(lastFramed, 1);
    ASSERT_LT(lastFramed, bank->slots());

    BankObjectStore store(model);
    const auto name = text("Received            ");
    const auto body = text("ZP8 body bytes of a received program");
    EXPECT_FALSE(store.storeObject(138, lastFramed, name, body));
    EXPECT_TRUE(store.changedKinds().empty());
    EXPECT_TRUE(store.storeObject(138, lastFramed - 1, name, body));
}
