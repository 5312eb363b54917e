#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class MidiCntrState;
struct UiSession;

// What the main component needs of the processor that owns it, so that the
// user interface depends on this interface and not on the application layer.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    virtual juce::AudioProcessor& getAudioProcessor() = 0;
    virtual MidiCntrState& getCentralState() = 0;
    virtual UiSession& getUiSession() = 0;

    // While the host program slot dialog is open, a host choosing another host
    // program calls this (index, name) instead of loading it; empty to stop.
    virtual void
    setHostProgramSlotUpdater(std::function<void(int index, const juce::String& name)> updater) = 0;

    // Arrangement files: the current-program chunk, and applying one read
    // from a file (a whole host program bank is accepted too). False when the
    // bytes hold neither.
    virtual juce::MemoryBlock arrangementChunk() = 0;
    virtual bool applyArrangement(const juce::MemoryBlock& data) = 0;
};
