/*
 * Checks the interface zoom. Stored settings are reduced to the offered steps, and the chosen step
 * becomes a scale transform on the main component while its layout stays at 1024 wide. The host's
 * scale factor multiplies on top of it. A choice made from the menu is written to the settings and
 * reused by the next editor. At 150 % the rendered editor is compared with a snapshot. scaleOf()
 * reads the scale back from the transform, and zoomedTo() starts an editor with a zoom already
 * stored.
 */
#include "core/InterfaceZoom.h"
#include "core/SettingsList.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainComp.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
float scaleOf(const juce::Component& c)
{
    return c.getTransform().mat00; // a scale alone: the x and y factors are equal
}

EditorHarness::Options zoomedTo(int percent)
{
    EditorHarness::Options o;
    // Settings are keyed by the entry's number and hold text.
    o.settings[static_cast<int>(SettingsList::Entry::zoom)] = juce::String(percent);
    return o;
}
} // namespace

TEST(InterfaceZoom, OnlyTheOfferedStepsAreTakenFromTheSettings)
{
    // Anything that is not an offered step reads as 100: 0, -1, 33 and 250 all give 100.
    for (const auto& [stored, percent] : std::vector<std::pair<int, int>>{{0, 100},
                                                                          {-1, 100},
                                                                          {33, 100},
                                                                          {250, 100},
                                                                          {75, 75},
                                                                          {100, 100},
                                                                          {125, 125},
                                                                          {150, 150},
                                                                          {200, 200}})
        EXPECT_EQ(InterfaceZoom::fromSetting(stored), percent) << stored;
    EXPECT_FLOAT_EQ(InterfaceZoom::scaleOf(150), 1.5f);
    EXPECT_EQ(InterfaceZoom::label(125), "125 %");
}

TEST(Zoom, ComesFromTheSettingsFollowsTheMenuAndTheHostsScale)
{
    EditorHarness editor(zoomedTo(150));
    EXPECT_EQ(editor.main->getInterfaceZoom(), 150);
    EXPECT_FLOAT_EQ(scaleOf(*editor.main), 1.5f);
    EXPECT_EQ(editor.main->getWidth(), 1024) << "the layout itself stays that of 100 %";

    // The menu items follow the steps in order from zoomMenuBase: +0 is 75 % and +4 is 200 %.
    editor.main->handleMainMenu(MainComp::zoomMenuBase + 4); // 200 %
    EXPECT_EQ(editor.main->getInterfaceZoom(), 200);
    EXPECT_FLOAT_EQ(scaleOf(*editor.main), 2.0f);
    EXPECT_EQ(editor.state().settings().getInt(SettingsList::Entry::zoom), 200);

    // A plug-in host's own scale (a high-density screen) comes on top.
    editor.main->setScaleFactor(1.25f);
    // 2.0 from the zoom times 1.25 from the host gives 2.5.
    EXPECT_FLOAT_EQ(scaleOf(*editor.main), 2.5f);
    editor.main->handleMainMenu(MainComp::zoomMenuBase + 0); // 75 %
    // The host's factor stays when the zoom changes: 1.25 × 0.75 = 0.9375.
    EXPECT_FLOAT_EQ(scaleOf(*editor.main), 1.25f * 0.75f);

    // The next editor of the same processor opens at the chosen zoom.
    MainComp again(*editor.processor);
    // Read from the settings that the menu choice wrote.
    EXPECT_EQ(again.getInterfaceZoom(), 75);
}

TEST(Zoom, At150PercentTheWholeInterfaceFills1536By1152)
{
    EditorHarness editor(zoomedTo(150));
    // Both overlays must be gone, or the snapshot would show them.
    ASSERT_TRUE(waitFor([&] { return editor.main->getAboutPanel() == nullptr; }, MainComp::splashMs + 2000));
    ASSERT_TRUE(waitFor([&] { return editor.main->getConnectionPanel() == nullptr; }));
    ASSERT_TRUE(runPosted());

    // The window as the plug-in's host shows it: the editor's scaled bounds.
    struct Window : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::magenta); }
    } window;
    const auto scaled = editor.main->getBoundsInParent();
    // 1024 × 1.5 = 1536, and 1152 / 1.5 = 768 for the unscaled height.
    EXPECT_EQ(scaled, juce::Rectangle<int>(0, 0, 1536, 1152));
    window.setSize(scaled.getWidth(), scaled.getHeight());
    window.addAndMakeVisible(*editor.main);
    const auto image = render(window);
    // Taken out again so the editor is not left inside the local window when it goes out of scope.
    window.removeChildComponent(editor.main.get());
    EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 1536, 1152));
    EXPECT_TRUE(matchesSnapshot(image, "main_zoom150", 24, 0.01));
}
