#pragma once

#include "ui/ProgramCellPanel.h"

// One layer of the program on a channel: "Layer " and its number, its name
// (the name of its first key map when the layer has none of its own), and its
// level, key maps and key zone. The second key map shows only when the layer
// uses one.
class ButtonLayerClass : public ProgramCellPanel
{
public:
    static constexpr int rowWidth = 898, rowHeight = 46;

    ButtonLayerClass(MidiCntrState& state, UiSession& session);

    void reread() override;
    juce::String getShownName() const { return shownName; }

    void paint(juce::Graphics& g) override;

private:
    void cellEdited(ProgramParameters::Id id) override;

    juce::String shownName;
};
