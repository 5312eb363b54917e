#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <deque>
#include <vector>

// The reply mailbox between the MIDI input thread and the message thread, and
// the state of the object read in progress.
//
// Messages queue up in arrival order instead of replacing each other, so a
// reply followed at once by other traffic is never lost before the reader had
// its turn. The queue is bounded: when nobody reads it, further messages are
// dropped rather than growing memory without end.
class FIFO_Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int newMessage = 2012;
    static constexpr int readFinished = 13;
    static constexpr int runMode = 786;    // over a range of IDs
    static constexpr int singleMode = 787; // one object
    static constexpr size_t queueLimit = 1024;

    // The request state of a read; used on the message thread only.
    struct Transfer
    {
        bool active = false;
        int kind = 0;
        int currentId = 0;
        int fromId = 0, toId = 0;
        int mode = 0;
        int offset = 0;    // offset of the piece last requested
        int totalSize = 0; // from the info reply
        int pieceSize = 0; // size of the piece last requested
        juce::MemoryBlock accumulator;
        // Name of the object being read: from its info reply, bytes below 20
        // turned into spaces, padded with spaces.
        juce::uint8 name[20]{};
        juce::String nameText;
        // Which answer the outstanding request waits for; anything else is
        // stale or stray and is not taken.
        enum class Awaiting
        {
            nothing,
            info,
            data
        } awaiting = Awaiting::nothing;
        // How often the outstanding request went out (1 = not repeated).
        int attempts = 0;
        // Answers still to come for requests sent again or given up on: the
        // next ones that do not fit are taken for them, not for the request
        // now outstanding.
        int strayAnswers = 0;
    };

    FIFO_Class() = default;
    ~FIFO_Class() override;

    // Called on the MIDI input thread with an instrument message without its
    // 0xF0: queues a copy, sets the state to 2012 and broadcasts.
    void deliver(const juce::MemoryBlock& message);

    // Every message queued so far, oldest first; the queue is left empty.
    std::vector<juce::MemoryBlock> takeMessages();
    // The last message delivered (kept also after it was taken).
    juce::MemoryBlock takeMessage();
    void clearMessages();
    size_t pendingCount();

    int getState() const { return state.load(); }
    void setState(int s) { state = s; }

    // The read finished (state 13 broadcast); stays set until the
    // next one starts, so a listener whose broadcast was coalesced with later
    // deliveries still sees it.
    bool isFinished() const { return finished.load(); }
    void setFinished(bool f) { finished = f; }

    Transfer& transfer() { return current; }

private:
    juce::CriticalSection lock;
    std::deque<juce::MemoryBlock> queue;
    juce::MemoryBlock last;
    std::atomic<int> state{0};
    std::atomic<bool> finished{false};
    Transfer current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FIFO_Class)
};
