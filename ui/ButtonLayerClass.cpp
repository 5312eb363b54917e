/*
 * Builds one row for a layer of the channel's program from five program cells at fixed positions.
 * On each reread it reads that layer from the channel's program buffer to decide whether the
 * second key map cell shows and which name to paint. Editing the first key map rereads the row,
 * because a layer without its own name shows that key map's text.
 */
#include "ui/ButtonLayerClass.h"

#include "core/MidiCntrState.h"
#include "model/ObjProgramEditClass.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"

using P = ProgramParameters;

ButtonLayerClass::ButtonLayerClass(MidiCntrState& s, UiSession& u) : ProgramCellPanel(s, u)
{
    addCell(P::layerLevel, 50, 226, 3, 90, 40);
    addCell(P::layerKeyMap1, 0, 324, 3, 196, 40);
    addCell(P::layerKeyMap2, 0, 528, 3, 196, 40);
    addCell(P::layerZoneLow, 50, 732, 3, 76, 40);
    addCell(P::layerZoneHigh, 50, 814, 3, 76, 40);
    setSize(rowWidth, rowHeight);
}

void ButtonLayerClass::reread()
{
    // The base class rereads the cells first, so the first key map's value text used as the
    // fallback name below is already current.
    ProgramCellPanel::reread();
    const auto& layer = state.deviceModel().programEdit(getChannel()).layer(getLayer());
    if (auto* second = cellFor(P::layerKeyMap2))
        second->setVisible(layer.usesSecondKeyMap());
    if (layer.hasOwnName())
        shownName = layer.name().trimEnd();
    else if (auto* first = cellFor(P::layerKeyMap1))
        shownName = first->valueText();
    repaint();
}

void ButtonLayerClass::cellEdited(P::Id id)
{
    if (id == P::layerKeyMap1)
        reread();
}

void ButtonLayerClass::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0x22FFFFFF));
    g.fillRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 4.0f);
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(12.0f, juce::Font::bold));
    g.drawText("Layer " + juce::String(getLayer() + 1), 10, 4, 200, 16, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(14.0f));
    // The final true lets drawText end a name wider than 208 pixels with an ellipsis instead of
    // cutting it.
    g.drawText(shownName, 10, 22, 208, 20, juce::Justification::centredLeft, true);
}
