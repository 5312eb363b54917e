/*
 * Checks AppBar's layout and the codes it broadcasts. Each tab, the settings button, the window
 * buttons and a drag on the bar itself set bar.code and send a change message, which CodeRecorder
 * collects in order.
 */
#include "core/dialogs/AppBar.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using toren::test::Mouse;
using toren::test::pump;

namespace
{
// Reads bar.code inside the callback; change messages arrive asynchronously, so each test pumps
// after every click to record a code before the next click overwrites it.
struct CodeRecorder : juce::ChangeListener
{
    explicit CodeRecorder(AppBar& b) : bar(b) { bar.addChangeListener(this); }
    ~CodeRecorder() override { bar.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { codes.push_back(bar.code); }
    AppBar& bar;
    std::vector<int> codes;
};
} // namespace

TEST(AppBarTest, TabsReportTheirCodes)
{
    AppBar bar;
    CodeRecorder recorder(bar);
    // Four 96-wide mode tabs, then three 66-wide ones, all 44 high at y 12, with gaps of 5 or 25
    // pixels between them (50 + 96 + 5 = 151).
    const struct
    {
        int code, x, width;
    } tabs[] = {{301, 50, 96}, {302, 151, 96}, {816, 272, 96}, {817, 373, 96},
                {77, 494, 66}, {967, 565, 66}, {888, 636, 66}};
    for (const auto& t : tabs)
    {
        auto* tab = bar.getTab(t.code);
        ASSERT_NE(tab, nullptr) << t.code;
        EXPECT_EQ(tab->getBounds(), juce::Rectangle<int>(t.x, 12, t.width, 44));
        Mouse(*tab).click(10, 20);
        pump(20);
    }
    EXPECT_EQ(recorder.codes, std::vector<int>({301, 302, 816, 817, 77, 967, 888}));
}

TEST(AppBarTest, LightTabLatchesOneOfTheModeTabs)
{
    AppBar bar;
    // lightTab turns on the chosen one of 301 and 302 and turns the other off.
    bar.lightTab(302);
    EXPECT_TRUE(bar.getTab(302)->on);
    EXPECT_FALSE(bar.getTab(301)->on);
    bar.lightTab(301);
    EXPECT_TRUE(bar.getTab(301)->on);
    EXPECT_FALSE(bar.getTab(302)->on);
}

TEST(AppBarTest, ChildrenAndDraggingReportThroughTheBar)
{
    AppBar bar;
    bar.setBounds(16, 0, 996, 64);
    // With the bar 996 wide, the window buttons sit 76 in from its right edge, at x 920.
    EXPECT_EQ(bar.getWindowButtons().getPosition(), juce::Point<int>(996 - 76, 4));
    EXPECT_EQ(bar.getSettingsButton().getBounds(), juce::Rectangle<int>(8, 18, 36, 36));
    CodeRecorder recorder(bar);
    Mouse(bar.getSettingsButton()).click(10, 10);
    pump(20);
    Mouse(bar.getWindowButtons()).click(45, 10);
    pump(20);
    Mouse(bar).down(300, 5).drag(340, 25);
    pump(20);
    // Settings gives 75, the window-buttons click at x 45 gives 122 and the drag gives 123; the
    // drag offset stays in dragStart and dragCurrent.
    EXPECT_EQ(recorder.codes, std::vector<int>({75, 122, 123}));
    EXPECT_EQ(bar.dragCurrent - bar.dragStart, juce::Point<int>(40, 20));
}
