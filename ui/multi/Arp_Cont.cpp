/*
 * Builds and runs the arpeggiator panel. The constructor makes one QuelCont per row of cellDefs as
 * a hidden child addressed to the target's parameter group, and applyModeLayout then shows only
 * the cells the mode calls for. A user edit arrives in changeListenerCallback and is handled by
 * cellChanged, which keeps the value, records an undo step whose sender replays it, and lets
 * afterChange update dependent cells, the key strip or the sequencer. readSettings and showSetting
 * fill cells without recording anything. Sequencer step edits take the parallel path through
 * stepChanged. The shown map must stay current on every path, because it supplies the before value
 * of the next undo step.
 */
#include "ui/multi/Arp_Cont.h"

#include "core/ArpParameterEdit.h"
#include "core/MidiCntrState.h"
#include "ui/multi/SeqArp_Cont.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/ZoneKeyClass.h"

using F = ArpSettings;

// One row of the cell table: the setting, its label, the arguments to QuelCont::setup (index, min,
// max, format), and to layout (style and bounds).
struct Arp_Cont::CellDef
{
    ArpSettings::Field field;
    const char* label;
    int index, min, max, format, style, x, y, w, h;
};

namespace
{
// The group number that every cell and the preset cell address.
constexpr int paramGroup = 470;
// stepsY equals the y of the shift-mode row, so the sequencer takes the place of the classic-mode
// rows, which are hidden when it shows.
constexpr int stepsX = 40, stepsY = 126, stepsWidth = 870;

// The settings the cells show, where they sit and what they may hold.
const std::vector<Arp_Cont::CellDef>& cellDefs();

// The key names what was edited: kind 1 is a setting and kind 2 is a step, with the field or the
// lane and step in a and the target's number in b. a and b each fit in 12 bits (0..4095) without
// overlapping the next field.
juce::int64 gestureKey(int kind, int a, int b)
{
    // Apart from every key the program editors use.
    return (juce::int64{0x4172} << 32) | (juce::int64(kind) << 24) | (juce::int64(a) << 12) | juce::int64(b);
}
} // namespace

namespace
{
const std::vector<Arp_Cont::CellDef>& cellDefs()
{
    // Several rows share a position (beats and stepCount, amount and shiftPattern, fixedVelocity
    // and velocityPattern, duration and durationPattern). applyModeLayout and afterChange never
    // show both cells of a pair at once.
    static const std::vector<Arp_Cont::CellDef> table = {
        {F::state, "State", 16, 0, 1, 500, 1, 74, 3, 80, 40},
        {F::mode, "Mode", 9, -1, 1, 505, 0, 360, 16, 110, 40},
        {F::latch, "Latch", 7, 0, 9, 501, 0, 700, 16, 110, 40},
        {F::limitOption, "Limit Option", 8, 0, 6, 506, 0, 840, 16, 110, 40},
        {F::tempo, "Tempo", 17, 19, 320, 515, 0, 490, 16, 110, 40},
        {F::fraction, "Fraction", 18, 0, 99, 516, 0, 600, 16, 70, 40},
        {F::syncType, "Sync Type", 23, 0, 2, 519, 0, 540, 16, 110, 40},
        {F::keyLow, "Key Zone Low", 6, 0, 127, 518, 50, 40, 82, 60, 40},
        {F::keyHigh, "Key Zone High", 5, 0, 127, 518, 50, 605, 82, 60, 40},
        {F::beats, "Beats", 1, 1, 384, 504, 0, 700, 66, 110, 40},
        {F::stepCount, "Number Steps", 10, 1, 48, 0, 0, 700, 66, 110, 40},
        {F::shiftMode, "Shift Mode", 14, 0, 1, 508, 0, 40, 126, 110, 40},
        {F::amount, "Amount", 12, -88, 88, 512, 0, 162, 126, 60, 40},
        {F::shiftPattern, "Shift Pattern", 15, 0, 4095, 2400, 0, 162, 126, 130, 40},
        {F::shiftLimit, "Shift Limit", 13, 0, 60, 0, 0, 460, 176, 110, 40},
        {F::velocity, "Velocity", 19, 0, 23, 511, 0, 40, 176, 110, 40},
        {F::fixedVelocity, "Fixed Velocity", 20, 1, 127, 0, 0, 162, 176, 110, 40},
        {F::velocityPattern, "Velocity Pattern", 21, 0, 4095, 2500, 0, 162, 176, 130, 40},
        {F::durationMode, "Duration Mode", 3, 0, 1, 507, 0, 40, 226, 110, 40},
        {F::duration, "Duration", 2, 1, 100, 509, 0, 162, 226, 60, 40},
        {F::durationPattern, "Duration Pattern", 4, -1, 100, 513, 0, 162, 226, 130, 40},
        {F::playOrder, "Play Order", 11, 0, 8, 502, 0, 460, 226, 110, 40},
    };
    // The table is built once, on the first call.
    return table;
}
} // namespace

namespace
{
EditHistory::Send settingSender(MidiCntrState& state, const ArpTarget& target, ArpSettings::Field field,
                                juce::Component::SafePointer<Arp_Cont> panel)
{
    // state is captured by reference, so it must outlive the history's entries. The SafePointer
    // becomes null when the panel is deleted, so an undo after closing still reaches the
    // instrument but updates no cell.
    return [&state, target, field, panel](int v)
    {
        ArpParameterEdit::sendSetting(state, target, field, v);
        ArpParameterEdit::keepSetting(state, target, field, v);
        if (panel != nullptr && panel->getTarget() == target)
        {
            // showSetting updates the cell and its dependents without recording, so replaying an
            // entry adds no new history step.
            panel->showSetting(field, v);
            // The instrument answers a new mode or step count with the
            // settings that go with it.
            if (field == F::mode || field == F::stepCount)
                ArpParameterEdit::request(state, target);
        }
    };
}
} // namespace

Arp_Cont::Arp_Cont(MidiCntrState& s, const ArpTarget& t, EditHistory& h)
    : state(s), target(t), history(h), link(s)
{
    for (const auto& def : cellDefs())
        addCell(def);

    // The preset's name; pressing it opens the preset chooser (its owner
    // listens). It carries no address: the choice goes out through the
    // hidden preset cell.
    presetDisplay = std::make_unique<QuelCont>(link);
    // The display uses the same setup argument order as addCell but has no address.
    presetDisplay->setup(93, "Arp Preset", 4095, 2900, 1);
    presetDisplay->layout(54, 160, 33, 170, 38);
    presetDisplay->locked = true;
    presetDisplay->setValue(1);
    addAndMakeVisible(*presetDisplay);

    presetCell = std::make_unique<QuelCont>(link);
    presetCell->setup(22, "Arp Preset", 4095, 2900, 1);
    // Unlike the setting cells, the preset cell uses the target's preset address parts.
    presetCell->setAddress(target.sendType(), paramGroup, target.subNumber1(), target.subNumber2(),
                           target.presetAddrA(), 0, target.presetAddrC());
    addChildComponent(*presetCell);

    keys = std::make_unique<ZoneKeyClass>(505, 2);
    keys->place(1.0f, 100, 82, 505, 40);
    // The panel listens to the keyboard strip so that its range is written into the key-zone
    // cells.
    keys->addChangeListener(this);
    addAndMakeVisible(*keys);

    closeButton = std::make_unique<StsBut>("CLOSE", closeButtonId, 9, 13.0f);
    closeButton->setBounds(830, 76, 100, 34);
    closeButton->addChangeListener(this);
    addAndMakeVisible(*closeButton);

    sequencer = std::make_unique<SeqArp_Cont>();
    sequencer->setTopLeftPosition(stepsX, stepsY);
    sequencer->setWidth(stepsWidth);
    sequencer->onStepChanged = [this](ArpSettings::Lane lane, int step, int before, int v)
    { stepChanged(lane, step, before, v); };
    // A finished sequencer stroke ends the history's open step.
    sequencer->onStrokeEnded = [this] { history.endGesture(); };
    addChildComponent(*sequencer);

    pressWatch.history = &history;
    // Listening with nested children included lets pressWatch see presses on every cell, the keys
    // and the lanes.
    addMouseListener(&pressWatch, true);
    setSize(950, 680);
    // Lays out for mode 0 until readSettings brings in the real mode.
    applyModeLayout(0);
}

Arp_Cont::~Arp_Cont()
{
    // Detaches the panel from every broadcaster it listens to and from its own mouse events before
    // its members are destroyed.
    removeMouseListener(&pressWatch);
    for (auto& c : cells)
        c->removeChangeListener(this);
    keys->removeChangeListener(this);
    closeButton->removeChangeListener(this);
}

void Arp_Cont::addCell(const CellDef& def)
{
    auto cell = std::make_unique<QuelCont>(link);
    cell->setup(def.index, def.label, def.max, def.format, def.min);
    cell->labelHidden = def.field == F::keyLow || def.field == F::keyHigh;
    cell->labelFontSize = 11.0f;
    cell->valueFontSize = 12.0f;
    if (def.field == F::keyHigh)
        cell->dragDivisor = 4.0f;
    cell->layout(def.style, static_cast<float>(def.x), static_cast<float>(def.y), static_cast<float>(def.w),
                 static_cast<float>(def.h));
    // The last address part is the setting's number as given by ArpParameterEdit::settingNumber.
    cell->setAddress(target.sendType(), paramGroup, target.subNumber1(), target.subNumber2(), target.addrA(),
                     0, ArpParameterEdit::settingNumber(def.field));
    // In a multi the instrument sets the mode and step count with the preset.
    if (!target.isProgram() && (def.field == F::mode || def.field == F::stepCount))
        cell->locked = true;
    cell->addChangeListener(this);
    addChildComponent(*cell);
    fields[cell.get()] = def.field;
    // Seeding shown with the cell's starting value gives the first edit a before value.
    shown[def.field] = cell->getValue();
    cells.push_back(std::move(cell));
}

QuelCont* Arp_Cont::cellFor(ArpSettings::Field field) const
{
    // Linear search by value. It returns nullptr for a field without a cell, and every caller
    // checks for that.
    for (const auto& entry : fields)
        if (entry.second == field)
            return const_cast<QuelCont*>(entry.first);
    return nullptr;
}

ArpSettings::Field Arp_Cont::fieldOf(const QuelCont* cell) const
{
    const auto it = fields.find(cell);
    // fieldCount stands for "no field" for cells that are not in the table.
    return it == fields.end() ? F::fieldCount : it->second;
}

int Arp_Cont::value(ArpSettings::Field field) const
{
    const auto* c = cellFor(field);
    return c != nullptr ? c->getValue() : 0;
}

void Arp_Cont::show(ArpSettings::Field field, bool visible)
{
    auto* c = cellFor(field);
    if (c == nullptr)
        return;
    // Tempo and fraction belong to the program's arpeggiator alone (a multi
    // follows the instrument's tempo); the sync type to a zone's alone.
    const bool onPanel =
        target.isProgram() ? field != F::syncType : (field != F::tempo && field != F::fraction);
    c->setVisible(visible && onPanel);
}

void Arp_Cont::updateFraction()
{
    if (target.isProgram() && value(F::mode) != ArpSettings::modeOff)
        show(F::fraction, value(F::tempo) >= 20);
}

void Arp_Cont::applyModeLayout(int mode)
{
    // Every cell is hidden first, so nothing from the previous layout stays visible.
    for (const auto& def : cellDefs())
        show(def.field, false);
    show(F::mode, true);
    presetDisplay->setVisible(true);
    if (mode == ArpSettings::modeOff)
    {
        keys->setVisible(false);
        sequencer->setVisible(false);
        return;
    }
    keys->setVisible(true);
    for (auto f :
         {F::keyLow, F::keyHigh, F::state, F::latch, F::tempo, F::fraction, F::limitOption, F::syncType})
        show(f, true);
    // Mode 1 is the step-sequencer layout. Any other mode that is not off gets the classic rows.
    if (mode == 1)
    {
        sequencer->setVisible(true);
        show(F::stepCount, true);
    }
    else
    {
        sequencer->setVisible(false);
        for (auto f : {F::beats, F::shiftLimit, F::shiftMode, F::velocity, F::durationMode})
            show(f, true);
        // These calls reapply the shift, velocity and duration choices, so only the cells those
        // choices allow come back.
        afterChange(F::shiftMode, value(F::shiftMode));
        afterChange(F::velocity, value(F::velocity));
        afterChange(F::durationMode, value(F::durationMode));
    }
    // Tempo has just been shown, so fraction can now follow it. With a tempo of 19 fraction stays
    // hidden, and from 20 up it shows.
    updateFraction();
}

void Arp_Cont::readSettings(const ArpSettings& settings)
{
    for (const auto& def : cellDefs())
    {
        // The step count is set only when the settings are in step mode and carry steps, together
        // with the lane values.
        if (def.field == F::stepCount)
            continue;
        if (auto* c = cellFor(def.field))
        {
            c->setValue(settings[def.field]);
            // shown takes what the cell holds, not the raw setting.
            shown[def.field] = c->getValue();
        }
    }
    if (settings[F::mode] == 1 && settings.hasSteps)
    {
        auto* steps = cellFor(F::stepCount);
        steps->setValue(settings.steps);
        shown[F::stepCount] = steps->getValue();
        sequencer->setSteps(settings.lanes, settings.steps);
    }
    keys->setRange(value(F::keyLow), value(F::keyHigh));
    // The layout comes after every value is set, because it reads the cell values.
    applyModeLayout(value(F::mode));
    repaint();
}

void Arp_Cont::showSetting(ArpSettings::Field field, int v)
{
    auto* c = cellFor(field);
    if (c == nullptr)
        return;
    c->setValue(v);
    c->repaint();
    // Updating shown makes the next user edit record its before value from this value.
    shown[field] = c->getValue();
    afterChange(field, c->getValue());
}

void Arp_Cont::showStep(ArpSettings::Lane lane, int step, int v)
{
    sequencer->lane(lane).showValue(step, v);
}

void Arp_Cont::afterChange(ArpSettings::Field field, int v)
{
    // The sub-choices change visibility only in mode 0. In other modes those cells stay as
    // applyModeLayout left them. For example, velocity 5 shows fixedVelocity, 6 shows
    // velocityPattern, and any other value shows neither.
    const bool classic = value(F::mode) == 0;
    switch (field)
    {
        case F::shiftMode:
            if (!classic)
                break;
            show(F::playOrder, v == 0);
            show(F::amount, v == 0);
            show(F::shiftPattern, v == 1);
            break;
        case F::velocity:
            if (!classic)
                break;
            show(F::fixedVelocity, v == 5);
            show(F::velocityPattern, v == 6);
            break;
        case F::durationMode:
            if (!classic)
                break;
            show(F::duration, v == 0);
            show(F::durationPattern, v == 1);
            break;
        case F::mode:
            applyModeLayout(v);
            break;
        case F::stepCount:
            sequencer->setStepCount(v);
            break;
        case F::keyLow:
        case F::keyHigh:
            keys->setRange(value(F::keyLow), value(F::keyHigh));
            break;
        case F::tempo:
            updateFraction();
            break;
        default:
            break;
    }
}

void Arp_Cont::record(ArpSettings::Field field, int before, int v)
{
    history.record(settingSender(state, target, field, this), before, v,
                   gestureKey(1, static_cast<int>(field), target.number));
}

void Arp_Cont::stepChanged(ArpSettings::Lane lane, int step, int before, int v)
{
    // The step is sent and kept at once; the history entry only replays it later.
    ArpParameterEdit::sendStep(state, target, lane, step, v);
    ArpParameterEdit::keepStep(state, target, lane, step, v);
    auto& st = state;
    const auto t = target;
    juce::Component::SafePointer<Arp_Cont> panel(this);
    history.record(
        [&st, t, lane, step, panel](int value)
        {
            ArpParameterEdit::sendStep(st, t, lane, step, value);
            ArpParameterEdit::keepStep(st, t, lane, step, value);
            if (panel != nullptr && panel->getTarget() == t)
                panel->showStep(lane, step, value);
        },
        before, v, gestureKey(2, static_cast<int>(lane) * 64 + step, t.number));
}

void Arp_Cont::cellChanged(QuelCont& cell)
{
    const auto field = fieldOf(&cell);
    if (!target.isProgram() && field == F::mode)
    {
        // A multi target refuses mode edits: the queued events are dropped and a note is shown
        // instead.
        cell.eventQueue.clearQuick();
        showMessage("The Arp Mode cannot be changed here. Select Arp Presets instead.");
        return;
    }
    const auto queued = cell.eventQueue;
    // The queue is copied and emptied first, so each event is handled once.
    cell.eventQueue.clearQuick();
    for (const auto word : queued)
    {
        const auto e = EventWord::decode(word);
        if (e.type == 19 || e.type == 18)
        {
            // A locked cell's request ends the handling and drops any later events in the copy.
            if (cell.locked)
                return;
            // Events 18 and 19 go to requests for the owner, with the cell kept as lastClicked.
            requests.add(word);
            lastClicked = &cell;
            sendChangeMessage();
            continue;
        }
        if (e.type != 17)
            continue;
        // If the field has no entry in shown, the new value also serves as the before value.
        const int before = shown.count(field) != 0 ? shown[field] : e.value;
        shown[field] = e.value;
        ArpParameterEdit::keepSetting(state, target, field, e.value);
        record(field, before, e.value);
        afterChange(field, e.value);
        if (field == F::mode || field == F::stepCount)
            ArpParameterEdit::request(state, target);
    }
}

void Arp_Cont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == closeButton.get())
    {
        // closed is set before the panel hides and broadcasts, so wasClosed() is already true in
        // the owner's callback.
        closed = true;
        setVisible(false);
        sendChangeMessage();
        return;
    }
    if (source == keys.get())
    {
        // Only the ends that differ from the strip's range are written into the cells.
        if (auto* low = cellFor(F::keyLow); low != nullptr && low->getValue() != keys->getLow())
            low->setValueWith(keys->getLow(), true, true);
        if (auto* high = cellFor(F::keyHigh); high != nullptr && high->getValue() != keys->getHigh())
            high->setValueWith(keys->getHigh(), true, true);
        return;
    }
    // Only cells in fields are handled; the preset cells are not in it.
    if (auto* cell = dynamic_cast<QuelCont*>(source); cell != nullptr && fields.count(cell) != 0)
        cellChanged(*cell);
}

void Arp_Cont::showMessage(const juce::String& text)
{
    // The label is created once and reused. Each call replaces its text and brings it to the
    // front.
    if (message == nullptr)
    {
        message = std::make_unique<juce::Label>();
        message->setFont(TorenLookAndFeel::arial(15.0f));
        message->setJustificationType(juce::Justification::centred);
        message->setColour(juce::Label::textColourId, juce::Colour(0xFFFFB060));
        message->setColour(juce::Label::backgroundColourId, juce::Colour(0xE0101214));
        message->setBounds(40 + 70, 82 - 25, 447, 24);
        addAndMakeVisible(*message);
    }
    message->setText(text, juce::dontSendNotification);
    message->toFront(false);
    startDeadline(messageMs);
}

void Arp_Cont::deadlineReached()
{
    // Deleting the label removes it from the panel, and getMessage then returns an empty string.
    message.reset();
    stopDeadline();
}

juce::String Arp_Cont::getMessage() const
{
    return message != nullptr ? message->getText() : juce::String();
}

void Arp_Cont::mouseDown(const juce::MouseEvent&)
{
    // A press on the panel itself asks for the settings again.
    ArpParameterEdit::request(state, target);
}

void Arp_Cont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF141618));
    auto& painter = state.getFeelAndLook();
    painter.drawBox(g, 4, 0, getWidth() - 8, 120);
    // The lower box is drawn only when the sequencer, which covers that area, is hidden.
    if (!sequencer->isVisible())
        painter.drawBox(g, 4, 122, getWidth() - 8, 150);
}
