/*
 * Lays out the common program cells in two rows and keeps the mono-dependent cells' visibility in
 * step with the channel's program edit buffer. The switches sit to the right of the display area;
 * the values and the gain and pan knobs sit below. Visibility is reapplied after every reread and
 * after an edit of the monophonic or portamento switch. It reads the edit buffer, not the cells.
 */
#include "ui/ProgComm_CommonCont.h"

#include "core/MidiCntrState.h"
#include "model/ObjProgramEditClass.h"
#include "ui/widgets/QuelCont.h"

using P = ProgramParameters;

ProgComm_CommonCont::ProgComm_CommonCont(MidiCntrState& s, UiSession& u) : ProgramCellPanel(s, u)
{
    // The switches beside the display, the values and the two knobs below.
    const int y0 = 14, x0 = displayWidth + 8;
    addCell(P::globals, 1, x0, y0, 100, 40);
    addCell(P::monophonic, 1, x0 + 106, y0, 110, 40);
    addCell(P::legatoPlay, 1, x0 + 222, y0, 110, 40);
    addCell(P::monoSampleXfade, 1, x0 + 338, y0, 130, 40);
    addCell(P::portamento, 1, x0 + 474, y0, 110, 40);
    addCell(P::portamentoAttack, 1, x0 + 590, y0, 90, 40);

    // With `toggleRowHeight` 62 this row sits at y 86, clear of the toggle row's box.
    const int y1 = toggleRowHeight + 24;
    addCell(P::pitchBendUp, 0, 14, y1, 124, 40);
    addCell(P::pitchBendDown, 0, 146, y1, 124, 40);
    addCell(P::outPanMode, 0, 278, y1, 100, 40);
    addCell(P::drumRemap, 0, 386, y1, 100, 40);
    addCell(P::song, 0, 494, y1, 170, 40);
    addCell(P::portamentoRate, 0, 672, y1, 100, 40);
    // The knobs are 80 pixels tall and start 16 pixels higher, so they straddle the 40-pixel row.
    addCell(P::outGain, 3, 786, y1 - 16, 70, 80);
    addCell(P::outPan, 3, 864, y1 - 16, 70, 80);
}

void ProgComm_CommonCont::reread()
{
    ProgramCellPanel::reread();
    applyVisibility();
}

void ProgComm_CommonCont::cellEdited(P::Id id)
{
    if (id == P::monophonic || id == P::portamento)
        applyVisibility();
}

void ProgComm_CommonCont::applyVisibility()
{
    const auto& edit = state.deviceModel().programEdit(getChannel());
    const bool mono = edit.monophonic();
    // Portamento left on while mono is off still hides the rate and attack cells.
    const bool glide = mono && edit.portamento();
    for (auto id : {P::legatoPlay, P::monoSampleXfade, P::portamento})
        if (auto* c = cellFor(id))
            c->setVisible(mono);
    for (auto id : {P::portamentoRate, P::portamentoAttack})
        if (auto* c = cellFor(id))
            c->setVisible(glide);
}

void ProgComm_CommonCont::paint(juce::Graphics& g)
{
    auto& painter = state.getFeelAndLook();
    painter.drawBox(g, displayWidth, 4, getWidth() - displayWidth - 4, toggleRowHeight - 6);
    painter.drawBox(g, 4, toggleRowHeight + 2, getWidth() - 8, getHeight() - toggleRowHeight - 4);
}
