#pragma once

#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjKeyMapClass.h"
#include "model/ObjPatIntClass.h"
#include "model/ObjPatShiftClass.h"
#include "model/ObjPatVelClass.h"
#include "model/ObjSampleClass.h"
#include "model/ObjSongClass.h"
#include "model/ParDes.h"
#include "model/UserFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <set>
#include <vector>

class FIFO_Class;
class ObjProgramBankClass;
class ObjProgramEditClass;
class ObjSetupBankClass;
class ObjMultiClass;
class ObjFXChainClass;
class ObjMasterClass;
class ObjectBank;

// The device model: owns one holder per kind of instrument object and the
// reply mailbox. Never shown.
class ZP8Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int channelCount = 16;

    ZP8Class();
    ~ZP8Class() override;

    FIFO_Class& mailbox() { return *fifo; }

    ObjProgramBankClass& programBank() { return *programs; }
    // Edit buffer of a MIDI channel, index 0 (channel 1) to 15; clamped.
    ObjProgramEditClass& programEdit(int channelIndex0to15);
    ObjSetupBankClass& setupBank() { return *setups; }
    ObjMultiClass& multi() { return *multiEdit; }
    ObjFXChainClass& fxChains() { return *chains; }
    ObjMasterClass& master() { return *masterSettings; }
    ObjKeyMapClass& keyMaps() { return keyMapHolder; }
    ObjArpClass& arps() { return arpHolder; }
    ObjPatIntClass& intonations() { return intonationHolder; }
    ObjPatShiftClass& shiftPatterns() { return shiftHolder; }
    ObjPatVelClass& velocityPatterns() { return velocityHolder; }
    ObjAlgClass& algorithms() { return algorithmHolder; }
    ObjSampleClass& samples() { return sampleHolder; }
    ObjSongClass& songs() { return songHolder; }

    // The bank of a kind code, or nullptr for kinds without a bank (151 and
    // unknown codes).
    ObjectBank* bankForKind(int kindCode);
    ObjBankHolder* holderForKind(int kindCode);

    // Start-up: the eight kinds with a factory set, in the order 138, 155, 156,
    // 133, 103, 163, 164, 168, each from the user's bank file or, when that is
    // missing or empty, from the built-in image; then multi 1 into the multi
    // edit buffer.
    void loadBanks();
    // Shutdown: writes the bank file of every kind that has one to write
    // (the arpeggiator bank included) when the bank changed since it was
    // loaded or saved, or the user has no file of that kind yet. Banks never
    // loaded are skipped, and so is every unchanged bank: another instance
    // of the editor may have written that file since.
    // The files that could not be written.
    std::vector<UserFiles::SaveProblem> saveBanks();

    // Writes one kind's bank file now. Refused (false) for a bank never
    // loaded, and for a kind whose user file was there at start-up but could
    // not be read: that file still holds the user's objects, and this run
    // only holds the built-in set in its place.
    // whyNot (when given) tells why a write that was due failed; it stays
    // empty when there was nothing to write.
    [[nodiscard]] bool writeBank(int kind, juce::String* whyNot = nullptr);
    // Gives a kind without a built-in image (songs, algorithms, samples) its
    // bank on first use: the user's bank file, or every slot empty.
    void frameBank(int kind);

    // A user bank file this run does not use: it could not be read, or it
    // reads but does not hold a bank (cut short, zero-filled, other data).
    // The built-in set (or empty slots) stands in, and the file is kept as it
    // is until the user chooses to start that kind afresh.
    struct UnusableFile
    {
        int kind = 0;
        juce::String fileName;
        juce::String reason;
    };
    std::vector<UnusableFile> unusableFiles() const;
    // Moves the kind's unusable file aside (never deleting it) and saves this
    // run's bank in its place. True when the file was moved; movedTo names
    // where it went, whyNot why nothing was moved or the save failed.
    bool startAfresh(int kind, juce::String* movedTo = nullptr, juce::String* whyNot = nullptr);

private:
    // Built in this order; the heap-built holders are child components and
    // are deleted with the device model.
    ObjKeyMapClass keyMapHolder;
    ObjArpClass arpHolder;
    ObjPatIntClass intonationHolder;
    ObjPatShiftClass shiftHolder;
    ObjPatVelClass velocityHolder;
    ObjAlgClass algorithmHolder;
    ObjSampleClass sampleHolder;
    ObjSongClass songHolder;
    ParDes parDes; // owner of the value display service

    FIFO_Class* fifo = nullptr;
    ObjProgramBankClass* programs = nullptr;
    std::array<ObjProgramEditClass*, channelCount> edits{};
    ObjSetupBankClass* setups = nullptr;
    ObjMultiClass* multiEdit = nullptr;
    ObjFXChainClass* chains = nullptr;
    ObjMasterClass* masterSettings = nullptr;

    void noteLoaded(int kind, bool userFileUnreadable);
    // After a kind's bank was loaded: a user file that framed too few slots
    // is set aside for this run and the stand-in loaded instead.
    void checkFraming(int kind, bool userFileUnreadable);

    std::set<int> unreadableFiles;
    std::set<int> damagedFiles;    // read, but no bank
    std::map<int, int> savedEdits; // a bank's edit count when it was last loaded or written

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZP8Class)
};
