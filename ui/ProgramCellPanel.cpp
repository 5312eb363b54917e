/*
 * Holds value cells for program parameters and maps each cell to its parameter id, keeping them in
 * creation order. bind addresses every cell to a channel and layer and rereads the values from
 * that channel's edit buffer. Each type 17 event from a cell is then written through
 * ProgramParameterEdit and recorded in the channel's program history, after which cellEdited and
 * onEdited run. A mouse press on any cell ends the history's open gesture.
 */
#include "ui/ProgramCellPanel.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/ProgramParameterEdit.h"
#include "core/UiSession.h"
#include "model/ObjProgramEditClass.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/QuelCont.h"

ProgramCellPanel::ProgramCellPanel(MidiCntrState& s, UiSession& u) : state(s), session(u), link(s)
{
    // The panel takes no clicks itself, but as a listener on its children it still gets mouseDown
    // for presses on every cell.
    setInterceptsMouseClicks(false, true);
    // Gestures on the cells end the history's open step.
    addMouseListener(this, true);
}

ProgramCellPanel::~ProgramCellPanel()
{
    removeMouseListener(this);
    for (auto& c : cells)
        c->removeChangeListener(this);
}

QuelCont& ProgramCellPanel::addCell(ProgramParameters::Id id, int style, int x, int y, int width, int height)
{
    const auto& info = ProgramParameters::info(id);
    auto cell = std::make_unique<QuelCont>(link);
    cell->setup(info.index, info.label, info.max, info.format, info.min);
    cell->labelHidden = false;
    cell->labelFontSize = 11.0f;
    cell->valueFontSize = 12.0f;
    if (id == ProgramParameters::layerZoneLow || id == ProgramParameters::layerZoneHigh)
        cell->dragDivisor = 4.0f;
    cell->layout(style, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                 static_cast<float>(height));
    cell->translate = info.translate;
    cell->addChangeListener(this);
    addAndMakeVisible(*cell);
    auto* raw = cell.get();
    // ids maps a cell to its parameter, order keeps creation order for bind and reread, and cells
    // owns the components.
    ids[raw] = id;
    order.push_back(raw);
    cells.push_back(std::move(cell));
    return *raw;
}

QuelCont* ProgramCellPanel::cellFor(ProgramParameters::Id id) const
{
    // A linear search over the map that returns nullptr when no cell has the id.
    for (const auto& entry : ids)
        if (entry.second == id)
            return entry.first;
    return nullptr;
}

void ProgramCellPanel::bind(int newChannel, int newLayer)
{
    channel = juce::jlimit(0, 15, newChannel);
    layer = juce::jlimit(0, 31, newLayer);
    for (auto* cell : order)
    {
        const auto& info = ProgramParameters::info(ids[cell]);
        // Only layer-group parameters are addressed to the bound layer; all others use 0.
        const int sub2 = info.group == ProgramParameters::Group::layer ? layer : 0;
        cell->setAddress(info.sendType, info.paramGroup, channel, sub2, info.a, info.b, info.c);
    }
    reread();
}

void ProgramCellPanel::readCell(QuelCont& cell, ProgramParameters::Id id)
{
    const auto& edit = state.deviceModel().programEdit(channel);
    const auto range = ProgramParameters::range(edit, id);
    // The range comes from the program now in the buffer. When its max or format has changed, the
    // cell is set up again and laid out in its current bounds.
    if (range.max != cell.getMax() || range.format != cell.getDescriptorId())
    {
        cell.setup(cell.getIndex(), cell.getLabel(), range.max, range.format, range.min);
        cell.layout(cell.getStyle(), static_cast<float>(cell.getX()), static_cast<float>(cell.getY()),
                    static_cast<float>(cell.getWidth()), static_cast<float>(cell.getHeight()));
    }
    const int value = ProgramParameters::read(edit, id, layer);
    cell.setValue(value);
    cell.repaint();
    // The shown value becomes the undo "before" of the cell's next edit.
    shown[&cell] = cell.getValue();
}

void ProgramCellPanel::reread()
{
    for (auto* cell : order)
        readCell(*cell, ids[cell]);
}

void ProgramCellPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto* cell = dynamic_cast<QuelCont*>(source);
    if (cell == nullptr || ids.count(cell) == 0)
        return;
    const auto queued = cell->eventQueue;
    cell->eventQueue.clearQuick();
    const auto id = ids[cell];
    for (const auto word : queued)
    {
        const auto e = EventWord::decode(word);
        // Type 19 events go to onValueList and are not recorded.
        if (e.type == 19)
        {
            if (onValueList)
                onValueList(*cell);
            continue;
        }
        if (e.type != 17)
            continue;
        // A cell with no recorded value uses the new value as before, so its step records no
        // change.
        const int before = shown.count(cell) != 0 ? shown[cell] : e.value;
        shown[cell] = e.value;
        // The buffer is written before the history records and before cellEdited and onEdited run,
        // so all of them see the new value.
        ProgramParameterEdit::afterCellSent(state, channel, id, layer, e.value);
        const int programId = state.getHostParameter(HostParameterTable::programIndex(channel));
        session.programHistory(channel, programId)
            .record(ProgramParameterEdit::sender(state, channel, id, layer), before, e.value,
                    ProgramParameterEdit::gestureKey(channel, id, layer));
        cellEdited(id);
        if (onEdited)
            onEdited(id);
    }
}

void ProgramCellPanel::mouseDown(const juce::MouseEvent&)
{
    const int programId = state.getHostParameter(HostParameterTable::programIndex(channel));
    session.programHistory(channel, programId).endGesture();
}
