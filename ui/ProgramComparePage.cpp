/*
 * Compares one channel's edit buffer with a stored program: a program grid on the left, a table of
 * differing parameters on the right. pageShown takes the channel and an optional program ID. A
 * pick in the list or a call to compareWith loads that program into the scratch buffer, runs
 * ProgramCompare::compare and refreshes the summary and table. The page is its own ListBoxModel
 * with one row per difference, and paint draws the column heads from both programs' names. CLOSE
 * posts a close request carrying the channel and the compared program ID.
 */
#include "ui/ProgramComparePage.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int tableX = 342, tableY = 110, tableWidth = 610, tableHeight = 500, rowHeight = 22;
// Each value column gets (610 - 90 - 190) / 2 = 165 pixels, so within a row the left value starts
// at x 280 and the right at 445.
constexpr int whereWidth = 90, labelWidth = 190, sideWidth = (tableWidth - whereWidth - labelWidth) / 2;
const juce::Colour gold(0xFFE6C86C);
} // namespace

ProgramComparePage::ProgramComparePage(MidiCntrState& s)
    : Page(PageCode::programCompare), state(s), scratch(std::make_unique<ObjProgramEditClass>())
{
    // The list starts on channel 0 in row mode 4, covering the whole bank.
    list = std::make_unique<StsGrid>(state.deviceModel().programBank().bank());
    list->setDefaults();
    list->setColours();
    list->setColumns({50, 180, 0, 0});
    list->setIds(0, PageRequest::program);
    list->setRows(0, 4);
    list->addChangeListener(this);
    addAndMakeVisible(*list);

    table.setModel(this);
    table.setRowHeight(rowHeight);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(0xFF101214));
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(0xFF3A3F44));
    table.setOutlineThickness(1);
    addAndMakeVisible(table);

    close = std::make_unique<StsBut>("CLOSE", closeButton, 9, 13.0f);
    close->addChangeListener(this);
    addAndMakeVisible(*close);
    setSize(992, 684);
}

ProgramComparePage::~ProgramComparePage()
{
    list->removeChangeListener(this);
    close->removeChangeListener(this);
    table.setModel(nullptr);
}

void ProgramComparePage::resized()
{
    list->place(40, 274, 580);
    list->moveBy(30, 0);
    table.setBounds(tableX, tableY, tableWidth, tableHeight);
    close->setBounds(842, 630, 110, 34);
}

void ProgramComparePage::pageShown(const Args& args)
{
    // Each showing resets the comparison; an args.value of 0 leaves the table empty under the
    // prompt.
    channel = juce::jlimit(0, 15, args.index);
    other = 0;
    differences.clear();
    summary = "Pick a program to compare with.";
    if (args.value > 0)
        compareWith(args.value);
    table.updateContent();
    repaint();
}

void ProgramComparePage::compareWith(int programId)
{
    const auto& programs = state.deviceModel().programBank();
    // A program that fails to load leaves other and the previous differences as they were; only
    // the summary changes.
    if (!scratch->loadFromBank(programs, programId))
    {
        summary = juce::String(programId) + " is empty: pick a stored program.";
        repaint();
        return;
    }
    other = programId;
    auto& model = state.deviceModel();
    differences = ProgramCompare::compare(model.programEdit(channel), *scratch, &model);
    // For example 0 gives "No parameter differs.", 1 gives "1 parameter differs." and 3 gives "3
    // parameters differ.".
    summary = differences.empty()
                  ? juce::String("No parameter differs.")
                  : juce::String(differences.size()) +
                        (differences.size() == 1 ? " parameter differs." : " parameters differ.");
    table.updateContent();
    table.repaint();
    repaint();
}

void ProgramComparePage::changeListenerCallback(juce::ChangeBroadcaster* from)
{
    if (from == list.get())
    {
        // The list's queued events are discarded; only its current selection is used.
        list->eventQueue.clearQuick();
        compareWith(list->getSelectedValue());
        return;
    }
    if (from == close.get())
        postRequest(PageRequest::close, PageRequest::program, channel, other);
}

int ProgramComparePage::getNumRows()
{
    return static_cast<int>(differences.size());
}

void ProgramComparePage::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool)
{
    // A row index outside the current differences draws nothing.
    if (!juce::isPositiveAndBelow(row, static_cast<int>(differences.size())))
        return;
    const auto& d = differences[static_cast<size_t>(row)];
    // The section name appears only on the first row of a run with the same where, so each group
    // reads as one block. Odd rows get a darker band.
    const bool firstOfGroup = row == 0 || differences[static_cast<size_t>(row) - 1].where != d.where;
    if (row % 2 == 1)
    {
        g.setColour(juce::Colour(0xFF181B1E));
        g.fillRect(0, 0, width, height);
    }
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.setColour(gold);
    if (firstOfGroup)
        g.drawText(d.where, 6, 0, whereWidth - 8, height, juce::Justification::centredLeft, true);
    g.setColour(juce::Colours::white);
    g.drawText(d.label, whereWidth, 0, labelWidth - 6, height, juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(0xFFB8D8E8));
    g.drawText(d.left, whereWidth + labelWidth, 0, sideWidth - 6, height, juce::Justification::centredLeft,
               true);
    g.drawText(d.right, whereWidth + labelWidth + sideWidth, 0, sideWidth - 6, height,
               juce::Justification::centredLeft, true);
}

void ProgramComparePage::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0xFF000000));
    painter.drawListFrame(g, list->getX(), list->getY(), list->getWidth(), list->getHeight());

    g.setColour(juce::Colours::white);
    g.setFont(TorenLookAndFeel::arial(20.0f, juce::Font::bold));
    g.drawText("Compare Programs", tableX, 36, tableWidth, 30, juce::Justification::centredLeft);

    // Column heads: the channel's program on the left, the picked one on the right.
    const auto leftName =
        "Ch. " + juce::String(channel + 1) + ": " + state.deviceModel().programEdit(channel).name().trimEnd();
    // Until a program has been compared, the right head shows a prompt instead of scratch's name.
    const auto rightName =
        other > 0 ? juce::String(other) + ": " + scratch->name().trimEnd() : juce::String("(pick a program)");
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    g.setColour(gold);
    g.drawText("Parameter", tableX + whereWidth, tableY - 24, labelWidth, 20,
               juce::Justification::centredLeft);
    g.drawText(leftName, tableX + whereWidth + labelWidth, tableY - 24, sideWidth - 6, 20,
               juce::Justification::centredLeft, true);
    g.drawText(rightName, tableX + whereWidth + labelWidth + sideWidth, tableY - 24, sideWidth - 6, 20,
               juce::Justification::centredLeft, true);

    g.setColour(gold);
    g.setFont(TorenLookAndFeel::arial(15.0f));
    // The summary line sits below the table, level with CLOSE.
    g.drawText(summary, tableX, 634, 480, 24, juce::Justification::centredLeft, true);
}
