/*
 * Checks KeyPad's keys and layout. press finds a key by its label, clicks it, pumps so the change
 * message is delivered, and returns getLastKey; if no key has that label it returns a marker text
 * instead. Caps switches letter case without reporting a change, named keys report their names,
 * and Sp reports a space. The layout test keeps all 72 keys inside the 440 by 100 pad.
 */
#include "core/dialogs/KeyPad.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using toren::test::ChangeCounter;
using toren::test::pump;

namespace
{
juce::String press(KeyPad& pad, const juce::String& label)
{
    auto* key = pad.findKey(label);
    if (key == nullptr)
        return "<no key " + label + ">";
    key->triggerClick();
    pump(20);
    return pad.getLastKey();
}
} // namespace

TEST(KeyPadTest, LettersFollowTheCaseState)
{
    KeyPad pad;
    ChangeCounter changes(pad);
    EXPECT_EQ(press(pad, "A"), "a");
    const int before = changes.count;
    press(pad, "Caps");
    EXPECT_EQ(changes.count, before) << "Caps reports nothing";
    EXPECT_TRUE(pad.isCapsOn());
    EXPECT_EQ(press(pad, "A"), "A");
    EXPECT_EQ(press(pad, "7"), "7");
    EXPECT_EQ(press(pad, "Enter"), "Enter");
    EXPECT_EQ(press(pad, "Back"), "Back");
    EXPECT_EQ(press(pad, "Cancel"), "Cancel");
    EXPECT_EQ(press(pad, "Sp"), " ");
    EXPECT_EQ(press(pad, "\\"), "\\");
}

TEST(KeyPadTest, SeventyTwoKeysInsideThePad)
{
    KeyPad pad;
    EXPECT_EQ(pad.getNumKeys(), 72);
    EXPECT_EQ(pad.getWidth(), 440);
    EXPECT_EQ(pad.getHeight(), 100);
    for (auto* child : pad.getChildren())
        EXPECT_TRUE(pad.getLocalBounds().contains(child->getBounds()));
    // "~" has a cell of its own rather than covering "!".
    ASSERT_NE(pad.findKey("~"), nullptr);
    EXPECT_FALSE(pad.findKey("~")->getBounds().intersects(pad.findKey("!")->getBounds()));
    // Cells are 22 pixels square, as M shows, and Enter and Cancel are wider.
    EXPECT_EQ(pad.findKey("Enter")->getBounds(), juce::Rectangle<int>(296, 44, 52, 22));
    EXPECT_EQ(pad.findKey("Cancel")->getBounds(), juce::Rectangle<int>(392, 66, 44, 22));
    EXPECT_EQ(pad.findKey("M")->getBounds(), juce::Rectangle<int>(177, 66, 22, 22));
}
