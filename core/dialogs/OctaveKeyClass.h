#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The strip over the virtual keyboard: the whole 128-note range in
// miniature (3.573 pixels a white key at scale 1), with the two octaves the
// keys play shaded. A click chooses the white key under it as the start
// note; the keyboard's octave is the start note's octave.
class OctaveKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 269, height = 18;
    static constexpr float whiteKeyPixels = 3.573f;

    OctaveKeyClass();

    // The start note a click at x chooses (0 to 127).
    static int startNoteAt(float x, float scale = 1.0f);

    void setStartNote(int note);
    int getStartNote() const { return startNote; }
    int getOctave() const { return startNote / 12; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    float displayScale = 1.0f;

private:
    int startNote = 36;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OctaveKeyClass)
};
