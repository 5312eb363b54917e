#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class StsGrid;
class StsBut;
class LCD_Comp;
class FavoriteCont;
class QuelCont;

// Program selection, the page behind the PROGRAM tab: the programs of the
// program bank filtered by bank or category, a keypad to type a number, the
// display of the channel's program, and the actions that open the editors
// and panels. A pick is posted to the main component (request 7 or 14),
// which makes the program the channel's program.
class iPrgSelClass : public Page, public juce::ChangeListener
{
public:
    static constexpr int selectionKind = PageRequest::program;
    static constexpr int filterBank = 1, filterCategory = 2, filterAll = 4;

    // Identifiers of the keypad and action buttons.
    enum ButtonId
    {
        keyClear = 99,
        keyEnter = 100,
        keyPrevious = 200,
        keyNext = 201,
        actionEdit = 300,
        actionInfo,
        actionClose,
        actionFavorites,
        actionParameters
    };

    explicit iPrgSelClass(MidiCntrState& state);
    ~iPrgSelClass() override;

    bool recordsItself() const override { return true; }
    // Digits type, Enter picks, Backspace clears, the list keys move the
    // highlight; Esc clears a number being typed (InputFeel).
    bool handleKey(const juce::KeyPress& key) override;
    void refresh() override { refreshDisplay(); }
    // The channel's program row changed: the display follows.
    void parameterChanged(int index, int value) override;

    void setFilter(int argument, int mode);
    void programChanged(int channel0to15, int programId);
    void reselect(int programId);

    int getChannel() const { return channel; }
    int getTypedNumber() const { return typed; }
    int getFilterMode() const { return filterMode; }
    int getFilterArgument() const { return filterArgument; }
    StsGrid& getGrid() { return *grid; }
    LCD_Comp& getDisplay() { return *display; }

    // A press of a keypad, bank, category or action button (by identifier).
    void pressButton(StsBut& button);

    // The favourites panel (built on first use; nullptr before), opened over
    // the page; its assign cell is what the value list edits (request 19).
    FavoriteCont& openFavorites();
    FavoriteCont* getFavorites() const { return favorites.get(); }
    QuelCont* getValueListCell() const;
    // Sets the filter to ALL and selects the program, announcing the pick.
    void selectAndPick(int programId);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    // Shown with the channel (index) and the program to preselect (value).
    void pageShown(const Args& args) override;
    void post(int code, int value, int extra = 0);
    void typeDigit(int digit);
    void enterTyped();
    void clearTyped();
    void step(int delta);
    void lightRadio(std::vector<StsBut*>& row, StsBut* lit);
    void refreshDisplay();
    bool channelProgramExists() const;
    StsBut* addButton(const juce::String& caption, int id, int style, float fontSize,
                      juce::Rectangle<int> bounds);

    MidiCntrState& state;
    std::unique_ptr<StsGrid> grid;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<FavoriteCont> favorites;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::vector<StsBut*> bankRow, categoryRow;
    int channel = 0;
    int filterMode = filterAll;
    int filterArgument = 0;
    int typed = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(iPrgSelClass)
};
