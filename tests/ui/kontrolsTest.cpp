#include "core/CentralEvent.h"
#include "core/HostParameterTable.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainComp.h"
#include "ui/kontrols.h"
#include "ui/widgets/KontrolClass.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsCont.h"
#include "ui/widgets/WheelCnt.h"

#include <gtest/gtest.h>

#include <array>

using namespace toren::test;

namespace
{
// The whole editor with the controls page opened by its tab, the splash
// gone and what start-up sent forgotten.
struct ControlsEditor : EditorHarness
{
    kontrols* page = nullptr;

    ControlsEditor()
    {
        main->showAbout(false);
        waitFor([&] { return state().isIdentified(); });
        pump(50);
        main->handleTab(FrameCode::tabControls);
        page = main->getPages().get<kontrols>(PageCode::controls);
        forget();
    }

    // The instrument sends a message; the editor handles what it posted.
    void fromInstrument(const Bytes& message)
    {
        link.deliver(message);
        events();
    }
};

juce::String bytesText(std::initializer_list<int> bytes)
{
    juce::StringArray parts;
    for (int b : bytes)
        parts.add(juce::String::toHexString(b).paddedLeft('0', 2).toUpperCase());
    return parts.joinIntoString(" ");
}
} // namespace

TEST(ControlsPage, OpensOnChannelOneWhicheverChannelIsCurrent)
{
    ControlsEditor e;
    ASSERT_NE(e.page, nullptr);
    e.page->selectChannel(6);
    e.main->handleTab(FrameCode::tabMixer);
    e.state().setCurrentChannel(9);
    e.main->handleTab(FrameCode::tabControls);

    ASSERT_TRUE(e.page->isShown());
    EXPECT_EQ(e.session().currentPageCode, PageCode::controls);
    EXPECT_EQ(e.page->getChannel(), 0);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(e.page->getChannelButton(c).on, c == 0) << c;
    // Slider C of channel 1 is channel 1's controller 22.
    EXPECT_EQ(e.page->getSlider(2).getId(), HostParameterTable::controllerIndex(0, 22));
}

TEST(ControlsPage, ASliderSetsItsControllerRowAndSendsItAtOnce)
{
    ControlsEditor e;
    Mouse(e.page->getChannelButton(2)).click(20, 18);
    runPosted();
    ASSERT_EQ(e.page->getChannel(), 2);

    const int channelOneBefore = e.page->getMiniature(0).getControl(2);
    auto& slider = e.page->getSlider(2); // "C": controller 22
    dragBy(slider, 0.0f, -60.0f);
    const auto sent = e.sent(1);
    ASSERT_FALSE(sent.empty());
    const int value = e.state().getHostParameter(534); // 256 + 2 * 128 + 22
    ASSERT_GT(value, 0) << "the drag moved the slider";
    EXPECT_EQ(sent.back(), bytesText({0xB2, 22, value})) << "controller 22 on MIDI channel 3";
    for (const auto& m : sent)
        EXPECT_TRUE(m.startsWith("B2 16 ")) << "nothing but the controller: " << m;
    EXPECT_EQ(slider.getValue(), value);
    EXPECT_EQ(e.page->getMiniature(2).getControl(2), value);
    EXPECT_EQ(e.page->getMiniature(0).getControl(2), channelOneBefore) << "other channels stay";
}

TEST(ControlsPage, TheInstrumentsControllersMoveOnlyTheirChannelsMiniature)
{
    ControlsEditor e;
    ASSERT_EQ(e.page->getChannel(), 0);
    const int cellBefore = e.page->getSlider(3).getValue();
    // The miniatures start from what the channels' programs give the
    // controllers.
    std::array<int, 16> before{};
    for (int c = 0; c < 16; ++c)
    {
        before[static_cast<size_t>(c)] = e.page->getMiniature(c).getControl(3);
        // (a controller the program leaves unset shows at the bottom)
        ASSERT_EQ(before[static_cast<size_t>(c)],
                  juce::jlimit(0, 127, e.state().getHostParameter(HostParameterTable::sliderIndex(c, 3))));
    }

    // Controller 23 (slider D) on channel 5 while channel 1 is selected.
    e.fromInstrument({0xB4, 23, 77});
    EXPECT_EQ(e.page->getMiniature(4).getControl(3), 77);
    EXPECT_EQ(e.page->getSlider(3).getValue(), cellBefore) << "the cells show channel 1";
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(e.page->getMiniature(c).getControl(3), c == 4 ? 77 : before[static_cast<size_t>(c)]) << c;

    // On the selected channel the cell follows as well.
    e.fromInstrument({0xB0, 28, 99});
    EXPECT_EQ(e.page->getSlider(8).getValue(), 99);
    EXPECT_EQ(e.page->getSlider(8).getValueText(), "99");
    EXPECT_EQ(e.page->getMiniature(0).getControl(8), 99);

    // A controller no slider plays changes nothing on the page.
    std::array<int, kontrols::sliderCount> shown{};
    for (int k = 0; k < kontrols::sliderCount; ++k)
        shown[static_cast<size_t>(k)] = e.page->getMiniature(0).getControl(k);
    e.fromInstrument({0xB0, 21, 50});
    for (int k = 0; k < kontrols::sliderCount; ++k)
        EXPECT_EQ(e.page->getMiniature(0).getControl(k), shown[static_cast<size_t>(k)]) << k;
    EXPECT_TRUE(e.sent().empty()) << "following the instrument sends nothing back";
}

TEST(ControlsPage, BendAndModulationFromAnywhereMoveTheWheelsOfTheirChannel)
{
    ControlsEditor e;
    // The instrument's bend on channel 9 (coarse 100) and its modulation
    // wheel on channel 1.
    e.fromInstrument({0xE8, 0x00, 100});
    e.fromInstrument({0xB0, 0x01, 90});
    EXPECT_EQ(e.page->getMiniature(8).getControl(kontrols::pitchControl), 100);
    EXPECT_EQ(e.page->getPitchWheel().getValue(), 64.0f) << "not the selected channel";
    EXPECT_EQ(e.page->getMiniature(0).getControl(kontrols::modulationControl), 90);
    EXPECT_EQ(e.page->getModWheel().getValue(), 90.0f);

    // The host's modulation on channel 4.
    e.state().postEvent(CentralEvent::controller(4, 1, 33));
    e.events();
    EXPECT_EQ(e.page->getMiniature(3).getControl(kontrols::modulationControl), 33);

    // Selecting a channel shows the wheels where its miniature has them.
    e.page->selectChannel(8);
    EXPECT_EQ(e.page->getPitchWheel().getValue(), 100.0f);
    EXPECT_EQ(e.page->getModWheel().getValue(), 0.0f);
    e.page->selectChannel(5);
    EXPECT_EQ(e.page->getPitchWheel().getValue(), 64.0f);
}

TEST(ControlsPage, WheelsSendBendAndModulationOnTheSelectedChannel)
{
    ControlsEditor e;
    e.page->selectChannel(3);
    struct Case
    {
        bool pitch;
        float value;
        const char* sent;
    };
    const Case cases[] = {
        {true, 127.0f, "E3 00 7F"}, // 127 x 128 = 16256
        {true, 0.0f, "E3 00 00"},
        {false, 42.0f, "B3 01 2A"},
        {false, 127.0f, "B3 01 7F"},
    };
    for (const auto& c : cases)
    {
        auto& wheel = c.pitch ? e.page->getPitchWheel() : e.page->getModWheel();
        wheel.setValue(c.value, true);
        const auto sent = e.sent(1);
        ASSERT_EQ(sent.size(), 1u) << c.sent;
        EXPECT_EQ(sent[0], c.sent);
        e.events();
        EXPECT_EQ(e.page->getMiniature(3).getControl(c.pitch ? kontrols::pitchControl
                                                             : kontrols::modulationControl),
                  static_cast<int>(c.value))
            << "the posted event moves the miniature";
    }

    // A released pitch wheel springs back to 63 and sends it.
    auto& pitch = e.page->getPitchWheel();
    Mouse(pitch).down(16, 60).drag(16, 20).up(16, 20);
    const auto sent = e.sent(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "E3 00 3F"); // 63 x 128 = 8064
}
