/*
 * Builds sixteen fixed rows of three value cells and a key strip, then shows only as many rows as
 * fit inside the multi edit buffer's data. Cells and strips are created once in the constructor;
 * refresh fills, shows or hides them. Every cell and strip reports to one listener callback, which
 * finds the row by pointer, drains the cell's event queue, writes sent values into the edit buffer
 * and keeps low and high keys ordered and mirrored in the strip. In pick mode the cells are
 * locked, and any press only marks its row and broadcasts a change.
 */
#include "ui/ZonesArray.h"

#include "core/MidiCntrState.h"
#include "core/MultiParameterEdit.h"
#include "model/ObjMultiClass.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/ZoneKeyClass.h"

namespace
{
// The same index both sets up a cell and names its MultiParameterEdit target, so a cell's index
// and address must change together.
constexpr int zoneGroup = 43, zoneSendType = 5;
constexpr int programIndex = 93, lowIndex = 17, highIndex = 18;
constexpr int programAddress = 14, lowAddress = 15, highAddress = 16;

// Top of a zone's row, 28 pixels apart: zone 2 starts at 10 + 2 × 28 = 66. The first slot below
// the shown rows also holds paint's message line.
int rowY(int zone)
{
    return 10 + ZonesArray::rowPitch * zone;
}
} // namespace

ZonesArray::ZonesArray(MidiCntrState& s, bool pick) : state(s), link(s), pickMode(pick)
{
    // Every row is built up front and added hidden; refresh decides which are shown, so the rows
    // never change in number.
    for (int zone = 0; zone < 16; ++zone)
    {
        auto& row = rows[static_cast<size_t>(zone)];
        const int y = rowY(zone);
        // setup takes index, label, max, format and then min, so min is passed last.
        const auto makeCell = [&](int index, const char* label, int min, int max, int format)
        {
            auto cell = std::make_unique<QuelCont>(link);
            cell->setup(index, label, max, format, min);
            return cell;
        };
        row.program = makeCell(programIndex, "Program Assign", 1, 4095, 2100);
        row.program->layout(54, 25.0f, static_cast<float>(y - 1), 140.0f, 22.0f);
        row.program->valueFontSize = 12.0f;
        row.program->setAddress(zoneSendType, zoneGroup, 0, zone, 0, 0, programAddress);
        row.low = makeCell(lowIndex, "Key Zone Low", 0, 127, 777);
        row.low->layout(50, 168.0f, static_cast<float>(y), 36.0f, 18.0f);
        row.low->dragDivisor = 3.0f;
        row.low->setAddress(zoneSendType, zoneGroup, 0, zone, 0, 0, lowAddress);
        row.high = makeCell(highIndex, "Key Zone High", 0, 127, 777);
        row.high->layout(50, 552.0f, static_cast<float>(y), 36.0f, 18.0f);
        row.high->dragDivisor = 3.0f;
        row.high->setAddress(zoneSendType, zoneGroup, 0, zone, 0, 0, highAddress);
        row.strip = std::make_unique<ZoneKeyClass>(341, 2);
        row.strip->place(1.0f, 206, y + 1, 341, 14);

        for (auto* cell : {row.program.get(), row.low.get(), row.high.get()})
        {
            // Locked in pick mode, so a press edits nothing but still reaches
            // changeListenerCallback.
            cell->locked = pickMode;
            cell->addChangeListener(this);
            addChildComponent(*cell);
        }
        row.strip->clickable = pickMode;
        row.strip->addChangeListener(this);
        addChildComponent(*row.strip);
    }
    setSize(width, height);
}

ZonesArray::~ZonesArray()
{
    for (auto& row : rows)
    {
        row.program->removeChangeListener(this);
        row.low->removeChangeListener(this);
        row.high->removeChangeListener(this);
        row.strip->removeChangeListener(this);
    }
}

QuelCont& ZonesArray::programCell(int zone) const
{
    // A zone outside 0 to 15 is clamped, so -3 gives zone 0's cell and 20 gives zone 15's; callers
    // never get an out-of-range reference.
    return *rows[static_cast<size_t>(juce::jlimit(0, 15, zone))].program;
}

QuelCont& ZonesArray::lowCell(int zone) const
{
    return *rows[static_cast<size_t>(juce::jlimit(0, 15, zone))].low;
}

QuelCont& ZonesArray::highCell(int zone) const
{
    return *rows[static_cast<size_t>(juce::jlimit(0, 15, zone))].high;
}

ZoneKeyClass& ZonesArray::strip(int zone) const
{
    return *rows[static_cast<size_t>(juce::jlimit(0, 15, zone))].strip;
}

bool ZonesArray::isRowShown(int zone) const
{
    // The range is checked first because strip() would clamp a bad zone to a real row and report
    // that row's visibility.
    return juce::isPositiveAndBelow(zone, 16) && strip(zone).isVisible();
}

void ZonesArray::place()
{
    setBounds(310, 174, width, height);
}

void ZonesArray::showRows()
{
    // Shows all sixteen rows whatever the zone count; a later refresh hides the rows past
    // zoneCount again.
    for (auto& row : rows)
    {
        row.program->setVisible(true);
        row.low->setVisible(true);
        row.high->setVisible(true);
        row.strip->setVisible(true);
    }
}

int ZonesArray::showableZones(const ObjMultiClass& multi)
{
    return toren::zonesInside(multi.recordWalk(), multi.zoneCount(),
                              static_cast<long long>(multi.record().getSize()));
}

void ZonesArray::refresh()
{
    const auto& multi = state.deviceModel().multi();
    zoneCount = showableZones(multi);
    // The stored count clamped to 0..16, less those that fit: a stored count of 12 with 9 fitting
    // leaves 3 dropped and brings up the warning line.
    dropped = juce::jlimit(0, 16, multi.zoneCount()) - zoneCount;
    for (int zone = 0; zone < 16; ++zone)
    {
        auto& row = rows[static_cast<size_t>(zone)];
        const bool shown = zone < zoneCount;
        if (shown)
        {
            // The cells read first and the strip then takes their values, so the strip follows
            // what was read.
            row.program->readFromMulti(zone);
            row.low->readFromMulti(zone);
            row.high->readFromMulti(zone);
            row.strip->setRange(row.low->getValue(), row.high->getValue());
            for (auto* cell : {row.program.get(), row.low.get(), row.high.get()})
            {
                // Events queued while reading are discarded so the next change callback does not
                // handle the loaded values as edits.
                cell->eventQueue.clearQuick();
                cell->repaint();
            }
        }
        row.program->setVisible(shown);
        row.low->setVisible(shown);
        row.high->setVisible(shown);
        row.strip->setVisible(shown);
    }
    // A pick on a row that is now hidden is dropped, which also removes its highlight band.
    if (picked >= zoneCount)
        picked = -1;
    repaint();
}

void ZonesArray::paint(juce::Graphics& g)
{
    if (pickMode && picked >= 0)
    {
        // The band starts 4 pixels above the row's top and is one row pitch tall.
        g.setColour(juce::Colour(0x40E6C86C));
        g.fillRect(0, rowY(picked) - 4, getWidth(), rowPitch);
    }
    g.setFont(TorenLookAndFeel::arial(13.0f));
    for (int zone = 0; zone < zoneCount; ++zone)
    {
        g.setColour(juce::Colour(0xFFDADADA));
        g.drawText(juce::String(zone + 1), 0, rowY(zone), 22, 18, juce::Justification::centredRight);
    }
    // With 3 zones shown the message starts at 10 + 3 × 28 = 94, right under the last row.
    const int y = rowY(zoneCount);
    g.setColour(juce::Colour(0xFFFF8A5C));
    if (dropped > 0)
        g.drawFittedText(juce::String(dropped) + (dropped == 1 ? " zone" : " zones") +
                             " of this multi run past the end of its data and are not shown. Receive the "
                             "multi from the instrument again to see them.",
                         25, y, getWidth() - 30, 36, juce::Justification::centredLeft, 2);
    else if (zoneCount == 0)
        g.drawFittedText("This multi has no zones to show.", 25, y, getWidth() - 30, 20,
                         juce::Justification::centredLeft, 1);
}

// ---- Edits ---------------------------------------------------------------------------------

void ZonesArray::pick(int zone)
{
    picked = zone;
    // Listeners learn the row through getPickedRow once the change message arrives.
    sendChangeMessage();
    repaint();
}

void ZonesArray::lowChanged(int zone)
{
    auto& row = rows[static_cast<size_t>(zone)];
    // Low at or above high pulls high to it: low 70 against high 64 makes both 70.
    if (row.low->getValue() >= row.high->getValue())
        row.high->setValueWith(row.low->getValue(), false, false);
    row.strip->setRange(row.low->getValue(), row.high->getValue());
}

void ZonesArray::highChanged(int zone)
{
    auto& row = rows[static_cast<size_t>(zone)];
    // The mirror of lowChanged: high 40 under low 48 sets low to 40.
    if (row.high->getValue() <= row.low->getValue())
        row.low->setValueWith(row.high->getValue(), false, false);
    row.strip->setRange(row.low->getValue(), row.high->getValue());
}

void ZonesArray::stripMoved(int zone)
{
    auto& row = rows[static_cast<size_t>(zone)];
    // Only an end that differs from its cell is set, so dragging the high end leaves the low cell
    // untouched.
    const int low = row.strip->getLow(), high = row.strip->getHigh();
    if (low != row.low->getValue())
        row.low->setValueWith(low, true, true);
    if (high != row.high->getValue())
        row.high->setValueWith(high, true, true);
}

void ZonesArray::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The strip is tested before the row's cells; the first match handles the change and returns.
    for (int zone = 0; zone < 16; ++zone)
    {
        auto& row = rows[static_cast<size_t>(zone)];
        if (source == row.strip.get())
        {
            if (pickMode)
                pick(zone);
            else
                stripMoved(zone);
            return;
        }
        for (auto* cell : {row.program.get(), row.low.get(), row.high.get()})
        {
            if (source != cell)
                continue;
            // Copied and cleared before any handler runs, so events raised while handling start a
            // fresh queue instead of being looped over.
            const auto queued = cell->eventQueue;
            cell->eventQueue.clearQuick();
            if (pickMode)
            {
                pick(zone); // a locked cell tells of a press with no event
                return;
            }
            for (const auto word : queued)
            {
                const auto e = EventWord::decode(word);
                const int type = e.type;
                // A type 19 word calls onValueList when one is set; only type 17 words go on to
                // the edit buffer.
                if (type == 19 && onValueList)
                    onValueList(*cell);
                if (type != 17)
                    continue;
                // The instrument echoes nothing: the edit buffer keeps what
                // was sent, so the editor and a later write show it.
                MultiParameterEdit::Target target;
                target.zone = zone;
                target.group = zoneGroup;
                // The target number is the same index the cell was set up with.
                target.number =
                    cell == row.program.get() ? programIndex : (cell == row.low.get() ? lowIndex : highIndex);
                MultiParameterEdit::afterCellSent(state, target, e.value);
                // After a key cell's value reaches the edit buffer, the other key cell is put in
                // order and the strip redrawn.
                if (cell == row.low.get())
                    lowChanged(zone);
                else if (cell == row.high.get())
                    highChanged(zone);
            }
            return;
        }
    }
}
