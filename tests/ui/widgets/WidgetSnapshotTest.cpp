// Snapshot tests: representative widgets are painted into images and
// compared with the committed reference pictures in tests/ui/widgets/snapshots/
// within a small tolerance (text rendering may differ by a shade).
//
// After an intended change of the look, rewrite the references with
//     make snapshots
// which runs  TOREN_UPDATE_SNAPSHOTS=1 toren_tests --gtest_filter='*Snapshot*'
// then look at the new pictures before committing them.

#include "core/dialogs/AppBar.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/BigKnob.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/KontrolClass.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsCont.h"
#include "ui/widgets/Vu_Meter.h"
#include "ui/widgets/WheelCnt.h"
#include "ui/widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using toren::test::matchesSnapshot;
using toren::test::render;

namespace
{
// A plain dark board to place widgets on.
class Board : public juce::Component
{
public:
    Board(int w, int h) { setSize(w, h); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff1e2024)); }
    template <typename T> T& add(std::unique_ptr<T> child)
    {
        // The reference has to be taken before the move: after the move, child is empty.
        auto& ref = *child;
        addAndMakeVisible(ref);
        owned.push_back(std::move(child));
        return ref;
    }

private:
    // Keeps every added widget alive for as long as the board lives. The vector is destroyed after
    // the Board destructor runs.
    std::vector<std::unique_ptr<juce::Component>> owned;
};
} // namespace

// Each plan gives a style number, a caption, the on state and the bounds of one StsBut. All eight
// buttons are drawn onto one board and compared as one picture.
TEST(WidgetSnapshotTest, Buttons)
{
    Board board(330, 150);
    const struct
    {
        int style;
        const char* caption;
        bool on;
        int x, y, w, h;
    } plans[] = {{7, "ZONE 1", true, 10, 10, 96, 24},    {9, "EDIT", false, 116, 8, 96, 30},
                 {6, "Velocity", true, 222, 4, 100, 36}, {1, "Check box", true, 10, 50, 100, 20},
                 {130, "WRITE", false, 116, 54, 96, 22}, {140, "CANCEL", false, 222, 54, 96, 22},
                 {2, "Caption", false, 10, 90, 96, 24},  {1, "Off", false, 116, 92, 100, 20}};
    for (const auto& s : plans)
    {
        auto& b = board.add(std::make_unique<StsBut>(s.caption, 1, s.style, 13.0f));
        b.setBounds(s.x, s.y, s.w, s.h);
        b.setOn(s.on);
    }
    EXPECT_TRUE(matchesSnapshot(render(board), "buttons"));
}

TEST(WidgetSnapshotTest, ValueCells)
{
    Board board(300, 252);
    // Builds one StsCont per call. setup takes the id, label, bounds, minimum, maximum and style.
    // setValue takes the number together with the text to show, so the text need not match the
    // number.
    auto cell = [&](int style, const char* label, float x, float y, float w, float h, int min, int max,
                    int value, const char* text) -> StsCont&
    {
        auto& c = board.add(std::make_unique<StsCont>());
        c.setup(1, label, x, y, w, h, min, max, style);
        c.setValue(value, text);
        return c;
    };
    cell(3, "Pan", 4, 4, 54, 76, -64, 64, 20, "R20");
    cell(3, "", 62, 20, 54, 60, 0, 120, 100, "100");
    cell(0, "Insert", 120, 10, 54, 26, 1, 2048, 5, "Hall");
    cell(8, "Mode", 180, 10, 60, 26, 0, 3, 2, "Poly");
    cell(4, "", 4, 76, 34, 172, -96, 24, 0, "0 dB");
    cell(1, "Arpeggiator", 60, 90, 120, 20, 0, 1, 1, "");
    cell(101, "HOLD", 190, 90, 54, 30, 0, 1, 0, "");
    // The cell comes back by reference, so the colour set is chosen after setup, on the widget
    // already on the board.
    cell(11, "ON", 60, 130, 46, 22, 0, 1, 1, "").switchColourSet = 1;
    cell(202, "Tempo", 120, 134, 54, 13, 0, 300, 120, "120");
    cell(203, "Step", 60, 170, 100, 13, 0, 3, 1, "");
    EXPECT_TRUE(matchesSnapshot(render(board), "value_cells"));
}

TEST(WidgetSnapshotTest, Displays)
{
    Board board(450, 120);
    auto& lcd = board.add(std::make_unique<LCD_Comp>(0, 212, 103));
    // The content call takes three numbers and four strings. The string list fills the display's
    // text lines.
    lcd.setContent(1024, 1, 1, {"Concert Grand", "PIANO", "Ch. 1", "German"});
    lcd.setText("MERA");
    lcd.place(4, 4, 1.0f);
    auto& strip = board.add(std::make_unique<LCD_Comp>(-1, 216, 48));
    strip.setContent(37, 4, 4, {"Cathedral Pipes", "ORGAN", "Ch. 2", ""});
    strip.place(224, 4, 1.0f);
    auto& meter = board.add(std::make_unique<Vu_Meter>());
    meter.setTopLeftPosition(224, 60);
    meter.setLevel(90);
    EXPECT_TRUE(matchesSnapshot(render(board), "displays"));
}

TEST(WidgetSnapshotTest, GraphicControls)
{
    Board board(520, 230);
    auto& knob = board.add(std::make_unique<BigKnob>());
    knob.place(4, 4);
    knob.setValue(9);
    auto& wheel = board.add(std::make_unique<WheelCnt>(40.0f, false, juce::MouseCursor::UpDownResizeCursor));
    wheel.place(130.0f, 4.0f, 40.0f, 160.0f);
    auto& kontrol = board.add(std::make_unique<KontrolClass>());
    kontrol.layout(1.0f, 180, 4);
    for (int i = 0; i < 9; ++i)
        kontrol.setControl(i, i * 15);
    auto& zone = board.add(std::make_unique<ZoneKeyClass>(505, 1));
    zone.place(1.0f, 4, 180, 505, 34);
    zone.setRange(36, 59);
    EXPECT_TRUE(matchesSnapshot(render(board), "graphic_controls"));
}

TEST(WidgetSnapshotTest, PanelPainter)
{
    // PanelBoard is a local type: it paints FeelAndLook's panel, box and list frame at fixed spots
    // over a dark fill.
    struct PanelBoard : juce::Component
    {
        FeelAndLook painter;
        void paint(juce::Graphics& g) override
        {
            g.fillAll(juce::Colour(0xff191919));
            painter.drawPanel(g, 240, 130, juce::Colour(0xff000000));
            painter.drawBox(g, 250, 6, 80, 60);
            painter.drawListFrame(g, 256, 86, 70, 36);
        }
    } board;
    board.setSize(340, 130);
    EXPECT_TRUE(matchesSnapshot(render(board), "panel_painter"));
}

TEST(WidgetSnapshotTest, TabBarAtDoubleScale)
{
    AppBar bar;
    bar.setSize(420, 64);
    bar.lightTab(302);
    // The bar is rendered at scale 2.0 and clipped to 840 by 128, twice its 420 by 64 size, so the
    // reference image has a fixed size.
    EXPECT_TRUE(matchesSnapshot(render(bar, 2.0f).getClippedImage({0, 0, 840, 128}), "tab_bar_2x"));
}
