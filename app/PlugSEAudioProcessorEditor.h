#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PlugSEAudioProcessor;
class MainComp;

// The editor a plug-in host shows: the main component, resizable.
class PlugSEAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    explicit PlugSEAudioProcessorEditor(PlugSEAudioProcessor& processor);
    ~PlugSEAudioProcessorEditor() override;

    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    PlugSEAudioProcessor& owner;
    std::unique_ptr<MainComp> mainComp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugSEAudioProcessorEditor)
};
