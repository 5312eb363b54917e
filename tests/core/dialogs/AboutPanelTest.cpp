#include "core/dialogs/AboutPanel.h"
#include "support/WidgetTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using toren::test::ChangeCounter;
using toren::test::Mouse;
using toren::test::pump;

TEST(AboutPanelTest, SplashReportsClosingAfterItsDuration)
{
    AboutPanel splash(150);
    splash.setVisible(true);
    ChangeCounter changes(splash);
    pump(60);
    EXPECT_FALSE(splash.isClosing());
    ASSERT_TRUE(toren::test::waitFor([&] { return splash.isClosing(); }));
    EXPECT_EQ(changes.count, 1);
}

TEST(AboutPanelTest, PressClosesAndHidingStopsTheTimer)
{
    AboutPanel about(0);
    Mouse(about).click(10, 10);
    EXPECT_TRUE(about.isClosing());

    AboutPanel splash(100);
    splash.setVisible(true);
    ChangeCounter changes(splash);
    splash.setVisible(false);
    pump(250);
    EXPECT_FALSE(splash.isClosing());
    EXPECT_EQ(changes.count, 0);
}
