/*
 * Byte-at-a-time state machine behind feed. Real-time bytes are emitted at once; other status
 * bytes go to statusByte, which sets up the expected data, and data bytes go to dataByte, which
 * completes messages and calls the sink once per whole message. The two share the SysEx buffer and
 * flags, running status, data[] and dataCount, where a negative dataCount marks a system common
 * message still collecting its data. State carries across calls to feed until reset.
 */
#include "core/MidiByteStreamParser.h"

namespace
{
// Program change and channel pressure take one data byte and other channel messages two. Quarter
// frame (0xF1) and song select (0xF3) take one, song position (0xF2) two, and every other system
// status none.
int dataBytesFor(juce::uint8 status)
{
    if (status < 0xF0)
    {
        const int kind = status & 0xF0;
        return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    }
    switch (status)
    {
        case 0xF1:
        case 0xF3:
            return 1;
        case 0xF2:
            return 2;
        default:
            return 0;
    }
}
} // namespace

MidiByteStreamParser::MidiByteStreamParser(size_t maxSysExSize) : maxSysEx(maxSysExSize) {}

void MidiByteStreamParser::reset()
{
    sysex.clear();
    inSysEx = false;
    sysexOverflow = false;
    runningStatus = 0;
    dataCount = 0;
    dataNeeded = 0;
}

void MidiByteStreamParser::abandonSysEx()
{
    // A drop is counted only when a SysEx was actually open.
    if (inSysEx)
        ++dropped;
    sysex.clear();
    inSysEx = false;
    sysexOverflow = false;
}

void MidiByteStreamParser::feed(const juce::uint8* bytes, size_t size, const Sink& sink)
{
    for (size_t i = 0; i < size; ++i)
    {
        const auto b = bytes[i];
        if (b >= 0xF8)
        {
            // Real-time bytes may appear anywhere and belong to no other message.
            sink(juce::MidiMessage(&b, 1, 0.0));
            continue;
        }
        if (b & 0x80)
            statusByte(b, sink);
        else
            dataByte(b, sink);
    }
}

void MidiByteStreamParser::statusByte(juce::uint8 b, const Sink& sink)
{
    if (b == 0xF7)
    {
        // An end-of-SysEx with no start counts as one stray drop.
        if (!inSysEx)
        {
            ++dropped;
            return;
        }
        // An overflowed SysEx is discarded at its end and never reaches the sink.
        if (sysexOverflow)
        {
            abandonSysEx();
            return;
        }
        sysex.push_back(b);
        sink(juce::MidiMessage(sysex.data(), static_cast<int>(sysex.size()), 0.0));
        sysex.clear();
        inSysEx = false;
        return;
    }

    // Any other status byte ends an unterminated SysEx, which is dropped.
    abandonSysEx();

    // Starting a SysEx clears running status, so data bytes after it ends are stray.
    if (b == 0xF0)
    {
        inSysEx = true;
        sysex.push_back(b);
        runningStatus = 0;
        dataCount = 0;
        return;
    }

    dataCount = 0;
    dataNeeded = dataBytesFor(b);
    if (b < 0xF0)
    {
        runningStatus = b;
        return;
    }

    // System common messages cancel running status.
    runningStatus = 0;
    if (dataNeeded == 0)
    {
        if (b == 0xF6)
            sink(juce::MidiMessage(&b, 1, 0.0));
        else
            ++dropped; // undefined status bytes 0xF4, 0xF5
        return;
    }
    data[0] = b; // remember the system common status while its data arrives
    runningStatus = 0;
    // -1 means only the status is held. For F2 10 20, the first data byte makes dataCount -2 with
    // data[1] = 0x10, and the second emits F2 10 20. F1 with one data byte is emitted when the
    // first data byte arrives.
    dataCount = -1;
}

void MidiByteStreamParser::dataByte(juce::uint8 b, const Sink& sink)
{
    if (inSysEx)
    {
        // Once the limit is reached, further bytes only set the overflow flag; the SysEx stays
        // open until F7 or another status byte drops it.
        if (sysex.size() >= maxSysEx)
            sysexOverflow = true;
        else
            sysex.push_back(b);
        return;
    }

    if (dataCount < 0)
    {
        // Data of a system common message: data[0] holds its status.
        const auto status = data[0];
        const int needed = dataBytesFor(status);
        const int have = -dataCount; // 1 = status only
        juce::uint8 msg[3] = {status, 0, 0};
        if (have == 2)
            msg[1] = data[1];
        msg[have] = b;
        if (have == needed)
        {
            sink(juce::MidiMessage(msg, needed + 1, 0.0));
            // Running status was already cleared, so data bytes after a finished system common
            // message are counted as stray.
            dataCount = 0;
            dataNeeded = 0;
        }
        else
        {
            data[1] = b;
            dataCount = -(have + 1);
        }
        return;
    }

    // A data byte with no running status counts as one drop.
    if (runningStatus == 0)
    {
        ++dropped;
        return;
    }

    // Running status survives a completed message, so 90 3C 40 3E 40 yields two note-ons.
    data[dataCount++] = b;
    if (dataCount == dataNeeded)
    {
        if (dataNeeded == 1)
            sink(juce::MidiMessage(runningStatus, data[0], 0.0));
        else
            sink(juce::MidiMessage(runningStatus, data[0], data[1], 0.0));
        dataCount = 0;
    }
}
