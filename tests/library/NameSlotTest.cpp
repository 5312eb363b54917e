#include "library/NameSlot.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

TEST(NameSlotTest, SplitsNamesIntoTwoLines)
{
    const struct
    {
        const char* name;
        const char* line1;
        const char* line2;
    } cases[] = {
        // First space at 5 or later: split there; line 2 stops before the
        // field's last character.
        {"Grand Piano Bright  ", "Grand", "Piano Bright "},
        {"Strings Ensemble    ", "Strings", "Ensemble   "},
        // First space at 3 with no later space: split at it anyway
        // (characters 0-2, then 4-18).
        {"Pad StringEnsembleXY", "Pad", "StringEnsembleX"},
        // First space at 2, next at 8: split at 8.
        {"E. Piano Bright Mk1 ", "E. Piano", "Bright Mk1"},
        // Fewer than ten characters, or no space: one line.
        {"Organ Hi ", "Organ Hi ", ""},
        {"SuperSawLeadXYZ12345", "SuperSawLeadXYZ12345", ""},
        {"", "", ""},
        // The split space is the last character: nothing is left for line 2.
        {"ABCDEFGHIJ ", "ABCDEFGHIJ", ""},
    };
    for (const auto& c : cases)
    {
        const auto lines = NameSlot::splitName(c.name);
        EXPECT_EQ(lines.first, juce::String(c.line1)) << c.name;
        EXPECT_EQ(lines.second, juce::String(c.line2)) << c.name;
    }
}

TEST(NameSlotTest, SizesTextsAndPlaceholders)
{
    NameSlot program(NameSlot::programKind, 2);
    NameSlot category(NameSlot::categoryKind, 2);
    EXPECT_EQ(program.getBounds(), juce::Rectangle<int>(0, 0, 58, 44));
    EXPECT_EQ(category.getBounds(), juce::Rectangle<int>(0, 0, 58, 18));

    // Until set, the slot shows placeholders rather than nothing.
    EXPECT_TRUE(program.getNumberText().isNotEmpty());
    EXPECT_TRUE(category.getStripText().isNotEmpty());

    program.setProgram("0007", "Grand Piano Bright  ");
    EXPECT_EQ(program.getNumberText(), "0007");
    EXPECT_EQ(program.getNameLine1(), "Grand");
    EXPECT_EQ(program.getNameLine2(), "Piano Bright ");
    category.setStripText("PIANO");
    EXPECT_EQ(category.getStripText(), "PIANO");
}

TEST(NameSlotTest, ReleaseQueuesTheProgramRequestOfItsChannel)
{
    NameSlot slot(NameSlot::programKind, 3);
    ChangeCounter changes(slot);
    Mouse mouse(slot);

    mouse.down(20, 20);
    EXPECT_TRUE(slot.isPressed());
    EXPECT_TRUE(slot.eventQueue.isEmpty());

    mouse.up(20, 20);
    EXPECT_FALSE(slot.isPressed());
    const auto words = drain(slot.eventQueue);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0], (EventWord{12, 0, 11, 3, 0}));
    pump(20);
    EXPECT_EQ(changes.count, 1);
}

TEST(NameSlotTest, PressedSlotShowsABevelAndLongTextsStayInside)
{
    NameSlot slot(NameSlot::programKind, 0);
    slot.setProgram("0001", "Extraordinarily Long Name ");
    const auto released = render(slot);

    Mouse(slot).down(10, 10);
    const auto pressed = render(slot);
    EXPECT_EQ(pressed.getPixelAt(0, 20).getARGB(), 0xff000000u);
    EXPECT_EQ(pressed.getPixelAt(20, 0).getARGB(), 0xff000000u);
    EXPECT_EQ(pressed.getPixelAt(57, 20).getARGB(), 0xff777777u);
    EXPECT_EQ(pressed.getPixelAt(20, 43).getARGB(), 0xff777777u);
    EXPECT_NE(released.getPixelAt(20, 43).getARGB(), 0xff777777u);

    // The name's text is cut short inside the glass: the rim keeps the
    // artwork's own colours.
    NameSlot blank(NameSlot::programKind, 0);
    blank.setProgram("", "");
    const auto empty = render(blank);
    for (int y = 16; y < 40; ++y)
        for (int x = 56; x < 58; ++x)
            EXPECT_EQ(released.getPixelAt(x, y), empty.getPixelAt(x, y)) << x << "," << y;
}
