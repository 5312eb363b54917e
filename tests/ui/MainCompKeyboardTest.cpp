/*
 * Exercises the on-screen keyboard panel inside the whole editor: the keys tab toggles it, showing
 * another page hides it, and dragging the footer handle or its own top edge slides it, then snaps
 * it up or puts it away on release. Its pitch and modulation wheels follow only the current
 * channel. The fixture lets the start-up exchange finish and clears the sent log first, so each
 * test begins on a quiet link.
 */
#include "core/CentralEvent.h"
#include "core/dialogs/AppFoot.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/KeyBrd.h"
#include "core/dialogs/PageCode.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainComp.h"
#include "ui/widgets/WheelCnt.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct KeyboardEditor : EditorHarness
{
    KeyboardEditor()
    {
        // The splash is taken away at once, so the panel is not behind it.
        main->showAbout(false);
        waitFor([&] { return state().isIdentified(); });
        pump(50);
        // Dropping what the start-up exchange sent lets a test check that its own steps send
        // nothing.
        forget();
    }

    // Null until the page has been made, so shown() tests for null before asking the panel
    // anything.
    KeyBrd* panel() { return main->getPages().get<KeyBrd>(PageCode::keyboard); }
    bool shown() { return panel() != nullptr && panel()->isShown() && panel()->isVisible(); }
};
} // namespace

TEST(KeyboardPanel, KeysTabTogglesItAndAnotherPageHidesIt)
{
    KeyboardEditor e;
    e.main->handleTab(FrameCode::tabKeys);
    ASSERT_TRUE(e.shown());
    EXPECT_EQ(e.panel()->getY(), 315);
    EXPECT_TRUE(e.session().keyboardPanelVisible.load());
    EXPECT_EQ(e.main->topmostPage(), e.panel()) << "in front of the page below, so letters reach it";

    e.main->handleTab(FrameCode::tabKeys);
    EXPECT_FALSE(e.shown());
    EXPECT_FALSE(e.session().keyboardPanelVisible.load());

    e.main->handleTab(FrameCode::tabKeys);
    e.main->handleTab(FrameCode::tabControls);
    EXPECT_FALSE(e.shown()) << "showing a page hides the keyboard";
}

TEST(KeyboardPanel, TheFooterHandleSlidesItAndTheReleaseSnapsOrHides)
{
    KeyboardEditor e;
    auto& foot = e.main->getFooter();
    // pointerAt(y) works out to y minus the footer's top, which turns an editor position into the
    // footer's own coordinates. If the footer's top were 700, pointerAt(380) would give -320.
    const int footY = foot.getY() + 10;

    // The footer reports by change messages, which the main component hears
    // one gesture step at a time, as a real pointer's steps arrive.
    const auto pointerAt = [footY](int y) { return static_cast<float>(y - footY + 10); };
    Mouse m(foot);
    // Pressing the handle is enough to show the panel, before any drag.
    m.down(300, 10);
    runPosted();
    ASSERT_TRUE(e.shown());
    // Each step is followed by runPosted() so the main component hears it before the next step.
    m.drag(300, pointerAt(380));
    runPosted();
    EXPECT_EQ(e.panel()->getY(), 360) << "the panel's top follows 20 above the pointer";
    m.up(300, pointerAt(380));
    runPosted();
    EXPECT_EQ(e.panel()->getY(), 315) << "let go high: snapped up";
    EXPECT_TRUE(e.shown());

    Mouse again(foot);
    again.down(300, 10);
    runPosted();
    again.drag(300, pointerAt(500));
    runPosted();
    again.up(300, pointerAt(500));
    runPosted();
    EXPECT_FALSE(e.shown()) << "let go below 449: put away";

    // The panel's own top edge does the same.
    e.main->handleTab(FrameCode::tabKeys);
    // Pressing 20 down on the panel and dragging to 300 takes the edge far down. The hide arrives
    // later, so it is waited for rather than asserted at once.
    Mouse(*e.panel()).down(60, 20).drag(60, 300).up(60, 300);
    ASSERT_TRUE(waitFor([&] { return !e.shown(); }));
}

TEST(KeyboardPanel, BendAndModulationMoveItsWheelsOnlyForTheCurrentChannel)
{
    KeyboardEditor e;
    e.main->handleTab(FrameCode::tabKeys);
    // Only channel 3's messages should move the wheels from here on.
    e.state().setCurrentChannel(3);
    e.link.deliver({0xE1, 0x00, 0x30}); // channel 2
    e.link.deliver({0xB2, 0x01, 0x22}); // channel 3's modulation
    e.events();
    // The bend was for channel 2, so the pitch wheel stays at 64.
    EXPECT_EQ(e.panel()->getPitchWheel().getValue(), 64.0f);
    EXPECT_EQ(e.panel()->getModWheel().getValue(), 34.0f);
    e.link.deliver({0xE2, 0x00, 0x30});
    e.events();
    EXPECT_EQ(e.panel()->getPitchWheel().getValue(), 48.0f);
    EXPECT_TRUE(e.sent().empty()) << "showing the instrument's moves sends nothing";
}
