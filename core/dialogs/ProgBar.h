#pragma once

#include "core/BankObjectStore.h"
#include "core/ObjectTransfer.h"
#include "model/ObjectKinds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

class MidiCntrState;

// The progress-and-range panel of a bulk receive, and the reader that drives
// it: it listens to the mailbox, hands each message to the
// object transfer, runs the range ID by ID and the "All Objects" chain kind
// by kind, and shows where it is.
//
// It reads the range from the instrument into the banks (receive mode, 2012).
// When a run ends the banks it changed are saved at once, and the settings
// with them; the panel then shows what the run got and where it was saved
// (or why saving failed) until the user presses OK. Received objects also
// reach the disk during a run (after every kind of "All Objects" and every
// few seconds), so a crash loses seconds, not the run; before a run first
// writes a bank file, the file as it was is kept beside it as "<name>.bak".
class ProgBar : public juce::Component,
                public juce::ChangeListener,
                private juce::Timer,
                private ObjectTransfer::Listener
{
public:
    static constexpr int receiveMode = 2012;
    static constexpr int allObjects = 999;
    static constexpr int barWidth = 384;
    static constexpr int originX = 400, originY = 300;
    // What a quick (USB) link needs at most for an answer; the transfer adds
    // the time the answer itself takes on a slow link.
    static constexpr int noAnswerMs = 3000;
    static constexpr int periodicSaveMs = 5000;

    explicit ProgBar(MidiCntrState& state);
    ~ProgBar() override;

    // Prepares a run of a kind (999: the "All Objects" chain) in a mode.
    void setUp(int kindOr999, int mode);
    // Reads the range from the editors, repairs it and begins (START).
    void start();
    void showProgress();
    // Stops the transfer (late answers are no longer taken) and saves what
    // it changed. Called when the panel closes. False when a save failed.
    bool finishTransfer();
    // The end of a run: what it got and where it was saved, with OK.
    void showResult();
    bool isShowingResult() const { return okBtn.isVisible(); }
    juce::String getResultText() const { return resultBox.getText(); }
    // "Programs 1025, 1030-1033; Multi 1024" (long lists are cut short).
    static juce::String describeIds(const std::vector<std::pair<int, int>>& ids);
    // Hides the range editors and the buttons: the panel then only shows
    // progress (the read-back of a written object).
    void hideControls();
    // The panel of a single read (MidiCntrState::readObject) of one ID:
    // progress only, an empty bar.
    void setUpReadBack(int kind, int id);

    // Broadcasts when the user pressed CANCEL or the whole transfer ended.
    juce::ChangeBroadcaster closeRequest;

    // The kinds of the "All Objects" chain, in order.
    static const std::vector<int>& chain();
    static juce::String kindLabel(int kind);
    static int defaultFirstId(int kind);
    static int highestId(int kind);
    // The range as the clamps repair it.
    static std::pair<int, int> clampRange(int kind, int first, int last);

    // What the run got so far, by kind and ID.
    struct Result
    {
        int received = 0;
        std::vector<std::pair<int, int>> emptied; // empty on the instrument: removed locally
        std::vector<std::pair<int, int>> failed;  // no fitting answer: the local copy is kept
    };
    const Result& getResult() const { return result; }
    // Tests shorten the wait for an answer.
    void setAnswerBaseMs(int ms) { answerBaseMs = ms; }

    // State for tests and the dialog.
    int getKind() const { return kind; }
    int getMode() const { return mode; }
    bool isAll() const { return all; }
    int getFirstId() const { return firstId; }
    int getLastId() const { return lastId; }
    juce::String getTitle() const { return title.getText(); }
    juce::String getStatus() const { return status.getText(); }
    juce::String getNotice() const { return notice.getText(); }
    int getFillWidth() const { return fill.getWidth(); }
    juce::TextEditor& firstEditor() { return fromEditor; }
    juce::TextEditor& lastEditor() { return toEditor; }
    juce::TextButton& startButton() { return startBtn; }
    juce::TextButton& cancelButton() { return cancelBtn; }
    juce::TextButton& okButton() { return okBtn; }

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void timerCallback() override;

    // ObjectTransfer::Listener
    void requestSent() override;
    void pieceRequested() override { showProgress(); }
    void objectStored() override;
    void objectRefused(int reason) override;
    void requestRepeated(int attempt) override;
    void objectFailed() override;
    void runEnded() override;
    void readFinished() override;

    ObjectTransfer transfer();
    bool saveChanges();
    void saveNowAndThen();

    MidiCntrState& state;
    FIFO_Class& mailbox;
    BankObjectStore store;
    int mode = receiveMode;
    int kind = toren::kind::program;
    bool all = false;
    int firstId = 1024, lastId = 4095;
    int answerBaseMs = noAnswerMs;
    bool askingAgain = false;
    Result result;

    juce::Label title, status, notice, fromLabel{{}, "From ID#"}, toLabel{{}, "To ID#"};
    juce::TextEditor fromEditor, toEditor;
    juce::TextButton startBtn{"START"}, cancelBtn{"CANCEL"}, okBtn{"OK"};
    juce::TextEditor resultBox;
    std::vector<UserFiles::SaveProblem> saveProblems;
    std::set<juce::String> savedFiles;
    std::set<int> backedUp; // kinds whose file was kept as it was before this run wrote it
    juce::uint32 lastSaveMs = 0;

    struct Bar : juce::Component
    {
        explicit Bar(juce::Colour c) : colour(c) {}
        void paint(juce::Graphics& g) override
        {
            g.setColour(colour);
            g.fillRoundedRectangle(getLocalBounds().toFloat(), 10.0f);
        }
        juce::Colour colour;
    };
    Bar track{juce::Colour(0xFF050606)}, fill{juce::Colour(0xFF8ED3FF)};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgBar)
};
