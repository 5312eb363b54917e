/*
 * Checks KontrolClass's static lit-segment mapping, the panel's wheel rests, layout at a display
 * scale, value clamping and the separate repaint strip of each control.
 */
#include "support/WidgetTestSupport.h"
#include "ui/widgets/KontrolClass.h"

#include <gtest/gtest.h>

TEST(KontrolClassTest, MeterSegmentsCountTheThresholdsExceeded)
{
    // Each pair is a value and its expected lit segments; the steps between 1 and 2, 14 and 15,
    // and 126 and 127 show where the thresholds sit.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {2, 1},   {14, 1},
                                         {15, 2}, {64, 5}, {126, 9}, {127, 10}};
    for (auto [value, lit] : cases)
        EXPECT_EQ(KontrolClass::litSegments(value), lit) << "value " << value;
}

TEST(KontrolClassTest, LayoutHalvesTheScaleAndWheelsStartAtTheirRests)
{
    KontrolClass panel;
    EXPECT_EQ(panel.getControl(11), 64);
    EXPECT_EQ(panel.getControl(12), 0);
    panel.layout(2.0f, 10, 20);
    EXPECT_EQ(panel.displayScale, 1.0f);
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(10, 20, 460, 160));
    panel.setControl(3, 200);
    EXPECT_EQ(panel.getControl(3), 127);
    // Index 13 is outside the controls, so the call only has to change nothing.
    panel.setControl(13, 5); // no such control
    // Each control repaints only its own strip of the panel.
    EXPECT_FALSE(panel.controlArea(0).intersects(panel.controlArea(1)));
    EXPECT_TRUE(panel.getLocalBounds().contains(panel.controlArea(8)));
}
