/*
 * Places the program FX cells in two rows, at y 22 and y 66, across three column groups: insert at
 * x 14, aux 1 at 330 and aux 2 at 636. Each aux group holds its chain, send type and send knob on
 * the first row, and its output and pre/post switch on the second.
 */
#include "ui/ProgComm_FXCont.h"

#include "core/MidiCntrState.h"
#include "ui/widgets/TorenLookAndFeel.h"

using P = ProgramParameters;

ProgComm_FXCont::ProgComm_FXCont(MidiCntrState& s, UiSession& u) : ProgramCellPanel(s, u)
{
    const int r0 = 22, r1 = 66;
    addCell(P::insertChain, 0, 14, r0, 180, 40);
    addCell(P::insertOutput, 51, 14, r1, 130, 40);
    addCell(P::mod1, 0, 202, r0, 110, 40);
    addCell(P::mod2, 0, 202, r1, 110, 40);

    addCell(P::aux1Chain, 0, 330, r0, 160, 40);
    addCell(P::send1Type, 0, 496, r0, 56, 40);
    // The 80-pixel knob starts 6 pixels above the row, so it spans both rows.
    addCell(P::send1, 3, 558, r0 - 6, 64, 80);
    addCell(P::aux1Output, 51, 330, r1, 122, 40);
    addCell(P::aux1PrePost, 52, 458, r1, 116, 40);

    addCell(P::aux2Chain, 0, 636, r0, 160, 40);
    addCell(P::send2Type, 0, 802, r0, 56, 40);
    addCell(P::send2, 3, 864, r0 - 6, 64, 80);
    addCell(P::aux2Output, 51, 636, r1, 122, 40);
    addCell(P::aux2PrePost, 52, 764, r1, 116, 40);
}

// Rereads every cell rather than only the send, so the send picks up its new range.
void ProgComm_FXCont::cellEdited(P::Id id)
{
    // A send type switches its send between level and percentage.
    if (id == P::send1Type || id == P::send2Type)
        reread();
}

void ProgComm_FXCont::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawBox(g, 4, 4, getWidth() - 8, getHeight() - 8);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(12.0f));
    g.drawText("Program FX", 14, 6, 200, 14, juce::Justification::centredLeft);
}
