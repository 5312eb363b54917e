#pragma once

#include "ui/ProgramCellPanel.h"

// The common settings of the program on a channel: pitch bend ranges, output
// gain and pan, the globals switch, the song, drum remapping and the mono and
// portamento switches. The legato, crossfade and portamento switches show
// only while the program is monophonic; the portamento rate and attack only
// while portamento is on as well.
class ProgComm_CommonCont : public ProgramCellPanel
{
public:
    ProgComm_CommonCont(MidiCntrState& state, UiSession& session);

    void reread() override;
    void paint(juce::Graphics& g) override;

    // The area the panel leaves free at its top left (the page's display).
    static constexpr int displayWidth = 232, toggleRowHeight = 62;

private:
    void cellEdited(ProgramParameters::Id id) override;
    void applyVisibility();
};
