#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <mutex>

// Carries complete incoming messages from an input thread to the message
// thread, in order. Everything an incoming message changes (the device
// model's buffers, the host parameters, the settings) is then changed on the
// one thread that also reads it for the screen, so a dump arriving while a
// page paints can never pull a buffer from under it. Bounded: when the
// message thread stops draining, further messages are dropped rather than
// growing memory without end.
class MidiInputQueue : private juce::AsyncUpdater
{
public:
    using Handler = std::function<void(const juce::MidiMessage&)>;

    static constexpr size_t defaultByteBudget = 64 * 1024 * 1024;

    explicit MidiInputQueue(Handler handler, size_t byteBudget = defaultByteBudget);
    ~MidiInputQueue() override;

    // Any thread.
    void push(const juce::MidiMessage& message);

    // Message thread: handles everything queued so far.
    void flush();

    int droppedCount() const;

private:
    void handleAsyncUpdate() override { flush(); }
    static size_t entrySize(const juce::MidiMessage& message);

    Handler handler;
    const size_t budget;
    mutable std::mutex lock;
    std::deque<juce::MidiMessage> queue;
    size_t queuedBytes = 0;
    int dropped = 0;
};
