/*
 * Checks ObjMasterClass's four blocks, each starting as 200 zero bytes. replaceBlock swaps a block
 * in and sets a change code, the tempo is read from block 0 and entry values from block 3.
 */
#include "model/ObjMasterClass.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

TEST(ObjMaster, BlocksStartAsZerosAndTakeDumps)
{
    ObjMasterClass master;
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(fromBlock(master.block(s)), Bytes(200, 0));
    EXPECT_EQ(master.tempo(), 0);

    Bytes block0(30, 0);
    // Big-endian 0x2EE0 is 12000, which reads as a tempo of 120.
    put(block0, 23, {0x2E, 0xE0});
    master.replaceBlock(0, toBlock(block0));
    EXPECT_EQ(master.tempo(), 120);
    EXPECT_EQ(master.getChangeCode(), 3);

    const int codes[] = {3, 2, 1, 4};
    for (int s = 1; s < 4; ++s)
    {
        master.replaceBlock(s, toBlock(Bytes(10, static_cast<uint8_t>(s))));
        EXPECT_EQ(master.getChangeCode(), codes[s]);
    }
    // Indices 4 and -1 are ignored, so the code stays at block 3's 4.
    master.replaceBlock(4, toBlock(Bytes(10, 9)));
    master.replaceBlock(-1, toBlock(Bytes(10, 9)));
    EXPECT_EQ(master.getChangeCode(), 4);

    // A short block 0 reads a tempo of 0.
    master.replaceBlock(0, toBlock(Bytes(24, 1)));
    // The tempo uses bytes 23 and 24, so a 24-byte block is one byte short.
    EXPECT_EQ(master.tempo(), 0);
}

TEST(ObjMaster, EntryValues)
{
    ObjMasterClass master;
    Bytes block(8 * 4, 0);
    // Entry i is the 16-bit value at 8 * i + 2 in block 3. Entry 4 lies past these 32 bytes and
    // reads 0.
    putU16(block, 2, 1);
    putU16(block, 8 * 3 + 2, 4095);
    master.replaceBlock(3, toBlock(block));
    EXPECT_EQ(master.entryValue(0), 1);
    EXPECT_EQ(master.entryValue(3), 4095);
    EXPECT_EQ(master.entryValue(4), 0);
    EXPECT_EQ(master.entryValue(-1), 0);
    EXPECT_EQ(master.entryValue(1 << 30), 0);
}
