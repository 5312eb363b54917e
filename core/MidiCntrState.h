#pragma once

#include "core/HostParameterTable.h"
#include "core/MIDI_OUT_Control.h"
#include "core/MidiInPort.h"
#include "core/MidiInputQueue.h"
#include "core/PlugBank.h"
#include "core/SettingsList.h"
#include "core/SysExAssembler.h"
#include "core/dialogs/StsResor.h"
#include "model/ZP8Class.h"
#include "ui/widgets/FeelAndLook.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <functional>
#include <memory>

class HandlerComp;

// The central state: the MIDI link, the device model, the settings and the
// host parameters, reached by every other part of the system. Owned by value
// by the processor; the user interface listens to its notifier and drains the
// event-code and parameter-change lists on the message thread.
class MidiCntrState : public juce::MidiInputCallback
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    // ---- Events for the user interface -------------------------------------
    // Callable from any thread; never allocates (the lists are reserved in
    // advance and bounded: when the user interface stops draining them, new
    // entries are dropped rather than growing memory without end).
    void postEvent(int code);
    void appendEvent(int code);                     // as postEvent, without firing the notifier
    void postParameterChange(int index, int value); // does not fire the notifier
    void fireNotifier();
    void takeEvents(juce::Array<int>& eventCodes, juce::Array<juce::int64>& parameterChanges);
    HandlerComp& getNotifier() { return *notifier; }

    static constexpr int eventListCapacity = 1 << 16;

    // ---- Ports ---------------------------------------------------------------
    void openInput(int portNumber);
    void closeInput();
    bool isInputOpen() const { return inputOpen.load(); }
    int getInputNumber() const { return inputNumber.load(); }
    MIDI_OUT_Control& getOutput() { return *midiOutput; }

    // ---- Sending -------------------------------------------------------------
    void sendSysEx(const juce::MemoryBlock& bytes);
    void sendToInstrument(const juce::MemoryBlock& payload);
    void sendToInstrumentTerminated(const juce::MemoryBlock& body);
    void selectInstrumentChannel(int channel0to15);
    void requestDump(int type, int part, int selector, int index);
    // A data message carrying an edit-buffer part: the block packed behind
    // the dump head (flag 3 or 1).
    void sendDump(int type, int part, int selector, int index, int flag, const juce::MemoryBlock& block);
    void sendController(int channel, int value);
    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note);
    void sendPitchBend(int channel, int value);

    // ---- Identification ---------------------------------------------------------
    void requestIdentity();
    bool isIdentified() const { return identified.load(); }
    void setScanFlag(bool on) { scanFlag = on; }
    bool getScanFlag() const { return scanFlag.load(); }
    void setCandidatePorts(int input, int output);
    juce::String getDeviceName() const;
    bool isVersionMismatch() const { return versionMismatch.load(); }

    // ---- Input (framework MIDI input thread, or a port's own input thread) ----
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage(juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar,
                                   double timestamp) override;

    // Incoming messages are handled on the message thread, in order; this
    // handles what has arrived so far at once (message thread only).
    void processPendingInput();

    // ---- Settings list (file format in UserFiles) ------------------------------
    SettingsList& settings() { return settingsList; }
    const SettingsList& settings() const { return settingsList; }
    [[nodiscard]] bool saveSettings(juce::String* whyNot = nullptr) { return settingsList.save(whyNot); }
    // Saves the settings and every bank file that is due, as at quit; the
    // files that could not be written, with the reasons.
    std::vector<UserFiles::SaveProblem> saveAll();
    // A save that failed while the application runs: kept for the screen,
    // which hears of it through a saveFailed event.
    void reportSaveProblem(const UserFiles::SaveProblem& problem);
    UserFiles::SaveProblem getLastSaveProblem() const;

    // ---- Channel and flags ------------------------------------------------------
    int getCurrentChannel() const { return currentChannel.load(); }
    void setCurrentChannel(int channel1to16) { currentChannel = juce::jlimit(1, 16, channel1to16); }
    bool isTransferMode() const { return transferMode.load(); }
    void setTransferMode(bool on) { transferMode = on; }
    juce::uint8 getDeviceId() const { return deviceId; }

    // ---- Host sample rate, set by the plug-in host (any thread) ---------------------
    void setHostAudio(double sampleRate, int blockSize, int sampleRateCode);
    double getSampleRate() const { return hostSampleRate.load(); }
    int getBlockSize() const { return hostBlockSize.load(); }
    int getSampleRateCode() const { return hostSampleRateCode.load(); }

    // ---- Live parameters and host parameters --------------------------------------
    void setHostParameter(int index, int value, bool notifyHost);
    void setHostParameterQuiet(int index, int value, bool send);
    void sendHostParameter(int index, int value);
    void sendAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value);
    void sendAddressedComposed(int variant, int channel, int a1, int a2, int a3, int a4, int a5, int value);
    void setChannelProgram(int channel0to15, int programId);
    int getChannelProgram(int channel0to15) const;

    // The program number last received from the instrument on a channel, and
    // the address of the last controller-addressed parameter sent (channel,
    // then the five address bytes).
    int getInstrumentProgram(int channel0to15) const
    {
        return juce::isPositiveAndBelow(channel0to15, 16) ? instrumentProgram[channel0to15] : 0;
    }
    int getLastAddress(int part0to5) const
    {
        return juce::isPositiveAndBelow(part0to5, 6) ? lastAddress[part0to5] : 0;
    }
    void reconcileChannelPrograms();

    // The processor tells the host about parameter changes through this.
    std::function<void(int index, float normalisedValue)> hostParameterNotifier;

    // The host parameter table (values are read without a lock) and the 64
    // host programs.
    HostParameterTable& hostParameters() { return hostTable; }
    const HostParameterTable& hostParameters() const { return hostTable; }
    int getHostParameter(int index) const { return hostTable.value(index); }
    PlugBank& hostProgramBank() { return plugBank; }

    // Takes the channel programs and globals out of a 300-byte host program
    // block into the value column, without sending (a shorter block supplies
    // what it holds); the block becomes the bank's scratch block.
    void applyHostProgramBlock(const void* data, size_t size);
    // After a saved state was applied: the playing mode, the multi in multi
    // mode and every channel's program go to the instrument again, then the
    // state-reload event tells the user interface to re-read everything (it
    // switches its shown mode to the "Playing Mode" value).
    void resendAppliedState();

    // Host-side MIDI seen by the processor (audio thread): the bank-select LSB
    // and program last seen on a channel (0 to 15).
    void setHostSideBankLsb(int channel0to15, int value);
    void setHostSideProgram(int channel0to15, int program);
    int getHostSideBankLsb(int channel0to15) const;
    int getHostSideProgram(int channel0to15) const;

    // The controllers a channel's program assigns, per sub-system: list 0
    // "Synth", 1 "Prg Insert", 2 "Aux 1", 3 "Aux 2" (sub-system codes 1, 4,
    // 2, 3). Rebuilt with the channel's program and FX chains.
    static constexpr int controllerListCount = 4;
    static int subsystemOfList(int list);
    juce::Array<int> getControllerList(int channel0to15, int list) const;
    // Builds the channel's assignment table and controller lists again from
    // its edit buffer and FX chains (after the buffer's block B was edited).
    void refreshChannelAssignments(int channel0to15);
    // Counts the rebuilds that renamed a controller row, so that a plug-in
    // host can be told to read the parameter names again.
    int getParameterNamesVersion() const { return parameterNamesVersion.load(); }
    // ---- Object transfer --------------------------------------------------------------
    // Starts reading one stored object back from the instrument: kind
    // selector 2 (programs) or 11 (multis); other selectors and IDs below 1
    // do nothing. The reader panel that listens to the mailbox takes the
    // replies; the mailbox reports the end with state 13.
    void readObject(int kindSelector, int id);

    // ---- Owned parts ----------------------------------------------------------------
    ZP8Class& deviceModel() { return model; }
    FeelAndLook& getFeelAndLook() { return feelAndLook; }
    StsResor& getResources() { return resources; }

private:
    void handleIncoming(const juce::MidiMessage& message);
    void dispatch(const juce::MemoryBlock& message);
    void handleIdentityReply(const juce::uint8* message, int size);
    void handleInstrumentMessage(const juce::MemoryBlock& message);
    void handleIncomingController(int channel, int controller, int value);
    void handleIncomingProgramChange(int channel, int program);

    void applyParameterSideEffects(int index, int value);
    void rebuildChannelAssignments(int channel0to15, int insertChain, int aux1Chain, int aux2Chain);
    void rebuildControllerLists(int channel0to15);
    void sendAddressedRun(int channel0to15, int a1, int a2, int a3, int a4, int a5, int value,
                          juce::MidiBuffer& buffer);
    bool canSend() const;

    // Members in construction order; teardown runs in reverse.
    StsResor resources;
    std::unique_ptr<MIDI_OUT_Control> midiOutput;
    std::unique_ptr<MidiInputQueue> inputQueue;
    juce::CriticalSection listLock;
    juce::Array<int> eventCodes;
    juce::Array<juce::int64> parameterChanges;
    std::unique_ptr<HandlerComp> notifier;
    const juce::uint8 deviceId = 0;
    mutable juce::CriticalSection nameLock;
    UserFiles::SaveProblem lastSaveProblem; // guarded by nameLock
    juce::String deviceName;
    std::atomic<int> currentChannel{1};
    std::atomic<bool> versionMismatch{false};
    std::atomic<bool> transferMode{false};
    SettingsList settingsList;
    std::atomic<double> hostSampleRate{44100.0};
    std::atomic<int> hostBlockSize{0};
    std::atomic<int> hostSampleRateCode{0};
    HostParameterTable hostTable;

    // Per channel: bank-select LSB and program last received from the
    // instrument; bank and program last seen in the host's MIDI input.
    juce::uint8 instrumentBankLsb[16]{};
    juce::uint8 instrumentProgram[16]{};
    std::atomic<juce::uint8> hostBankLsb[16]{};
    std::atomic<juce::uint8> hostProgram[16]{};
    int lastAddress[6]{};
    std::atomic<int> channelPrograms[16];
    mutable juce::CriticalSection controllerListLock;
    std::atomic<int> parameterNamesVersion{0};
    juce::uint8 controllerCounts[controllerListCount][16]{};
    juce::uint8 controllerNumbers[controllerListCount][16][128]{};

    ZP8Class model;
    PlugBank plugBank;
    FeelAndLook feelAndLook;
    std::atomic<bool> scanFlag{false};
    std::atomic<bool> identified{false};
    std::atomic<int> candidateInput{-1};
    std::atomic<int> candidateOutput{-1};
    std::unique_ptr<MidiInPort> midiInput;
    std::atomic<bool> inputOpen{false};
    std::atomic<int> inputNumber{-1};
    juce::CriticalSection inputLock;
    SysExAssembler sysexBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCntrState)
};
