/*
 * Tests the MIDI setup page. Its input and output lists begin with "NONE", so a list index equals
 * a port number. Choosing a port or clicking a button sends a page request, with a code and a
 * value, to listeners. Each of its two lamps is drawn in an open or a closed colour. Reports
 * records every request while it is registered, and render paints the whole page into an image so
 * that fixed pixels can be checked.
 */
#include "core/dialogs/MIDI_Setup.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Registers with the page on construction and unregisters on destruction, so it must be destroyed
// before the page it watches; requests are kept as (code, value) pairs in the order they arrive.
struct Reports : Page::Listener
{
    MIDI_Setup& page;
    std::vector<std::pair<int, int>> seen;
    explicit Reports(MIDI_Setup& p) : page(p) { page.addPageListener(this); }
    ~Reports() override { page.removePageListener(this); }
    void pageRequest(Page&, const PageRequest& r) override { seen.emplace_back(r.code, r.value); }
};

juce::Image render(MIDI_Setup& page)
{
    // A cleared 1024 by 768 image, matching the bounds the tests give the page, so the lamp
    // coordinates below land inside it.
    juce::Image image(juce::Image::RGB, 1024, 768, true);
    juce::Graphics g(image);
    page.paintEntireComponent(g, true);
    return image;
}
} // namespace

TEST(MIDI_Setup, PortListsStartWithNoneSoIndexIsPortNumber)
{
    PortListGuard guard;
    auto a = RecordingPort::create("Alpha");
    auto b = RecordingPort::create("Beta");
    MidiPortRegistry::addVirtualPort(a->makePort());
    MidiPortRegistry::addVirtualPort(b->makePort());
    MIDI_Setup page;
    // "NONE" takes index 0, so with two virtual ports "Alpha" is port 1 and "Beta" port 2.
    EXPECT_EQ(page.getInputList(), juce::StringArray({"NONE", "Alpha", "Beta"}));
    EXPECT_EQ(page.getOutputList(), juce::StringArray({"NONE", "Alpha", "Beta"}));
}

TEST(MIDI_Setup, ChoicesAndButtonsReportTheirCodes)
{
    PortListGuard guard;
    MIDI_Setup page;
    page.setBounds(0, 0, 1024, 768);
    Reports reports(page);

    // Change messages coalesce, so each report is awaited before the next.
    page.choosePort(true, 3); // menu item 3 = list index 2
    ASSERT_TRUE(waitFor([&] { return reports.seen.size() == 1; }));
    page.choosePort(false, 1); // "NONE"
    ASSERT_TRUE(waitFor([&] { return reports.seen.size() == 2; }));
    page.choosePort(true, 0); // menu dismissed: nothing
    // A 50 ms window in which any report from the dismissed menu would have arrived; none may.
    EXPECT_FALSE(waitFor([&] { return reports.seen.size() > 2; }, 50));
    // Input 2 comes from menu item 3, since an item number is one more than its list index; the
    // output's item 1 gave index 0.
    EXPECT_EQ(page.getInputIndex(), 2);
    EXPECT_EQ(page.getOutputIndex(), 0);

    // Every button child is clicked in child order and each report is awaited, so the expected
    // list ties the test to the page's button order: closePage, then receiveData.
    for (auto* child : page.getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child))
        {
            const auto before = reports.seen.size();
            button->triggerClick();
            ASSERT_TRUE(waitFor([&] { return reports.seen.size() == before + 1; }));
        }
    const std::vector<std::pair<int, int>> expected = {{MIDI_Setup::selectInput, 2},
                                                       {MIDI_Setup::selectOutput, 0},
                                                       {MIDI_Setup::closePage, 0},
                                                       {MIDI_Setup::receiveData, 0}};
    EXPECT_EQ(reports.seen, expected);
}

TEST(MIDI_Setup, LampsShowWhetherPortsAreOpen)
{
    PortListGuard guard;
    MIDI_Setup page;
    page.setBounds(0, 0, 1024, 768);
    // Both lamps share one x, 294 right of the page origin, and sit 12 below the top of their box.
    const int lampX = MIDI_Setup::x0 + 294;
    const int inLampY = MIDI_Setup::inputBox().getY() + 12;
    const int outLampY = MIDI_Setup::outputBox().getY() + 12;

    page.setLamps(true, false);
    auto image = render(page);
    // An open port's lamp reads full red with no green, and a closed one reads red 0x43.
    EXPECT_EQ(image.getPixelAt(lampX, inLampY).getRed(), 0xFF);
    EXPECT_EQ(image.getPixelAt(lampX, inLampY).getGreen(), 0x00);
    EXPECT_EQ(image.getPixelAt(lampX, outLampY).getRed(), 0x43);

    page.setLamps(false, true);
    image = render(page);
    EXPECT_EQ(image.getPixelAt(lampX, inLampY).getRed(), 0x43);
    EXPECT_EQ(image.getPixelAt(lampX, outLampY).getRed(), 0xFF);
}
