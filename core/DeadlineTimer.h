#pragma once

#include <juce_events/juce_events.h>

// A one-shot wait that never ends before its time. The framework's timer
// counts its first period from the timer thread's previous tick, so that tick
// can come early by up to a whole period; waits that must last their full
// time (an instrument storing an object, a splash) measure the real time and
// wait out the rest.
class DeadlineTimer : private juce::Timer
{
public:
    ~DeadlineTimer() override;

protected:
    // Starts (or restarts) the wait; deadlineReached runs once, at or after it.
    void startDeadline(int milliseconds);
    void stopDeadline();

    virtual void deadlineReached() = 0;

private:
    void timerCallback() final;

    double due = 0.0; // in milliseconds of the high-resolution counter
};
