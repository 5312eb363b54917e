#pragma once

#include "library/FileMan.h"
#include "library/LibBut.h"
#include "library/LibPreview.h"
#include "library/LibQuestion.h"
#include "library/StsFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class EditorHost;
class MidiCntrState;

// The content of the arrangement library window: the list of arrangements,
// the preview of the selected one, the buttons and a message line that says
// in words what the last action did or why it could not.
//
// The list lives in the working file between uses of the window. A library
// file that cannot be read is refused whole with the reason and is never
// written over: when that file is the working file, the list starts empty
// and DONE and SAVE- leave the file alone until it can be read again (or is
// gone). Every way out that would drop edits no file holds yet - CANCEL,
// Esc, LOAD, CLEAR ALL, quitting - asks "Save changes?" first.
//
// Closing (DONE, CANCEL) sets closeCode to closedCode and broadcasts.
class LibClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum ButtonId
    {
        doneButton = 1201,
        cancelButton = 1202,
        renameButton = 1203,
        deleteButton = 1204,
        clearAllButton = 1205,
        applyButton = 1206,
        addCurrentButton = 1207,
        saveWorkingButton = 1208,
        saveButton = 1209,
        loadWorkingButton = 1210,
        loadButton = 1211,
        exchangeButton = 1212,
        // Moving entries, and single arrangement files in and out.
        moveUpButton = 1221,
        moveDownButton = 1222,
        importButton = 1223,
        exportButton = 1224
    };
    static constexpr int closedCode = 1113;
    static constexpr const char* workingFileName = "Lib.torenarrlib";

    LibClass(MidiCntrState& state, EditorHost& host, const juce::File& workingFile);
    ~LibClass() override;

    // As a click on the button does (nothing when it is disabled).
    void press(int buttonId);
    LibBut* getButton(int buttonId) const;

    // Esc: the open question's CANCEL, else the window's CANCEL.
    void dismiss();
    // Before the application quits: with edits no file holds yet, asks
    // "Save changes?" (YES writes the working file); `proceed` runs once the
    // window may go, and never when the user chose to stay.
    void askBeforeQuitting(std::function<void()> proceed);

    StsFile& getList() { return list; }
    LibPreview& getPreview() { return preview; }
    LibQuestion& getQuestion() { return question; }
    juce::String getMessage() const { return message; }
    bool isMessageTrouble() const { return trouble; }
    // The working file could not be read when it was last read.
    bool isWorkingFileRefused() const { return workingRefused; }

    int closeCode = 0;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    LibBut& addButton(const juce::String& text, int id);
    void updateButtons();
    void updatePreview();
    void say(const juce::String& text, bool isTrouble = false);

    void readWorkingFile();
    // False, with the reason on the message line, when the file was not written.
    bool writeWorkingFile();
    // Asks for a file and writes the list there; `then` runs after a write
    // that succeeded, not after a cancelled choice or a failed write.
    void saveAs(std::function<void()> then);
    void chooseAndLoad();
    // With edits no file holds yet: "Save changes?". YES writes the working
    // file and goes on when that worked, NO goes on, CANCEL stays.
    void guardEdits(std::function<void()> proceed);
    void close(bool readBack);

    void done();
    void cancel();
    void rename();
    void remove();
    void clearAll();
    void apply();
    void addCurrent();
    void load();
    void moveSelected(int by);
    void importArrangement();
    void exportArrangement();

    MidiCntrState& state;
    EditorHost& host;
    FileMan files;
    StsFile list;
    LibPreview preview;
    LibQuestion question;
    std::vector<std::unique_ptr<LibBut>> buttons;
    juce::String message;
    bool trouble = false;
    bool workingRefused = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibClass)
};
