/*
 * Runs the zone copy dialog. Picking a multi in the StsGrid loads it into the scratch multi
 * through chooseSource; paint lists its zones in the overview rectangle, and mouseDown maps clicks
 * on its rows to pickZone. pickZone copies the chosen zone's bytes over the target zone of the
 * multi edit buffer and of the instrument through placeZone, keeping the target's channel byte. It
 * records the before and after bytes as one undo step, which also replays through placeZone.
 * sourceId stays -1 until a load succeeds, and the zone readers check it first.
 */
#include "ui/multi/Stp_Copy.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "model/ParDes.h"
#include "model/ZP8Class.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// The zone block as the instrument's own zone dumps carry it.
constexpr int zoneDataFlag = 1;
constexpr int multiType = 11, zoneSelector = 2;
// Offset of the MIDI channel byte within a zone's block.
constexpr int channelByte = 3;
} // namespace

Stp_Copy::Stp_Copy(MidiCntrState& s, UiSession& u, int targetZone, bool v)
    : Page(PageCode::zoneCopy), state(s), session(u), target(juce::jlimit(0, 15, targetZone)), variant(v)
{
    list = std::make_unique<StsGrid>(state.deviceModel().setupBank().bank());
    list->setDefaults();
    list->setColours();
    list->setColumns({50, 180, 0, 0});
    list->setIds(target, PageRequest::multi);
    list->setRows(0, 4);
    list->addChangeListener(this);
    addAndMakeVisible(*list);

    const struct
    {
        const char* caption;
        int id, y;
    } rows[] = {{"CANCEL", cancelButton, 550}, {"CLOSE", closeButton, 600}};
    for (const auto& r : rows)
    {
        auto b = std::make_unique<StsBut>(r.caption, r.id, 7, 12.0f);
        b->setBounds(860, r.y, 60, 36);
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        buttons.push_back(std::move(b));
    }
    setSize(1000, 684);
}

Stp_Copy::~Stp_Copy()
{
    list->removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

int Stp_Copy::getSourceZoneCount() const
{
    // Zero until a source is loaded; otherwise the lesser of the stated and walked zone counts,
    // clamped to 0..16 (stated 8 and walked 6 give 6).
    return sourceId < 0 ? 0 : juce::jlimit(0, 16, juce::jmin(scratch.zoneCount(), scratch.walkedZones()));
}

void Stp_Copy::resized()
{
    const int dx = contentX();
    list->place(120, 274, juce::jmin(480, getHeight() - 140));
    list->moveBy(dx + 30, 0);
    const int ys[] = {550, 600};
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(dx + 860, juce::jmin(ys[i], getHeight() - 84 + 50 * static_cast<int>(i)), 60,
                              36);
    const int count = getSourceZoneCount();
    // The height is 20 pixels of margin plus one row per zone, capped at 136: four zones give 4 *
    // 28 + 20 = 132.
    overview = {dx + overviewX, overviewY, overviewWidth, juce::jmin(count * rowHeight + 20, 136)};
    // Past four zones the cap is lifted: 6 zones give 6 * 28 + 20 = 188.
    if (count > 4)
        overview.setHeight(count * rowHeight + 20); // every zone a row: none is out of reach
}

juce::String Stp_Copy::zoneText(int row) const
{
    const int program = scratch.readParameter(row, 43, 93);
    return toren::formatValue(program, 2100, &state.deviceModel()).trimEnd();
}

bool Stp_Copy::dismiss()
{
    postRequest(PageRequest::close, 0, 0, 0);
    return true;
}

void Stp_Copy::chooseSource(int multiId)
{
    const auto& bank = state.deviceModel().setupBank().bank();
    // An empty slot or a failed load leaves the previous source, rows and status as they were.
    if (!bank.isOccupied(multiId) || !scratch.load(bank, multiId))
        return;
    sourceId = multiId;
    sourceName = scratch.name().trimEnd();
    // A new source clears the highlighted row.
    pickedRow = -1;
    const int count = getSourceZoneCount();
    status = sourceName + ": " + juce::String(count) + (count == 1 ? " zone" : " zones");
    resized();
    repaint();
}

void Stp_Copy::placeZone(MidiCntrState& s, int zone, const juce::MemoryBlock& bytes)
{
    // Empty bytes change nothing, neither in the buffer nor in the instrument.
    if (bytes.isEmpty())
        return;
    // The buffer is updated before the dump is sent, so the model and the instrument get the same
    // bytes.
    s.deviceModel().multi().updateZone(zone, bytes);
    s.sendDump(multiType, 0, zoneSelector, zone, zoneDataFlag, bytes);
}

void Stp_Copy::pickZone(int row)
{
    // Rows outside the source's zones are ignored before anything changes.
    if (sourceId < 0 || row < 0 || row > 15 || row >= getSourceZoneCount())
        return;
    pickedRow = row;
    status = sourceName + ": zone " + juce::String(row + 1) + ": " + zoneText(row);
    auto& multi = state.deviceModel().multi();
    auto copied = scratch.zoneBytes(row);
    const auto before = multi.zoneBytes(target);
    // Refused when there is nothing to copy, when the target zone does not exist in this multi, or
    // when its block is too short to hold the channel byte that must be kept.
    if (copied.isEmpty() || target >= multi.zoneCount() ||
        before.getSize() <= static_cast<size_t>(channelByte))
    {
        status << " - not copied: zone " << (target + 1) << " of this multi holds no data yet.";
        repaint();
        return;
    }
    if (scratch.isExtended() != multi.common().isExtended())
    {
        // The two layouts place a zone's switches differently: the bytes
        // would land on the wrong fields.
        status << " - not copied: the two multis are of different instrument versions.";
        repaint();
        return;
    }
    // The copy keeps the target zone's own MIDI channel.
    static_cast<juce::uint8*>(copied.getData())[channelByte] =
        static_cast<const juce::uint8*>(before.getData())[channelByte];
    placeZone(state, target, copied);

    // The state pointer and zone are captured by value, and both MemoryBlocks are captured as
    // copies, so the step can replay after the dialog is gone.
    auto* s = &state;
    const int z = target;
    // The step's two values stand for the zone before (0) and after (1).
    session.multiHistory(juce::jmax(1, state.getHostParameter(HostParameterTable::multi)))
        .record([s, z, before, copied](int v) { placeZone(*s, z, v == 0 ? before : copied); }, 0, 1);
    status << " - Copied.";
    repaint();
}

void Stp_Copy::mouseDown(const juce::MouseEvent& e)
{
    if (sourceId < 0 || !overview.contains(e.getPosition()))
        return;
    // Rows start 10 pixels below the top: a click 48 pixels down gives (48 - 10) / 28 = 1, the
    // second zone.
    const int row = (e.y - overview.getY() - 10) / rowHeight;
    // Integer division rounds clicks in the top margin toward row 0, so they are skipped here.
    if (e.y - overview.getY() >= 10)
        pickZone(row);
}

void Stp_Copy::changeListenerCallback(juce::ChangeBroadcaster* from)
{
    if (from == list.get())
    {
        // The grid's queued events are dropped; only its current selection matters.
        list->eventQueue.clearQuick();
        chooseSource(list->getSelectedValue());
        return;
    }
    for (auto& b : buttons)
        if (from == b.get())
        {
            // CLOSE and CANCEL both just report close; a copy already made stays, and it can be
            // undone from the multi's history.
            postRequest(PageRequest::close, 0, 0, 0);
            return;
        }
}

void Stp_Copy::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF161616));
    const int dx = contentX();
    {
        juce::Graphics::ScopedSaveState save(g);
        g.setOrigin(dx, 0);
        state.getFeelAndLook().drawPanel(g, contentWidth, juce::jmin(getHeight(), contentHeight),
                                         juce::Colour(0x44000000));
    }
    g.setColour(juce::Colour(0xFFEEEEEE));
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    g.drawText("Copy to " + state.deviceModel().multi().name().trimEnd() + " Zone " +
                   juce::String(target + 1) + " From:",
               dx + 60, 90, 400, 14, juce::Justification::centredLeft, true);

    const int count = getSourceZoneCount();
    // Without a source, only the title is drawn.
    if (sourceId < 0)
        return;
    state.getFeelAndLook().drawListFrame(g, overview.getX(), overview.getY(), overview.getWidth(),
                                         overview.getHeight());
    g.setFont(TorenLookAndFeel::arial(13.0f));
    for (int row = 0; row < count; ++row)
    {
        // Row r starts at the overview top + 10 + 28 * r, the same mapping mouseDown uses; the
        // last 2 pixels of each row are left as a gap.
        const juce::Rectangle<int> r(overview.getX() + 8, overview.getY() + 10 + rowHeight * row,
                                     overview.getWidth() - 16, rowHeight - 2);
        if (row == pickedRow)
        {
            g.setColour(juce::Colour(0xFF3A5A7A));
            g.fillRect(r);
        }
        const int low = scratch.readParameter(row, 43, 17), high = scratch.readParameter(row, 43, 18);
        g.setColour(juce::Colour(0xFFEEEEEE));
        g.drawText("Zone " + juce::String(row + 1), r.withWidth(70), juce::Justification::centredLeft, false);
        g.drawText("Ch " + juce::String(scratch.readParameter(row, 43, 3)),
                   r.withX(r.getX() + 70).withWidth(50), juce::Justification::centredLeft, false);
        g.drawText(toren::formatValue(low, 777, &state.deviceModel()) + " - " +
                       toren::formatValue(high, 777, &state.deviceModel()),
                   r.withX(r.getX() + 120).withWidth(110), juce::Justification::centredLeft, false);
        g.drawText(zoneText(row), r.withX(r.getX() + 240).withWidth(r.getWidth() - 240),
                   juce::Justification::centredLeft, true);
    }
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(TorenLookAndFeel::arial(15.0f));
    g.drawText(status, overview.getX() + 20, 606, 439, 24, juce::Justification::centredLeft, true);
    juce::ignoreUnused(variant);
}
