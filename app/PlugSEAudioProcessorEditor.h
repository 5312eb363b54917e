#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PlugSEAudioProcessor;
class MainComp;

// The editor a plug-in host shows: the main component, a tooltip window and a
// resizable corner. Every resize is kept in the processor, so that the next
// editor opens at the same size.
class PlugSEAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    static constexpr int minimumWidth = 150, minimumHeight = 452;
    static constexpr int maximumWidth = 1233, maximumHeight = 1070;
    static constexpr int cornerSize = 16;

    explicit PlugSEAudioProcessorEditor(PlugSEAudioProcessor& processor);
    ~PlugSEAudioProcessorEditor() override;

    void resized() override;
    // Keys that reach the editor without passing the main component.
    bool keyPressed(const juce::KeyPress& key) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    MainComp& getMainComp() { return *mainComp; }

private:
    PlugSEAudioProcessor& owner;
    std::unique_ptr<MainComp> mainComp;
    std::unique_ptr<juce::ResizableCornerComponent> corner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugSEAudioProcessorEditor)
};
