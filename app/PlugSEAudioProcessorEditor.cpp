#include "app/PlugSEAudioProcessorEditor.h"

#include "app/PlugSEAudioProcessor.h"
#include "ui/MainComp.h"

PlugSEAudioProcessorEditor::PlugSEAudioProcessorEditor(PlugSEAudioProcessor& p)
    : juce::AudioProcessorEditor(p), owner(p)
{
    mainComp = std::make_unique<MainComp>(p);
    addAndMakeVisible(*mainComp);
    owner.addChangeListener(this);
    setSize(owner.editorWidth, owner.editorHeight);
}

PlugSEAudioProcessorEditor::~PlugSEAudioProcessorEditor()
{
    owner.removeChangeListener(this);
}

void PlugSEAudioProcessorEditor::resized()
{
    mainComp->setBounds(getLocalBounds());
    owner.editorWidth = getWidth();
    owner.editorHeight = getHeight();
}

void PlugSEAudioProcessorEditor::changeListenerCallback(juce::ChangeBroadcaster*) {}
