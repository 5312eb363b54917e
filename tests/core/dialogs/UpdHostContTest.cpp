/*
 * Checks that the dialog's 500 by 200 box is centred in a 1024 by 768 area, since (1024 − 500) / 2
 * = 262 and (768 − 200) / 2 = 284. Also checks that its controls sit at fixed offsets inside the
 * box, and that updateSlot replaces both the number and the name.
 */
#include "core/dialogs/UpdHostCont.h"

#include <gtest/gtest.h>

TEST(UpdHostContTest, BoxIsCentredAndSlotUpdates)
{
    UpdHostCont dialog(12, "Stage Set", 1024, 768);
    EXPECT_EQ(dialog.getBox(), juce::Rectangle<int>(262, 284, 500, 200));
    EXPECT_EQ(dialog.numberLabel.getText(), "12: ");
    EXPECT_EQ(dialog.getName(), "Stage Set");
    EXPECT_EQ(dialog.editor.getBounds(), juce::Rectangle<int>(262 + 150, 284 + 50, 200, 24));
    EXPECT_EQ(dialog.okButton.getBounds(), juce::Rectangle<int>(262 + 368, 284 + 164, 60, 24));
    EXPECT_EQ(dialog.cancelButton.getBounds(), juce::Rectangle<int>(262 + 280, 284 + 164, 60, 24));
    dialog.updateSlot(40, "Ballad");
    EXPECT_EQ(dialog.getNumber(), 40);
    EXPECT_EQ(dialog.numberLabel.getText(), "40: ");
    EXPECT_EQ(dialog.getName(), "Ballad");
}
