#include "model/FactoryData.h"
#include "model/ObjectKinds.h"

#include <gtest/gtest.h>

#include <string>

// The tags are the format of every user bank file: they are checked against
// the written-out format here, not against the table the code reads them from.
TEST(ObjectKinds, BankFileTagsAreTheFileFormats)
{
    struct Row
    {
        int code;
        const char *head, *innerHead, *innerTail, *tail, *bankHead, *bankTail;
        int slots;
    };
    const Row rows[] = {
        {138, "Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*", "<Prog*Dat*", "Prog*Bank>", "<Prog*Bank", 4095},
        {155, "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", "<Set**Dat*", "Set**Bank>", "<Set**Bank", 4095},
        {156, "FX***Data>", "FX*-*Data>", "<FX*-*Data", "<FX***Data", "FX***Bank>", "<FX***Bank", 8192},
        {133, "KeyM*Dat*>", nullptr, nullptr, "<KeyM*Dat*", "KeyM*Bank>", "<KeyM*Bank", 8192},
        {103, "IntT*Dat*>", nullptr, nullptr, "<IntT*Dat*", "IntT*Bank>", "<IntT*Bank", 4095},
        {163, "PatS*Dat*>", nullptr, nullptr, "<PatS*Dat*", "PatS*Bank>", "<PatS*Bank", 4095},
        {164, "PatV*Dat*>", nullptr, nullptr, "<PatV*Dat*", "PatV*Bank>", "<PatV*Bank", 4095},
        {168, "Arp *Dat*>", nullptr, nullptr, "<Arp *Dat*", "Arp *Bank>", "<Arp *Bank", 4095},
    };
    auto same = [](const char* a, const char* b)
    { return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && std::string(a) == b); };
    for (const auto& row : rows)
    {
        const auto* info = toren::kindInfo(row.code);
        ASSERT_NE(info, nullptr) << row.code;
        EXPECT_TRUE(same(info->headTag, row.head)) << row.code;
        EXPECT_TRUE(same(info->innerHead, row.innerHead)) << row.code;
        EXPECT_TRUE(same(info->innerTail, row.innerTail)) << row.code;
        EXPECT_TRUE(same(info->tailTag, row.tail)) << row.code;
        EXPECT_TRUE(same(info->bankHead, row.bankHead)) << row.code;
        EXPECT_TRUE(same(info->bankTail, row.bankTail)) << row.code;
        EXPECT_EQ(info->slots, row.slots) << row.code;
    }

    // And the built-in set is written in them: program slot 97 reads as the
    // format shows it, with the next slot's head right after.
    const auto image = FactoryData::builtInImage(138);
    const std::string text(static_cast<const char*>(image.getData()), image.getSize());
    EXPECT_EQ(text.compare(0, 10, "Prog*Bank>"), 0);
    const auto at = text.find("Prog*Dat*>0097Prog_Dat*>");
    ASSERT_NE(at, std::string::npos);
    const auto end = text.find("<Prog_Dat*<Prog*Dat*0097", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.compare(end + 24, 14, "Prog*Dat*>0098"), 0);
    EXPECT_EQ(text.compare(text.size() - 10, 10, "<Prog*Bank"), 0);
}
