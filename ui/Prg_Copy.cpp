/*
 * Builds the layer copy dialog: a program list on the left and a layer summary on the right.
 * Choosing a list row copies that program's record into `scratch` and shows its layers. Picking a
 * layer cuts that layer's bytes out of `scratch` and hands them to `placeLayer`, which writes them
 * into the channel's edit buffer and sends them to the instrument. The destination's previous
 * bytes are kept so that the undo step recorded in the channel's program history can put either
 * version back. Each button, like `dismiss`, posts a close request carrying the channel and the
 * destination.
 */
#include "ui/Prg_Copy.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "model/ParDes.h"
#include "model/ProgramLayout.h"
#include "model/SubObjLayerClass.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int layerDataFlag = 1; // the layer block as the instrument's own layer dumps carry it
} // namespace

// Out-of-range arguments are clamped rather than rejected: a channel of 20 becomes 15, and a
// negative destination becomes layer 0.
Prg_Copy::Prg_Copy(MidiCntrState& s, UiSession& u, int ch, int d)
    : Page(PageCode::layerCopy), state(s), session(u), channel(juce::jlimit(0, 15, ch)),
      destination(juce::jlimit(0, toren::program::maxLayers - 1, d))
{
    list = std::make_unique<StsGrid>(state.deviceModel().programBank().bank());
    list->setDefaults();
    list->setColours();
    list->setColumns({50, 180, 0, 0});
    list->setIds(channel, PageRequest::program);
    list->setRows(0, 4);
    list->addChangeListener(this);
    addAndMakeVisible(*list);

    // A press in the layer summary is the only path into `copyLayer`; the index it passes is the
    // source layer.
    layers.onPick = [this](int layer) { copyLayer(layer); };
    addAndMakeVisible(layers);

    const struct
    {
        const char* caption;
        int id, x;
    } rows[] = {{"CANCEL", cancelButton, 700}, {"CLOSE", closeButton, 820}};
    // Both buttons report to `changeListenerCallback`, which treats them the same, so CANCEL
    // undoes nothing that was already copied.
    for (const auto& r : rows)
    {
        auto b = std::make_unique<StsBut>(r.caption, r.id, 9, 13.0f);
        b->setBounds(r.x, 630, 110, 34);
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        buttons.push_back(std::move(b));
    }
    setSize(992, 684);
}

// Unregisters from the list and the buttons before those owned members are destroyed along with
// the page.
Prg_Copy::~Prg_Copy()
{
    list->removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

void Prg_Copy::resized()
{
    list->place(40, 274, 580);
    list->moveBy(30, 0);
    layers.setBounds(342, 84, 556, 520);
}

// Reads the layer's block out of a whole program record. A layer that carries its own name shows
// it; otherwise the name is its first key map field, formatted through the device model.
juce::String Prg_Copy::layerName(const juce::MemoryBlock& record, int layer) const
{
    const toren::RecordView v(record.getData(), record.getSize());
    const toren::RecordView block(v.data + toren::layerOffset(layer), toren::program::layerLength);
    if (SubObjLayerClass::hasOwnNameOf(block))
        return SubObjLayerClass::nameOf(block).trimEnd();
    return toren::formatValue(block.u16(toren::program::layerKeyMap1Offset), 2700, &state.deviceModel())
        .trimEnd();
}

// An unoccupied program is ignored, so the previous source, `scratch` and layer display stay as
// they were. For a program with 2 layers the status reads "<name>: 2 layers"; with 1 it reads
// "<name>: 1 layer".
void Prg_Copy::chooseSource(int programId)
{
    const auto& programs = state.deviceModel().programBank();
    if (!programs.isOccupied(programId))
        return;
    source = programId;
    scratch = programs.bank().recordBytes(programId);
    layers.show(scratch, [this](int layer) { return layerName(scratch, layer); });
    status = programs.programName(programId).trimEnd() + ": " + juce::String(layers.getLayerCount()) +
             (layers.getLayerCount() == 1 ? " layer" : " layers");
    repaint();
}

// Static, so the undo lambda can call it without the dialog: that lambda holds only the state
// pointer, the channel, the layer and the two blocks. A block of the wrong size is dropped before
// anything is written. The bytes are written one by one, followed by a single change notice and
// then the dump to the instrument.
void Prg_Copy::placeLayer(MidiCntrState& s, int ch, int layer, const juce::MemoryBlock& block)
{
    if (block.getSize() != static_cast<size_t>(toren::program::layerLength))
        return;
    auto& edit = s.deviceModel().programEdit(ch);
    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    for (int k = 0; k < toren::program::layerLength; ++k)
        edit.setLayerByte(layer, k, bytes[k]);
    edit.notifyChange(layer);
    s.sendDump(2, ch, 1, layer, layerDataFlag, block);
}

// Nothing happens until a source is chosen (`source` 0), or when the layer index is negative or
// its block would run past the end of `scratch`.
void Prg_Copy::copyLayer(int layer)
{
    const toren::RecordView v(scratch.getData(), scratch.getSize());
    if (source == 0 || layer < 0 || !v.contains(toren::layerOffset(layer), toren::program::layerLength))
        return; // a layer without data copies nothing
    const juce::MemoryBlock copied(v.data + toren::layerOffset(layer), toren::program::layerLength);
    // Captured before `placeLayer` overwrites the destination, so undo can restore it.
    const juce::MemoryBlock before = state.deviceModel().programEdit(channel).layer(destination).bytes();
    placeLayer(state, channel, destination, copied);

    auto* s = &state;
    const int ch = channel, d = destination;
    // The history is keyed by the channel and its current program, read from the host parameter
    // rather than from `source`.
    const int programId = state.getHostParameter(HostParameterTable::programIndex(channel));
    // The step's two values stand for the layer before (0) and after (1).
    session.programHistory(channel, programId)
        .record([s, ch, d, before, copied](int v) { placeLayer(*s, ch, d, v == 0 ? before : copied); }, 0, 1);
    // The layer is shown 1-based: source index 2 reads "layer 3".
    status = state.deviceModel().programBank().programName(source).trimEnd() + ": layer " +
             juce::String(layer + 1) + ": " + layerName(scratch, layer) + " - Copied.";
    repaint();
}

void Prg_Copy::changeListenerCallback(juce::ChangeBroadcaster* from)
{
    if (from == list.get())
    {
        // The list's queued events are discarded; only its current selection is used.
        list->eventQueue.clearQuick();
        chooseSource(list->getSelectedValue());
        return;
    }
    for (auto& b : buttons)
        if (from == b.get())
        {
            postRequest(PageRequest::close, PageRequest::program, channel, destination);
            return;
        }
}

void Prg_Copy::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0xFF000000));
    painter.drawListFrame(g, list->getX(), list->getY(), list->getWidth(), list->getHeight());
    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(20.0f, juce::Font::bold));
    // The destination layer is shown 1-based.
    g.drawText("Copy to  Layer " + juce::String(destination + 1) + " From:", 342, 36, 556, 30,
               juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(15.0f));
    // The final `true` makes a status longer than 340 pixels end in an ellipsis instead of
    // overflowing.
    g.drawText(status, 342, 610, 340, 24, juce::Justification::centredLeft, true);
}
