/*
 * Checks the texts ObjArpClass gives arpeggiator slots of a loaded bank. Mode byte 0 reads as a
 * classic text, and mode 1 reads as a step sequencer text with the step byte taken as signed. Any
 * other mode, a 23-byte record or a slot never filled reads empty, while a 30-byte record still
 * reads classic.
 */
#include "model/ObjArpClass.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

TEST(ObjArp, Descriptions)
{
    auto record = [](int mode, int step, size_t length = 100)
    {
        Bytes r = name20("Arp");
        r.resize(length, 0);
        // Records of 71 bytes or fewer keep both bytes at zero, which slots 5 and 6 rely on.
        if (length > 71)
        {
            r[61] = static_cast<uint8_t>(mode);
            r[71] = static_cast<uint8_t>(step);
        }
        return r;
    };
    ObjArpClass arps;
    arps.loadBank(toBlock(bankImage(toren::kind::arpeggiator, 4095,
                                    {{1, record(0, 0)},
                                     {2, record(1, 5)},
                                     {3, record(1, 0xFF)},
                                     {4, record(2, 0)},
                                     {5, record(0, 0, 23)},
                                     {6, record(0, 0, 30)}})));
    EXPECT_EQ(arps.description(1), "CLASSIC");
    EXPECT_EQ(arps.description(2), "STEP. SEQ: 5");
    // 0xFF read as a signed byte is -1.
    EXPECT_EQ(arps.description(3), "STEP. SEQ: -1");
    EXPECT_EQ(arps.description(4), "");
    EXPECT_EQ(arps.description(5), "");
    EXPECT_EQ(arps.description(6), "CLASSIC"); // mode byte beyond the record reads 0
    EXPECT_EQ(arps.description(7), "");
    EXPECT_EQ(arps.arpName(2).trimEnd(), "Arp");
}
