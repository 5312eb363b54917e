/*
 * Builds and runs the value cells that every multi-editor page holds. addCell creates a QuelCont
 * on the shared link and records its binding (definition, parameter number, zone) and its place in
 * creation order. It then addresses the cell through setZone and subscribes the page to its
 * changes. readCell fills a cell from the device's multi buffer and remembers the shown value.
 * changeListenerCallback drains each cell's queued event words: request words go up to the editor
 * with a change message, and value words go to MultiParameterEdit, an undo-history record and the
 * page's cellChanged hook. The page's static look is painted once into a cached image, rebuilt
 * when the size changes or invalidateStatic clears it.
 */
#include "ui/multi/Setp_Base.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/QuelCont.h"

Setp_Base::Setp_Base(MidiCntrState& s, UiSession& u) : state(s), session(u), link(s)
{
    // Gestures on the cells end the history's open step.
    addMouseListener(this, true);
    setSize(pageWidth, pageHeight);
}

Setp_Base::~Setp_Base()
{
    // The page unsubscribes from itself and from every cell here, in the destructor body, while
    // the cells in `cells` still exist; they are destroyed only after this body ends.
    removeMouseListener(this);
    for (auto& c : cells)
        c->removeChangeListener(this);
}

QuelCont& Setp_Base::addCell(juce::Component& parent, const CellDef& def, int number, int zone)
{
    auto cell = std::make_unique<QuelCont>(link);
    cell->setup(def.index, def.label, def.max, def.descriptorId, def.min);
    cell->labelHidden = !def.labelShown;
    cell->labelFontSize = 11.0f;
    cell->valueFontSize = 12.0f;
    cell->layout(def.style, static_cast<float>(def.x), static_cast<float>(def.y),
                 static_cast<float>(def.width), static_cast<float>(def.height));
    cell->addChangeListener(this);
    parent.addAndMakeVisible(*cell);
    auto* raw = cell.get();
    // The binding is keyed by the cell's address, which stays fixed because `cells` owns each cell
    // through a unique_ptr; for example, number -1 with index 22 binds parameter 22.
    bindings[raw] = {def, number < 0 ? def.index : number, zone};
    order.push_back(raw);
    cells.push_back(std::move(cell));
    // This must come after the binding is stored, because setZone looks the cell up in `bindings`
    // and returns without addressing it when no binding is found.
    setZone(*raw, zone);
    return *raw;
}

void Setp_Base::setZone(QuelCont& cell, int zone)
{
    auto it = bindings.find(&cell);
    if (it == bindings.end())
        return;
    it->second.zone = zone;
    const auto& s = it->second.def;
    // Zone parameters carry their zone as the address's second byte; the
    // common and effects parameters carry 0 or their column (addrB).
    const bool zoneParameter = s.sendType == 5 && s.addrA != 5;
    // For example, sendType 5 with addrA 0 in zone 3 gets subNumber2 3, while the clock and tempo
    // cells (sendType 5, addrA 5) and every sendType-6 cell get 0.
    cell.setAddress(s.sendType, s.group, 0, zoneParameter ? zone : 0, s.addrA, s.addrB, s.addrC);
}

int Setp_Base::zoneOf(QuelCont& cell) const
{
    const auto it = bindings.find(&cell);
    // A cell that was never bound reads as zone 0.
    return it == bindings.end() ? 0 : it->second.zone;
}

void Setp_Base::readCell(QuelCont& cell)
{
    const auto it = bindings.find(&cell);
    if (it == bindings.end())
        return;
    cell.setValue(
        state.deviceModel().multi().readParameter(it->second.zone, it->second.def.group, it->second.number));
    // The remembered value becomes the "before" of the next user edit's undo step.
    shown[&cell] = cell.getValue();
}

QuelCont* Setp_Base::cellLabelled(const juce::String& label, int n) const
{
    // n is decremented only when a label matches, so n = 1 returns the second cell with that label
    // in creation order.
    for (auto* cell : order)
        if (cell->getLabel() == label && n-- == 0)
            return cell;
    return nullptr;
}

MultiParameterEdit::Target Setp_Base::targetOf(QuelCont& cell) const
{
    // at() throws for an unbound cell; the only caller checks the binding first.
    const auto& b = bindings.at(&cell);
    MultiParameterEdit::Target t;
    t.zone = b.zone;
    t.group = b.def.group;
    t.number = b.number;
    t.translate = cell.translate;
    t.channel = cell.getSubNumber1();
    t.sendType = b.def.sendType;
    t.subNumber2 = (b.def.sendType == 5 && b.def.addrA != 5) ? b.zone : 0;
    t.addrA = b.def.addrA;
    t.addrB = b.def.addrB;
    t.addrC = b.def.addrC;
    t.alsoSendAlternate = cell.alsoSendAlternate;
    return t;
}

int Setp_Base::multiId() const
{
    return state.getHostParameter(HostParameterTable::multi);
}

void Setp_Base::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto* cell = dynamic_cast<QuelCont*>(source);
    if (cell == nullptr || bindings.count(cell) == 0)
        return;
    // The loop works on a copy, and the cell's queue is emptied before any handling starts.
    const auto queued = cell->eventQueue;
    cell->eventQueue.clearQuick();
    bool report = false;
    for (const auto word : queued)
    {
        const auto e = EventWord::decode(word);
        if (e.type == 18 || e.type == 19)
        {
            requests.add(word);
            lastClicked = cell;
            report = true;
            continue;
        }
        if (e.type != 17)
            continue;
        const auto target = targetOf(*cell);
        // A cell that was never read records an undo step whose before and after values are equal.
        const int before = shown.count(cell) != 0 ? shown[cell] : e.value;
        shown[cell] = e.value;
        MultiParameterEdit::afterCellSent(state, target, e.value);
        // Steps keep merging under the gesture key until mouseDown ends the gesture, so one drag
        // makes one step.
        session.multiHistory(multiId()).record(MultiParameterEdit::sender(state, target), before, e.value,
                                               MultiParameterEdit::gestureKey(target));
        cellChanged(*cell);
    }
    // Only one change message is sent per callback, however many requests were queued.
    if (report)
        sendChangeMessage();
}

void Setp_Base::mouseDown(const juce::MouseEvent&)
{
    session.multiHistory(multiId()).endGesture();
}

void Setp_Base::paint(juce::Graphics& g)
{
    // jmax(1, …) keeps the image valid while the page has no size yet.
    if (!background.isValid() || background.getWidth() != getWidth() || background.getHeight() != getHeight())
    {
        background =
            juce::Image(juce::Image::ARGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), true);
        juce::Graphics bg(background);
        state.getFeelAndLook().drawPanel(bg, getWidth(), getHeight(), juce::Colour(0x66000000));
        drawStatic(bg);
    }
    g.drawImageAt(background, 0, 0);
}

QuelCont* Setp_Base::getLastClicked() const
{
    return lastClicked.getComponent();
}
