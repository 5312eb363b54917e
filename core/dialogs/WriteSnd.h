#pragma once

#include "core/ObjectTransfer.h"
#include "core/dialogs/KeyPad.h"
#include "core/DeadlineTimer.h"
#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class ObjectBank;
class StsBut;
class StsGrid;
class RenameCnt;

// The write dialog: stores the edit buffer of a channel's program (kind 11)
// or the multi edit buffer (kind 14) in the instrument under an ID and a
// name the user picks, then reads the stored object back into the local bank.
//
// WRITE (mode 20) sends the store command, waits 200 ms and reads the object
// back. The local bank takes the object only when what came back is what
// was stored (its name is the name written): an instrument that refused the
// store answers with its old object or with a refusal, and the local bank is
// then left as it was and the dialog says so. On success the dialog reports
// PageRequest::written with the ID; CANCEL reports close.
//
// Mode 21 (programs) sends the program stored locally at the ID to the
// channel's edit buffer in the instrument (block A, block B, common export);
// nothing is stored or read back.
//
// User slots only (1024 and up): the factory programs and multis are not the
// user's to overwrite. A slot that already holds an object is replaced only
// after a second press of WRITE.
class WriteSnd : public Page,
                 public juce::ChangeListener,
                 private DeadlineTimer,
                 private ObjectStore,
                 private ObjectTransfer::Listener
{
public:
    static constexpr int writeMode = 20, sendMode = 21;
    static constexpr int readBackDelayMs = 200, noAnswerMs = 3000;
    static constexpr int firstUserId = 1024;
    static constexpr int nameLength = 16;

    enum ButtonId
    {
        writeButton = 1111,
        cancelButton = 1113,
        renameButton = 502,
        categoryButton = 503,
        subcategoryButton = 505
    };

    enum class Phase
    {
        choosing,   // nothing sent yet
        confirming, // the destination is occupied: WRITE again to replace it
        storing,    // the store command went out; the read-back follows
        readingBack,
        done,
        refused, // the instrument did not store the object; nothing local changed
        noAnswer
    };

    // What to write: mode 20 or 21, kind 11 (program) or 14 (multi), the
    // channel whose edit buffer is written (programs), and the ID shown first
    // (0 or less: the first empty user slot).
    WriteSnd(MidiCntrState& state, int mode, int kind, int channel0to15, int value);
    ~WriteSnd() override;

    int getMode() const { return mode; }
    int getKind() const { return kind; }
    int getChannel() const { return channel; }
    int getDestination() const { return destination; }
    juce::String getWriteName() const { return name; }
    Phase getPhase() const { return phase; }
    juce::String getStatus() const { return status; }
    int getCategory() const { return category; }
    int getSubcategory() const { return subcategory; }
    StsGrid& getGrid() { return *grid; }
    KeyPad& getKeyPad() { return keyPad; }
    RenameCnt* getNamePanel() const { return namePanel.get(); }

    void setDestination(int id);
    // The name as the user gives it: cut to 16 characters.
    void setWriteName(const juce::String& newName);
    void setCategory(int newCategory);
    void setSubcategory(int newSubcategory);
    // WRITE as the user presses it.
    void write();

    // The first empty user slot (1025 to 2048) of a bank, else 1025.
    static int defaultDestination(const ObjectBank& bank);

    // How the category buttons show their menus (replaceable for tests):
    // `done` gets the chosen number or 0.
    std::function<void(juce::PopupMenu menu, juce::Component& button, std::function<void(int)> done)>
        showMenu;

    // Esc is CANCEL.
    bool dismiss() override
    {
        pressButton(cancelButton);
        return true;
    }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    // ObjectStore: the read-back lands here first.
    bool storeObject(int kind, int id, const juce::MemoryBlock& name20,
                     const juce::MemoryBlock& body) override;
    void removeObject(int kind, int id) override;
    juce::MemoryBlock objectRecord(int kind, int id) const override;

    // ObjectTransfer::Listener
    void requestSent() override;
    void objectRefused(int reason) override;
    void readFinished() override;

    void deadlineReached() override;
    ObjectTransfer transfer();
    ObjectBank& bank() const;
    int storeType() const;
    int objectKind() const;
    bool isProgram() const;
    void sendStored();
    void startReadBack();
    void finishReadBack();
    void setStatus(Phase newPhase, const juce::String& text);
    void openNamePanel();
    void closeNamePanel(bool take);
    void keyPadKey();
    void chooseCategory(bool sub);
    void pressButton(int id);
    StsBut& addButton(const juce::String& caption, int id, int style, juce::Rectangle<int> bounds);

    MidiCntrState& state;
    const int mode;
    const int kind;
    const int channel;
    int destination = 0;
    juce::String name;
    int category = 0, subcategory = 0;
    Phase phase = Phase::choosing;
    juce::String status;
    int confirmedId = 0;
    juce::String writtenName;

    enum class Outcome
    {
        none,
        stored,
        otherObject,
        refusedRead,
        saveFailed
    } outcome = Outcome::none;

    std::unique_ptr<StsGrid> grid;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::unique_ptr<RenameCnt> namePanel;
    KeyPad keyPad;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteSnd)
};
