/*
 * Nine drawbar cells edit one channel's program. Each drawbar's value lives in the first
 * assignment-table entry of the program edit whose controller matches that drawbar, and it is
 * mirrored to a host parameter. A drag (event type 1 on the current channel) or a pick from the
 * value menu (type 4) goes through move(). move() applies the value and records an undo step in
 * the session history of that channel and program. Host parameter changes come back through
 * parameterChanged and only repaint the matching cell.
 */
#include "ui/B3drawers.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "model/ObjProgramEditClass.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/ValueMenu.h"

const char* const B3drawers::footages[drawbarCount] = {"16'", "5 1/3'", "8'",     "4'", "2 2/3'",
                                                       "2'",  "1 3/5'", "1 1/3'", "1'"};

namespace
{
// The first entry of the assignment table that names the controller, or -1.
int entryFor(const ObjProgramEditClass& edit, int controller)
{
    // The scan stops at the first match, so a controller listed twice is read and written only
    // through its earliest entry.
    for (int j = 0; j < edit.blockBEntryCount(); ++j)
        if (edit.blockBEntryController(j) == controller)
            return j;
    return -1;
}
} // namespace

B3drawers::B3drawers(MidiCntrState& s, UiSession& u) : state(s), session(u)
{
    for (int k = 0; k < drawbarCount; ++k)
    {
        auto& cell = cells[static_cast<size_t>(k)];
        // Cells stand 60 apart from x 190, so drawbar 0 sits at 190 and drawbar 8 at 670, each 35
        // by 178 with the range 0..127.
        cell.setup(k, footages[k], static_cast<float>(190 + 60 * k), 24.0f, 35.0f, 178.0f, 0, 127, 10);
        cell.setIds(k, HostParameterTable::groupController, 0);
        cell.addChangeListener(this);
        addAndMakeVisible(cell);
    }
    showMenu = [](juce::PopupMenu menu, juce::Component& cell, std::function<void(int)> done)
    { menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&cell), std::move(done)); };
    setSize(944, 230);
}

B3drawers::~B3drawers()
{
    for (auto& cell : cells)
        cell.removeChangeListener(this);
}

// k is clamped to 0..8, so an out-of-range index maps to the first or last drawbar's controller.
int B3drawers::hostIndex(int channel, int k)
{
    return HostParameterTable::controllerIndex(channel, controllers[juce::jlimit(0, drawbarCount - 1, k)]);
}

int B3drawers::programValue(MidiCntrState& s, int channel, int k)
{
    const auto& edit = s.deviceModel().programEdit(channel);
    const int j = entryFor(edit, controllers[juce::jlimit(0, drawbarCount - 1, k)]);
    // A program with no entry for the drawbar reads as 0, and stored values above 127 are shown as
    // 127.
    return j < 0 ? 0 : juce::jmin(127, edit.blockBEntryValue(j));
}

void B3drawers::apply(MidiCntrState& s, int channel, int k, int value)
{
    value = juce::jlimit(0, 127, value);
    auto& edit = s.deviceModel().programEdit(channel);
    const int j = entryFor(edit, controllers[juce::jlimit(0, drawbarCount - 1, k)]);
    // Without a matching entry the program is left unchanged and only the host parameter moves.
    if (j >= 0)
        edit.setBlockBEntryValue(j, value);
    s.setHostParameter(hostIndex(channel, k), value, false);
}

void B3drawers::setChannel(int newChannel)
{
    channel = juce::jlimit(0, 15, newChannel);
    for (int k = 0; k < drawbarCount; ++k)
    {
        cells[static_cast<size_t>(k)].setIds(k, HostParameterTable::groupController, channel);
        show(k, programValue(state, channel, k));
    }
}

void B3drawers::show(int k, int value)
{
    cells[static_cast<size_t>(k)].setValue(value, juce::String(value));
}

void B3drawers::parameterChanged(int index, int value)
{
    for (int k = 0; k < drawbarCount; ++k)
        if (index == hostIndex(channel, k))
            show(k, value);
}

void B3drawers::move(int k, int value)
{
    const int before = cells[static_cast<size_t>(k)].getValue();
    show(k, value);
    const int programId = state.getHostParameter(HostParameterTable::programIndex(channel));
    auto* s = &state;
    const int ch = channel;
    apply(state, channel, k, value);
    // The merge key puts 0xB3 in the upper 32 bits and ch*16+k+1 below. For example, channel 2 and
    // drawbar 3 give 36. Since k+1 is at most 9, it never reaches the next channel's block of 16.
    session.programHistory(channel, programId)
        .record([s, ch, k](int v) { apply(*s, ch, k, v); }, before, cells[static_cast<size_t>(k)].getValue(),
                (static_cast<juce::int64>(0xB3) << 32) + ch * 16 + k + 1);
}

void B3drawers::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int k = 0; k < drawbarCount; ++k)
    {
        auto& cell = cells[static_cast<size_t>(k)];
        if (source != &cell)
            continue;
        // The queue is copied and emptied before any handling, so the loop runs over a fixed list
        // of events.
        const auto queued = cell.eventQueue;
        cell.eventQueue.clearQuick();
        for (const auto word : queued)
        {
            const auto e = EventWord::decode(word);
            if (e.type == 1 && e.subNumber == channel)
                move(k, e.value);
            else if (e.type == 4)
            {
                const int index = hostIndex(channel, k);
                const auto& table = state.hostParameters();
                juce::Component::SafePointer<B3drawers> safe(this);
                showMenu(ValueMenu::build(table.minimum(index), table.maximum(index),
                                          table.displayCode(index), &state.deviceModel()),
                         cell,
                         [safe, k](int item)
                         {
                             // The menu is asynchronous, so the page may be gone when it returns.
                             // Item 0 means the menu was dismissed, and other items carry the
                             // value plus 1000.
                             if (safe != nullptr && item != 0)
                                 safe->move(k, item - 1000);
                         });
            }
        }
        // Only one cell can be the source, so the search stops after handling it.
        return;
    }
}

void B3drawers::paint(juce::Graphics& g)
{
    state.getFeelAndLook().drawBox(g, 4, 4, getWidth() - 8, getHeight() - 8);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
    g.drawText("Drawbars", 20, 14, 160, 16, juce::Justification::centredLeft);
}
