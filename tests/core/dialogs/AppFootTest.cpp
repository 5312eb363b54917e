/*
 * Checks AppFoot's status text and the codes it broadcasts while its handle is pressed, dragged
 * and released. These come as 124, 125 and 126 in order, and the foot's position is read at each
 * change message.
 */
#include "core/dialogs/AppFoot.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using toren::test::Mouse;
using toren::test::pump;

TEST(AppFootTest, HandleGesturesReportInOrder)
{
    juce::Component window;
    window.setSize(1028, 720);
    AppFoot foot;
    window.addAndMakeVisible(foot);
    foot.setBounds(16, 696, 1028, 20);
    foot.setStatus("OFF-LINE");
    EXPECT_EQ(foot.getStatus(), "OFF-LINE");

    struct Recorder : juce::ChangeListener
    {
        explicit Recorder(AppFoot& f) : foot(f) { foot.addChangeListener(this); }
        ~Recorder() override { foot.removeChangeListener(this); }
        void changeListenerCallback(juce::ChangeBroadcaster*) override
        {
            codes.push_back(foot.code);
            ys.push_back(foot.position.y);
        }
        AppFoot& foot;
        std::vector<int> codes, ys;
    } recorder(foot);

    Mouse mouse(foot);
    mouse.down(500, 10);
    // Each pump delivers the pending change message before the next gesture changes code and
    // position.
    pump(20);
    mouse.drag(500, -200);
    pump(20);
    mouse.up(500, -200);
    pump(20);
    EXPECT_EQ(recorder.codes, std::vector<int>({124, 125, 126}));
    // The drag to y -200 in the foot's space, with the foot placed at y 696, lands at 496 in the
    // window.
    EXPECT_EQ(recorder.ys[1], 496) << "positions are in the parent's space";
}
