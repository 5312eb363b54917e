#pragma once

// One open MIDI input of the project's port layer: a framework device, the
// in-process simulated instrument or a byte-stream socket. Messages go to the
// juce::MidiInputCallback given when the port was opened, on the port's own
// input thread, exactly as a framework device delivers them.
class MidiInPort
{
public:
    virtual ~MidiInPort() = default;

    virtual void start() = 0;

    // After stop() returns no callback is running or will run.
    virtual void stop() = 0;
};
