#pragma once

#include "core/MidiCntrState.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The processor holds the whole running state; its editor is the user
// interface. The standalone application creates one processor and one main
// component; a plug-in host creates the processor and asks it for an editor.
class PlugSEAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster,
                             public juce::ChangeListener
{
public:
    PlugSEAudioProcessor();
    ~PlugSEAudioProcessor() override;

    MidiCntrState& getCentralState() { return centralState; }

    // ---- juce::AudioProcessor -------------------------------------------------
    const juce::String getName() const override { return "Quellmar VST"; }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 64; }
    int getCurrentProgram() override { return currentHostProgram; }
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    // ---- juce::ChangeListener ----------------------------------------------------
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Actions queued for the editor, guarded by the processor lock.
    juce::CriticalSection& getProcessorLock() { return processorLock; }
    juce::Array<juce::uint8> pendingHostActions;

    int editorWidth = 1028;
    int editorHeight = 720;
    int currentHostProgram = 0;

private:
    // Construction order matters: the central state first.
    MidiCntrState centralState;
    juce::CriticalSection processorLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugSEAudioProcessor)
};
