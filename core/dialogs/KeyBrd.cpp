/*
 * Builds 24 piano keys from two position tables, the octave strip, two wheels and three buttons,
 * and routes them all to itself: key callbacks go to strike, release and dragAcrossKeys, and
 * change messages go to changeListenerCallback. Every note passes through play and release, which
 * compute the note from the current octave and send on the current channel, so octave and channel
 * changes release everything first. Letter keys map to key indices and are tracked in heldLetters
 * by key code; their releases are found by polling after keyStateChanged. The top dragZone band
 * moves the panel and reports its final y.
 */
#include "core/dialogs/KeyBrd.h"

#include "core/MidiCntrState.h"
#include "core/WheelMessages.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/WheelCnt.h"

namespace
{
// One key's index in the keys array (0 to 23) and its left x in panel pixels.
struct KeyPlace
{
    int index;
    int x;
};
// 14 white keys, 60 px apart, covering the naturals of both octaves.
constexpr KeyPlace whiteKeys[] = {{0, 130},  {2, 190},  {4, 250},  {5, 310},  {7, 370},
                                  {9, 430},  {11, 490}, {12, 550}, {14, 610}, {16, 670},
                                  {17, 730}, {19, 790}, {21, 850}, {23, 910}};
// Together with the 14 white keys, these fill all 24 slots of keys.
constexpr KeyPlace blackKeys[] = {{1, 162},  {3, 239},  {6, 343},  {8, 411},  {10, 477},
                                  {13, 582}, {15, 659}, {18, 763}, {20, 831}, {22, 897}};

// White keys span x 130 to 970, so this centres the strip over that 840 px span.
constexpr int stripX = 130 + (840 - OctaveKeyClass::width) / 2, stripY = 14;
constexpr int wheelY = 62, wheelWidth = 33, wheelHeight = 130;
constexpr int buttonX = 8, buttonWidth = 114, buttonHeight = 26;
} // namespace

KeyBrd::KeyBrd(MidiCntrState& s) : Page(PageCode::keyboard), state(s)
{
    setOpaque(true);
    for (const auto& place : whiteKeys)
    {
        auto key = std::make_unique<PianoKey>(PianoKey::white, place.index);
        key->setTopLeftPosition(place.x, keysTop);
        keys[static_cast<size_t>(place.index)] = std::move(key);
    }
    for (const auto& place : blackKeys)
    {
        auto key = std::make_unique<PianoKey>(PianoKey::black, place.index);
        key->setTopLeftPosition(place.x, keysTop);
        keys[static_cast<size_t>(place.index)] = std::move(key);
    }
    // Black keys lie over the white ones.
    for (const auto& place : whiteKeys)
        addAndMakeVisible(*keys[static_cast<size_t>(place.index)]);
    for (const auto& place : blackKeys)
        addAndMakeVisible(*keys[static_cast<size_t>(place.index)]);

    for (auto& key : keys)
    {
        // onStrike is the press. In touch mode, merely entering a key plays it and leaving it
        // releases it.
        key->onStrike = [this](PianoKey& k, int y) { strike(k, y); };
        key->onEnter = [this](PianoKey& k, int y)
        {
            if (touchMode)
                strike(k, y);
        };
        key->onExit = [this](PianoKey& k)
        {
            if (touchMode)
                release(k);
        };
        key->onDrag = [this](PianoKey& k, const juce::MouseEvent& e) { dragAcrossKeys(k, e); };
        key->onUp = [this](PianoKey& k, const juce::MouseEvent&) { mouseUpOnKey(k); };
    }

    octaveStrip.setTopLeftPosition(stripX, stripY);
    // Octave 3 starts the strip at note 36.
    octaveStrip.setStartNote(octave * 12);
    octaveStrip.addChangeListener(this);
    addAndMakeVisible(octaveStrip);

    pitchWheel = std::make_unique<WheelCnt>(64.0f, true, juce::MouseCursor::UpDownResizeCursor);
    modWheel = std::make_unique<WheelCnt>(0.0f, false, juce::MouseCursor::UpDownResizeCursor);
    pitchWheel->place(20, wheelY, wheelWidth, wheelHeight);
    modWheel->place(72, wheelY, wheelWidth, wheelHeight);
    pitchWheel->addChangeListener(this);
    modWheel->addChangeListener(this);
    addAndMakeVisible(*pitchWheel);
    addAndMakeVisible(*modWheel);

    // The channel button's empty caption is filled in by showChannel below.
    channelBut = std::make_unique<StsBut>("", channelButton, 140, 12.0f);
    allOffBut = std::make_unique<StsBut>("ALL NOTES OFF", allNotesOffButton, 140, 12.0f);
    touchBut = std::make_unique<StsBut>("Touch Mode OFF", touchModeButton, 140, 12.0f);
    channelBut->setBounds(buttonX, 214, buttonWidth, buttonHeight);
    allOffBut->setBounds(buttonX, 250, buttonWidth, buttonHeight);
    touchBut->setBounds(buttonX, 286, buttonWidth, buttonHeight);
    for (auto* b : {channelBut.get(), allOffBut.get(), touchBut.get()})
    {
        b->addChangeListener(this);
        addAndMakeVisible(*b);
    }
    showChannel();
    setSize(width, height);
}

KeyBrd::~KeyBrd()
{
    // Closes an open channel menu, then sends note-offs so nothing keeps sounding after the panel
    // goes.
    juce::PopupMenu::dismissAllActiveMenus();
    releaseEverything();
    octaveStrip.removeChangeListener(this);
    pitchWheel->removeChangeListener(this);
    modWheel->removeChangeListener(this);
    for (auto* b : {channelBut.get(), allOffBut.get(), touchBut.get()})
        b->removeChangeListener(this);
}

PianoKey& KeyBrd::getKey(int index) const
{
    // Out-of-range indices are clamped: getKey(-3) gives key 0 and getKey(30) gives key 23.
    return *keys[static_cast<size_t>(juce::jlimit(0, keyCount - 1, index))];
}

StsBut& KeyBrd::getButton(int id) const
{
    if (id == allNotesOffButton)
        return *allOffBut;
    if (id == touchModeButton)
        return *touchBut;
    // Any other id, channelButton included, gives the channel button.
    return *channelBut;
}

// ---- Playing -------------------------------------------------------------------------

void KeyBrd::strike(PianoKey& key, int y)
{
    // A key that is already down is not struck again.
    if (key.isPressed())
        return;
    const int velocity = PianoKey::velocityAt(key.getShape(), y);
    // A negative velocity from velocityAt means this height on the key plays nothing.
    if (velocity < 0)
        return;
    play(key, velocity);
    // Only outside touch mode does a press hold the mouse for glissando dragging.
    if (!touchMode)
    {
        mouseHeld = true;
        dragKey = &key;
    }
}

void KeyBrd::play(PianoKey& key, int velocity)
{
    if (key.isPressed())
        return;
    // For example, octave 3 and key 4 give 40; octave 10 and key 8 give 128, which plays nothing.
    const int note = noteFor(octave, key.getKeyIndex());
    // Notes past the top of the range do not exist: nothing is sent and the
    // key does not go down.
    if (note > 127)
        return;
    state.sendNoteOn(state.getCurrentChannel(), note, velocity);
    key.setPressed(velocity);
}

void KeyBrd::release(PianoKey& key)
{
    if (!key.isPressed())
        return;
    // The note is recomputed from the current octave, so the octave must not change while a key is
    // down.
    state.sendNoteOff(state.getCurrentChannel(), noteFor(octave, key.getKeyIndex()));
    key.setReleased();
}

void KeyBrd::releaseEverything()
{
    // release skips keys that are already up, so this sends note-offs only for sounding keys.
    for (auto& key : keys)
        release(*key);
    // Letters are forgotten too, so their later releases find nothing to end.
    heldLetters.clear();
    mouseHeld = false;
    dragKey = nullptr;
}

void KeyBrd::allNotesOff()
{
    // Keys are only unlit here; the loop below silences every note of the channel, sounding or
    // not, with 128 note-offs.
    for (auto& key : keys)
        if (key->isPressed())
            key->setReleased();
    heldLetters.clear();
    const int channel = state.getCurrentChannel();
    for (int note = 0; note < 128; ++note)
        state.sendNoteOff(channel, note);
}

void KeyBrd::setTouchMode(bool on)
{
    touchMode = on;
    // Clears any held-mouse state so drags do not play in touch mode.
    if (touchMode)
        mouseHeld = false;
    touchBut->setCaption(touchMode ? "Touch Mode ON" : "Touch Mode OFF");
}

void KeyBrd::setOctave(int newOctave)
{
    // Clamped to 0..10; for example, 12 becomes 10.
    newOctave = juce::jlimit(0, 10, newOctave);
    if (newOctave == octave)
        return;
    // A key sounding now would otherwise get its note-off on another note.
    releaseEverything();
    octave = newOctave;
    // Skipped when the strip itself reported this octave, which avoids setting it back.
    if (octaveStrip.getOctave() != octave)
        octaveStrip.setStartNote(octave * 12);
    // Only the top band, where the octave label is drawn, needs repainting.
    repaint(0, 0, getWidth(), dragZone);
}

void KeyBrd::dragAcrossKeys(PianoKey& from, const juce::MouseEvent& e)
{
    // The framework gives every drag to the key that was pressed; which key
    // the pointer is over is worked out here, so that a held mouse plays a
    // glissando.
    if (touchMode || !mouseHeld)
        return;
    // Drag positions come relative to the pressed key, so they are converted to panel space first.
    const auto point = e.getEventRelativeTo(this).getPosition();
    auto* over = keyAt(point);
    // Still on the same key: nothing changes.
    if (over == dragKey)
        return;
    if (dragKey != nullptr)
        release(*dragKey);
    dragKey = nullptr;
    // Off every key, the previous note ends and none starts until the pointer reaches a key again.
    if (over != nullptr)
    {
        // Velocity depends on the height within the key entered, as it would for a press.
        const int y = point.y - over->getY();
        const int velocity = PianoKey::velocityAt(over->getShape(), y);
        if (velocity >= 0)
        {
            play(*over, velocity);
            dragKey = over;
        }
    }
    juce::ignoreUnused(from);
}

void KeyBrd::mouseUpOnKey(PianoKey& key)
{
    // In touch mode the mouse never held, so mouseHeld is left alone.
    if (!touchMode)
        mouseHeld = false;
    if (dragKey != nullptr)
        release(*dragKey);
    dragKey = nullptr;
    // Releases the key that got the press; in touch mode this is the only release on mouse up,
    // because dragKey stays null there.
    release(key);
}

PianoKey* KeyBrd::keyAt(juce::Point<int> p) const
{
    // Black keys first: they lie over the white ones.
    for (const auto& place : blackKeys)
        if (keys[static_cast<size_t>(place.index)]->getBounds().contains(p))
            return keys[static_cast<size_t>(place.index)].get();
    for (const auto& place : whiteKeys)
        if (keys[static_cast<size_t>(place.index)]->getBounds().contains(p))
            return keys[static_cast<size_t>(place.index)].get();
    return nullptr;
}

// ---- The computer keyboard -------------------------------------------------------------

int KeyBrd::keyIndexForLetter(juce::juce_wchar c)
{
    // Lower-casing makes Shift plus a letter play the same key.
    switch (juce::CharacterFunctions::toLowerCase(c))
    {
        case 'a':
            return 0;
        case 'w':
            return 1;
        case 's':
            return 2;
        case 'e':
            return 3;
        case 'd':
            return 4;
        case 'f':
            return 5;
        case 't':
            return 6;
        case 'g':
            return 7;
        case 'y':
            return 8;
        case 'h':
            return 9;
        case 'u':
            return 10;
        case 'j':
            return 11;
        case 'k':
            return 12;
        case 'o':
            return 13;
        case 'l':
            return 14;
        case 'p':
            return 15;
        case ';':
            return 16;
        case '\'':
            return 17;
        default:
            return -1;
    }
}

bool KeyBrd::letterDown(int keyCode, juce::juce_wchar character)
{
    // The typed character is preferred; the key code stands in when there is none.
    const int index = keyIndexForLetter(character != 0 ? character : static_cast<juce::juce_wchar>(keyCode));
    if (index < 0)
        return false;
    // The system repeats a held key: the note is already sounding.
    if (heldLetters.count(keyCode) != 0)
        return true;
    // Keyed by key code, because the release is later checked by code.
    heldLetters[keyCode] = index;
    play(getKey(index), letterVelocity);
    return true;
}

void KeyBrd::letterUp(int keyCode)
{
    const auto it = heldLetters.find(keyCode);
    if (it == heldLetters.end())
        return;
    const int index = it->second;
    heldLetters.erase(it);
    release(getKey(index));
}

bool KeyBrd::handleKey(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Shortcuts with Command, Alt or Ctrl go to the page; Shift does not block a letter.
    if (!mods.isCommandDown() && !mods.isAltDown() && !mods.isCtrlDown() &&
        letterDown(key.getKeyCode(), key.getTextCharacter()))
        return true;
    return Page::handleKey(key);
}

bool KeyBrd::keyStateChanged(bool)
{
    // Releases come without saying which key: each held letter is asked, a
    // moment later. A held key's repeats can arrive as a release with a new
    // press right behind it, which must not end the note.
    bool anyUp = false;
    for (const auto& held : heldLetters)
        anyUp = anyUp || !juce::KeyPress::isKeyCurrentlyDown(held.first);
    if (anyUp)
    {
        // The safe pointer stops the delayed call from reaching a deleted panel.
        juce::Component::SafePointer<KeyBrd> safe(this);
        juce::Timer::callAfterDelay(letterReleaseDelayMs,
                                    [safe]
                                    {
                                        if (safe != nullptr)
                                            safe->releaseLettersUp();
                                    });
    }
    // Returns true only when some held letter is already up.
    return anyUp;
}

void KeyBrd::releaseLettersUp()
{
    // Codes are collected first because letterUp erases from heldLetters, which would break this
    // loop's iterator.
    std::vector<int> up;
    for (const auto& held : heldLetters)
        if (!juce::KeyPress::isKeyCurrentlyDown(held.first))
            up.push_back(held.first);
    for (const int code : up)
        letterUp(code);
}

bool KeyBrd::dismiss()
{
    // Asks to be closed rather than hiding itself, and always claims the dismissal.
    postRequest(PageRequest::close, 0, 0, 0);
    return true;
}

// ---- Buttons, strip and wheels ------------------------------------------------------------

void KeyBrd::showChannel()
{
    // The current channel is shown as 1 to 16, matching the menu's item ids.
    channelBut->setCaption("Channel  " + juce::String(state.getCurrentChannel()));
}

void KeyBrd::chooseChannel(int channel1to16)
{
    // A menu dismissed without a choice reports 0, which is ignored here.
    if (channel1to16 < 1 || channel1to16 > 16)
        return;
    releaseEverything();
    // selectInstrumentChannel takes 0 to 15; the notes were released first, on the old channel.
    state.selectInstrumentChannel(channel1to16 - 1);
    showChannel();
}

void KeyBrd::sendWheel(bool pitch)
{
    auto& wheel = pitch ? *pitchWheel : *modWheel;
    WheelMessages::send(state, pitch ? WheelMessages::Wheel::pitch : WheelMessages::Wheel::modulation,
                        state.getCurrentChannel(), static_cast<int>(wheel.getValue()));
}

void KeyBrd::wheelMoved(Wheel wheel, int channel1to16, int value)
{
    // Moves made elsewhere on other channels do not touch these wheels.
    if (channel1to16 != state.getCurrentChannel())
        return;
    (wheel == Wheel::pitch ? pitchWheel : modWheel)->setValue(static_cast<float>(value), false);
}

void KeyBrd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == pitchWheel.get() || source == modWheel.get())
        sendWheel(source == pitchWheel.get());
    else if (source == &octaveStrip)
        setOctave(octaveStrip.getOctave());
    else if (source == allOffBut.get())
        allNotesOff();
    else if (source == touchBut.get())
        setTouchMode(!touchMode);
    else if (source == channelBut.get())
    {
        juce::PopupMenu menu;
        // Item ids are the channel numbers, so the chosen id goes straight to chooseChannel; the
        // current channel is ticked.
        for (int n = 1; n <= 16; ++n)
            menu.addItem(n, "Channel " + juce::String(n), true, n == state.getCurrentChannel());
        // The panel may be destroyed before the menu answers.
        juce::Component::SafePointer<KeyBrd> safe(this);
        menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(channelBut.get()),
                           [safe](int item)
                           {
                               if (safe != nullptr)
                                   safe->chooseChannel(item);
                           });
    }
}

// ---- The panel itself -----------------------------------------------------------------------

void KeyBrd::pageShown(const Args&)
{
    // The channel may have changed elsewhere while the panel was away.
    showChannel();
}

void KeyBrd::pageHidden()
{
    // Nothing may keep sounding once the keys are out of reach.
    releaseEverything();
}

bool KeyBrd::inDragZone(juce::Point<int> p) const
{
    // The top dragZone band, except for the octave strip's columns.
    return p.y >= 0 && p.y < dragZone && !(p.x >= octaveStrip.getX() && p.x < octaveStrip.getRight());
}

void KeyBrd::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(inDragZone(e.getPosition()) ? juce::MouseCursor::UpDownResizeCursor
                                               : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown(const juce::MouseEvent& e)
{
    draggingPanel = inDragZone(e.getPosition());
    // Keeping the grab offset stops the panel from jumping to the pointer.
    grabY = e.y;
}

void KeyBrd::mouseDrag(const juce::MouseEvent& e)
{
    if (!draggingPanel || getParentComponent() == nullptr)
        return;
    // Only y changes: the panel slides vertically within its parent.
    const int pointerY = e.getEventRelativeTo(getParentComponent()).y;
    setTopLeftPosition(getX(), pointerY - grabY);
}

void KeyBrd::mouseUp(const juce::MouseEvent&)
{
    if (!draggingPanel)
        return;
    draggingPanel = false;
    // The panel's top y goes in the last argument, so the owner can snap the panel up or put it
    // away.
    postRequest(FrameCode::handleRelease, 0, 0, getY());
}

void KeyBrd::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1b1b1d));
    g.setColour(juce::Colour(0xff2c2c30));
    g.fillRect(0, 0, getWidth(), dragZone);
    // The grip of the drag zone.
    g.setColour(juce::Colour(0xff55555a));
    for (int i = 0; i < 3; ++i)
        g.fillRect(getWidth() - 120, 16 + i * 5, 90, 2);
    g.setColour(juce::Colour(0xffdadada));
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    g.drawText("Keyboard", 12, 0, 110, dragZone, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xffbbbbbb));
    g.setFont(TorenLookAndFeel::arial(11.0f));
    g.drawText("PITCH", 14, 196, 44, 12, juce::Justification::centred);
    g.drawText("MOD", 66, 196, 44, 12, juce::Justification::centred);
    // The octave label sits 12 px right of the strip, inside the band that setOctave repaints.
    g.drawText("Octave " + juce::String(octave), stripX + OctaveKeyClass::width + 12, 0, 90, dragZone,
               juce::Justification::centredLeft);
}
