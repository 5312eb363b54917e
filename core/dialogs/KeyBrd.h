#pragma once

#include "core/dialogs/OctaveKeyClass.h"
#include "core/dialogs/Page.h"
#include "core/dialogs/PianoKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <memory>

class MidiCntrState;
class StsBut;
class WheelCnt;

// The virtual keyboard panel: two octaves of keys that play the current
// channel, the strip that chooses their octaves, pitch and modulation
// wheels, the channel chooser, all-notes-off and touch mode. It slides up
// from the bottom of the window; a drag of its top edge moves it, and the
// release is reported (FrameCode::handleRelease) so the main component can
// snap it up or put it away. While it shows, a row of letter keys of the
// computer keyboard plays it too.
class KeyBrd : public Page, public juce::ChangeListener
{
public:
    static constexpr int width = 992, height = 460;
    static constexpr int dragZone = 45;
    static constexpr int keyCount = 24;
    static constexpr int keysTop = 50;
    // Letter keys play with this velocity (they cannot say how hard).
    static constexpr int letterVelocity = 100;

    // Identifiers of the panel's buttons.
    enum ButtonId
    {
        channelButton = 1,
        allNotesOffButton,
        touchModeButton
    };

    explicit KeyBrd(MidiCntrState& state);
    ~KeyBrd() override;

    // The key index (0 to 23) a letter of the computer keyboard plays, or -1:
    // the middle row gives the white keys from the left (A S D F G H J K L ;
    // '), the row above the black keys between them (W E, T Y U, O P).
    static int keyIndexForLetter(juce::juce_wchar character);
    // The note a key plays at an octave; 128 and above play nothing.
    static int noteFor(int octave, int keyIndex) { return octave * 12 + keyIndex; }

    // ---- Playing (also what the mouse and the letter keys do) -------------------
    void strike(PianoKey& key, int y);
    void play(PianoKey& key, int velocity);
    void release(PianoKey& key);
    void allNotesOff();
    void setTouchMode(bool on);
    void setOctave(int octave);
    // A letter key went down (repeats while it is held are ignored) or up.
    bool letterDown(int keyCode, juce::juce_wchar character);
    void letterUp(int keyCode);

    int getOctave() const { return octave; }
    bool isTouchMode() const { return touchMode; }
    PianoKey& getKey(int index) const;
    OctaveKeyClass& getOctaveStrip() { return octaveStrip; }
    WheelCnt& getPitchWheel() const { return *pitchWheel; }
    WheelCnt& getModWheel() const { return *modWheel; }
    StsBut& getButton(int id) const;

    // Letters play the keys; anything else is handled as on any page.
    bool handleKey(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    bool dismiss() override;
    void wheelMoved(Wheel wheel, int channel1to16, int value) override;

    // The channel menu's choice (1 to 16), as the menu reports it.
    void chooseChannel(int channel1to16);

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void pageHidden() override;
    bool inDragZone(juce::Point<int> p) const;
    PianoKey* keyAt(juce::Point<int> pointInPanel) const;
    void dragAcrossKeys(PianoKey& from, const juce::MouseEvent& e);
    void mouseUpOnKey(PianoKey& key);
    void showChannel();
    void sendWheel(bool pitch);
    void releaseEverything();

    MidiCntrState& state;
    std::array<std::unique_ptr<PianoKey>, keyCount> keys;
    OctaveKeyClass octaveStrip;
    std::unique_ptr<WheelCnt> pitchWheel, modWheel;
    std::unique_ptr<StsBut> channelBut, allOffBut, touchBut;
    int octave = 3;
    bool touchMode = false;
    bool mouseHeld = false;
    PianoKey* dragKey = nullptr;    // the key a held mouse plays now
    std::map<int, int> heldLetters; // key code -> key index
    static constexpr int letterReleaseDelayMs = 40;
    void releaseLettersUp();
    bool draggingPanel = false;
    int grabY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyBrd)
};
