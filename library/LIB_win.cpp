/*
 * Shows the library content as a 1024 by 768 page and passes Esc and the quit question on to it.
 * It turns the content's change broadcast into a close request once the content's close code says
 * it has closed.
 */
#include "library/LIB_win.h"

#include "core/dialogs/PageCode.h"
#include "model/UserFiles.h"

LIB_win::LIB_win(MidiCntrState& state, EditorHost& host, const juce::File& workingFile)
    : Page(PageCode::libraryWindow), content(state, host, workingFile)
{
    addAndMakeVisible(content);
    content.addChangeListener(this);
    setSize(1024, 768);
}

LIB_win::~LIB_win()
{
    content.removeChangeListener(this);
}

juce::File LIB_win::defaultWorkingFile()
{
    return UserFiles::libraryFile(LibClass::workingFileName);
}

void LIB_win::resized()
{
    content.setBounds(getLocalBounds());
}

bool LIB_win::dismiss()
{
    content.dismiss();
    return true;
}

void LIB_win::askBeforeQuitting(std::function<void()> proceed)
{
    content.askBeforeQuitting(std::move(proceed));
}

void LIB_win::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // Other broadcasts from the content leave the window open.
    if (content.closeCode == LibClass::closedCode)
        postRequest(PageRequest::close, 0, 0, 0);
}
