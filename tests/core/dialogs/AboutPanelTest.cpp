/*
 * Checks how AboutPanel closes: given a duration it closes by itself once that has passed and
 * posts aboutClosed just once; a click closes it at once. Hiding it before the time is up stops
 * the countdown, so it never closes and posts nothing.
 */
#include "core/dialogs/AboutPanel.h"
#include "support/RequestLog.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

using toren::test::Mouse;
using toren::test::pump;
using toren::test::RequestLog;

TEST(AboutPanelTest, SplashReportsClosingAfterItsDuration)
{
    AboutPanel splash(150);
    splash.setVisible(true);
    RequestLog changes(splash);
    pump(60);
    EXPECT_FALSE(splash.isClosing());
    ASSERT_TRUE(toren::test::waitFor([&] { return splash.isClosing(); }));
    pump(20);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.requests[0].code, PageRequest::aboutClosed);
}

TEST(AboutPanelTest, PressClosesAndHidingStopsTheTimer)
{
    AboutPanel about(0);
    Mouse(about).click(10, 10);
    EXPECT_TRUE(about.isClosing());

    AboutPanel splash(100);
    splash.setVisible(true);
    RequestLog changes(splash);
    splash.setVisible(false);
    pump(250);
    EXPECT_FALSE(splash.isClosing());
    EXPECT_TRUE(changes.empty());
}
