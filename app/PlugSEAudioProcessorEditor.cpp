#include "app/PlugSEAudioProcessorEditor.h"

#include "app/PlugSEAudioProcessor.h"
#include "ui/MainComp.h"

PlugSEAudioProcessorEditor::PlugSEAudioProcessorEditor(PlugSEAudioProcessor& p)
    : juce::AudioProcessorEditor(p), owner(p)
{
    // Setting the limits resizes the editor (and so overwrites the stored
    // size): take the size to open with first.
    const int width = owner.editorWidth, height = owner.editorHeight;
    mainComp = std::make_unique<MainComp>(p);
    addAndMakeVisible(*mainComp);

    // The host may resize the window; the corner is our own, 16 x 16.
    setResizable(true, false);
    setResizeLimits(minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    corner = std::make_unique<juce::ResizableCornerComponent>(this, getConstrainer());
    addAndMakeVisible(*corner);

    owner.addChangeListener(this);
    setSize(width, height);
}

PlugSEAudioProcessorEditor::~PlugSEAudioProcessorEditor()
{
    owner.removeChangeListener(this);
}

void PlugSEAudioProcessorEditor::resized()
{
    mainComp->setBounds(getLocalBounds());
    if (corner != nullptr) // not yet while the limits are set
    {
        corner->setBounds(getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
        corner->toFront(false);
    }
    owner.editorWidth = getWidth();
    owner.editorHeight = getHeight();
}

void PlugSEAudioProcessorEditor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    for (auto action : owner.takePendingHostActions())
    {
        if (action != PlugSEAudioProcessor::actionHostProgramSelected)
            continue;
        if (owner.getUiSession().hostProgramDialogOpen && owner.hostProgramSlotUpdater)
        {
            const int current = owner.getCurrentProgram();
            owner.hostProgramSlotUpdater(current, owner.getProgramName(current));
        }
    }
}

bool PlugSEAudioProcessorEditor::keyPressed(const juce::KeyPress& key)
{
    if (!mainComp->hasKeyboardFocus(true))
        return mainComp->keyPressed(key);
    return false;
}
