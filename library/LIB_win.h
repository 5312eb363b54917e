#pragma once

#include "core/dialogs/Page.h"
#include "library/LibClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorHost;
class MidiCntrState;

// The arrangement library window, over the whole main window while it is
// open. It holds the library's content and asks to be closed once DONE or
// CANCEL has run there. Esc is the content's CANCEL (or the open question's).
//
// Requests: close.
class LIB_win : public Page, private juce::ChangeListener
{
public:
    // The working file is "Lib.torenarrlib" in the library folder unless
    // another is given.
    LIB_win(MidiCntrState& state, EditorHost& host, const juce::File& workingFile = defaultWorkingFile());
    ~LIB_win() override;

    static juce::File defaultWorkingFile();

    LibClass& getContent() { return content; }

    bool dismiss() override;
    void askBeforeQuitting(std::function<void()> proceed) override;
    void resized() override;

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    LibClass content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LIB_win)
};
