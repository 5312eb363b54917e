#pragma once

#include "core/dialogs/Page.h"
#include "library/FileMan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class StsBut;
class SysExImportJob;

// Export of stored objects to a .syx file and import of such a file into the
// local banks. Export: a kind, and either its whole bank or a range of IDs,
// or (from program selection) the programs it hands over; the file is chosen
// in a file dialog. Import: a file chosen in a file dialog is read on a
// thread of its own and stored a slice at a time, with a progress bar. Either
// ends with a report in words on the page: what was written or imported,
// what was refused and why, and what to do about a failure.
//
// Shown with Args{kind to preselect (0: programs), 0, 0}. Requests: close,
// and banksChanged after an import stored objects.
class SysExLibrarianPage : public Page, public juce::ChangeListener, private juce::Timer
{
public:
    enum ButtonId
    {
        wholeBankButton = 1,
        exportButton = 2,
        importButton = 3,
        closeButton = 1111,
        firstKindButton = 100 // + index in SysExLibrarian::kindCodes()
    };

    explicit SysExLibrarianPage(MidiCntrState& state);
    ~SysExLibrarianPage() override;

    // The export the page is set to: a kind and the whole bank, or a range.
    void chooseKind(int kind);
    void setWholeBank(bool whole);
    void setRange(int first, int last);
    int getKind() const { return kind; }
    bool isWholeBank() const { return wholeBank; }

    // EXPORT: asks for the file, then writes the chosen kind and range.
    void exportChosen();
    // The given objects of a kind (program selection's highlighted or listed
    // programs): asks for the file, then writes them. `what` names them.
    void exportObjects(int kind, const juce::Array<int>& ids, const juce::String& what);
    // IMPORT: asks for the file, then imports it.
    void chooseImport();
    // Starts the import of a file (what chooseImport does once it has one).
    void importFile(const juce::File& file);

    bool isImporting() const;
    double getProgress() const;
    // The report the page shows: what the last export or import did.
    juce::String getReport() const { return report.getText(); }
    juce::String getStatus() const { return status; }

    // Esc is CLOSE, except while an import runs (it must end to be reported).
    bool dismiss() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

protected:
    void pageShown(const Args& args) override;

private:
    void timerCallback() override;
    StsBut* addButton(const juce::String& caption, int id, int style, float fontSize,
                      juce::Rectangle<int> box);
    void exportTo(int kind, const juce::Array<int>& ids, const juce::String& what, const juce::File& file);
    void importEnded();
    void showReport(const juce::String& text, bool ok);
    void setBusy(bool busy);
    juce::String defaultName() const;

    MidiCntrState& state;
    FileMan files;
    int kind = 0;
    bool wholeBank = true;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::vector<StsBut*> kindRow;
    StsBut* wholeButton = nullptr;
    juce::Label fromLabel{{}, "From ID#"}, toLabel{{}, "To ID#"};
    juce::TextEditor fromEditor, toEditor;
    juce::TextEditor report;
    juce::String status;
    bool reportOk = true;
    std::unique_ptr<SysExImportJob> job;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SysExLibrarianPage)
};
