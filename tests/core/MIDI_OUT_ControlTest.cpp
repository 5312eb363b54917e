/*
 * Tests MIDI_OUT_Control against recording virtual output ports. It covers opening by 1-based port
 * number and sending SysEx in writes of at most 256 bytes. It also covers clamping and masking
 * short-message fields, dropping sends while closed, and keeping a dump unbroken while another
 * thread sends controllers.
 */
#include "core/MIDI_OUT_Control.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Builds an n-byte SysEx of 0x11 filler framed by F0 and F7. n must be at least 2 for the frame to
// fit.
Bytes sysexOfSize(int n)
{
    Bytes b(static_cast<size_t>(n), 0x11);
    b.front() = 0xF0;
    b.back() = 0xF7;
    return b;
}
} // namespace

TEST(MIDI_OUT_Control, SysExIsSentWholeOrIn256BytePieces)
{
    PortListGuard guard;
    auto port = RecordingPort::create("rec");
    MidiPortRegistry::addVirtualPort(port->makePort());
    MIDI_OUT_Control out;
    out.open(1);
    ASSERT_TRUE(out.isOpen());

    // 600 bytes go out as 256 + 256 + 88, while exactly 256 stays a single write.
    struct Case
    {
        int size;
        std::vector<size_t> pieces;
    } cases[] = {{10, {10}}, {256, {256}}, {257, {256, 1}}, {512, {256, 256}}, {600, {256, 256, 88}}};
    for (const auto& c : cases)
    {
        port->clear();
        const auto message = sysexOfSize(c.size);
        out.sendSysEx(message.data(), c.size);
        // Writes are compared only after every byte has been recorded.
        ASSERT_TRUE(waitFor([&] { return port->allBytes().size() == message.size(); })) << c.size;
        std::vector<size_t> sizes;
        for (const auto& w : port->writes())
            sizes.push_back(w.size());
        EXPECT_EQ(sizes, c.pieces) << c.size;
        EXPECT_EQ(port->allBytes(), message);
        const auto writes = port->writes();
        EXPECT_EQ(writes.back().back(), 0xF7);
    }
}

TEST(MIDI_OUT_Control, ShortMessagesAreClampedAndMasked)
{
    PortListGuard guard;
    auto port = RecordingPort::create("rec");
    MidiPortRegistry::addVirtualPort(port->makePort());
    MIDI_OUT_Control out;
    out.open(1);
    // Channel 0 is clamped to 1, and 200 is masked to 200 & 0x7F = 72 (0x48) on controller 1. In
    // the calls below, 188 & 0x7F = 60 gives note 0x3C, and pitch bend 16383 splits into 7F 7F.
    out.sendController(0, 200); // channel clamped to 1, value masked
    out.sendNoteOn(16, 60, 100);
    out.sendNoteOff(3, 188); // note masked
    out.sendPitchBend(2, 16383);
    out.sendNoteOn(17, 60, 100); // channel above 16: nothing
    ASSERT_TRUE(flushOutput(out, [&] { return endsWithMarker(port->messages()); }));
    const auto m = withoutMarkers(port->messages());
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(toHex(m[0]), "B0 01 48");
    EXPECT_EQ(toHex(m[1]), "9F 3C 64");
    EXPECT_EQ(toHex(m[2]), "82 3C 00");
    EXPECT_EQ(toHex(m[3]), "E1 7F 7F");
}

TEST(MIDI_OUT_Control, PortsThatDoNotExistStayClosedAndDropSends)
{
    PortListGuard guard;
    auto a = RecordingPort::create("a");
    auto b = RecordingPort::create("b");
    MidiPortRegistry::addVirtualPort(a->makePort());
    MidiPortRegistry::addVirtualPort(b->makePort());

    MIDI_OUT_Control out;
    // With two ports registered, only 1 and 2 exist. Numbers 3, 0 and -1 leave the output closed
    // with number -1.
    for (int number : {3, 0, -1})
    {
        out.open(number);
        EXPECT_FALSE(out.isOpen()) << number;
        EXPECT_EQ(out.getOutputNumber(), -1) << number;
    }
    out.sendSysEx(sysexOfSize(600).data(), 600);
    out.sendController(1, 5);

    out.open(2);
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(out.getOutputNumber(), 2);
    out.close();
    EXPECT_FALSE(out.isOpen());
    out.sendController(1, 5);
    // Gives any queued write time to arrive before checking that neither port received anything.
    juce::Thread::sleep(20);
    EXPECT_TRUE(a->writes().empty());
    EXPECT_TRUE(b->writes().empty());
}

TEST(MIDI_OUT_Control, QueuedShortMessageNeverSplitsADump)
{
    PortListGuard guard;
    auto port = RecordingPort::create("rec");
    MidiPortRegistry::addVirtualPort(port->makePort());
    MIDI_OUT_Control out;
    out.open(1);
    const auto dump = sysexOfSize(3000);
    std::atomic<bool> stop{false};
    // Floods the output with controllers from a second thread while the main thread sends five
    // 3000-byte dumps.
    std::thread other(
        [&]
        {
            while (!stop)
                out.sendController(1, 64);
        });
    for (int i = 0; i < 5; ++i)
        out.sendSysEx(dump.data(), static_cast<int>(dump.size()));
    stop = true;
    other.join();
    ASSERT_TRUE(flushOutput(out, [&] { return endsWithMarker(port->messages()); }));

    // Every dump arrives contiguous: a parser that drops unterminated SysEx
    // still sees all five.
    int dumps = 0;
    // A dump counts only if it arrived as one message of its full length.
    for (const auto& m : port->messages())
        if (m.size() == dump.size())
            ++dumps;
    EXPECT_EQ(dumps, 5);
}
