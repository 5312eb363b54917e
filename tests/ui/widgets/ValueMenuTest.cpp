#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ParDes.h"
#include "model/ZP8Class.h"
#include "support/ModelBuilders.h"
#include "ui/widgets/ValueMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

std::vector<std::pair<int, juce::String>> items(const juce::PopupMenu& menu)
{
    std::vector<std::pair<int, juce::String>> out;
    juce::PopupMenu::MenuItemIterator it(menu);
    while (it.next())
        out.emplace_back(it.getItem().itemID, it.getItem().text);
    return out;
}

// A multi bank with one named multi and one whose name reads "*/*".
struct ValueMenuTest : ::testing::Test
{
    ZP8Class device;

    static modeltest::Bytes record(const std::string& name)
    {
        auto r = modeltest::name20(name);
        r.resize(60, 0);
        return r;
    }

    void SetUp() override
    {
        // Zero bytes in a name field are skipped, so this name reads "*/*".
        auto placeholder = record("");
        std::fill(placeholder.begin(), placeholder.begin() + 20, 0);
        placeholder[0] = '*';
        placeholder[1] = '/';
        placeholder[2] = '*';
        const int kind = toren::kind::multi;
        device.bankForKind(kind)->load(kind,
                                       modeltest::toBlock(modeltest::bankImage(
                                           kind, 4095, {{10, record("Split Bass")}, {11, placeholder}})),
                                       4095);
    }
};

TEST_F(ValueMenuTest, OneItemPerValueWithPlaceholderNamesLeftOut)
{
    const std::vector<std::pair<int, juce::String>> numbers = {
        {999, "NONE"}, {1000, "0"}, {1001, "1"}, {1002, "2"}};
    EXPECT_EQ(items(ValueMenu::build(-1, 2, 330, nullptr)), numbers);

    // Multi 11's name reads "*/*": its item is left out, the others stay.
    const std::vector<std::pair<int, juce::String>> multis = {
        {1009, ""}, {1010, juce::String("Split Bass") + juce::String::repeatedString(" ", 10)}, {1012, ""}};
    EXPECT_EQ(items(ValueMenu::build(9, 12, 2801, &device)), multis);
    EXPECT_EQ(toren::formatValue(11, 2801, &device), "*/*");

    EXPECT_TRUE(items(ValueMenu::build(3, 2, 0, nullptr)).empty());
}

TEST(ValueMenu, NowhereToShowOrDismissedAnswersDismissed)
{
    // Dismiss whatever menu opens; on a machine without a screen no menu can
    // open at all, which must count as dismissed rather than crash.
    juce::MessageManager::callAsync([] { juce::PopupMenu::dismissAllActiveMenus(); });
    EXPECT_EQ(ValueMenu::choose(0, 10, 0, nullptr), -1000);
}

} // namespace
