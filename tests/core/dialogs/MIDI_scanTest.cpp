/*
 * Tests the scan that looks for the instrument by opening each input and output pair in turn and
 * sending an identity request on it. ScanFixture registers a number of recording virtual ports, at
 * most one of them answering identity requests with a simulator reply and at most one echoing
 * everything back. It then builds a MidiCntrState with its scan flag set and a MIDI_scan over it.
 * The tests either drive the scan tick by tick or let its own timer run. They check which ports
 * end up open, what is written to the settings, and the failure panel shown when no pair answers.
 */
#include "core/MidiCntrState.h"
#include "core/dialogs/MIDI_scan.h"
#include "support/RequestLog.h"
#include "sim/TorenSimulator.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct ScanFixture
{
    // Declared first, so it is built before the ports are added and destroyed after the scan and
    // the state are gone.
    PortListGuard guard;
    std::vector<std::shared_ptr<RecordingPort>> ports;
    std::unique_ptr<MidiCntrState> state;
    std::unique_ptr<MIDI_scan> scan;

    // Ports are named "port 1" to "port N", so port numbers are 1-based, while answeringPort and
    // echoingPort are 0-based indices where -1 means none.
    explicit ScanFixture(int portCount, int answeringPort = -1, int echoingPort = -1)
    {
        for (int i = 0; i < portCount; ++i)
        {
            auto p = RecordingPort::create("port " + juce::String(i + 1));
            // A MIDI thru or loopback: everything written comes back unchanged.
            if (i == echoingPort)
                p->responder = [](const Bytes& m) { return std::vector<Bytes>{m}; };
            if (i == answeringPort)
                p->responder = [](const Bytes& m)
                {
                    std::vector<Bytes> replies;
                    // Replies only to a message whose bytes 1, 3 and 4 match an identity request,
                    // and the size check guards those reads; every other message gets an empty
                    // reply list.
                    if (m.size() > 4 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01)
                        replies.push_back(TorenSimulator().identityReply());
                    return replies;
                };
            MidiPortRegistry::addVirtualPort(p->makePort());
            ports.push_back(p);
        }
        state = std::make_unique<MidiCntrState>();
        state->setScanFlag(true);
        scan = std::make_unique<MIDI_scan>(*state);
    }

    std::pair<int, int> openPorts()
    {
        // The open input and output numbers, which match the 1-based port names when ports are
        // registered.
        return {state->getInputNumber(), state->getOutput().getOutputNumber()};
    }
};
} // namespace

TEST(MIDI_scan, TriesEveryPairInOrderThenShowsNotConnected)
{
    ScanFixture f(2);
    f.scan->start();
    // Each input is paired with each output in turn; every third tick keeps the pair of the tick
    // before, as ticks 3 and 6 show (1,2) and (2,2) again, and sends no request, so the wait below
    // skips t == 2 and t == 5.
    std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 2}, {2, 1}, {2, 2}, {2, 2}};
    for (size_t t = 0; t < expected.size(); ++t)
    {
        // The messages both ports have seen so far, so that the single new request from this tick
        // can be detected.
        const auto sentBefore = f.ports[0]->messages().size() + f.ports[1]->messages().size();
        f.scan->tick();
        // A tick that tries a pair sends one identity request; let it arrive
        // before the next tick closes that port. The output delivers on a
        // thread of its own: the wait must not run the message loop, or the
        // scan's own timer would tick on meanwhile.
        if (t != 2 && t != 5)
        {
            const auto until = juce::Time::getMillisecondCounter() + 3000;
            while (f.ports[0]->messages().size() + f.ports[1]->messages().size() < sentBefore + 1 &&
                   juce::Time::getMillisecondCounter() < until)
                juce::Thread::sleep(1);
            EXPECT_EQ(f.ports[0]->messages().size() + f.ports[1]->messages().size(), sentBefore + 1);
        }
        EXPECT_EQ(f.openPorts(), expected[t]) << "tick " << t + 1;
        EXPECT_FALSE(f.scan->isNotConnected()) << "tick " << t + 1;
    }
    // The tick after the last pair shows the not-connected panel at its fixed bounds, but does not
    // mark the scan finished.
    f.scan->tick();
    EXPECT_TRUE(f.scan->isNotConnected());
    EXPECT_TRUE(f.scan->isVisible());
    EXPECT_EQ(f.scan->getBounds(), juce::Rectangle<int>(214, 79, 600, 100));
    EXPECT_FALSE(f.scan->isFinished());

    // Each pair got one identity request.
    for (auto& p : f.ports)
    {
        int requests = 0;
        for (const auto& m : p->messages())
            requests += toHex(m) == "F0 7E 7F 06 01 F7";
        EXPECT_EQ(requests, 2) << p->name;
    }
}

TEST(MIDI_scan, NoPortsAtAllFailsOnTheFirstTick)
{
    ScanFixture f(0);
    f.scan->start();
    // With no ports there is nothing to try, so the first tick already fails.
    f.scan->tick();
    EXPECT_TRUE(f.scan->isNotConnected());
}

TEST(MIDI_scan, AnsweringPairIsStoredAndTheScanFinishes)
{
    // Three ports; only index 1, named "port 2", answers.
    ScanFixture f(3, 1);
    RequestLog log(*f.scan);
    f.scan->start();
    // Here the scan runs on its own timer, so the wait must run the message loop; the answering
    // pair is stored in the settings as "2" for both directions.
    ASSERT_TRUE(waitFor([&] { return f.scan->isFinished(); }, 5000));
    EXPECT_TRUE(waitFor([&] { return !log.empty(); }));
    EXPECT_EQ(log.requests.front().code, PageRequest::scanEnded);
    EXPECT_EQ(f.openPorts(), (std::pair<int, int>{2, 2}));
    EXPECT_EQ(f.state->settings().get(SettingsList::Entry::midiInput), "2");
    EXPECT_EQ(f.state->settings().get(SettingsList::Entry::midiOutput), "2");
    EXPECT_FALSE(f.scan->isNotConnected());
}

TEST(MIDI_scan, EchoingPortIsPassedOverForTheInstrumentBehindIt)
{
    // Port 1 echoes and port 2 answers. The echoed request comes back on input 1 while pair (1,1)
    // is open, yet the scan goes on and settles on (2,2), naming the simulated device with no
    // version mismatch.
    ScanFixture f(2, 1, 0);
    f.scan->start();
    ASSERT_TRUE(waitFor([&] { return f.scan->isFinished(); }, 5000));
    EXPECT_EQ(f.openPorts(), (std::pair<int, int>{2, 2}));
    EXPECT_EQ(f.state->settings().get(SettingsList::Entry::midiInput), "2");
    EXPECT_EQ(f.state->settings().get(SettingsList::Entry::midiOutput), "2");
    EXPECT_EQ(f.state->getDeviceName(), "QUELLMAR TOREN");
    EXPECT_FALSE(f.state->isVersionMismatch());
    // The echoing pair was really tried: its input was open while the request
    // went out on its output.
    EXPECT_GE(f.ports[0]->inputOpens, 1);
    int requests = 0;
    for (const auto& m : f.ports[0]->messages())
        requests += toHex(m) == "F0 7E 7F 06 01 F7";
    EXPECT_GE(requests, 1);
}

TEST(MIDI_scan, ClickOnTheFailedPanelDismissesIt)
{
    ScanFixture f(0);
    f.scan->start();
    f.scan->tick();
    ASSERT_TRUE(f.scan->isNotConnected());
    // A mouse-down at (10,10) built by hand, with the scan as both event and originating
    // component, so mouseDown can be called directly without a real click.
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                             juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, f.scan.get(), f.scan.get(),
                             juce::Time::getCurrentTime(), {10.0f, 10.0f}, juce::Time::getCurrentTime(), 1,
                             false);
    f.scan->mouseDown(e);
    EXPECT_TRUE(f.scan->wasDismissed());
}

TEST(MIDI_scan, PanelIsDrawnOnlyWhenNotConnected)
{
    ScanFixture f(0);
    f.scan->setBounds(0, 0, 600, 100);
    juce::Image before(juce::Image::ARGB, 600, 100, true);
    {
        juce::Graphics g(before);
        f.scan->paint(g);
    }
    // Before the scan has failed the panel draws nothing, so its centre pixel stays fully
    // transparent.
    EXPECT_EQ(before.getPixelAt(300, 50).getAlpha(), 0);

    f.scan->start();
    f.scan->tick();
    juce::Image after(juce::Image::ARGB, 600, 100, true);
    {
        juce::Graphics g(after);
        f.scan->paint(g);
    }
    // After the failure a near-opaque dark fill covers the panel, with a tolerance of 2 to allow
    // for blending; a pixel at the left edge must carry the outline.
    const auto fill = after.getPixelAt(550, 40);
    EXPECT_NEAR(fill.getAlpha(), 0xEE, 2);
    EXPECT_NEAR(fill.getRed(), 0x15, 2);
    EXPECT_NEAR(fill.getBlue(), 0x2A, 2);
    EXPECT_GT(after.getPixelAt(1, 50).getAlpha(), 0) << "outline";
}
