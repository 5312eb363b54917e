#pragma once

#include "core/dialogs/Page.h"
#include "ui/widgets/QuelCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class ObjectBank;
class StsGrid;
class StsBut;
class LCD_Comp;
class QuelCont;

// What every object selector shares with program selection: a list of IDs
// from one object bank, a FACTORY / USER / ALL row, a keypad with step
// buttons, a display of the current choice and the request forwarding. The
// list's picks go to the main component unchanged (7 by the user, 14 by the
// page); a selector opened for a value cell also sets that cell, so that the
// choice is sent and recorded as the cell's own edit.
class SelectorPage : public Page, public juce::ChangeListener
{
public:
    static constexpr int filterBank = 1, filterCategory = 2, filterAll = 4;

    enum ButtonId
    {
        bankFactory = 0,
        bankUser = 1,
        keyClear = 99,
        keyEnter = 100,
        bankAll = 200,
        keyPrevious = 201,
        keyNext = 202,
        actionBase = 300
    };

    SelectorPage(MidiCntrState& state, int pageCode, int selectionKind, const ObjectBank& bank);
    ~SelectorPage() override;

    bool recordsItself() const override { return true; }
    bool handleKey(const juce::KeyPress& key) override;

    int getKind() const { return kind; }
    int getChannel() const { return channel; }
    int getTypedNumber() const { return typed; }
    int getFilterMode() const { return filterMode; }
    StsGrid& getGrid() { return *grid; }
    LCD_Comp& getDisplay() { return *display; }
    juce::Array<int> listedIds() const;

    // The value cell a pick is applied to (nullptr: none). Held safely: the
    // cell's page may go first.
    virtual void setTargetCell(QuelCont* cell);
    QuelCont* getTargetCell() const { return target.getComponent(); }

    void setFilter(int argument, int mode);
    // Lists everything and selects the ID, announcing a pick (7); false when
    // the list has no such ID (nothing is posted then).
    bool selectAndPick(int id);
    // The ID the list highlights now, or 0.
    int highlighted() const;

    // A press of any button of the page (by identifier).
    void pressButton(StsBut& button);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

protected:
    void pageShown(const Args& args) override;
    // The display shows the current choice; pages say what it is.
    virtual void refreshDisplay();
    // A button the base does not know (actions, a page's own filters).
    virtual void actionPressed(StsBut& button) { juce::ignoreUnused(button); }
    // A pick of the user (7) or of the page (14) is about to go out.
    virtual void picked(int id, bool byUser);
    // The grid's box: x, y, width; its height follows the page.
    virtual juce::Rectangle<int> gridBox() const;

    StsBut* addButton(const juce::String& caption, int id, int style, float fontSize,
                      juce::Rectangle<int> bounds);
    void post(int code, int value, int extra = 0);
    void lightFilter(StsBut* lit);
    StsBut* findButton(int id) const;
    // Pages whose kind depends on how they were opened (the FX chain slots).
    void setKind(int newKind) { kind = newKind; }
    // Fills the list with exactly these IDs (a filter of the page's own).
    void setItems(const juce::Array<int>& ids);

    MidiCntrState& state;
    const ObjectBank& bank;
    int kind;
    int channel = 0;
    std::unique_ptr<StsGrid> grid;
    std::unique_ptr<LCD_Comp> display;
    std::vector<StsBut*> filterRow;

private:
    void typeDigit(int digit);
    void clearTyped();
    void enterTyped();
    void step(int delta);
    void forward(const juce::Array<juce::int64>& words);

    std::vector<std::unique_ptr<StsBut>> buttons;
    juce::Component::SafePointer<QuelCont> target;
    int filterMode = filterAll;
    int filterArgument = 0;
    int typed = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SelectorPage)
};
