#pragma once

#include <atomic>
#include <vector>

#include "core/EditorHost.h"
#include "core/HostEventQueue.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The processor holds the whole running state; its editor is the user
// interface. The standalone application creates one processor and one main
// component; a plug-in host creates the processor and asks it for an editor.
//
// A host sees the 2312 host parameters (read only), 64 host programs and two
// state chunks: the bank chunk ("TorenPluginBank") and the current-program
// chunk ("TorenPluginSettings"), which is also the state file.
class PlugSEAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster,
                             public juce::ChangeListener,
                             public EditorHost,
                             private juce::Timer
{
public:
    PlugSEAudioProcessor();
    ~PlugSEAudioProcessor() override;

    // ---- EditorHost ------------------------------------------------------------------
    juce::AudioProcessor& getAudioProcessor() override { return *this; }
    MidiCntrState& getCentralState() override { return centralState; }
    UiSession& getUiSession() override { return uiSession; }
    void setHostProgramSlotUpdater(std::function<void(int index, const juce::String& name)> updater) override
    {
        hostProgramSlotUpdater = std::move(updater);
    }
    juce::MemoryBlock arrangementChunk() override { return currentProgramChunk(); }
    bool applyArrangement(const juce::MemoryBlock& data) override;

    // ---- juce::AudioProcessor -------------------------------------------------
    const juce::String getName() const override { return "Quellmar VST"; }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }

    const juce::String getInputChannelName(int channelIndex) const override;
    const juce::String getOutputChannelName(int channelIndex) const override;
    bool isInputChannelStereoPair(int) const override { return true; }
    bool isOutputChannelStereoPair(int) const override { return true; }

    int getNumPrograms() override { return PlugBank::programCount; }
    int getCurrentProgram() override { return currentHostProgram.load(); }
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation(const void* data, int sizeInBytes) override;

    // ---- juce::ChangeListener ----------------------------------------------------
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Tells the host of every value that changed since it last heard of it
    // (a batch now, the rest on the passes that follow).
    void announceChangedValues();
    bool isAnnouncing() const { return isTimerRunning(); }

    // ---- State chunks ------------------------------------------------------------
    static constexpr const char* bankChunkTag = "TorenPluginBank";
    static constexpr const char* programChunkTag = "TorenPluginSettings";
    static constexpr const char* chunkVersion = "Version100";
    static constexpr int programChunkSize = 19 + 10 + PlugBank::blockSize;

    // The current-program chunk; also the content of the state file and of
    // single arrangement files.
    juce::MemoryBlock currentProgramChunk();
    // Applies a current-program chunk and sends it to the instrument; false
    // (and nothing changed) when it is not one.
    bool applyCurrentProgramChunk(const void* data, size_t size);

    static juce::File stateFile();
    [[nodiscard]] bool saveStateFile();
    // Everything the application keeps, saved as at quit: the state file,
    // the settings and the banks. The files that could not be written.
    std::vector<UserFiles::SaveProblem> saveAll();

    // 48000 -> 1, 88200 -> 2, 96000 -> 3, 176400 -> 4, 192000 -> 5, else 0.
    static int sampleRateCode(double sampleRate);

    // ---- Editor hand-over ----------------------------------------------------------
    // Actions queued for the editor, guarded by the processor lock; bounded.
    // The audio thread never takes that lock.
    static constexpr juce::uint8 actionHostProgramSelected = 180;
    static constexpr int pendingActionCapacity = 256;
    juce::Array<juce::uint8> takePendingHostActions();
    // Set by the host program slot dialog while it is open: shows the current
    // host program's number and name.
    std::function<void(int index, const juce::String& name)> hostProgramSlotUpdater;

    HostEventQueue& getHostEventQueue() { return hostEvents; }

    int editorWidth = 1028;
    int editorHeight = 720;

private:
    void postHostMidi(const juce::uint8* data, int size);
    void queueHostAction(juce::uint8 action);

    // Construction order matters: the central state first.
    MidiCntrState centralState;
    UiSession uiSession;
    juce::Array<juce::uint8> pendingHostActions;
    juce::CriticalSection processorLock;
    std::atomic<int> currentHostProgram{0};
    HostEventQueue hostEvents{centralState};
    int parameterNamesVersionSeen = 0;

    // What the host was last told of each parameter (normalised), starting
    // from the defaults it read from the plug-in's description (an LV2 host
    // starts knowing nothing: NaN, never equal to a value). Values that
    // change without telling the host on the spot (a host program applied,
    // a state loaded, the instrument's own changes) are announced from here
    // on the next notice of the central state, the way each plug-in format
    // expects to hear of them.
    // A host hears of at most announceBatch values per pass and the rest
    // on the following passes: an LV2 host takes the announcements as
    // messages in the plug-in's output buffer, which holds only so many per
    // block, and a message that does not fit is lost.
    static constexpr size_t announceBatch = 48;
    static constexpr int announceIntervalMs = 20;
    void timerCallback() override;
    // An LV2 host may attach its interface, and start listening to what the
    // plug-in announces, only after the plug-in has run for a while: what was
    // announced before then is lost to it. Such a host is told every value
    // once more, this long after the first block it ran.
    static constexpr juce::uint32 retellAfterStartMs = 1500;
    bool retellAfterStart = false;
    std::atomic<juce::uint32> firstBlockAtMs{0};
    std::vector<float> announced;
    juce::CriticalSection announceLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugSEAudioProcessor)
};
