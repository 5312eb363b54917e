#pragma once

#include "sim/InstrumentLiveState.h"
#include "sim/SimArpEditBuffers.h"
#include "sim/SimMultiEditBuffers.h"
#include "sim/SimProgramEditBuffers.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

// A software Toren: the instrument's side of every exchange the system relies
// on. It takes one complete message at a time and answers with the messages
// the instrument would send back. It keeps a record of everything received.
// Thread-safe: the link that carries its messages runs on threads of its own.
class TorenSimulator
{
public:
    using Bytes = std::vector<juce::uint8>;

    struct Identity
    {
        int familyLow = 0x41;
        int familyHigh = 0x00;
        int memberLow = 0x01;
        int memberHigh = 0x00;
    };

    // "toren" (default), "se", "zp8", "zp8le", "zp8k", "rl4", "rl5", "orvan",
    // "unknown" (a family the system does not know) and "mismatch" (a Toren
    // with another member code, which the system refuses to drive).
    static bool identityForModel(const juce::String& model, Identity& identity);
    static juce::StringArray modelNames();

    TorenSimulator();

    void setIdentity(const Identity& identity);
    Identity getIdentity() const;

    void setChannelProgram(int channel0to15, int programId);
    int getChannelProgram(int channel0to15) const;

    // The live parameter messages it was sent, applied to its own state.
    InstrumentLiveState& live() { return liveState; }
    // The sixteen program edit buffers.
    SimProgramEditBuffers& programEditBuffers() { return programBuffers; }
    // The arpeggiator of each channel's program (its auxiliary block).
    SimArpEditBuffers& arpEditBuffers() { return arpBuffers; }
    // The multi edit buffer and master blocks 0 to 3.
    SimMultiEditBuffers& multiEditBuffers() { return multiBuffers; }
    // A fault: store commands are refused (nothing is stored, nothing answered).
    void setRefuseStores(bool refuse) { refuseStores = refuse; }

    // One complete message from the system in, the instrument's answers out.
    std::vector<Bytes> handleMessage(const Bytes& message);

    std::vector<Bytes> received() const;
    void clearReceived();

    // Master block 3: an 8-byte entry per channel whose bytes 2 and 3 hold the
    // channel's program.
    Bytes masterBlock3() const;
    Bytes masterBlock3Dump() const;
    Bytes identityReply() const;

    // ---- Object memory ---------------------------------------------------------
    // Every kind starts with the built-in factory objects (loaded on first
    // use) plus the instrument's own user objects (see addUserObjects).
    struct StoredObject
    {
        Bytes name; // 20 bytes; empty for algorithms, which have no name
        Bytes body;
    };

    // The object as a record (name and body, body alone for algorithms);
    // empty when the slot is empty.
    Bytes objectRecord(int kind, int id);
    bool hasObject(int kind, int id);
    void setObject(int kind, int id, const Bytes& record);
    void removeObject(int kind, int id);
    // IDs occupied in a kind.
    std::vector<int> objectIds(int kind);
    // Fills first to last with generated objects "User <kind> <id>" of varied
    // sizes (some larger than one 2048-byte piece); every seventh ID is left
    // empty when withGaps is set.
    void addUserObjects(int kind, int firstId, int lastId, bool withGaps = true);
    // Removes every object from ID 1024 up, of every kind.
    void clearUserObjects();
    // The user objects a new instrument holds: programs, multis, FX chains
    // and key maps of these IDs.
    static constexpr int defaultUserFirstId = 1024, defaultUserLastId = 1099;
    // The generated record addUserObjects stores at an ID.
    static Bytes generatedRecord(int kind, int id);

    // Faults of the instrument's answers to object messages.
    struct ReplyFaults
    {
        std::set<int> refuseIds; // every request for these IDs is refused
        int wrongIdEvery = 0;    // every Nth object answer names the next ID
        int corruptEvery = 0;    // every Nth object answer has one byte changed
        int truncateEvery = 0;   // every Nth object answer is cut short
        // Refusals carry their reason before the kind and ID:
        // 5A 03 00 reason kind(2) id(2) F7.
        bool refusalReasonFirst = false;
        juce::uint32 seed = 1;
    };
    void setReplyFaults(const ReplyFaults& faults);

    // Data messages the system sent to the edit buffers, by (type, part,
    // selector, index): the last unpacked block of each.
    std::map<std::vector<int>, Bytes> dataMessages() const;

    // The dump the instrument answers a request with (wire bytes), or empty
    // when it has none for that type and selector.
    Bytes editBufferDump(int type, int part, int selector, int index);

private:
    std::vector<Bytes> objectReplies(const Bytes& message);
    std::vector<Bytes> editBufferReplies(const Bytes& message);
    std::vector<Bytes> programBufferReplies(const Bytes& message);
    std::map<int, StoredObject>& objectsOf(int kind); // lock held
    Bytes applyReplyFaults(Bytes reply);              // lock held

    mutable std::mutex lock;
    Identity identity;
    int channelPrograms[16];
    InstrumentLiveState liveState;
    SimProgramEditBuffers programBuffers;
    SimArpEditBuffers arpBuffers;
    SimMultiEditBuffers multiBuffers;
    std::atomic<bool> refuseStores{false};
    std::vector<Bytes> log;
    static constexpr size_t maxLogEntries = 100000;

    std::map<int, std::map<int, StoredObject>> memory;
    std::set<int> factoryLoaded;
    std::map<std::pair<int, int>, Bytes> writesInProgress; // record assembled so far
    ReplyFaults replyFaults;
    int objectAnswerCount = 0;
    juce::Random faultRandom;
    std::map<std::vector<int>, Bytes> receivedData;
};
