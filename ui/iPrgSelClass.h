#pragma once

#include "core/dialogs/Page.h"

#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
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
//
// The search field under the list narrows whatever the bank or category
// filter lists to the programs whose names hold what is typed (ProgramSearch)
// as it is typed; Esc in the field empties it, Enter picks the highlighted
// row (the first when none is). While the field has the keyboard focus the
// page's keys (digits, list keys) are left to the text.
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
        actionParameters,
        actionCompare,
        actionExport,
        actionImport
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
    // What the search field holds; setting it narrows the list at once.
    void setSearchText(const juce::String& text);
    juce::String getSearchText() const { return search.getText(); }
    juce::TextEditor& getSearchField() { return search; }
    // The program IDs the list shows now, in its order.
    juce::Array<int> listedIds() const;
    // The highlighted row's program, or 0.
    int highlightedProgram() const;
    // Fills the list again after the bank changed underneath (an import),
    // keeping the filters, the search and the highlight without a pick.
    void relist();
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

    // EXPORT offers the highlighted program or every listed one; how its
    // menu shows (tests answer in place of the user): `done` gets the chosen
    // item or 0.
    enum ExportChoice
    {
        exportHighlighted = 1,
        exportListed = 2
    };
    std::function<void(juce::PopupMenu menu, juce::Component& target, std::function<void(int)> done)>
        showMenu;
    // The favourites panel (built on first use; nullptr before), opened over
    // the page; its assign cell is what the value list edits (request 19).
    FavoriteCont& openFavorites();
    FavoriteCont* getFavorites() const { return favorites.get(); }
    QuelCont* getValueListCell() const;
    // Clears the search, sets the filter to ALL and selects the program,
    // announcing the pick.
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
    void applySearch();
    void searchEscape();
    void searchReturn();
    void chooseExport(StsBut& button);
    bool channelProgramExists() const;
    StsBut* addButton(const juce::String& caption, int id, int style, float fontSize,
                      juce::Rectangle<int> bounds);

    MidiCntrState& state;
    std::unique_ptr<StsGrid> grid;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<FavoriteCont> favorites;
    std::vector<std::unique_ptr<StsBut>> buttons;
    std::vector<StsBut*> bankRow, categoryRow;
    juce::TextEditor search;
    TorenLookAndFeel menuLook;
    int channel = 0;
    int filterMode = filterAll;
    int filterArgument = 0;
    int typed = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(iPrgSelClass)
};
