/*
 * Writes a channel's program edit buffer, or the multi, into a user slot of the instrument, or in
 * send mode sends a stored program to a channel's edit buffer. WRITE passes a chain of checks,
 * sends a store command, then after readBackDelayMs reads the slot back through an ObjectTransfer
 * over the device mailbox. storeObject accepts what comes back only when its name matches the name
 * written, and then saves the local bank. finishReadBack turns the recorded outcome into a status
 * and, on success, a written request. phase gates every step: picks, repeat writes and mailbox
 * messages are ignored while storing or reading back.
 */
#include "core/dialogs/WriteSnd.h"

#include "core/BankObjectStore.h"
#include "core/MidiCntrState.h"
#include "core/StoreCommand.h"
#include "core/ThreadCheck.h"
#include "core/dialogs/PageCode.h"
#include "model/FIFO_Class.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ProgramLayout.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/RenameCnt.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int gridX = 80, gridY = 110, gridWidth = 274, gridHeight = 612;
constexpr int rightX = 400;
constexpr int nameX = rightX, nameY = 176, nameWidth = 300, nameHeight = 30;
// Highest slot that defaultDestination searches for a free one.
constexpr int lastDefaultId = 2048;

juce::String quoted(const juce::String& s)
{
    // Trailing spaces are trimmed first, since names are padded to a fixed length.
    return "\"" + s.trimEnd() + "\"";
}
} // namespace

// Any kind other than multi is treated as program, and the channel is clamped to 0 to 15, so later
// lookups by channel stay in range.
WriteSnd::WriteSnd(MidiCntrState& s, int m, int k, int ch, int /*value*/)
    : Page(PageCode::writeDialog), state(s), mode(m),
      kind(k == PageRequest::multi ? PageRequest::multi : PageRequest::program),
      channel(juce::jlimit(0, 15, ch))
{
    auto& b = bank();
    grid = std::make_unique<StsGrid>(b);
    grid->setDefaults();
    grid->setColours();
    grid->setColumns({50, 180, 0, 0});
    grid->setIds(channel, kind);
    juce::Array<int> ids;
    // The grid lists only user slots, from firstUserId through the bank's last slot.
    for (int id = firstUserId; id <= b.slots(); ++id)
        ids.add(id);
    grid->setItems(ids);
    grid->addChangeListener(this);
    addAndMakeVisible(*grid);

    addButton("WRITE", writeButton, 9, {rightX, 660, 130, 36});
    addButton("CANCEL", cancelButton, 9, {rightX + 150, 660, 130, 36});
    addButton("RENAME", renameButton, 140, {nameX + nameWidth + 12, nameY + 3, 90, 24});
    // The category buttons exist only for programs; chooseCategory finds no button, and returns,
    // for a multi.
    if (isProgram())
    {
        addButton("Main  Category", categoryButton, 140, {rightX, 236, 140, 26});
        addButton("Sub  Category", subcategoryButton, 140, {rightX, 272, 140, 26});
    }

    addChildComponent(keyPad);
    keyPad.addChangeListener(this);

    if (isProgram())
    {
        // The name and categories start from the channel's edit buffer, which is what the store
        // command stores.
        const auto& edit = state.deviceModel().programEdit(channel);
        setWriteName(edit.name().trimEnd());
        category = edit.category();
        subcategory = edit.subcategory();
    }
    else
        setWriteName(state.deviceModel().multi().name().trimEnd());

    // By default the menu opens asynchronously, attached to the button, and the chosen item
    // reaches done later.
    showMenu = [](juce::PopupMenu menu, juce::Component& button, std::function<void(int)> done)
    { menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&button), std::move(done)); };

    setDestination(defaultDestination(b));
    setStatus(Phase::choosing, mode == sendMode ? "Choose the stored program to send to channel " +
                                                      juce::String(channel + 1) + "'s edit buffer."
                                                : "Choose where to store, name it, then press WRITE.");
}

WriteSnd::~WriteSnd()
{
    stopDeadline();
    // A read-back still running is cancelled, so that no request stays pending for a dialog that
    // is gone.
    if (listening)
    {
        state.deviceModel().mailbox().removeChangeListener(this);
        if (phase == Phase::readingBack)
            transfer().cancel();
    }
    keyPad.removeChangeListener(this);
    grid->removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

StsBut& WriteSnd::addButton(const juce::String& caption, int id, int style, juce::Rectangle<int> r)
{
    auto b = std::make_unique<StsBut>(caption, id, style, 13.0f);
    b->setBounds(r.getX(), r.getY(), r.getWidth(), r.getHeight());
    b->addChangeListener(this);
    addAndMakeVisible(*b);
    buttons.push_back(std::move(b));
    // Safe to return: the button is owned by unique_ptr, so its address holds even when the vector
    // grows.
    return *buttons.back();
}

bool WriteSnd::isProgram() const
{
    return kind == PageRequest::program;
}

ObjectBank& WriteSnd::bank() const
{
    auto& model = state.deviceModel();
    return isProgram() ? model.programBank().bank() : model.setupBank().bank();
}

int WriteSnd::storeType() const
{
    return isProgram() ? StoreCommand::programType : StoreCommand::multiType;
}

int WriteSnd::objectKind() const
{
    return isProgram() ? toren::kind::program : toren::kind::multi;
}

int WriteSnd::defaultDestination(const ObjectBank& b)
{
    // Starts one above firstUserId and returns the first free slot up to 2048; if firstUserId + 1
    // and + 2 are taken, the answer is firstUserId + 3. When all are taken it falls back to
    // firstUserId + 1.
    for (int id = firstUserId + 1; id <= lastDefaultId; ++id)
        if (!b.isOccupied(id))
            return id;
    return firstUserId + 1;
}

// ---- Choices ----------------------------------------------------------------------------

void WriteSnd::setDestination(int id)
{
    destination = id;
    // A new slot needs its own confirmation before an occupied one is replaced.
    confirmedId = 0;
    grid->selectValue(id, false);
    // Drops grid events queued so far, so none of them is later read as a pick by the user.
    grid->eventQueue.clearQuick();
    // Only settled states return to choosing; a write that is running keeps its phase.
    if (phase == Phase::confirming || phase == Phase::refused || phase == Phase::noAnswer)
        setStatus(Phase::choosing, {});
    repaint();
}

void WriteSnd::setWriteName(const juce::String& newName)
{
    name = newName.substring(0, nameLength);
    repaint();
}

void WriteSnd::setCategory(int newCategory)
{
    category = newCategory;
    // The subcategory resets locally, since the sub menu is built from the category that is
    // chosen.
    subcategory = 0;
    // The category belongs to the edit buffer: the instrument stores it with
    // the program.
    state.sendAddressed(channel, 1, 0, 0, 0, 0, category);
    // The local edit buffer is set too, so the model agrees with what was just sent to the
    // instrument.
    state.deviceModel().programEdit(channel).setByte(toren::program::categoryOffset, category);
    repaint();
}

void WriteSnd::setSubcategory(int newSubcategory)
{
    subcategory = newSubcategory;
    state.sendAddressed(channel, 1, 0, 0, 0, 1, subcategory);
    state.deviceModel().programEdit(channel).setByte(toren::program::subcategoryOffset, subcategory);
    repaint();
}

void WriteSnd::chooseCategory(bool sub)
{
    StsBut* button = nullptr;
    for (auto& b : buttons)
        if (b->id == (sub ? subcategoryButton : categoryButton))
            button = b.get();
    if (button == nullptr)
        return;
    auto menu = sub ? StsGrid::subcategoryMenu(category) : StsGrid::categoryMenu();
    // The menu answers after this call returns; SafePointer turns into null if the dialog is
    // deleted first, and an item of 0 or less means it closed with nothing chosen.
    juce::Component::SafePointer<WriteSnd> safe(this);
    showMenu(menu, *button,
             [safe, sub](int item)
             {
                 if (safe == nullptr || item <= 0)
                     return;
                 if (sub)
                     safe->setSubcategory(item);
                 else
                     safe->setCategory(item);
             });
}

// ---- Name entry -------------------------------------------------------------------------

void WriteSnd::openNamePanel()
{
    if (namePanel != nullptr)
        return;
    // Only one panel at a time, opened below the name field and seeded with the current name.
    namePanel = std::make_unique<RenameCnt>(nameX, nameY + nameHeight + 10, name.substring(0, nameLength));
    for (auto* b : {&namePanel->okButton, &namePanel->cancelButton, &namePanel->keyboardButton})
        b->addChangeListener(this);
    addAndMakeVisible(*namePanel);
    namePanel->editor.grabKeyboardFocus();
}

void WriteSnd::closeNamePanel(bool take)
{
    if (namePanel == nullptr)
        return;
    if (take)
        setWriteName(namePanel->getText().substring(0, nameLength).paddedRight(' ', nameLength).trimEnd());
    for (auto* b : {&namePanel->okButton, &namePanel->cancelButton, &namePanel->keyboardButton})
        b->removeChangeListener(this);
    // The keyboard goes with the panel it types into.
    keyPad.setVisible(false);
    removeChildComponent(namePanel.get());
    namePanel.reset();
}

void WriteSnd::keyPadKey()
{
    if (namePanel == nullptr)
        return;
    const auto key = keyPad.getLastKey();
    auto& editor = namePanel->editor;
    if (key == "Back")
    {
        // Back deletes the character before the caret, and does nothing at the start.
        const int caret = editor.getCaretPosition();
        if (caret > 0)
        {
            auto text = editor.getText();
            editor.setText(text.substring(0, caret - 1) + text.substring(caret), false);
            editor.setCaretPosition(caret - 1);
        }
    }
    else if (key == "Enter")
    {
        keyPad.setVisible(false);
        closeNamePanel(true);
    }
    else if (key == "Cancel")
    {
        // Cancel restores the text remembered when the keypad opened but leaves the name panel
        // open.
        editor.setText(keyPad.rememberedText, false);
        keyPad.setVisible(false);
    }
    else if (key.isNotEmpty())
    {
        const auto text = editor.getText();
        // A key is inserted whole or not at all: with the text one short of nameLength, a
        // one-character key fits and a two-character key is dropped.
        if (text.length() + key.length() <= nameLength)
        {
            const int caret = editor.getCaretPosition();
            editor.setText(text.substring(0, caret) + key + text.substring(caret), false);
            editor.setCaretPosition(caret + key.length());
        }
    }
}

// ---- Writing ----------------------------------------------------------------------------

void WriteSnd::setStatus(Phase newPhase, const juce::String& text)
{
    phase = newPhase;
    status = text;
    repaint();
}

void WriteSnd::write()
{
    TOREN_ASSERT_MESSAGE_THREAD();
    // A write already under way ignores a second press.
    if (phase == Phase::storing || phase == Phase::readingBack)
        return;
    if (mode == sendMode)
    {
        sendStored();
        return;
    }
    // Factory slots below firstUserId and slots past the bank's end are refused before anything is
    // sent.
    if (destination < firstUserId || destination > bank().slots())
    {
        setStatus(Phase::choosing, juce::String(isProgram() ? "Factory programs" : "Factory multis") +
                                       " (below 1024) stay as they are: choose a user slot from 1024 up.");
        return;
    }
    if (state.isVersionMismatch())
    {
        setStatus(Phase::refused, "Not written: the connected instrument is another version, and nothing is "
                                  "sent to it. Connect a Toren of this version.");
        return;
    }
    if (!state.getOutput().isOpen())
    {
        setStatus(Phase::refused, "Not written: no MIDI output is open. Choose the instrument's port on the "
                                  "MIDI page.");
        return;
    }
    // The first press on an occupied slot only asks for confirmation; a second press with the same
    // destination passes, since confirmedId now matches.
    if (bank().isOccupied(destination) && confirmedId != destination)
    {
        confirmedId = destination;
        setStatus(Phase::confirming, juce::String(destination) + " holds " +
                                         quoted(bank().name(destination)) +
                                         ". Press WRITE again to replace it in the instrument.");
        return;
    }

    // Kept as the stored form, which storeObject compares with the name that comes back.
    writtenName = StoreCommand::storedName(name);
    state.sendSysEx(StoreCommand::build(storeType(), destination, channel, name, state.getDeviceId()));
    setStatus(Phase::storing, "Storing " + quoted(writtenName) + " at " + juce::String(destination) + "...");
    // The store gets readBackDelayMs before deadlineReached begins the read-back.
    startDeadline(readBackDelayMs);
}

void WriteSnd::sendStored()
{
    // Only programs can be sent; for a multi the press does nothing.
    if (!isProgram())
        return;
    const auto& programs = state.deviceModel().programBank();
    if (!programs.isOccupied(destination))
    {
        setStatus(Phase::choosing, juce::String(destination) + " is empty: choose a stored program to send.");
        return;
    }
    // The program's tables and common settings, in the order the instrument
    // takes them; its memory is not touched.
    state.sendDump(2, channel, 4, 0, 3, programs.exportBlockA(destination));
    state.sendDump(2, channel, 5, 0, 3, programs.exportBlockB(destination));
    state.sendDump(2, channel, 0, 0, 1, programs.commonExport(destination));
    setStatus(Phase::done, "Sent " + juce::String(destination) + " to channel " + juce::String(channel + 1) +
                               "'s edit buffer.");
    // Nothing is read back in send mode, so the dialog closes right away.
    postRequest(PageRequest::close, kind, channel, destination);
}

ObjectTransfer WriteSnd::transfer()
{
    // A new transfer object for each call, taking the mailbox, this dialog as receiver of objects
    // and events, and a sender that routes packets through the state.
    return ObjectTransfer(
        state.deviceModel().mailbox(), *this,
        [this](const juce::MemoryBlock& p) { state.sendToInstrument(p); }, this);
}

void WriteSnd::startReadBack()
{
    // The listener is added once and kept until destruction, however many read-backs follow.
    if (!listening)
    {
        state.deviceModel().mailbox().addChangeListener(this);
        listening = true;
    }
    // Cleared so that a result left from an earlier read-back is not reported for this one.
    outcome = Outcome::none;
    setStatus(Phase::readingBack, "Receiving ID#: " + juce::String(destination));
    transfer().startRead(objectKind(), destination);
}

void WriteSnd::deadlineReached()
{
    // The first deadline after a store means time to read back, not a timeout.
    if (phase == Phase::storing)
    {
        startReadBack();
        return;
    }
    if (phase == Phase::readingBack)
    {
        // A deadline during read-back means the instrument went silent: the transfer is cancelled
        // and the local bank is left as it was.
        transfer().cancel();
        setStatus(Phase::noAnswer,
                  "No answer from the instrument when reading back " + juce::String(destination) +
                      ": the local bank is unchanged. Check the connection, then WRITE again.");
    }
}

void WriteSnd::requestSent()
{
    // Each request sent restarts the noAnswerMs countdown, so only silence after the latest
    // request counts.
    startDeadline(noAnswerMs);
}

bool WriteSnd::storeObject(int k, int id, const juce::MemoryBlock& name20, const juce::MemoryBlock& body)
{
    // Objects of another kind or slot are turned down without changing outcome.
    if (k != objectKind() || id != destination)
        return false;
    // What came back is what was stored only when it carries the name written.
    const juce::String cameBack(static_cast<const char*>(name20.getData()),
                                juce::jmin<size_t>(StoreCommand::nameLength, name20.getSize()));
    if (cameBack.trimEnd() != writtenName.trimEnd())
    {
        outcome = Outcome::otherObject;
        return false;
    }
    BankObjectStore store(state.deviceModel());
    if (!store.storeObject(k, id, name20, body))
    {
        outcome = Outcome::saveFailed;
        return false;
    }
    // Returns true even when saving the file fails: the object is taken and the failure is kept in
    // outcome.
    outcome = store.saveChangedKinds() ? Outcome::stored : Outcome::saveFailed;
    return true;
}

void WriteSnd::removeObject(int, int)
{
    // A refused read-back says nothing about the local copy: it stays.
    outcome = Outcome::refusedRead;
}

juce::MemoryBlock WriteSnd::objectRecord(int k, int id) const
{
    auto* b = state.deviceModel().bankForKind(k);
    // An unknown kind gives an empty block.
    return b != nullptr ? b->recordBytes(id) : juce::MemoryBlock();
}

void WriteSnd::objectRefused(int)
{
    outcome = Outcome::refusedRead;
}

void WriteSnd::readFinished()
{
    // Stopped first, so that the no-answer deadline cannot fire after the result is shown.
    stopDeadline();
    finishReadBack();
}

void WriteSnd::finishReadBack()
{
    const auto what = juce::String(isProgram() ? "program" : "multi");
    switch (outcome)
    {
        case Outcome::stored:
            setStatus(Phase::done,
                      "Stored " + quoted(writtenName) + " at " + juce::String(destination) + ".");
            postRequest(PageRequest::written, kind, channel, destination);
            return;
        case Outcome::saveFailed:
            setStatus(Phase::done,
                      "Stored at " + juce::String(destination) +
                          " in the instrument, but the bank file could not be written: check that "
                          "the library folder is writable and the disk has room.");
            // The instrument holds the object, so the written request is still posted despite the
            // file failing.
            postRequest(PageRequest::written, kind, channel, destination);
            return;
        case Outcome::otherObject:
        case Outcome::refusedRead:
        // Ending without any object accepted counts as not stored; no request is posted, and the
        // dialog stays open for another WRITE.
        case Outcome::none:
            setStatus(Phase::refused, "The instrument did not store the " + what + " at " +
                                          juce::String(destination) +
                                          ": the local bank is unchanged. Check that its memory is not "
                                          "protected, then WRITE again.");
            return;
    }
}

// ---- Events -----------------------------------------------------------------------------

void WriteSnd::pressButton(int id)
{
    switch (id)
    {
        case writeButton:
            // Closing without taking the text drops any name edit that was not confirmed with OK.
            closeNamePanel(false);
            write();
            break;
        case cancelButton:
            stopDeadline();
            // A read-back is cancelled before the close request is posted, so it does not run on
            // after the dialog.
            if (phase == Phase::readingBack)
                transfer().cancel();
            postRequest(PageRequest::close, kind, channel, destination);
            break;
        case renameButton:
            openNamePanel();
            break;
        case categoryButton:
            chooseCategory(false);
            break;
        case subcategoryButton:
            chooseCategory(true);
            break;
        default:
            break;
    }
}

void WriteSnd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& mailbox = state.deviceModel().mailbox();
    if (source == &mailbox)
    {
        for (const auto& m : mailbox.takeMessages())
        {
            // Messages are handled only while a transfer is active and the dialog is reading back;
            // handling stops at the first message that arrives after either ends.
            if (!mailbox.transfer().active || phase != Phase::readingBack)
                break;
            transfer().handle(m);
        }
        return;
    }
    if (source == grid.get())
    {
        // Copied and cleared before handling, so each queued event is handled once.
        const auto queued = grid->eventQueue;
        grid->eventQueue.clearQuick();
        for (const auto word : queued)
        {
            const auto r = PageRequest::decode(word);
            // Picks are ignored while storing or reading back, so the destination cannot change
            // under a write in progress.
            if ((r.code == PageRequest::pick || r.code == PageRequest::pickedByPage) &&
                phase != Phase::storing && phase != Phase::readingBack)
            {
                destination = grid->getSelectedValue();
                confirmedId = 0;
                setStatus(Phase::choosing, {});
            }
        }
        return;
    }
    if (source == &keyPad)
    {
        keyPadKey();
        return;
    }
    if (namePanel != nullptr)
    {
        if (source == &namePanel->okButton)
        {
            closeNamePanel(true);
            return;
        }
        if (source == &namePanel->cancelButton)
        {
            closeNamePanel(false);
            return;
        }
        if (source == &namePanel->keyboardButton)
        {
            if (keyPad.isVisible())
                keyPad.setVisible(false);
            else
            {
                const auto p = namePanel->getBounds();
                // Centred 200 left of the panel's middle and 20 below its bottom: a panel at x
                // 400, 300 wide, puts the keypad at x 350.
                keyPad.setBounds(p.getX() + p.getWidth() / 2 - 200, p.getBottom() - 20 + 40, 440, 100);
                // The text remembered here is what the keypad's Cancel key restores.
                keyPad.rememberedText = namePanel->getText();
                keyPad.setVisible(true);
                keyPad.toFront(false);
            }
            return;
        }
    }
    // The dialog's own buttons are checked last and passed on by their id.
    for (auto& b : buttons)
        if (source == b.get())
        {
            pressButton(b->id);
            return;
        }
}

// ---- Drawing ----------------------------------------------------------------------------

void WriteSnd::resized()
{
    grid->place(gridY, gridWidth, gridHeight);
    // The grid is placed first and then shifted right by gridX.
    grid->moveBy(gridX, 0);
}

void WriteSnd::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xCC221E1F));
    auto& painter = state.getFeelAndLook();
    painter.drawBox(g, 50, 50, getWidth() - 100, 690);
    painter.drawListFrame(g, grid->getX(), grid->getY(), grid->getWidth(), grid->getHeight());
    painter.drawBackdrop(g, nameX - 4, nameY - 2, nameWidth + 8, nameHeight + 4, nameWidth, nameHeight);

    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.drawText("Destination:", grid->getX() + 4, grid->getY() - 25, 100, 20,
               juce::Justification::centredLeft);

    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(20.0f, juce::Font::bold));
    const auto what = juce::String(isProgram() ? "PROGRAM" : "MULTI");
    g.drawText(mode == sendMode
                   ? "SEND " + what + " TO CHANNEL " + juce::String(channel + 1)
                   : "WRITE " + what + (isProgram() ? " OF CHANNEL " + juce::String(channel + 1) : ""),
               rightX, 66, 560, 28, juce::Justification::centredLeft);

    g.setFont(TorenLookAndFeel::arial(15.0f));
    g.setColour(juce::Colour(0xFFDADADA));
    const auto slot =
        bank().isOccupied(destination) ? quoted(bank().name(destination)) : juce::String("(empty)");
    g.drawText("Destination: " + juce::String(destination) + "   " + slot, rightX, 120, 560, 24,
               juce::Justification::centredLeft);
    g.drawText("Name:", rightX, nameY - 22, 100, 18, juce::Justification::centredLeft);

    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(18.0f, juce::Font::bold));
    g.drawText(name, nameX + 6, nameY, nameWidth - 12, nameHeight, juce::Justification::centredLeft);

    if (isProgram())
    {
        g.setColour(juce::Colour(0xFFDADADA));
        g.setFont(TorenLookAndFeel::arial(14.0f));
        g.drawText(toren::programCategoryText(category), rightX + 156, 236, 300, 26,
                   juce::Justification::centredLeft);
        g.drawText(toren::programSubcategoryText(category, subcategory), rightX + 156, 272, 300, 26,
                   juce::Justification::centredLeft);
    }

    // Refused and no-answer statuses are drawn in a warning colour and bold; any status wraps to
    // at most three lines.
    const bool trouble = phase == Phase::refused || phase == Phase::noAnswer;
    g.setColour(trouble ? juce::Colour(0xFFFF8060) : juce::Colour(0xFFF3F3F3));
    g.setFont(TorenLookAndFeel::arial(15.0f, trouble ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText(status, rightX, 330, 560, 70, juce::Justification::topLeft, 3);
}
