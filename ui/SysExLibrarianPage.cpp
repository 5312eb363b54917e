/*
 * Drives export and import of stored objects as .syx files. Export takes a kind from a row of
 * toggles, a From/To range or the whole bank, and a file chooser whose callback hands the IDs to
 * SysExLibrarian::exportTo. Import feeds the chosen file to a SysExImportJob owned by the page; a
 * 50 ms timer copies the job's stage text for the progress area, and the job's finish callback
 * defers importEnded to the message loop. While importing, the controls are disabled and each
 * entry point checks isImporting. Results appear in a read-only report coloured by success.
 */
#include "ui/SysExLibrarianPage.h"

#include "core/MidiCntrState.h"
#include "core/SysExImportJob.h"
#include "core/SysExLibrarian.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// Kind buttons wrap after four per row at 140 across and 44 down: index 5 lands at x 40 + 140 =
// 180, y 96 + 44 = 140.
constexpr int leftX = 40, kindsY = 96, kindWidth = 132, kindHeight = 34, kindPitch = 140, kindsPerRow = 4;
constexpr int rangeY = 256, importX = 660;
constexpr int statusY = 318, barY = 346, barHeight = 18, reportY = 378, reportHeight = 236, pageWidth = 912;
const juce::Colour gold(0xFFE6C86C), soft(0xFFDADADA), warning(0xFFFFC040);

int slotsOf(int kind)
{
    // Kinds without info count as having 0 slots.
    const auto* info = toren::kindInfo(kind);
    return info != nullptr ? info->slots : 0;
}
} // namespace

SysExLibrarianPage::SysExLibrarianPage(MidiCntrState& s) : Page(PageCode::librarian), state(s)
{
    const auto codes = SysExLibrarian::kindCodes();
    const auto names = SysExLibrarian::kindNames();
    for (int i = 0; i < codes.size(); ++i)
    {
        const int x = leftX + (i % kindsPerRow) * kindPitch;
        const int y = kindsY + (i / kindsPerRow) * 44;
        // Button id firstKindButton + i ties each button to index i of kindCodes, which
        // changeListenerCallback maps back.
        kindRow.push_back(addButton(names[i], firstKindButton + i, 7, 13.0f, {x, y, kindWidth, kindHeight}));
    }
    wholeButton =
        addButton("WHOLE BANK", wholeBankButton, 7, 13.0f, {leftX + 2 * kindPitch, rangeY - 4, 132, 34});
    wholeButton->hasLamp = true;
    addButton("EXPORT", exportButton, 9, 14.0f, {leftX + 3 * kindPitch, rangeY - 4, 132, 34});
    addButton("IMPORT", importButton, 9, 14.0f, {importX, kindsY + 88, 132, 34});
    addButton("CLOSE", closeButton, 9, 13.0f, {842, 630, 110, 34});

    for (auto* label : {&fromLabel, &toLabel})
    {
        label->setFont(TorenLookAndFeel::arial(13.0f));
        label->setColour(juce::Label::textColourId, soft);
        addAndMakeVisible(*label);
    }
    for (auto* editor : {&fromEditor, &toEditor})
    {
        // Digits only: anything else is refused as it is typed, never read as
        // another number.
        editor->setInputRestrictions(5, "0123456789");
        editor->setFont(TorenLookAndFeel::arial(15.0f));
        editor->setIndents(6, 5);
        addAndMakeVisible(*editor);
    }
    // Typing in either editor leaves whole-bank mode; setText calls with false send no change
    // message and so do not trigger this.
    fromEditor.onTextChange = toEditor.onTextChange = [this] { setWholeBank(false); };

    report.setMultiLine(true, true);
    report.setReadOnly(true);
    report.setScrollbarsShown(true);
    report.setCaretVisible(false);
    report.setFont(TorenLookAndFeel::arial(15.0f));
    report.setIndents(10, 8);
    report.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF15222A));
    report.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    report.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF3A3F44));
    addAndMakeVisible(report);

    // Starts on programs, which also fills the range and lights WHOLE BANK.
    chooseKind(toren::kind::program);
    setSize(992, 684);
}

SysExLibrarianPage::~SysExLibrarianPage()
{
    // The timer, which reads the job, is stopped before the job is destroyed.
    stopTimer();
    job.reset();
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

StsBut* SysExLibrarianPage::addButton(const juce::String& caption, int id, int style, float fontSize,
                                      juce::Rectangle<int> box)
{
    auto button = std::make_unique<StsBut>(caption, id, style, fontSize);
    button->setBounds(box);
    button->addChangeListener(this);
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
    return buttons.back().get();
}

void SysExLibrarianPage::resized()
{
    fromLabel.setBounds(leftX, rangeY - 22, 90, 18);
    toLabel.setBounds(leftX + 110, rangeY - 22, 90, 18);
    fromEditor.setBounds(leftX, rangeY, 90, 28);
    toEditor.setBounds(leftX + 110, rangeY, 90, 28);
    report.setBounds(leftX, reportY, pageWidth, reportHeight);
}

void SysExLibrarianPage::pageShown(const Args& args)
{
    // Only kinds in kindCodes are taken; otherwise the previous kind and range stay.
    if (args.kind > 0 && SysExLibrarian::kindCodes().contains(args.kind))
        chooseKind(args.kind);
    repaint();
}

// ---- Export ------------------------------------------------------------------------

void SysExLibrarianPage::chooseKind(int newKind)
{
    kind = newKind;
    const auto codes = SysExLibrarian::kindCodes();
    for (size_t i = 0; i < kindRow.size(); ++i)
        kindRow[i]->setOn(codes[static_cast<int>(i)] == kind);
    // A new kind starts with its whole bank; user slots are where a range
    // usually begins.
    fromEditor.setText(juce::String(slotsOf(kind) > 1024 ? 1024 : 1), false);
    toEditor.setText(juce::String(slotsOf(kind)), false);
    setWholeBank(true);
}

void SysExLibrarianPage::setWholeBank(bool whole)
{
    wholeBank = whole;
    wholeButton->setOn(whole);
    // Grey text marks the range as unused while the whole bank is chosen.
    const auto colour = whole ? juce::Colour(0xFF6A6A6A) : juce::Colour(0xFFEEEEEE);
    for (auto* editor : {&fromEditor, &toEditor})
        editor->applyColourToAllText(colour);
}

void SysExLibrarianPage::setRange(int first, int last)
{
    fromEditor.setText(juce::String(first), false);
    toEditor.setText(juce::String(last), false);
    // setText here sends no change message, so range mode is switched on explicitly.
    setWholeBank(false);
}

void SysExLibrarianPage::exportChosen()
{
    const int slots = slotsOf(kind);
    // The whole bank means IDs 1 to the kind's slot count.
    int first = 1, last = slots;
    if (!wholeBank)
    {
        first = fromEditor.getText().getIntValue();
        last = toEditor.getText().getIntValue();
        // Empty fields are checked apart from the numbers; From 10 with To 5, or a To above the
        // slot count, is refused with the report.
        if (fromEditor.isEmpty() || toEditor.isEmpty() || first < 1 || last < first || last > slots)
        {
            showReport("The range " + fromEditor.getText() + " to " + toEditor.getText() + " is not one of " +
                           SysExLibrarian::kindLabel(kind) + ": type IDs with 1 <= From <= To <= " +
                           juce::String(slots) + ", or choose WHOLE BANK.",
                       false);
            return;
        }
    }
    // The range is inclusive: 1024 to 1030 exports seven IDs.
    juce::Array<int> ids;
    for (int id = first; id <= last; ++id)
        ids.add(id);
    // The label is kind, first and last, and also serves as the suggested file name.
    exportObjects(kind, ids,
                  SysExLibrarian::kindLabel(kind) + " " + juce::String(first) + "-" + juce::String(last));
}

void SysExLibrarianPage::exportObjects(int objectKind, const juce::Array<int>& ids, const juce::String& what)
{
    // Nothing is exported while an import runs.
    if (isImporting())
        return;
    // The chooser answers later; the SafePointer lets the callback skip a page that has been
    // deleted.
    juce::Component::SafePointer<SysExLibrarianPage> safe(this);
    files.choose(FileMan::Kind::exportObjects, what + FileMan::sysExExtension,
                 [safe, objectKind, ids, what](const juce::File& chosen)
                 {
                     if (safe == nullptr)
                         return;
                     // A default File means no file was chosen.
                     if (chosen == juce::File())
                     {
                         safe->showReport("Nothing was exported: no file was chosen.", true);
                         return;
                     }
                     auto file = chosen;
                     // The .syx extension is added when the chosen name lacks it.
                     if (!file.hasFileExtension(FileMan::sysExExtension))
                         file = file.withFileExtension(FileMan::sysExExtension);
                     safe->exportTo(objectKind, ids, what, file);
                 });
}

void SysExLibrarianPage::exportTo(int objectKind, const juce::Array<int>& ids, const juce::String& what,
                                  const juce::File& file)
{
    const auto result = SysExLibrarian::exportTo(state.deviceModel(), objectKind, ids, what, file);
    showReport(result.message, result.ok);
}

// ---- Import ------------------------------------------------------------------------

void SysExLibrarianPage::chooseImport()
{
    if (isImporting())
        return;
    juce::Component::SafePointer<SysExLibrarianPage> safe(this);
    files.choose(FileMan::Kind::importObjects, {},
                 [safe](const juce::File& chosen)
                 {
                     if (safe == nullptr)
                         return;
                     if (chosen == juce::File())
                         safe->showReport("Nothing was imported: no file was chosen.", true);
                     else
                         safe->importFile(chosen);
                 });
}

void SysExLibrarianPage::importFile(const juce::File& file)
{
    if (isImporting())
        return;
    // A new job is made for each import, replacing any finished one.
    job = std::make_unique<SysExImportJob>(state.deviceModel(), file);
    job->onFinished = [this]
    {
        // The job ends inside its own timer: the report follows once that
        // call has returned.
        juce::Component::SafePointer<SysExLibrarianPage> safe(this);
        juce::MessageManager::callAsync(
            [safe]
            {
                if (safe != nullptr)
                    safe->importEnded();
            });
    };
    // Clears the previous report before the new run.
    report.setText({}, false);
    setBusy(true);
    job->start();
    startTimer(50);
    // Called once at once so the first stage shows without waiting 50 ms.
    timerCallback();
}

bool SysExLibrarianPage::isImporting() const
{
    // A finished job is kept for its result and the painted progress, but no longer counts as
    // importing.
    return job != nullptr && job->getStage() != SysExImportJob::Stage::done;
}

double SysExLibrarianPage::getProgress() const
{
    return job != nullptr ? job->getProgress() : 0.0;
}

void SysExLibrarianPage::timerCallback()
{
    if (job == nullptr)
        return;
    status = job->describeStage();
    // Repaints only the status and bar strip: 346 + 18 - 318 + 2 = 48 pixels high.
    repaint(leftX, statusY, pageWidth, barY + barHeight - statusY + 2);
}

void SysExLibrarianPage::importEnded()
{
    stopTimer();
    if (job == nullptr)
        return;
    const auto& r = job->getResult();
    juce::StringArray lines;
    lines.add(r.message);
    if (!r.stored.empty())
    {
        juce::StringArray parts;
        // Counts per kind are joined with commas, one entry per kind that stored objects.
        for (const auto& [k, n] : r.stored)
            parts.add(juce::String(n) + " " + SysExLibrarian::kindLabel(k));
        lines.add("Stored into the local banks: " + parts.joinIntoString(", ") +
                  " (an object already in a slot was replaced).");
    }
    for (const auto& p : r.problems)
        lines.add("Refused: " + p);
    for (const auto& p : job->getSaveProblems())
        lines.add(UserFiles::describe(p));
    // With nothing stored after a failure a hint to retry follows; otherwise save problems or a
    // partial failure add the note that the imports stay in the application.
    if (!r.ok && r.stored.empty())
        lines.add("Choose a .syx file of stored objects (one exported here, or a receive recorded by a SysEx "
                  "tool) and import again.");
    else if (!job->getSaveProblems().empty() || !r.ok)
        lines.add("What was imported stays in the application and is saved again when you quit.");
    // The banks changed only when something was stored, and only then is banksChanged posted.
    const bool changed = !r.stored.empty();
    status = job->describeStage();
    showReport(lines.joinIntoString("\n"), r.ok);
    // Controls are enabled again once the report is shown.
    setBusy(false);
    if (changed)
        postRequest(PageRequest::banksChanged, PageRequest::program, 0, 0);
}

// ---- Report ------------------------------------------------------------------------

void SysExLibrarianPage::showReport(const juce::String& text, bool ok)
{
    reportOk = ok;
    // Sets the colour for text added later as well as recolouring what setText placed.
    report.setColour(juce::TextEditor::textColourId, ok ? juce::Colours::white : warning);
    report.setText(text, false);
    report.applyColourToAllText(ok ? juce::Colours::white : warning);
    repaint();
}

void SysExLibrarianPage::setBusy(bool busy)
{
    for (auto& b : buttons)
        b->setEnabled(!busy);
    fromEditor.setEnabled(!busy);
    toEditor.setEnabled(!busy);
}

bool SysExLibrarianPage::dismiss()
{
    // Dismissal is always reported as handled, but closes the page only when no import runs.
    if (!isImporting())
        postRequest(PageRequest::close, 0, 0, 0);
    return true;
}

void SysExLibrarianPage::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto& b : buttons)
    {
        if (source != b.get())
            continue;
        // Presses are ignored during an import.
        if (isImporting())
            return;
        const int id = b->id;
        // Kind buttons map back to kindCodes by id minus firstKindButton.
        if (id >= firstKindButton)
            chooseKind(SysExLibrarian::kindCodes()[id - firstKindButton]);
        else if (id == wholeBankButton)
            setWholeBank(!wholeBank);
        else if (id == exportButton)
            exportChosen();
        else if (id == importButton)
            chooseImport();
        else if (id == closeButton)
            postRequest(PageRequest::close, 0, 0, 0);
        return;
    }
}

void SysExLibrarianPage::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0xFF000000));

    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(20.0f, juce::Font::bold));
    g.drawText("Export and Import", leftX, 16, 600, 30, juce::Justification::centredLeft);

    g.setColour(soft);
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.drawText("EXPORT TO A .SYX FILE", leftX, 66, 400, 16, juce::Justification::centredLeft);
    g.drawText("IMPORT FROM A .SYX FILE", importX, 66, 300, 16, juce::Justification::centredLeft);
    g.setFont(TorenLookAndFeel::arial(14.0f));
    g.drawFittedText("The objects of the file are stored into the local banks, into the slots their IDs "
                     "name, replacing what is there. The bank files are kept once as they were (.bak).",
                     importX, kindsY, 292, 80, juce::Justification::topLeft, 5);

    // Progress of an import: the stage in words over a bar.
    if (job != nullptr)
    {
        g.setColour(gold);
        g.setFont(TorenLookAndFeel::arial(15.0f));
        g.drawText(status, leftX, statusY, pageWidth, 22, juce::Justification::centredLeft, true);
        g.setColour(juce::Colour(0xFF050606));
        g.fillRoundedRectangle(juce::Rectangle<float>(leftX, barY, pageWidth, barHeight), 8.0f);
        g.setColour(juce::Colour(0xFF8ED3FF));
        // The bar fills in proportion to progress clamped to 0 to 1: progress 0.25 fills 228 of
        // 912 pixels.
        const auto filled = static_cast<float>(pageWidth * juce::jlimit(0.0, 1.0, job->getProgress()));
        // A zero width is not drawn.
        if (filled > 0.0f)
            g.fillRoundedRectangle(juce::Rectangle<float>(leftX, barY, filled, barHeight), 8.0f);
    }
}
