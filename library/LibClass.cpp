/*
 * Runs the arrangement library window: a list of stored arrangements backed by a working file, a
 * preview of the selected entry, sixteen buttons and a status message line. Each click reaches
 * press, which drops clicks on disabled buttons or while a question is open, runs one action and
 * then refreshes which buttons are enabled. Actions that need an answer go through the LibQuestion
 * overlay or the FileMan chooser. They finish in callbacks holding a SafePointer, so nothing runs
 * if the window is gone by then. The workingRefused flag, set when the working file fails to read,
 * stops writeWorkingFile from writing over it until a later read succeeds.
 */
#include "library/LibClass.h"

#include "core/EditorHost.h"
#include "core/MidiCntrState.h"
#include "model/ObjProgramBankClass.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <cstring>

namespace
{
// Layout in pixels for the 1024-wide window the constructor sets. The list and preview share the
// top band, the message line sits under them, and the buttons fill rows below it, rowPitch apart.
constexpr int margin = 40, listY = 70, listWidth = 560, listHeight = 536, previewX = 620;
constexpr int messageY = 610, messageHeight = 56, rowY = 670, rowPitch = 44, buttonWidth = 110,
              buttonHeight = 34;
// soft colours ordinary messages; warning colours those said with isTrouble set.
const juce::Colour soft(0xFFDADADA), warning(0xFFFFC040);

// What a single arrangement file starts with.
constexpr const char* arrangementHeader = "TorenPluginSettings";

// The noun is singular only for one: plural(1, "arrangement") gives "1 arrangement", and plural(0,
// "arrangement") gives "0 arrangements".
juce::String plural(int n, const juce::String& what)
{
    return juce::String(n) + " " + what + (n == 1 ? "" : "s");
}

// Tells an arrangement blob from other data by its leading bytes. It must start with the header
// text and hold at least one byte more, so a file holding exactly the header is refused.
bool isArrangement(const juce::MemoryBlock& data)
{
    const size_t length = std::strlen(arrangementHeader);
    return data.getSize() > length && std::memcmp(data.getData(), arrangementHeader, length) == 0;
}
} // namespace

// The list's onChange keeps the preview and the enabled buttons in step with every selection
// change or edit.
LibClass::LibClass(MidiCntrState& s, EditorHost& h, const juce::File& workingFile) : state(s), host(h)
{
    list.setWorkingFile(workingFile);
    list.onChange = [this]
    {
        updatePreview();
        updateButtons();
    };
    addAndMakeVisible(list);
    addAndMakeVisible(preview);

    // In the order they stand on the window: entries, then files.
    for (const auto& [text, id] :
         std::initializer_list<std::pair<const char*, int>>{{"ADD CURRENT", addCurrentButton},
                                                            {"RENAME", renameButton},
                                                            {"DELETE", deleteButton},
                                                            {"MOVE UP", moveUpButton},
                                                            {"MOVE DOWN", moveDownButton},
                                                            {"APPLY", applyButton},
                                                            {"IMPORT", importButton},
                                                            {"EXPORT", exportButton},
                                                            {"LOAD", loadButton},
                                                            {"LOAD-", loadWorkingButton},
                                                            {"SAVE", saveButton},
                                                            {"SAVE-", saveWorkingButton},
                                                            {"CLEAR ALL", clearAllButton},
                                                            {"EXCHANGE", exchangeButton},
                                                            {"CANCEL", cancelButton},
                                                            {"DONE", doneButton}})
        addButton(text, id);

    // Added hidden after the buttons, so once shown the question lies in front of them; resized
    // gives it the whole window.
    addChildComponent(question);
    // The list is loaded before updateButtons so the first enable states match it. setSize then
    // lays everything out through resized.
    readWorkingFile();
    updateButtons();
    setSize(1024, 768);
}

LibClass::~LibClass() = default;

// Each button forwards its id to press, so every click goes through the same checks. The vector
// owns the buttons and keeps their layout order.
LibBut& LibClass::addButton(const juce::String& text, int id)
{
    auto button = std::make_unique<LibBut>(text, id);
    button->onPress = [this](int pressed) { press(pressed); };
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
    return *buttons.back();
}

// Linear search by id. It returns nullptr for an id no button has, and both press and
// updateButtons allow for that.
LibBut* LibClass::getButton(int id) const
{
    for (const auto& b : buttons)
        if (b->getId() == id)
            return b.get();
    return nullptr;
}

void LibClass::resized()
{
    list.setBounds(margin, listY, listWidth, listHeight);
    preview.setBounds(previewX, listY, getWidth() - margin - previewX, listHeight);
    // Eight buttons per row, spread edge to edge. At width 1024 the gap is (1024 - 80 - 880) / 7 =
    // 9 in integer division, and the sixteen buttons fill two rows.
    const int perRow = 8;
    const int gap = (getWidth() - 2 * margin - perRow * buttonWidth) / (perRow - 1);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // Index 9 (LOAD-) lands in column 1 of row 1: x = 40 + 1 * (110 + 9) = 159, and y = 670 +
        // 44 = 714.
        const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        buttons[i]->setBounds(margin + column * (buttonWidth + gap), rowY + row * rowPitch, buttonWidth,
                              buttonHeight);
    }
    // The question covers the whole window so its overlay hides what lies behind it and takes the
    // clicks.
    question.setBounds(getLocalBounds());
}

void LibClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF141618));
    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(22.0f, juce::Font::bold));
    g.drawText("Arrangement Library", margin, 20, 400, 32, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xFF8A8F94));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    // The header count carries a note while the list holds edits that no file has yet.
    g.drawText(plural(list.size(), "arrangement") + (list.isModified() ? ", not saved" : ""), margin + 420,
               28, getWidth() - 2 * margin - 420, 20, juce::Justification::centredRight);
    g.setColour(trouble ? warning : soft);
    g.setFont(TorenLookAndFeel::arial(15.0f));
    // Wrapped, never squeezed: a long path and its reason stay readable.
    g.drawFittedText(message, margin, messageY, getWidth() - 2 * margin, messageHeight,
                     juce::Justification::centredLeft, 3, 1.0f);
}

// Every action reports through here. trouble picks the warning colour until the next message
// replaces it.
void LibClass::say(const juce::String& text, bool isTrouble)
{
    message = text;
    trouble = isTrouble;
    repaint();
}

void LibClass::updateButtons()
{
    const bool any = list.size() > 0;
    // CLEAR ALL and SAVE need at least one entry. RENAME, DELETE, APPLY and EXPORT need a
    // selection. MOVE UP needs an entry above the selection and MOVE DOWN one below, so with three
    // entries and sel 2, MOVE DOWN is off.
    const int sel = list.selectedIndex();
    const bool selected = sel >= 0;
    const auto enable = [this](int id, bool on)
    {
        if (auto* b = getButton(id))
            b->setEnabled(on);
    };
    enable(clearAllButton, any);
    enable(saveButton, any);
    enable(renameButton, selected);
    enable(deleteButton, selected);
    enable(applyButton, selected);
    enable(exportButton, selected);
    enable(moveUpButton, selected && sel > 0);
    enable(moveDownButton, selected && sel < list.size() - 1);
    // These two do nothing.
    enable(loadWorkingButton, false);
    enable(exchangeButton, false);
    repaint();
}

void LibClass::updatePreview()
{
    // With no selection the preview is emptied.
    const auto* entry = list.selectedEntry();
    if (entry == nullptr)
    {
        preview.clear();
        return;
    }
    const auto programs = entry->channelPrograms();
    std::array<juce::String, 16> names;
    const auto& bank = state.deviceModel().programBank();
    // A program of 0 or below counts as no program on that channel and keeps an empty name. Other
    // programs take their name from the device model's program bank, with whitespace trimmed.
    for (size_t c = 0; c < programs.size(); ++c)
        if (programs[c] > 0)
            names[c] = bank.programName(programs[c]).trim();
    preview.show(entry->name(), programs, names);
}

void LibClass::press(int id)
{
    auto* button = getButton(id);
    // Clicks on unknown ids or disabled buttons, and any click while a question is open, are
    // dropped. While a question shows, its answer is the only way forward; dismiss goes through
    // the same checks.
    if (button == nullptr || !button->isEnabled() || question.isAsking())
        return;
    switch (id)
    {
        case doneButton:
            done();
            break;
        case cancelButton:
            cancel();
            break;
        case renameButton:
            rename();
            break;
        case deleteButton:
            remove();
            break;
        case clearAllButton:
            clearAll();
            break;
        case applyButton:
            apply();
            break;
        case addCurrentButton:
            addCurrent();
            break;
        // The result is dropped because writeWorkingFile has already put the outcome on the
        // message line.
        case saveWorkingButton:
            (void)writeWorkingFile();
            break;
        case saveButton:
            saveAs({});
            break;
        case loadButton:
            load();
            break;
        case moveUpButton:
            moveSelected(-1);
            break;
        case moveDownButton:
            moveSelected(1);
            break;
        case importButton:
            importArrangement();
            break;
        case exportButton:
            exportArrangement();
            break;
        default:
            break;
    }
    // This covers actions that finish at once. Callbacks that later change the list refresh the
    // buttons again themselves.
    updateButtons();
}

// ---- The working file ----------------------------------------------------------------

void LibClass::readWorkingFile()
{
    // A read failure refuses the working file: the list keeps what it held, and the flag stops
    // later writes to that path.
    const auto file = list.getWorkingFile();
    const auto contents = ArrangementLibraryFile::read(file);
    if (!contents.ok)
    {
        workingRefused = true;
        say("The library " + file.getFullPathName() + " could not be read: " + contents.problem +
                ". It is left as it is and not written over. Keep this list with SAVE in a file of its own, "
                "or move the damaged file away.",
            true);
        return;
    }
    workingRefused = false;
    // A library with no entries leaves the list as it is.
    if (!contents.entries.empty())
        list.replace(contents.entries);
}

bool LibClass::writeWorkingFile()
{
    const auto file = list.getWorkingFile();
    if (workingRefused)
    {
        // Written only once the damaged file is gone or readable again.
        const auto now = ArrangementLibraryFile::read(file);
        if (!now.ok)
        {
            say("Not saved: " + file.getFullPathName() + " could not be read (" + now.problem +
                    "), so it is not written over. Use SAVE to keep the list in another file, or move the "
                    "damaged file away and try again.",
                true);
            return false;
        }
        // A successful re-read lifts the refusal for later saves as well.
        workingRefused = false;
    }
    // The parent folder is created first, so a first save into a folder that does not exist yet
    // can still be written.
    file.getParentDirectory().createDirectory();
    juce::String why;
    if (!ArrangementLibraryFile::write(file, list.entries(), &why))
    {
        say("Could not save " + file.getFullPathName() + ": " + why +
                ". The list is still here; make room on the disk or make the folder writable, then save "
                "again.",
            true);
        return false;
    }
    // After a good write the list counts as saved, so guardEdits stops asking until the next edit.
    list.setModified(false);
    say("Saved " + plural(list.size(), "arrangement") + " to " + file.getFileName() + ".");
    return true;
}

void LibClass::guardEdits(std::function<void()> proceed)
{
    if (!list.isModified())
    {
        proceed();
        return;
    }
    // The answer arrives later; if the window is deleted first, the SafePointer reads null and
    // nothing runs. proceed is copied into the callback so it outlives this call.
    juce::Component::SafePointer<LibClass> safe(this);
    question.askConfirm("Save changes?", "YES", true,
                        [safe, proceed](LibQuestion::Answer answer, const juce::String&)
                        {
                            if (safe == nullptr || answer == LibQuestion::cancel)
                                return;
                            // YES goes on only when the working file was written; a failed write
                            // leaves its reason on the message line and the window open. NO goes
                            // on without writing.
                            if (answer == LibQuestion::first && !safe->writeWorkingFile())
                                return;
                            proceed();
                        });
}

void LibClass::close(bool readBack)
{
    if (readBack)
    {
        // With readBack the list is reloaded from the working file, dropping edits that were never
        // written. An unreadable file, or one with no entries, leaves the list as it is.
        const auto contents = ArrangementLibraryFile::read(list.getWorkingFile());
        if (contents.ok && !contents.entries.empty())
            list.replace(contents.entries);
    }
    // closeCode is set before broadcasting so listeners can read it. JUCE delivers the change
    // message asynchronously.
    closeCode = closedCode;
    sendChangeMessage();
}

void LibClass::askBeforeQuitting(std::function<void()> proceed)
{
    // A question half answered (a name being typed) gives way to this one.
    question.answer(LibQuestion::cancel);
    guardEdits(std::move(proceed));
}

void LibClass::dismiss()
{
    // Esc answers an open question with CANCEL, which every callback here treats as staying put.
    // Otherwise it goes through press, so the usual press checks apply.
    if (question.isAsking())
        question.answer(LibQuestion::cancel);
    else
        press(cancelButton);
}

// ---- Buttons --------------------------------------------------------------------------

void LibClass::done()
{
    // DONE writes first. If the write fails, the window stays open with the reason; if it
    // succeeds, close re-reads what was just written.
    if (!writeWorkingFile())
        return;
    close(true);
}

void LibClass::cancel()
{
    // CANCEL asks only when there are unsaved edits; close(true) then brings back the working
    // file's list.
    juce::Component::SafePointer<LibClass> safe(this);
    guardEdits(
        [safe]
        {
            if (safe != nullptr)
                safe->close(true);
        });
}

void LibClass::rename()
{
    // The index is taken now and checked again in the callback, because the list is read again
    // only when the answer comes.
    const int index = list.selectedIndex();
    const auto* entry = list.selectedEntry();
    if (entry == nullptr)
        return;
    const auto name = entry->name();
    juce::Component::SafePointer<LibClass> safe(this);
    question.askName("Rename " + name + ":", name,
                     [safe, index](LibQuestion::Answer answer, const juce::String& text)
                     {
                         // Only OK with a non-blank name renames, and the stored name is trimmed,
                         // so "  Pad  " becomes "Pad".
                         if (safe == nullptr || answer != LibQuestion::first || text.trim().isEmpty())
                             return;
                         auto& l = safe->list;
                         if (!juce::isPositiveAndBelow(index, l.size()))
                             return;
                         // An entry shorter than blobOffset bytes is not renamed; the reason goes
                         // on the message line instead.
                         if (l.entries()[static_cast<size_t>(index)].bytes.getSize() <
                             ArrangementLibraryFile::blobOffset)
                         {
                             safe->say("This entry has no room for a name; it keeps the one it has.", true);
                             return;
                         }
                         l.renameAt(index, text.trim());
                         // The message reads the name back from the entry, so it shows what
                         // renameAt actually stored.
                         safe->say("Renamed to " + l.entries()[static_cast<size_t>(index)].name() + ".");
                         safe->updateButtons();
                     });
}

void LibClass::remove()
{
    // The index and name are captured now. The message uses the captured name because the entry is
    // gone once removed.
    const int index = list.selectedIndex();
    const auto* entry = list.selectedEntry();
    if (entry == nullptr)
        return;
    const auto name = entry->name();
    juce::Component::SafePointer<LibClass> safe(this);
    question.askConfirm("Delete " + name + " ?", "OK", true,
                        [safe, index, name](LibQuestion::Answer answer, const juce::String&)
                        {
                            if (safe == nullptr || answer != LibQuestion::first)
                                return;
                            safe->list.removeAt(index);
                            safe->say("Deleted " + name + ". CANCEL brings it back until the list is saved.");
                            safe->updateButtons();
                        });
}

void LibClass::clearAll()
{
    // An empty list is cleared straight away, with no question.
    if (list.size() == 0)
    {
        list.clear();
        return;
    }
    juce::Component::SafePointer<LibClass> safe(this);
    // Clearing is wrapped so it can run at once on NO, or on YES only after saveAs has written the
    // list to a chosen file. After a cancelled choice or a failed write it never runs, and the
    // list stays.
    const auto clearList = [safe]
    {
        if (safe == nullptr)
            return;
        safe->list.clear();
        safe->say("The list is empty. CANCEL brings the saved list back.");
        safe->updateButtons();
    };
    // This question is asked whether or not the list holds unsaved edits.
    question.askConfirm("Save changes?", "YES", true,
                        [safe, clearList](LibQuestion::Answer answer, const juce::String&)
                        {
                            if (safe == nullptr || answer == LibQuestion::cancel)
                                return;
                            if (answer == LibQuestion::first)
                                safe->saveAs(clearList);
                            else
                                clearList();
                        });
}

void LibClass::apply()
{
    const auto* entry = list.selectedEntry();
    if (entry == nullptr)
        return;
    const auto name = entry->name();
    // A false result from the host is reported as trouble. The list itself is not touched either
    // way.
    if (!host.applyArrangement(entry->arrangement()))
    {
        say(name + " holds no arrangement of this editor; nothing was changed.", true);
        return;
    }
    say("Applied " + name + ": the channels have its programs now.");
}

void LibClass::addCurrent()
{
    juce::Component::SafePointer<LibClass> safe(this);
    // A blank name falls back to "Untitled". The new entry goes to the end and is selected so the
    // preview shows it.
    question.askName("Name:", "Untitled",
                     [safe](LibQuestion::Answer answer, const juce::String& text)
                     {
                         if (safe == nullptr || answer != LibQuestion::first)
                             return;
                         const auto name = text.trim().isEmpty() ? juce::String("Untitled") : text.trim();
                         auto& l = safe->list;
                         l.append(ArrangementLibraryFile::Entry::make(name, safe->host.arrangementChunk()));
                         l.select(l.size() - 1);
                         safe->say("Added " + name + ".");
                         safe->updateButtons();
                     });
}

void LibClass::saveAs(std::function<void()> then)
{
    juce::Component::SafePointer<LibClass> safe(this);
    // An empty juce::File from the chooser means no file was picked.
    files.choose(FileMan::Kind::saveLibrary, "Untitled",
                 [safe, then](const juce::File& chosen)
                 {
                     if (safe == nullptr)
                         return;
                     if (chosen == juce::File())
                     {
                         safe->say("Not saved: no file was chosen.");
                         return;
                     }
                     auto file = chosen;
                     // A name without the library extension gets it added; a name that already has
                     // it is used as chosen.
                     if (!file.hasFileExtension(FileMan::libraryExtension))
                         file = file.withFileExtension(FileMan::libraryExtension);
                     juce::String why;
                     if (!ArrangementLibraryFile::write(file, safe->list.entries(), &why))
                     {
                         safe->say("Could not save " + file.getFullPathName() + ": " + why +
                                       ". Nothing was changed; choose another folder or make room, then "
                                       "save again.",
                                   true);
                         return;
                     }
                     // Writing to another file also clears the modified flag, so CANCEL and
                     // quitting stop asking until the next edit. The working file itself is not
                     // written here.
                     safe->list.setModified(false);
                     safe->say("Saved " + plural(safe->list.size(), "arrangement") + " to " +
                               file.getFullPathName() + ".");
                     safe->updateButtons();
                     if (then)
                         then();
                 });
}

void LibClass::load()
{
    // Asks only when a non-empty list holds unsaved edits. YES saves to a chosen file first, and
    // the chooser opens only after that write succeeded; NO opens it at once.
    if (list.size() == 0 || !list.isModified())
    {
        chooseAndLoad();
        return;
    }
    juce::Component::SafePointer<LibClass> safe(this);
    question.askConfirm("Save changes?", "YES", true,
                        [safe](LibQuestion::Answer answer, const juce::String&)
                        {
                            if (safe == nullptr || answer == LibQuestion::cancel)
                                return;
                            const auto next = [safe]
                            {
                                if (safe != nullptr)
                                    safe->chooseAndLoad();
                            };
                            if (answer == LibQuestion::first)
                                safe->saveAs(next);
                            else
                                next();
                        });
}

void LibClass::chooseAndLoad()
{
    juce::Component::SafePointer<LibClass> safe(this);
    // The chosen library replaces the whole list only after it reads without a problem; a failed
    // read leaves both the list and the file as they were. Here a library with no entries does
    // empty the list, unlike the working file at start-up.
    files.choose(FileMan::Kind::loadLibrary, {},
                 [safe](const juce::File& file)
                 {
                     if (safe == nullptr)
                         return;
                     if (file == juce::File())
                     {
                         safe->say("Nothing was loaded: no file was chosen.");
                         return;
                     }
                     if (!file.existsAsFile())
                     {
                         safe->say("Nothing was loaded: " + file.getFullPathName() + " does not exist.",
                                   true);
                         return;
                     }
                     const auto contents = ArrangementLibraryFile::read(file);
                     if (!contents.ok)
                     {
                         safe->say("Not loaded: " + file.getFullPathName() +
                                       " could not be read: " + contents.problem +
                                       ". The file was not changed and the list is as it was.",
                                   true);
                         return;
                     }
                     safe->list.replace(contents.entries);
                     safe->say("Loaded " + plural(safe->list.size(), "arrangement") + " from " +
                               file.getFileName() + ".");
                     safe->updateButtons();
                 });
}

void LibClass::moveSelected(int by)
{
    const int from = list.selectedIndex();
    if (from < 0)
        return;
    list.move(from, from + by);
}

void LibClass::importArrangement()
{
    juce::Component::SafePointer<LibClass> safe(this);
    files.choose(FileMan::Kind::loadArrangement, {},
                 [safe](const juce::File& file)
                 {
                     // A cancelled choice returns without a message.
                     if (safe == nullptr || file == juce::File())
                         return;
                     juce::MemoryBlock data;
                     if (!file.existsAsFile() || !file.loadFileAsData(data))
                     {
                         safe->say("Not imported: " + file.getFullPathName() +
                                       " could not be read. Check that it exists and can be read.",
                                   true);
                         return;
                     }
                     // Only data that starts with the arrangement header is taken. The new entry
                     // is named after the file without its extension, appended and selected.
                     if (!isArrangement(data))
                     {
                         safe->say("Not imported: " + file.getFileName() +
                                       " holds no arrangement of this editor. The list is as it was.",
                                   true);
                         return;
                     }
                     auto& l = safe->list;
                     const auto name = file.getFileNameWithoutExtension();
                     l.append(ArrangementLibraryFile::Entry::make(name, data));
                     l.select(l.size() - 1);
                     safe->say("Imported " + name + ".");
                     safe->updateButtons();
                 });
}

void LibClass::exportArrangement()
{
    const auto* entry = list.selectedEntry();
    if (entry == nullptr)
        return;
    const auto name = entry->name();
    // The name and blob are copied before the chooser opens, so the callback does not depend on
    // the entry still being in the list.
    const auto blob = entry->arrangement();
    juce::Component::SafePointer<LibClass> safe(this);
    // The default file name is the entry's name, or "Untitled" when that name is empty.
    files.choose(FileMan::Kind::saveArrangement, (name.isEmpty() ? juce::String("Untitled") : name),
                 [safe, blob, name](const juce::File& chosen)
                 {
                     if (safe == nullptr)
                         return;
                     if (chosen == juce::File())
                     {
                         safe->say("Not exported: no file was chosen.");
                         return;
                     }
                     auto file = chosen;
                     if (!file.hasFileExtension(FileMan::arrangementExtension))
                         file = file.withFileExtension(FileMan::arrangementExtension);
                     file.getParentDirectory().createDirectory();
                     // Only this entry's blob is written, not the whole library. If the write
                     // fails, UserFiles::lastWriteError supplies the reason.
                     if (!UserFiles::writeFileAtomically(file, blob.getData(), blob.getSize()))
                     {
                         safe->say("Could not export " + name + " to " + file.getFullPathName() + ": " +
                                       UserFiles::lastWriteError() + ".",
                                   true);
                         return;
                     }
                     safe->say("Exported " + name + " to " + file.getFullPathName() + ".");
                 });
}
