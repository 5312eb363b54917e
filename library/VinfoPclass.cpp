/*
 * Shows one channel's virtual parameter assignments in a vptGrid, with EDIT, WRITE and CLOSE
 * buttons and a side panel of two QuelCont cells. pageShown picks the channel, closes the panel
 * and rereads the table, and refresh() points the grid at that table again. editRow is -1 while
 * the panel is closed; otherwise it is the assignment that the two cells show. Presses of the
 * cells and buttons arrive as change messages. A cell's value change writes one byte of the
 * program's block B, sends the whole block, and records an undo step in the session's history for
 * the channel's program.
 */
#include "library/VinfoPclass.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "model/VirtualParameterTable.h"
#include "model/ZP8Class.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// The grid's header band starts at gridY, and resized() places its rows below that band.
constexpr int gridX = 24, gridY = 96, gridWidth = 780, gridHeight = 520;
constexpr int panelX = 820, panelY = 96;
// These equal controllerByte and valueByte, so each cell edits the byte that matches its index.
constexpr int ccIndex = 3, valueIndex = 2; // the cells' indices: the byte each one edits
} // namespace

VinfoPclass::VinfoPclass(MidiCntrState& s, UiSession& u)
    : Page(PageCode::parameterInfo), state(s), session(u), link(s)
{
    setWantsKeyboardFocus(true);
    // Once the panel is open, selecting another row moves the panel to that row; while the panel
    // is closed, selecting a row does not open it.
    grid.onSelect = [this](int row)
    {
        if (editRow >= 0)
            openEditPanel(row);
    };
    // A double-click opens the panel for that row even while it is closed.
    grid.onOpen = [this](int row) { openEditPanel(row); };
    addAndMakeVisible(grid);

    const struct
    {
        const char* caption;
        int id, x;
    } rows[] = {{"EDIT", editButton, panelX}, {"WRITE", writeButton, panelX}, {"CLOSE", closeButton, panelX}};
    int y = 20;
    for (const auto& r : rows)
    {
        auto b = std::make_unique<StsBut>(r.caption, r.id, 9, 13.0f);
        // y never changes, so the three buttons sit side by side at y 20: EDIT at x 600, WRITE at
        // 720 and CLOSE at 850.
        b->setBounds(r.id == closeButton ? 850 : (r.id == writeButton ? 720 : 600), y, 110, 34);
        // Presses come back through changeListenerCallback, which tells the buttons apart by their
        // id.
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        buttons.push_back(std::move(b));
    }

    const auto makeCell = [this](int index, const char* label)
    {
        auto cell = std::make_unique<QuelCont>(link);
        cell->setup(index, label, 127, 783, index == ccIndex ? 0 : -1);
        cell->labelHidden = false;
        cell->addChangeListener(this);
        // Added hidden; openEditPanel shows the cells and closeEditPanel hides them.
        addChildComponent(*cell);
        return cell;
    };
    ccCell = makeCell(ccIndex, "MIDI CC");
    entryCell = makeCell(valueIndex, "Entry Value");
    ccCell->layout(0, static_cast<float>(panelX), static_cast<float>(panelY + 60), 150.0f, 40.0f);
    entryCell->layout(0, static_cast<float>(panelX), static_cast<float>(panelY + 120), 150.0f, 40.0f);
    setSize(992, 684);
}

VinfoPclass::~VinfoPclass()
{
    // Undoes the listener registrations made in the constructor.
    for (auto& b : buttons)
        b->removeChangeListener(this);
    ccCell->removeChangeListener(this);
    entryCell->removeChangeListener(this);
}

int VinfoPclass::programId() const
{
    return state.getHostParameter(HostParameterTable::programIndex(channel));
}

void VinfoPclass::pageShown(const Args& args)
{
    // Out-of-range indices are clamped, so an index of 20 shows channel 15.
    channel = juce::jlimit(0, 15, args.index);
    // Closed on every showing so that a row chosen for an earlier channel is never edited on the
    // new one.
    closeEditPanel();
    refresh();
    if (isShowing())
        grabKeyboardFocus();
}

void VinfoPclass::refresh()
{
    // The grid keeps only a pointer, so it is reset on every refresh, for example after an undo.
    grid.setTable(&state.deviceModel().programEdit(channel).virtualParameters());
    readCells();
    repaint();
}

void VinfoPclass::resized()
{
    grid.setBounds(gridX, gridY + vptGrid::headerHeight, gridWidth, gridHeight);
}

// ---- The edit panel ---------------------------------------------------------------------

void VinfoPclass::openEditPanel(int row)
{
    const auto& table = state.deviceModel().programEdit(channel).virtualParameters();
    // Row -1 (no selection) and rows past the end leave the panel as it is.
    if (row < 0 || row >= table.assignmentCount())
        return;
    editRow = row;
    ccCell->setVisible(true);
    entryCell->setVisible(true);
    readCells();
    repaint();
}

void VinfoPclass::closeEditPanel()
{
    editRow = -1;
    ccCell->setVisible(false);
    entryCell->setVisible(false);
    repaint();
}

void VinfoPclass::readCells()
{
    const auto& table = state.deviceModel().programEdit(channel).virtualParameters();
    // When the table has shrunk below the edited row, the panel closes instead of reading past the
    // end.
    if (editRow >= table.assignmentCount())
        closeEditPanel();
    if (editRow < 0)
        return;
    const auto a = table.assignment(editRow);
    ccCell->setValue(a.controller);
    entryCell->setValue(a.value < 0 ? -1 : a.value);
    // These hold what the cells show now; cellChanged uses them as the undo step's value from
    // before the edit.
    shownController = ccCell->getValue();
    shownValue = entryCell->getValue();
}

void VinfoPclass::applyAssignment(MidiCntrState& s, int ch, int row, int byte, int value)
{
    // Only channels 0 to 15, rows from 0 up and bytes 2 and 3 are written; anything else does
    // nothing.
    if (!juce::isPositiveAndBelow(ch, 16) || row < 0 || (byte != valueByte && byte != controllerByte))
        return;
    auto& edit = s.deviceModel().programEdit(ch);
    if (row >= edit.blockBEntryCount())
        return;
    // Each assignment takes four bytes after the first four: row 1, controller byte 3 writes byte
    // 4 + 4 + 3 = 11.
    edit.setBlockBByte(4 + 4 * row + byte, value);
    s.refreshChannelAssignments(ch);
    // The assignments travel as the whole table: no single parameter names them.
    s.sendDump(2, ch, 5, 0, 3, edit.exportBlockB());
}

void VinfoPclass::sendTables(MidiCntrState& s, int ch)
{
    const auto& edit = s.deviceModel().programEdit(ch);
    // WRITE sends block A and then block B; the two dumps differ only in their third argument.
    s.sendDump(2, ch, 4, 0, 3, edit.exportBlockA());
    s.sendDump(2, ch, 5, 0, 3, edit.exportBlockB());
}

void VinfoPclass::cellChanged(QuelCont& cell, int byte, int value)
{
    // Binds to the shown value that belongs to the cell that changed.
    auto& shown = &cell == ccCell.get() ? shownController : shownValue;
    const int before = shown;
    shown = value;
    // The lambda captures copies of the state pointer, channel, row and byte rather than the
    // window, so undo replays the edit on the same assignment through the static applyAssignment,
    // even after the panel has moved to another row.
    const int row = editRow;
    applyAssignment(state, channel, row, byte, value);
    auto* s = &state;
    const int ch = channel;
    // The last argument is different for each channel, row and byte: channel 2, row 3, byte 3 adds
    // 8192 + 12 + 3 + 1 = 8208 to the shifted constant.
    session.programHistory(channel, programId())
        .record([s, ch, row, byte](int v) { applyAssignment(*s, ch, row, byte, v); }, before, value,
                (static_cast<juce::int64>(0x5B) << 32) + ch * 4096 + row * 4 + byte + 1);
    // The grid reads the table while it paints, so a repaint shows the new byte.
    grid.repaint();
}

// ---- Undo ----------------------------------------------------------------------------------

bool VinfoPclass::undo()
{
    // Refreshing after an undo rereads both the grid and the cells, and closes the panel if its
    // row has disappeared.
    const bool done = session.programHistory(channel, programId()).undo();
    refresh();
    return done;
}

bool VinfoPclass::redo()
{
    const bool done = session.programHistory(channel, programId()).redo();
    refresh();
    return done;
}

bool VinfoPclass::dismiss()
{
    // Always handled: a close request goes out with the channel and its program ID.
    postRequest(PageRequest::close, PageRequest::program, channel, programId());
    return true;
}

bool VinfoPclass::keyPressed(const juce::KeyPress& key)
{
    // Keys other than undo and redo are left to the parent.
    if (EditHistory::isUndoKey(key))
    {
        undo();
        return true;
    }
    if (EditHistory::isRedoKey(key))
    {
        redo();
        return true;
    }
    return false;
}

// ---- Events --------------------------------------------------------------------------------

void VinfoPclass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* cell : {ccCell.get(), entryCell.get()})
        if (source == cell)
        {
            // The queue is copied and cleared first, so words that the cell queues while these are
            // handled wait for its next message instead of being handled twice.
            const auto queued = cell->eventQueue;
            cell->eventQueue.clearQuick();
            for (const auto word : queued)
            {
                const auto e = EventWord::decode(word);
                // Words of type 17 change a byte only while a row is open; words of type 19 record
                // which cell asked for a value popup.
                if (e.type == 17 && editRow >= 0)
                    cellChanged(*cell, cell == ccCell.get() ? controllerByte : valueByte, e.value);
                else if (e.type == 19)
                {
                    // A SafePointer, so getValueListCell returns null once that cell is gone.
                    valueListCell = cell;
                    postRequest(PageRequest::valuePopup, PageRequest::program, channel, programId());
                }
            }
            return;
        }
    for (auto& b : buttons)
        if (source == b.get())
        {
            // EDIT uses the grid's selected row; openEditPanel ignores -1.
            if (b->id == editButton)
                openEditPanel(grid.getSelectedRow());
            else if (b->id == writeButton)
                sendTables(state, channel);
            else if (b->id == closeButton)
                postRequest(PageRequest::close, PageRequest::program, channel, programId());
            return;
        }
}

// ---- Drawing -------------------------------------------------------------------------------

void VinfoPclass::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0xFF000000));
    // The frame starts at gridY rather than at the grid's top, so it encloses the header band as
    // well.
    painter.drawListFrame(g, grid.getX(), gridY, grid.getWidth(), grid.getBottom() - gridY);

    const auto& edit = state.deviceModel().programEdit(channel);
    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(20.0f, juce::Font::bold));
    g.drawText("Virtual Parameter Table", gridX, 20, 400, 26, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(14.0f));
    // The channel is shown counting from 1, and the program name without its trailing padding.
    g.drawText("Ch. " + juce::String(channel + 1) + "   " + juce::String(programId()) + "  " +
                   edit.name().trimEnd(),
               gridX, 50, 500, 20, juce::Justification::centredLeft);

    // Column headings; "Assigned to:" stands over the two controller columns.
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
    int x = gridX;
    for (int c = 0; c < VirtualParameterTable::columnCount; ++c)
    {
        // Column 4 gets no heading of its own.
        if (c != 4)
            g.drawText(VirtualParameterTable::columnHeading(c), x + 6, gridY, vptGrid::columnWidths[c] - 8,
                       vptGrid::headerHeight, juce::Justification::centredLeft);
        // x advances for every column, the unheaded one too, so the headings line up with the
        // grid, which uses the same widths.
        x += vptGrid::columnWidths[c];
    }
    if (grid.getRowCount() == 0)
    {
        g.setColour(juce::Colour(0xFFDADADA));
        g.setFont(TorenLookAndFeel::arial(15.0f));
        g.drawText("This program assigns no virtual parameters.", gridX + 10, gridY + 40, 500, 24,
                   juce::Justification::centredLeft);
    }

    // The panel's box and the parameter's name are drawn only while a row is open.
    if (editRow >= 0)
    {
        const auto& table = edit.virtualParameters();
        painter.drawBox(g, panelX - 10, panelY, 170, 190);
        g.setColour(juce::Colour(0xFFE6C86C));
        g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
        // The parameter's name may take up to two lines above the cells.
        g.drawFittedText(table.parameterName(editRow), panelX, panelY + 10, 150, 40,
                         juce::Justification::centredLeft, 2);
    }
}

QuelCont* VinfoPclass::getValueListCell() const
{
    // Null when no popup has been asked for or when the cell has been deleted.
    return valueListCell.getComponent();
}
