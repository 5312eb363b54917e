#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

class MidiCntrState;

// Carries the events of the host's MIDI input from the audio thread to the
// central state. The audio thread only writes into storage reserved in
// advance (no allocation, no lock, no message posting); a timer on the message
// thread moves what arrived into the central state's event list and wakes the
// user interface once per batch. When the queue is full, further events are
// dropped and counted. The timer runs only between start() and stop(): the
// processor runs it while it is prepared to play, the only time an audio
// thread can push (the standalone application never is, and never ticks).
class HostEventQueue : private juce::Timer
{
public:
    static constexpr int defaultCapacity = 1 << 15;
    static constexpr int drainIntervalMs = 10;

    explicit HostEventQueue(MidiCntrState& state, int capacity = defaultCapacity);

    ~HostEventQueue() override;

    // Audio thread (one producer at a time). False when the event was dropped.
    bool push(int code);
    // first, first + step, ... (count codes) in one write; those that do not
    // fit are dropped. Returns how many were queued.
    int pushSeries(int first, int step, int count);

    // Message thread: moves every queued event into the central state.
    void drain();

    // Starts and stops the drain ticks.
    void start() { startTimer(drainIntervalMs); }
    void stop() { stopTimer(); }
    bool isRunning() const { return isTimerRunning(); }

    int pending() const { return fifo.getNumReady(); }
    int dropped() const { return droppedCount.load(); }

private:
    void timerCallback() override { drain(); }

    MidiCntrState& central;
    std::vector<int> storage;
    juce::AbstractFifo fifo;
    std::atomic<int> droppedCount{0};

    JUCE_DECLARE_NON_COPYABLE(HostEventQueue)
};
