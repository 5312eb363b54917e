/*
 * Maps MIDI notes to x positions on a strip of 75 white keys, which covers notes 0 to 127 and, at
 * 3.573 pixels a key, fits within the 269-pixel width. whiteX and startNoteAt convert between
 * notes and white-key positions: a click becomes the white note under it, which setStartNote
 * stores and a change message broadcasts, and paint shades the 24 notes from the start note.
 */
#include "core/dialogs/OctaveKeyClass.h"

#include <cmath>

namespace
{
constexpr int whiteOffsets[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr bool isBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};

// The x of a note's white key (a black key's left neighbour) on the strip.
float whiteX(int note, float scale)
{
    // Counts the white keys below the note: 7 per full octave plus those below it in its own
    // octave. Note 40 gives 21 + 2 = 23, which is x 82.18 at scale 1.
    int whites = (note / 12) * 7;
    for (int n = 0; n < note % 12; ++n)
        if (!isBlack[n])
            ++whites;
    return static_cast<float>(whites) * OctaveKeyClass::whiteKeyPixels * scale;
}
} // namespace

OctaveKeyClass::OctaveKeyClass()
{
    setSize(width, height);
}

int OctaveKeyClass::startNoteAt(float x, float scale)
{
    const double a = static_cast<double>(x) / (static_cast<double>(scale) * whiteKeyPixels);
    const int b = static_cast<int>(std::floor(a / 7.0));
    // At scale 1, x = 100 gives a = 27.99, octave b = 3 and white index 27 - 21 = 6, so the note
    // is 36 + 11 = 47. A negative x clamps to 0.
    const int r = juce::jlimit(0, 6, static_cast<int>(std::floor(a)) - 7 * b);
    return juce::jlimit(0, 127, 12 * b + whiteOffsets[r]);
}

void OctaveKeyClass::setStartNote(int note)
{
    note = juce::jlimit(0, 127, note);
    if (note == startNote)
        return;
    startNote = note;
    repaint();
}

void OctaveKeyClass::mouseDown(const juce::MouseEvent& e)
{
    setStartNote(startNoteAt(static_cast<float>(e.x), displayScale));
    // The change message is sent on every click, even when the note stays the same and
    // setStartNote skips the repaint.
    sendChangeMessage();
}

void OctaveKeyClass::paint(juce::Graphics& g)
{
    const float s = displayScale;
    const float h = static_cast<float>(getHeight());
    g.fillAll(juce::Colour(0xffeeeeea));
    g.setColour(juce::Colour(0xff555555));
    for (int note = 0; note < 128; ++note)
        if (!isBlack[note % 12])
            g.drawVerticalLine(juce::roundToInt(whiteX(note, s)), 0.0f, h);
    g.setColour(juce::Colour(0xff111111));
    for (int note = 0; note < 128; ++note)
        if (isBlack[note % 12])
            g.fillRect(juce::Rectangle<float>(whiteX(note, s) + whiteKeyPixels * s * 0.65f, 0.0f,
                                              whiteKeyPixels * s * 0.7f, h * 0.6f));
    // The two octaves the keys play.
    const float left = whiteX(startNote, s);
    // The end is capped at 128, whose whiteX is the strip's right end after 75 white keys; a start
    // note of 36 shades from 21 to 35 white keys.
    const float right = whiteX(juce::jmin(128, startNote + 24), s);
    g.setColour(juce::Colour(0x66000000));
    g.fillRect(juce::Rectangle<float>(left, 0.0f, juce::jmax(0.0f, right - left), h));
    g.setColour(juce::Colour(0xff2a2a2a));
    g.drawRect(getLocalBounds());
}
