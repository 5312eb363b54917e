/*
 * Runs a bulk receive of instrument objects into the local banks and shows its progress as a
 * panel. setUp prepares one kind, or the "All Objects" chain. start clamps the typed range and
 * begins an ObjectTransfer run. Each mailbox change hands the waiting messages to a freshly built
 * transfer, and the transfer reports back through the listener methods. Those methods update the
 * progress bar, the notice line and the result, restart the answer timer, and save changed banks
 * every few seconds. When a run ends, the chain moves to its next kind or the result is shown with
 * OK.
 */
#include "core/dialogs/ProgBar.h"

#include "core/MidiCntrState.h"
#include "core/SettingsList.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"

#include <algorithm>
#include <iterator>

namespace
{
// The kinds the dialog offers: those with a transfer range.
const toren::KindInfo* rowOf(int kind)
{
    // A kind with no info, or with a zero last transfer ID, has no row. The static helpers then
    // fall back to an empty label, first ID 1 and highest ID 4095.
    const auto* info = toren::kindInfo(kind);
    return info != nullptr && info->transferLastId > 0 ? info : nullptr;
}

// Kinds and IDs are two 7-bit groups on the wire.
constexpr int highestWireId = 16383;
} // namespace

ProgBar::ProgBar(MidiCntrState& s) : state(s), mailbox(s.deviceModel().mailbox()), store(s.deviceModel())
{
    // Each widget is placed at a fixed offset from originX and originY (400, 300). OK and the
    // result box start hidden and appear only with the result.
    setInterceptsMouseClicks(true, true);
    for (auto* label : {&title, &status, &notice})
    {
        label->setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible(*label);
    }
    status.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    notice.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    notice.setColour(juce::Label::textColourId, juce::Colour(0xFFFFC040));
    for (auto* label : {&fromLabel, &toLabel})
    {
        label->setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
        label->setColour(juce::Label::textColourId, juce::Colour(0xFFF3F3F3));
        addAndMakeVisible(*label);
    }
    for (auto* editor : {&fromEditor, &toEditor})
    {
        // Digits only: anything else is refused as it is typed, never read
        // as another number.
        editor->setInputRestrictions(6, "0123456789");
        addAndMakeVisible(*editor);
    }
    addAndMakeVisible(track);
    addAndMakeVisible(fill);
    addAndMakeVisible(startBtn);
    addAndMakeVisible(cancelBtn);
    addChildComponent(okBtn);
    resultBox.setMultiLine(true, true);
    resultBox.setReadOnly(true);
    resultBox.setScrollbarsShown(true);
    resultBox.setCaretVisible(false);
    resultBox.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    resultBox.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF15222A));
    resultBox.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    addChildComponent(resultBox);

    const int x = originX, y = originY;
    title.setBounds(x, y - 130, 440, 24);
    status.setBounds(x, y - 100, 440, 24);
    notice.setBounds(x, y - 76, 440, 16);
    fromLabel.setBounds(x + 8, y - 60, 80, 16);
    toLabel.setBounds(x + 108, y - 60, 80, 16);
    fromEditor.setBounds(x + 8, y - 40, 80, 24);
    toEditor.setBounds(x + 108, y - 40, 80, 24);
    track.setBounds(x, y, barWidth, 24);
    fill.setBounds(x, y, 0, 24);
    cancelBtn.setBounds(x + 180, y + 40, 90, 30);
    startBtn.setBounds(x + 290, y + 40, 90, 30);
    okBtn.setBounds(x + 290, y + 40, 90, 30);
    // The result box covers the notice, the range editors and the bar, so it can stand in for all
    // three at the end.
    resultBox.setBounds(x, y - 76, 440, 106);

    startBtn.onClick = [this] { start(); };
    cancelBtn.onClick = [this] { closeRequest.sendChangeMessage(); };
    okBtn.onClick = [this] { closeRequest.sendChangeMessage(); };
    // From here on, every mailbox change reaches changeListenerCallback; the destructor removes
    // this listener again.
    mailbox.addChangeListener(this);
}

ProgBar::~ProgBar()
{
    mailbox.removeChangeListener(this);
    stopTimer();
}

const std::vector<int>& ProgBar::chain()
{
    // Built once, on the first call, from the transfer chain table; front() is the kind an "All
    // Objects" run begins with.
    static const std::vector<int> kinds(std::begin(toren::transferChain), std::end(toren::transferChain));
    return kinds;
}

juce::String ProgBar::kindLabel(int k)
{
    const auto* r = rowOf(k);
    return r != nullptr ? juce::String(r->label) : juce::String();
}

int ProgBar::defaultFirstId(int k)
{
    const auto* r = rowOf(k);
    return r != nullptr ? r->transferFirstId : 1;
}

int ProgBar::highestId(int k)
{
    const auto* r = rowOf(k);
    return r != nullptr ? r->transferLastId : 4095;
}

std::pair<int, int> ProgBar::clampRange(int k, int a, int b)
{
    // Programs, multis and FX chains are held to the bank's slots.
    const auto* info = toren::kindInfo(k);
    // With a bank of 128 slots, (200, 300) becomes (127, 128): the first ID stays below the slot
    // count, and the last ID may equal it.
    if (info != nullptr && info->rangeHeldToSlots)
    {
        if (a >= info->slots)
            a = info->slots - 1;
        if (b > info->slots)
            b = info->slots;
    }
    // Larger IDs do not fit the two 7-bit groups of the wire: they would ask
    // for another ID than the one shown.
    a = juce::jmin(a, highestWireId);
    b = juce::jmin(b, highestWireId);
    // An empty or non-numeric field reads as 0 and becomes 1. A reversed range collapses to one
    // ID, so (50, 10) gives (50, 50).
    if (a <= 0)
        a = 1;
    if (b < a)
        b = a;
    return {a, b};
}

ObjectTransfer ProgBar::transfer()
{
    // Returns a new transfer bound to the mailbox, the store, a sender that goes out through the
    // state, and this panel as listener. The panel reads the run's progress from
    // mailbox.transfer().
    return ObjectTransfer(
        mailbox, store, [this](const juce::MemoryBlock& p) { state.sendToInstrument(p); }, this);
}

void ProgBar::setUp(int kindOr999, int m)
{
    // Clears everything a previous run left behind: the result, save problems, saved files,
    // backups, and the positions that showResult moved.
    mode = m;
    result = {};
    saveProblems.clear();
    savedFiles.clear();
    backedUp.clear();
    okBtn.setVisible(false);
    resultBox.setVisible(false);
    cancelBtn.setVisible(true);
    track.setTopLeftPosition(originX, originY);
    fill.setTopLeftPosition(originX, originY);
    askingAgain = false;
    // A kind of 999 runs the chain from its first kind, with the range editors and their labels
    // hidden.
    all = kindOr999 == allObjects;
    kind = all ? chain().front() : kindOr999;
    for (juce::Component* c :
         {static_cast<juce::Component*>(&fromEditor), static_cast<juce::Component*>(&toEditor),
          static_cast<juce::Component*>(&fromLabel), static_cast<juce::Component*>(&toLabel)})
        c->setVisible(!all);

    firstId = defaultFirstId(kind);
    lastId = highestId(kind);
    // When a kind's default range is a single ID, the last ID becomes first + 1, so the editors
    // open on two IDs.
    if (firstId == lastId)
        lastId = firstId + 1;
    fromEditor.setText(juce::String(firstId), false);
    toEditor.setText(juce::String(lastId), false);
    fromEditor.setEnabled(true);
    toEditor.setEnabled(true);

    title.setText("Receive " + kindLabel(kind), juce::dontSendNotification);
    track.setVisible(true);
    fill.setVisible(true);
    fill.setSize(0, 24);
    status.setText({}, juce::dontSendNotification);
    notice.setText({}, juce::dontSendNotification);
    startBtn.setVisible(true);
    // CANCEL goes back to its own place, beside START, after start or showResult moved it.
    cancelBtn.setTopLeftPosition(originX + 180, originY + 40);
}

void ProgBar::hideControls()
{
    for (juce::Component* c :
         {static_cast<juce::Component*>(&fromEditor), static_cast<juce::Component*>(&toEditor),
          static_cast<juce::Component*>(&fromLabel), static_cast<juce::Component*>(&toLabel),
          static_cast<juce::Component*>(&startBtn), static_cast<juce::Component*>(&cancelBtn)})
        c->setVisible(false);
}

void ProgBar::setUpReadBack(int k, int id)
{
    setUp(k, receiveMode);
    hideControls();
    // After setUp, both ends of the range equal the one ID. showProgress then keeps the bar at
    // zero width, because first equals last.
    firstId = lastId = id;
}

void ProgBar::start()
{
    // The typed values are repaired, written back into the editors and locked, so the panel shows
    // exactly the range that runs. In chain mode the editors keep the range for every kind.
    const auto range =
        clampRange(kind, fromEditor.getText().trim().getIntValue(), toEditor.getText().trim().getIntValue());
    fromEditor.setText(juce::String(range.first), false);
    toEditor.setText(juce::String(range.second), false);
    fromEditor.setEnabled(false);
    toEditor.setEnabled(false);
    firstId = range.first;
    lastId = range.second;

    cancelBtn.setTopLeftPosition(startBtn.getPosition());
    startBtn.setVisible(false);

    // An empty name makes showProgress show "Checking..." until the first name arrives. The
    // periodic save clock restarts with the run.
    mailbox.transfer().nameText.clear();
    mailbox.transfer().currentId = firstId;
    lastSaveMs = juce::Time::getMillisecondCounter();
    showProgress();
    transfer().startRun(kind, firstId, lastId);
}

void ProgBar::showProgress()
{
    const auto& t = mailbox.transfer();
    juce::String text;
    if (t.nameText.isNotEmpty())
    {
        text << "Receiving ID#: " << t.currentId << " " << t.nameText;
        // The fill follows the current ID. With the range 1024 to 4095 and ID 2560, the width is
        // 384 / 3071 * 1536 = 192.06, which truncates to 192. An ID outside the range is limited
        // to 0..384 by the next line.
        const int width = lastId == firstId ? 0
                                            : static_cast<int>(static_cast<double>(barWidth) /
                                                               (lastId - firstId) * (t.currentId - firstId));
        fill.setSize(juce::jlimit(0, barWidth, width), 24);
    }
    else
    {
        text << "Checking...  ID#: " << t.currentId;
    }
    status.setText(text, juce::dontSendNotification);
}

void ProgBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x88000000));
}

void ProgBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &mailbox)
        return;
    // All waiting messages are taken at once. When the transfer stops being active while one is
    // handled, because a run ended or was cancelled, the remaining messages are not handled.
    auto messages = mailbox.takeMessages();
    for (const auto& m : messages)
    {
        if (!mailbox.transfer().active)
            break;
        transfer().handle(m);
    }
}

void ProgBar::requestSent()
{
    // "Asking again" is over once a request goes out for the first time; a
    // skipped ID stays on the notice line until the next trouble.
    if (askingAgain && mailbox.transfer().attempts <= 1)
    {
        askingAgain = false;
        notice.setText({}, juce::dontSendNotification);
    }
    // Every request restarts the wait. The transfer computes the timeout from answerBaseMs, which
    // is 3000 ms unless a test shortens it.
    startTimer(transfer().answerTimeoutMs(answerBaseMs));
}

void ProgBar::timerCallback()
{
    // The wait fires once; it runs again only when a new request restarts it.
    stopTimer();
    (void)transfer().noAnswer();
}

void ProgBar::requestRepeated(int attempt)
{
    askingAgain = true;
    notice.setText("No answer for ID# " + juce::String(mailbox.transfer().currentId) + " - asking again (" +
                       juce::String(attempt) + " of " + juce::String(ObjectTransfer::maxAttempts) + ")",
                   juce::dontSendNotification);
}

void ProgBar::objectFailed()
{
    const int id = mailbox.transfer().currentId;
    result.failed.push_back({kind, id});
    // Clearing askingAgain keeps requestSent from erasing this notice, so the skipped ID stays
    // visible until the next trouble.
    askingAgain = false;
    notice.setText("ID# " + juce::String(id) + " could not be read - skipped, its local copy is kept",
                   juce::dontSendNotification);
}

void ProgBar::objectStored()
{
    ++result.received;
    saveNowAndThen();
}

void ProgBar::objectRefused(int)
{
    // The emptied ID is recorded under the kind currently running. It also counts as progress and
    // may trigger a save, since the ID is removed locally.
    result.emptied.push_back({kind, mailbox.transfer().currentId});
    showProgress();
    saveNowAndThen();
}

void ProgBar::saveNowAndThen()
{
    // Unsigned subtraction stays correct when the millisecond counter wraps. A save happens at
    // most every 5000 ms, counted from the last save or from start.
    if (juce::Time::getMillisecondCounter() - lastSaveMs < static_cast<juce::uint32>(periodicSaveMs))
        return;
    // When a save fails, the most recent problem is shown on the notice line.
    if (!saveChanges() && !saveProblems.empty())
        notice.setText(UserFiles::describe(saveProblems.back()), juce::dontSendNotification);
}

void ProgBar::runEnded()
{
    stopTimer();
    notice.setText({}, juce::dontSendNotification);
    if (all)
    {
        const auto& kinds = chain();
        // The chain advances only from a kind it contains and never past its last kind. Otherwise,
        // or outside chain mode, the run is over.
        const auto it = std::find(kinds.begin(), kinds.end(), kind);
        if (it != kinds.end() && it + 1 != kinds.end())
        {
            // Each kind reaches the disk before the next one begins.
            (void)saveChanges();
            // The title changes before start so the panel names the new kind. start then re-clamps
            // the same typed range for it.
            kind = *(it + 1);
            title.setText("Receive " + kindLabel(kind), juce::dontSendNotification);
            // Every kind of the chain uses the same range, clamped per kind.
            start();
            return;
        }
    }
    (void)saveChanges();
    // The result is shown only after the final save, so it lists where the run was saved or why
    // saving failed.
    showResult();
}

void ProgBar::readFinished()
{
    // A single read ends without a result panel: the wait stops, the notice clears, and changes
    // are saved.
    stopTimer();
    notice.setText({}, juce::dontSendNotification);
    (void)saveChanges();
}

bool ProgBar::saveChanges()
{
    lastSaveMs = juce::Time::getMillisecondCounter();
    std::vector<UserFiles::SaveProblem> problems;
    // The settings file is always in the attempted list, because saveSettings runs on every call.
    juce::StringArray attempted{SettingsList::fileName};
    for (int k : store.changedKinds())
    {
        // Kinds with no bank file name are skipped. If a backup fails, its problem is recorded,
        // but the bank file is still saved below.
        if (UserFiles::bankFileName(k).isEmpty())
            continue;
        attempted.add(UserFiles::bankFileName(k));
        // One generation: the file as it was before this run first wrote it.
        if (backedUp.count(k) == 0)
        {
            attempted.add(UserFiles::backupFileName(k));
            if (UserFiles::backUpBankFile(k))
                backedUp.insert(k);
            else
                problems.push_back({UserFiles::backupFileName(k), UserFiles::lastWriteError()});
        }
    }
    (void)store.saveChangedKinds(&problems);
    // Problems from saving the banks are appended to the same list. The settings file is saved
    // last.
    juce::String whyNot;
    if (!state.saveSettings(&whyNot))
        problems.push_back({SettingsList::fileName, whyNot});

    // What was written now is no longer a problem; what failed is listed
    // once, with its latest reason.
    for (const auto& file : attempted)
    {
        // For each attempted file: if it saved now, it leaves saveProblems and joins savedFiles,
        // unless it is the settings file or a .bak backup. If it failed again, its listed entry
        // takes the new reason. A new failure is added once.
        const auto failed = std::find_if(problems.begin(), problems.end(),
                                         [&](const UserFiles::SaveProblem& p) { return p.file == file; });
        const auto listed = std::find_if(saveProblems.begin(), saveProblems.end(),
                                         [&](const UserFiles::SaveProblem& p) { return p.file == file; });
        if (failed == problems.end())
        {
            if (listed != saveProblems.end())
                saveProblems.erase(listed);
            if (file != SettingsList::fileName && !file.endsWith(".bak"))
                savedFiles.insert(file);
        }
        else if (listed != saveProblems.end())
            *listed = *failed;
        else
            saveProblems.push_back(*failed);
    }
    // This reports only the current call; failures listed from earlier calls still count in
    // finishTransfer.
    return problems.empty();
}

bool ProgBar::finishTransfer()
{
    stopTimer();
    transfer().cancel();
    // Returns true only when this save worked and no file from an earlier save is still listed as
    // failing.
    return saveChanges() && saveProblems.empty();
}

juce::String ProgBar::describeIds(const std::vector<std::pair<int, int>>& ids)
{
    constexpr int shownPerKind = 24;
    juce::String text;
    // Entries are grouped in the order given, not sorted. A kind that reappears after another kind
    // starts a new group with its label.
    size_t i = 0;
    while (i < ids.size())
    {
        const int k = ids[i].first;
        if (text.isNotEmpty())
            text << "; ";
        text << kindLabel(k) << " ";
        int shown = 0, left = 0;
        while (i < ids.size() && ids[i].first == k)
        {
            // A run of consecutive IDs is one item.
            size_t end = i;
            while (end + 1 < ids.size() && ids[end + 1].first == k &&
                   ids[end + 1].second == ids[end].second + 1)
                ++end;
            // The first 24 runs of a kind are written out, and later runs are counted by their
            // IDs. A kind with 30 single IDs shows 24 of them, then "and 6 more".
            if (shown < shownPerKind)
            {
                text << (shown > 0 ? ", " : "") << ids[i].second;
                if (end > i)
                    text << "-" << ids[end].second;
                ++shown;
            }
            else
                left += static_cast<int>(end - i + 1);
            i = end + 1;
        }
        if (left > 0)
            text << " and " << left << " more";
    }
    return text;
}

void ProgBar::showResult()
{
    stopTimer();
    juce::String text;
    // The word "object" is singular only for exactly one.
    text << "Received: " << result.received << (result.received == 1 ? " object" : " objects") << "\n";
    if (!result.emptied.empty())
        text << "Empty on the instrument, so removed here: " << describeIds(result.emptied) << "\n";
    if (!result.failed.empty())
        text << "Not received (no answer), kept as they were: " << describeIds(result.failed)
             << " - receive these again later\n";
    // Save problems take precedence: when any file still fails, the list of saved files is not
    // shown.
    if (!saveProblems.empty())
    {
        for (const auto& p : saveProblems)
            text << UserFiles::describe(p) << "\n";
        text << "What was received stays in the application and is saved again when you quit: make room on "
                "the disk or make the folder "
             << UserFiles::libraryFolder().getFullPathName() << " writable first.";
    }
    else if (!savedFiles.empty())
    {
        juce::StringArray names;
        for (const auto& f : savedFiles)
            names.add(f);
        text << "Saved in " << UserFiles::libraryFolder().getFullPathName() << ": "
             << names.joinIntoString(", ");
    }
    else
    {
        text << "Nothing changed here, nothing to save.";
    }
    resultBox.setText(text.trimEnd(), false);

    title.setText("Receive finished", juce::dontSendNotification);
    status.setText({}, juce::dontSendNotification);
    notice.setText({}, juce::dontSendNotification);
    for (juce::Component* c :
         {static_cast<juce::Component*>(&fromEditor), static_cast<juce::Component*>(&toEditor),
          static_cast<juce::Component*>(&fromLabel), static_cast<juce::Component*>(&toLabel),
          static_cast<juce::Component*>(&startBtn), static_cast<juce::Component*>(&cancelBtn)})
        c->setVisible(false);
    // The bar fills completely and moves below the result box, which ends 30 px under originY. OK
    // goes below the bar, in place of CANCEL and START.
    fill.setSize(barWidth, 24);
    track.setTopLeftPosition(originX, originY + 40);
    fill.setTopLeftPosition(originX, originY + 40);
    resultBox.setVisible(true);
    okBtn.setVisible(true);
    okBtn.setTopLeftPosition(originX + 290, originY + 80);
}
