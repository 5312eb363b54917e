/*
 * Lets the user choose the FX chain of a channel's insert, AUX 1 or AUX 2 slot, using
 * SelectorPage's list of the FX chain bank. It adds close, select-none and edit buttons plus a
 * grid of category buttons. The chain shown comes from the target cell when one is set, and
 * otherwise from the page arguments or a pick by the user. A category button lights alone and
 * replaces the list with the chains of that category.
 */
#include "ui/FxcSelClass.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/EffectTypes.h"
#include "model/FxChainLayout.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjectBank.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// The category grid has five columns, 118 pixels apart, with rows 40 pixels apart.
constexpr int categoryX = 376, categoryTop = 250, categoryPitchX = 118, categoryPitchY = 40;
} // namespace

FxcSelClass::FxcSelClass(MidiCntrState& s)
    : SelectorPage(s, PageCode::fxChainSelector, PageRequest::insertChain, s.deviceModel().fxChains().bank())
{
    addButton("CLOSE", actionClose, 9, 14.0f, {840, 22, 120, 34});
    addButton("SELECT NONE", actionNone, 9, 14.0f, {840, 66, 120, 34});
    addButton("EDIT", actionEdit, 9, 14.0f, {840, 110, 120, 34});
    for (int c = 1; c <= toren::fx::categoryCount; ++c)
    {
        // Example: category 7 sits in column 1 of row 1, at x = 376 + 118 = 494 and y = 250 + 40 =
        // 290.
        const int x = categoryX + ((c - 1) % 5) * categoryPitchX;
        const int y = categoryTop + ((c - 1) / 5) * categoryPitchY;
        // Button IDs are categoryBase + c, which lets actionPressed tell a category button from
        // the action buttons.
        auto* b = addButton(toren::fxCategoryText(c), categoryBase + c, 7, 12.0f, {x, y, 110, 32});
        b->hasLamp = true;
        categoryButtons.push_back(b);
    }
}

FxcSelClass::~FxcSelClass() = default;

void FxcSelClass::pageShown(const Args& args)
{
    // Any kind other than AUX 1 or AUX 2 is treated as the insert slot.
    setKind(args.kind == PageRequest::aux1Chain || args.kind == PageRequest::aux2Chain
                ? args.kind
                : PageRequest::insertChain);
    // The chain the page was opened with, used whenever there is no target cell.
    shownChain = args.value;
    // No category lamp stays lit from an earlier showing.
    for (auto* b : categoryButtons)
        b->setOn(false);
    SelectorPage::pageShown(args);
    refreshDisplay();
}

void FxcSelClass::setTargetCell(QuelCont* cell)
{
    // EDIT opens the FX editor for the editor's chain only.
    if (auto* edit = findButton(actionEdit))
        edit->setVisible(cell != nullptr);
    SelectorPage::setTargetCell(cell);
}

juce::String FxcSelClass::heading() const
{
    // Example: channel index 2 with AUX 1 gives "Ch. 3   AUX 1".
    const char* slot = kind == PageRequest::aux1Chain   ? "   AUX 1"
                       : kind == PageRequest::aux2Chain ? "   AUX 2"
                                                        : "   Insert";
    return "Ch. " + juce::String(getChannel() + 1) + slot;
}

int FxcSelClass::currentChain() const
{
    // A target cell takes precedence over the stored chain.
    if (auto* cell = getTargetCell())
        return cell->getValue();
    return shownChain;
}

void FxcSelClass::refreshDisplay()
{
    const int id = currentChain();
    juce::StringArray texts;
    // IDs below 1 show "NONE"; the second line stays empty and the heading goes on the third.
    texts.add(id >= 1 ? bank.name(id).trimEnd() : juce::String("NONE"));
    texts.add({});
    texts.add(heading());
    display->setContent(id, 0, 0, texts);
    // A typed number is shown only while it is above 0.
    if (getTypedNumber() > 0)
        display->setSecondNumber(getTypedNumber());
    repaint();
}

void FxcSelClass::picked(int id, bool byUser)
{
    // Only a user's pick replaces the stored chain; other picks leave it as it was.
    if (byUser)
        shownChain = id;
    SelectorPage::picked(id, byUser);
}

bool FxcSelClass::dismiss()
{
    // Dismissing closes the page with the current chain and reports the dismissal as handled.
    post(PageRequest::close, currentChain());
    return true;
}

void FxcSelClass::actionPressed(StsBut& button)
{
    const int id = button.id;
    if (id == actionClose)
        post(PageRequest::close, currentChain());
    else if (id == actionNone)
    {
        // Chain 0 for the slot; the list keeps its highlight.
        shownChain = 0;
        picked(0, true);
        post(PageRequest::pick, 0);
    }
    else if (id == actionEdit)
    {
        // EDIT does nothing without a target cell, matching its visibility set in setTargetCell.
        if (getTargetCell() != nullptr)
            post(PageRequest::openEditor, currentChain());
    }
    else if (id > categoryBase && id <= categoryBase + toren::fx::categoryCount)
    {
        // lightFilter gets no button, and then only the pressed category lamp stays on.
        lightFilter(nullptr);
        for (auto* b : categoryButtons)
            b->setOn(b == &button);
        // The list is filled by the category's caption text.
        setItems(state.deviceModel().fxChains().chainsInCategory(button.caption));
    }
}

void FxcSelClass::paint(juce::Graphics& g)
{
    SelectorPage::paint(g);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(16.0f, juce::Font::bold));
    // The heading sits above the category grid and names the slot being chosen.
    g.drawText("FX Chain  -  " + heading(), categoryX, 196, 440, 24, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(13.0f));
    // The label sits 18 pixels above the first row of categories.
    g.drawText("CATEGORY", categoryX, categoryTop - 18, 200, 16, juce::Justification::centredLeft);
}
