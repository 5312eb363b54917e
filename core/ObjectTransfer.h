#pragma once

#include "model/FIFO_Class.h"

#include <juce_core/juce_core.h>

#include <functional>

// Where transferred objects come from and go to: the object banks.
class ObjectStore
{
public:
    virtual ~ObjectStore() = default;

    // Stores the record name20 + body at the ID; false when the kind has no
    // bank or the slot cannot hold a record.
    virtual bool storeObject(int kind, int id, const juce::MemoryBlock& name20,
                             const juce::MemoryBlock& body) = 0;
    // The slot reads empty afterwards; unknown kinds and IDs are ignored.
    virtual void removeObject(int kind, int id) = 0;
    // The local record (name and body as stored), empty when the slot holds
    // no object.
    virtual juce::MemoryBlock objectRecord(int kind, int id) const = 0;
};

// The object transfer protocol on the system's side: reads one object or a
// range of IDs from the instrument, one request outstanding at a time, driven
// by the replies the mailbox hands over. (Objects are written into the
// instrument only through the store command of the write dialog: no document
// gives a layout for writing them piece by piece.)
//
// A reply is taken only when it answers the request outstanding: an info
// reply while the info of that kind and ID is awaited, a data piece for the
// requested offset whose size adds up (no more than was asked for, and as
// much data as its size field says). Late replies of an earlier request,
// duplicates, replies for another kind or ID and anything garbled are
// dropped, so the banks are only ever written at the ID that was asked for,
// and only with a complete object (at most one byte short of the announced
// size, which the instrument's packing may cause).
//
// A refusal answers the request outstanding whatever follows its sub-command:
// where an instrument puts its reason and the kind and ID is not fixed. A
// refused info request means the slot is empty on the instrument, so the
// local copy goes too; a refused piece of an object that exists leaves the
// local copy as it is.
//
// When no fitting answer comes (the owner's timer calls noAnswer), the same
// request goes out again, up to maxAttempts times in all; then the ID counts
// as failed, its local record is kept, and a run goes on with the next ID.
// Answers to the extra requests may still arrive: as many of the next
// messages that do not fit are taken for them.
//
// The state lives in the mailbox (FIFO_Class::Transfer) so that whoever
// started a read and whoever shows its progress share it; this class is a
// light handle over it. Message thread only.
class ObjectTransfer
{
public:
    using Sender = std::function<void(const juce::MemoryBlock& payload)>;

    // Sends of one request in all before its ID counts as failed.
    static constexpr int maxAttempts = 3;
    // The slowest link the instrument is reached over: DIN MIDI.
    static constexpr int slowestLinkBytesPerSecond = 3125;

    enum class Timeout
    {
        nothingOutstanding,
        repeated, // the request went out again
        gaveUp    // the ID failed; a run has gone on to the next one
    };

    // What the panel that shows a transfer needs to hear.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void requestSent() {}        // a request or piece went out; an answer is awaited
        virtual void pieceRequested() {}     // before every read request (progress display)
        virtual void objectStored() {}       // a complete object was stored at the current ID
        virtual void objectRefused(int) {}   // the instrument has no object at the current ID (reason or -1)
        virtual void requestRepeated(int) {} // no fitting answer: the request went out again (attempt)
        virtual void objectFailed() {}       // the current ID got no fitting answer; its local record stays
        virtual void runEnded() {}           // the range is done (state 13 broadcast)
        virtual void readFinished() {}       // a single read is done (state 13 broadcast)
    };

    ObjectTransfer(FIFO_Class& mailbox, ObjectStore& store, Sender sender, Listener* listener = nullptr);

    // Single read (used after storing an object to read it back).
    void startRead(int kind, int id);
    // Read every ID from first to last; IDs the instrument refuses are
    // removed locally.
    void startRun(int kind, int firstId, int lastId);
    // Forgets the request outstanding; its late answers are dropped.
    void cancel();

    // One message from the mailbox (without its 0xF0).
    void handle(const juce::MemoryBlock& message);

    // How long to wait for the answer to the request outstanding: the base
    // time (what a quick link needs at most) plus the time the answer itself
    // takes on the slowest link, so that a large piece over DIN MIDI is not
    // given up while it is still arriving.
    int answerTimeoutMs(int baseMs) const;
    // The answer time of the outstanding request ran out with no fitting
    // answer: send it again, or give the ID up.
    Timeout noAnswer();

    // Kind selector of a single read: 2 programs, 11 multis; 0 for others.
    static int kindForSelector(int selector);

private:
    using Awaiting = FIFO_Class::Transfer::Awaiting;

    void begin(int kind, int firstId, int lastId, int mode);
    void requestInfo();
    void requestPiece(int offset, int size);
    void sendOutstanding();
    // The outstanding request got its answer: the answers of its repeats
    // may still come.
    void answered();
    void objectDone();
    void advance();
    void endRun();

    FIFO_Class& mailbox;
    FIFO_Class::Transfer& t;
    ObjectStore& store;
    Sender send;
    Listener* listener;
};
