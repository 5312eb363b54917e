/*
 * Owns one output port behind a critical section. Open swaps a newly opened port in, and close
 * swaps it out and stops its thread only after the lock is released. Every send checks the open
 * flag under that same lock, so a send that races a close finds the port gone instead of using it.
 * Channel messages become one-event buffers that go through sendBlock, while SysEx above the
 * threshold bypasses the queue.
 */
#include "core/MIDI_OUT_Control.h"

#include "core/MidiPortRegistry.h"

MIDI_OUT_Control::~MIDI_OUT_Control()
{
    close();
}

void MIDI_OUT_Control::open(int portNumber)
{
    // Closing first means a reopen never keeps the old port alongside the new one; a port number
    // of 0 or below simply leaves the output closed.
    close();
    if (portNumber <= 0)
        return;
    auto port = MidiPortRegistry::openOutput(portNumber);
    if (port == nullptr)
        return;

    // The device is opened before the lock is taken; only storing it, starting its thread and
    // setting the flags are guarded.
    const juce::ScopedLock sl(lock);
    output = std::move(port);
    output->startBackgroundThread();
    openFlag = true;
    outputNumber = portNumber;
}

void MIDI_OUT_Control::close()
{
    std::unique_ptr<MidiOutPort> old;
    bool wasOpen = false;
    {
        const juce::ScopedLock sl(lock);
        wasOpen = openFlag;
        old = std::move(output);
        openFlag = false;
        outputNumber = -1;
    }
    // Stopped outside the lock: a delivery in progress may answer with a send
    // (a port that answers on its own delivery thread), and that send has to
    // get the lock to find the output closed, or the stop would wait for it.
    if (wasOpen && old != nullptr)
        old->stopBackgroundThread();
}

void MIDI_OUT_Control::sendBlock(const juce::MidiBuffer& buffer)
{
    const juce::ScopedLock sl(lock);
    if (!openFlag)
        return;
    // The buffer is scheduled from the current millisecond counter at 1000 samples per second, so
    // event positions count as milliseconds and position 0 goes out at once.
    output->sendBlockOfMessages(buffer, static_cast<double>(juce::Time::getMillisecondCounter()), 1000.0);
}

void MIDI_OUT_Control::sendSysEx(const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return;
    const juce::ScopedLock sl(lock);
    if (!openFlag)
        return;

    if (size <= largeSysExThreshold)
    {
        juce::MidiBuffer buffer;
        buffer.addEvent(juce::MidiMessage(data, size, 0.0), 0);
        output->sendBlockOfMessages(buffer, static_cast<double>(juce::Time::getMillisecondCounter()), 1000.0);
        return;
    }

    // Messages still queued are discarded and the thread stopped, so the direct writes below are
    // the only traffic until it restarts.
    output->clearAllPendingMessages();
    output->stopBackgroundThread();
    int offset = 0;
    // The do-loop always writes at least one full piece, which holds because size exceeds the
    // threshold. For 600 bytes it writes 0–255 and 256–511, then stops because 768 is not below
    // 600, and sends the last 88 bytes below. For 512 bytes it writes one piece, then the
    // remaining 256.
    do
    {
        output->sendMessageNow(juce::MidiMessage(data + offset, largeSysExThreshold, 0.0));
        offset += largeSysExThreshold;
    } while (offset + largeSysExThreshold < size);
    if (offset < size)
        output->sendMessageNow(juce::MidiMessage(data + offset, size - offset, 0.0));
    output->startBackgroundThread();
}

void MIDI_OUT_Control::sendShort(int channel, const juce::MidiMessage& message)
{
    // Only channels above 16 are refused here; the builders clamp with jlimit, so channel 0 or
    // below goes out on channel 1.
    if (channel > 16)
        return;
    juce::MidiBuffer buffer;
    buffer.addEvent(message, 0);
    sendBlock(buffer);
}

void MIDI_OUT_Control::sendController(int channel, int value)
{
    sendShort(channel, juce::MidiMessage::controllerEvent(juce::jlimit(1, 16, channel), 1, value & 0x7F));
}

void MIDI_OUT_Control::sendNoteOn(int channel, int note, int velocity)
{
    sendShort(channel, juce::MidiMessage::noteOn(juce::jlimit(1, 16, channel), note & 0x7F,
                                                 static_cast<juce::uint8>(velocity & 0x7F)));
}

void MIDI_OUT_Control::sendNoteOff(int channel, int note)
{
    sendShort(channel, juce::MidiMessage::noteOff(juce::jlimit(1, 16, channel), note & 0x7F));
}

void MIDI_OUT_Control::sendPitchBend(int channel, int value)
{
    // The pitch-wheel value is masked to 14 bits, so 16384 becomes 0.
    sendShort(channel, juce::MidiMessage::pitchWheel(juce::jlimit(1, 16, channel), value & 0x3FFF));
}
