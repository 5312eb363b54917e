/*
 * A selector page that lists the bank of one object kind and writes the picked ID into a value
 * cell. The public constructor fixes the algorithm kind, and the protected one serves the other
 * kinds. When the page is shown or given a cell, valueAtOpen is recorded. OK posts close with the
 * highlighted entry. CANCEL, Esc (through dismiss) and cancel() put the cell back to valueAtOpen
 * when it differs, then post close with that value.
 */
#include "ui/AlgSelClass.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjBankHolder.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

AlgSelClass::AlgSelClass(MidiCntrState& s)
    : AlgSelClass(s, PageCode::algorithmSelector, PageRequest::algorithm, toren::kind::algorithm,
                  "Algorithms")
{
}

AlgSelClass::AlgSelClass(MidiCntrState& s, int pageCode, int selectionKind, int objectKind,
                         const juce::String& heading)
    : SelectorPage(s, pageCode, selectionKind, bankOf(s, objectKind)), title(heading)
{
    addButton("OK", actionOk, 9, 14.0f, {840, 22, 120, 34});
    addButton("CANCEL", actionCancel, 9, 14.0f, {840, 66, 120, 34});
}

AlgSelClass::~AlgSelClass() = default;

const ObjectBank& AlgSelClass::bankOf(MidiCntrState& s, int objectKind)
{
    auto& model = s.deviceModel();
    // Kinds without a built-in set get their bank (the user's file, or empty
    // slots) when first listed.
    model.frameBank(objectKind);
    // frameBank must run first: only after that call can a kind without a built-in set be expected
    // to have a holder, which the assert checks.
    auto* holder = model.holderForKind(objectKind);
    jassert(holder != nullptr);
    return holder->bank();
}

void AlgSelClass::pageShown(const Args& args)
{
    SelectorPage::pageShown(args);
    auto* cell = getTargetCell();
    // Without a target cell, the value passed in the page arguments stands in as the value to
    // restore.
    valueAtOpen = cell != nullptr ? cell->getValue() : args.value;
}

void AlgSelClass::setTargetCell(QuelCont* cell)
{
    SelectorPage::setTargetCell(cell);
    if (cell != nullptr)
    {
        valueAtOpen = cell->getValue();
        getGrid().selectValue(valueAtOpen, false);
        // The grid's event queue is emptied right after the selection is set, so that selection is
        // not handled later as a pick by the user.
        getGrid().eventQueue.clearQuick();
        refreshDisplay();
    }
}

void AlgSelClass::cancel()
{
    // The cell is written back only when its value differs, so a cancel with no change sends and
    // records nothing.
    if (auto* cell = getTargetCell(); cell != nullptr && cell->getValue() != valueAtOpen)
        cell->setValueWith(valueAtOpen, true, true);
    post(PageRequest::close, valueAtOpen);
}

bool AlgSelClass::dismiss()
{
    cancel();
    return true;
}

void AlgSelClass::actionPressed(StsBut& button)
{
    if (button.id == actionOk)
        post(PageRequest::close, highlighted());
    else if (button.id == actionCancel)
        cancel();
}

void AlgSelClass::paint(juce::Graphics& g)
{
    SelectorPage::paint(g);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(16.0f, juce::Font::bold));
    auto heading = title;
    if (auto* cell = getTargetCell())
        heading << "  -  " << cell->getLabel() << "  Ch. " << (getChannel() + 1);
    g.drawText(heading, 376, 200, 460, 24, juce::Justification::centredLeft);
}
