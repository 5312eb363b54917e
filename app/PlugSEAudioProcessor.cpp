#include "app/PlugSEAudioProcessor.h"

#include "app/PlugSEAudioProcessorEditor.h"

PlugSEAudioProcessor::PlugSEAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    pendingHostActions.ensureStorageAllocated(256);

    auto& state = centralState;
    state.openInput(state.getSetting(1).getIntValue());
    state.getOutput().open(state.getSetting(2).getIntValue());

    if (state.getSetting(10) != "333")
    {
        const char* block[] = {"333", "0", "0", "0", "0", "0", "0", "402", "0"};
        for (int i = 0; i < 9; ++i)
            state.setSetting(10 + i, block[i]);
    }
}

PlugSEAudioProcessor::~PlugSEAudioProcessor() = default;

void PlugSEAudioProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    centralState.sampleRate = sampleRate;
    centralState.blockSize = samplesPerBlock;
}

void PlugSEAudioProcessor::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer& midi)
{
    const juce::ScopedLock sl(processorLock);
    midi.clear();
}

juce::AudioProcessorEditor* PlugSEAudioProcessor::createEditor()
{
    return new PlugSEAudioProcessorEditor(*this);
}

void PlugSEAudioProcessor::setCurrentProgram(int index)
{
    if (index >= 0 && index < 64)
        currentHostProgram = index;
}

const juce::String PlugSEAudioProcessor::getProgramName(int)
{
    return {};
}

void PlugSEAudioProcessor::changeProgramName(int, const juce::String&) {}

void PlugSEAudioProcessor::getStateInformation(juce::MemoryBlock&) {}

void PlugSEAudioProcessor::setStateInformation(const void*, int) {}

void PlugSEAudioProcessor::changeListenerCallback(juce::ChangeBroadcaster*) {}
