#pragma once

#include "core/MidiOutPort.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

// The output port wrapper. Short messages and SysEx of up to 256 bytes are
// queued as timed blocks for the port's background thread; longer SysEx is
// written piece by piece on the caller's thread with the background thread
// stopped, so that no queued short message overtakes or splits a dump.
class MIDI_OUT_Control : public juce::Component
{
public:
    MIDI_OUT_Control() = default;
    ~MIDI_OUT_Control() override;

    void open(int portNumber);
    void close();

    bool isOpen() const { return openFlag.load(); }
    int getOutputNumber() const { return outputNumber.load(); }

    void sendSysEx(const juce::uint8* data, int size);
    void sendSysEx(const juce::MemoryBlock& block)
    {
        sendSysEx(static_cast<const juce::uint8*>(block.getData()), static_cast<int>(block.getSize()));
    }
    void sendBlock(const juce::MidiBuffer& buffer);

    void sendController(int channel, int value); // controller 1 (modulation wheel)
    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note);
    void sendPitchBend(int channel, int value);

    static constexpr int largeSysExThreshold = 256;

private:
    void sendShort(int channel, const juce::MidiMessage& message);

    juce::CriticalSection lock; // open, close and every send
    std::unique_ptr<MidiOutPort> output;
    std::atomic<bool> openFlag{false};
    std::atomic<int> outputNumber{-1};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_OUT_Control)
};
