/*
 * Tests the on-screen keyboard: PianoKey's velocity by strike height, the letter-to-key map,
 * OctaveKeyClass's start note from a click, and a KeyBrd page shown through a PageHarness. The
 * fixture shows the page in its own area at y 315 and clears the harness record, so
 * harness->sent(n) returns only the test's own MIDI as hex strings. Key k at octave o plays note
 * 12 * o + k, so key 0 at octave 3 is note 36 (0x24) and key 19 at octave 9 is 127.
 */
#include "core/dialogs/KeyBrd.h"
#include "core/dialogs/OctaveKeyClass.h"
#include "core/dialogs/PageCode.h"
#include "core/dialogs/PianoKey.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/WheelCnt.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct Keyboard : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    KeyBrd* panel = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        auto* s = &harness->state();
        harness->add(
            PageCode::keyboard, [s] { return std::make_unique<KeyBrd>(*s); }, PageHost::Area::own);
        panel = &dynamic_cast<KeyBrd&>(harness->show(PageCode::keyboard));
        panel->setBounds(16, 315, KeyBrd::width, KeyBrd::height);
        // forget discards what the harness has recorded so far, so each test starts with an empty
        // send list.
        harness->forget();
    }
    void TearDown() override { harness.reset(); }

    PianoKey& key(int index) { return panel->getKey(index); }
};
} // namespace

TEST(PianoKey, VelocityComesFromWhereTheKeyIsStruck)
{
    struct Case
    {
        PianoKey::Shape shape;
        int y;
        int velocity;
    };
    // White keys give 0 up to y 114, then y - 114 up to 127 at y 241, then 368 - y (250 gives
    // 118), and 0 at 370; 371 is past the key and gives -1. Black keys give y up to 127 and 254 -
    // y after it (236 gives 18). Both pad cases give 100.
    const Case cases[] = {
        {PianoKey::white, 0, 0},     {PianoKey::white, 114, 0},   {PianoKey::white, 200, 86},
        {PianoKey::white, 241, 127}, {PianoKey::white, 242, 126}, {PianoKey::white, 250, 118},
        {PianoKey::white, 370, 0},   {PianoKey::white, 371, -1},  {PianoKey::black, 0, 0},
        {PianoKey::black, 127, 127}, {PianoKey::black, 128, 126}, {PianoKey::black, 236, 18},
        {PianoKey::pad, 5, 100},     {PianoKey::pad, 95, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PianoKey::velocityAt(c.shape, c.y), c.velocity) << "shape " << c.shape << " y " << c.y;
}

TEST(KeyBrdLetters, TheMiddleRowIsWhiteAndTheRowAboveBlack)
{
    // Home-row letters give the white keys and the letters above give the black keys between them.
    // Upper case maps like lower case, and q, r, i, z, digits and space give -1.
    const std::pair<char, int> cases[] = {
        {'a', 0}, {'w', 1},  {'s', 2},  {'e', 3},  {'d', 4},  {'f', 5},  {'t', 6},  {'g', 7},  {'y', 8},
        {'h', 9}, {'u', 10}, {'j', 11}, {'k', 12}, {'o', 13}, {'l', 14}, {'p', 15}, {';', 16}, {'\'', 17},
        {'A', 0}, {'K', 12}, {'q', -1}, {'r', -1}, {'i', -1}, {'z', -1}, {'1', -1}, {' ', -1}};
    for (const auto& [letter, index] : cases)
        EXPECT_EQ(KeyBrd::keyIndexForLetter(letter), index) << letter;
}

TEST(OctaveKeyClass, AClickChoosesTheWhiteKeyUnderIt)
{
    const float w = OctaveKeyClass::whiteKeyPixels;
    // The result is the MIDI note of the white key under x: the first three white keys give 0, 2
    // and 4, the eighth starts the next octave at 12, 21 keys in is 36, and the far positions give
    // 127.
    const std::pair<float, int> cases[] = {
        {0.0f, 0},      {w * 0.5f, 0},  {w * 1.5f, 2},   {w * 2.5f, 4},    {w * 3.5f, 5},
        {w * 6.5f, 11}, {w * 7.2f, 12}, {w * 21.1f, 36}, {w * 74.5f, 127}, {268.9f, 127},
    };
    for (const auto& [x, note] : cases)
        EXPECT_EQ(OctaveKeyClass::startNoteAt(x), note) << x;
    // x is divided by the scale first, so 2.5 keys at a scale of 2 is still note 4.
    EXPECT_EQ(OctaveKeyClass::startNoteAt(w * 2.5f * 2.0f, 2.0f), 4) << "the scale divides";
}

TEST_F(Keyboard, KeysPlayTheirNoteWithTheStrikesVelocityOnTheCurrentChannel)
{
    ASSERT_EQ(panel->getOctave(), 3);
    // y 241 is the peak of the white key's curve, so the velocity is 127 (7F).
    Mouse(key(0)).down(30, 241);
    Mouse(key(0)).up(30, 241);
    EXPECT_EQ(harness->sent(2), (std::vector<juce::String>{"90 24 7F", "80 24 00"})) << "note 36";

    // Channel 6 puts 5 in the low nibble of the status byte, giving 0x95 and 0x85.
    harness->state().setCurrentChannel(6);
    // Key 23 is note 36 + 23 = 59 (0x3B), and y 250 gives 118 (0x76).
    Mouse(key(23)).down(30, 250);
    EXPECT_TRUE(key(23).isPressed());
    EXPECT_EQ(key(23).getVelocity(), 118);
    Mouse(key(23)).up(30, 250);
    EXPECT_FALSE(key(23).isPressed());
    EXPECT_EQ(harness->sent(2), (std::vector<juce::String>{"95 3B 76", "85 3B 00"}))
        << "note 59 on channel 6";

    // Below its striking range a key plays nothing.
    Mouse(key(2)).down(30, 380).up(30, 380);
    Mouse(key(1)).down(20, 10).up(20, 10);
    EXPECT_EQ(harness->sent(2), (std::vector<juce::String>{"95 25 0A", "85 25 00"}))
        << "only the black key: note 37 at velocity 10";
}

TEST_F(Keyboard, NotesPastTheTopOfTheRangePlayNothing)
{
    // At octave 9 the base note is 108, so key 19 is 127 and every key above it would leave the
    // MIDI range.
    panel->setOctave(9);
    for (int k = 19; k < KeyBrd::keyCount; ++k)
        Mouse(key(k)).down(15, 200).up(15, 200);
    const auto sent = harness->sent(2);
    EXPECT_EQ(sent, (std::vector<juce::String>{"90 7F 56", "80 7F 00"})) << "only key 19: note 127";
    for (int k = 20; k < KeyBrd::keyCount; ++k)
        EXPECT_FALSE(key(k).isPressed()) << k;
}

TEST_F(Keyboard, AHeldMouseDraggedAcrossKeysPlaysEachInTurn)
{
    // From white key 0 over black key 1 to white key 2, button held (key 0
    // spans x 130 to 190 of the panel, black key 1 x 162 to 201 and y up to
    // 287, key 2 starts at x 190).
    Mouse m(key(0));
    m.down(10, 300); // velocity 254 - 186 = 68
    m.drag(20, 300); // still key 0
    m.drag(50, 100); // black key 1, velocity 100
    m.drag(80, 300); // white key 2, velocity 68
    m.up(80, 300);
    // Each change of key during the drag ends the old note before it starts the next.
    EXPECT_EQ(harness->sent(6), (std::vector<juce::String>{"90 24 44", "80 24 00", "90 25 64", "80 25 00",
                                                           "90 26 44", "80 26 00"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(key(k).isPressed()) << k;
}

TEST_F(Keyboard, TouchModePlaysKeysAsThePointerPassesOver)
{
    click(panel->getButton(KeyBrd::touchModeButton));
    ASSERT_TRUE(panel->isTouchMode());
    EXPECT_EQ(panel->getButton(KeyBrd::touchModeButton).caption, "Touch Mode ON");
    // The record is cleared so only the notes from the pointer passing over keys are counted.
    harness->forget();

    for (int k : {0, 2, 4})
    {
        Mouse(key(k)).enter(30, 241);
        EXPECT_TRUE(key(k).isPressed()) << k;
        Mouse(key(k)).exit(30, 241);
        EXPECT_FALSE(key(k).isPressed()) << k;
    }
    // Entering at y 241 plays at 127 as a click would, and leaving a key ends its note.
    EXPECT_EQ(harness->sent(6), (std::vector<juce::String>{"90 24 7F", "80 24 00", "90 26 7F", "80 26 00",
                                                           "90 28 7F", "80 28 00"}));

    // Without touch mode, passing over keys plays nothing.
    panel->setTouchMode(false);
    Mouse(key(5)).enter(30, 241).exit(30, 241);
    EXPECT_TRUE(harness->sent().empty());
}

TEST_F(Keyboard, LetterKeysPlayAndRepeatsAreIgnored)
{
    EXPECT_TRUE(panel->handleKey(juce::KeyPress('a', {}, 'a')));
    // The system's repeat of the held key.
    EXPECT_TRUE(panel->handleKey(juce::KeyPress('a', {}, 'a')));
    EXPECT_TRUE(key(0).isPressed());
    EXPECT_TRUE(panel->handleKey(juce::KeyPress('u', {}, 'u')));
    panel->letterUp('a');
    panel->letterUp('a'); // a second release is nothing
    panel->letterUp('u');
    // The repeated 'a' sends no second note-on and the second release no second note-off. Letters
    // play at velocity 100 (0x64); 'a' is note 36 and 'u', key 10, is note 46 (0x2E).
    EXPECT_EQ(harness->sent(4), (std::vector<juce::String>{"90 24 64", "90 2E 64", "80 24 00", "80 2E 00"}));

    // Keys that are not a piano key, and letters with Ctrl, are left to the
    // rest of the window.
    EXPECT_FALSE(panel->handleKey(juce::KeyPress('q', {}, 'q')));
    EXPECT_FALSE(panel->handleKey(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 'a')));
    EXPECT_TRUE(harness->sent().empty());
}

TEST_F(Keyboard, TheButtonsChooseTheChannelAndSilenceIt)
{
    panel->chooseChannel(5);
    EXPECT_EQ(harness->state().getCurrentChannel(), 5);
    EXPECT_EQ(panel->getButton(KeyBrd::channelButton).caption, "Channel  5");
    // Choosing a channel also sends a SysEx message, and the caption shows the number after two
    // spaces.
    EXPECT_EQ(harness->sent(1), (std::vector<juce::String>{"F0 07 41 01 00 40 04 F7"}));

    panel->handleKey(juce::KeyPress('d', {}, 'd'));
    harness->forget();
    // All Notes Off sends a note-off for each of the 128 notes on channel 5 (0x84) and releases
    // the key that 'd' held.
    click(panel->getButton(KeyBrd::allNotesOffButton));
    const auto sent = harness->sent(128);
    ASSERT_EQ(sent.size(), 128u);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(sent[static_cast<size_t>(note)],
                  "84 " + juce::String::toHexString(note).paddedLeft('0', 2).toUpperCase() + " 00");
    EXPECT_FALSE(key(4).isPressed());
}

TEST_F(Keyboard, WheelsSendBendAndModulationOnTheCurrentChannel)
{
    harness->state().setCurrentChannel(2);
    panel->getPitchWheel().setValue(127.0f, true);
    panel->getModWheel().setValue(5.0f, true);
    harness->requests();
    // On channel 2 the bend goes as E1 with 0 first and the wheel value second, and modulation
    // goes as controller 1.
    EXPECT_EQ(harness->sent(2), (std::vector<juce::String>{"E1 00 7F", "B1 01 05"}));
    // Released, the pitch wheel springs back to 63.
    Mouse(panel->getPitchWheel()).down(10, 50).up(10, 50);
    harness->requests();
    // The spring-back value 63 goes out as 3F.
    EXPECT_EQ(harness->sent(1), (std::vector<juce::String>{"E1 00 3F"}));

    // Moves elsewhere show only for the current channel.
    panel->wheelMoved(Page::Wheel::modulation, 3, 99);
    EXPECT_EQ(panel->getModWheel().getValue(), 5.0f);
    // Channel 2 is the current channel, so this move shows on the wheel.
    panel->wheelMoved(Page::Wheel::modulation, 2, 99);
    EXPECT_EQ(panel->getModWheel().getValue(), 99.0f);
    EXPECT_TRUE(harness->sent().empty()) << "showing a move sends nothing";
}

TEST_F(Keyboard, HidingThePanelEndsEveryNote)
{
    panel->handleKey(juce::KeyPress('g', {}, 'g'));
    Mouse(key(9)).down(30, 200);
    harness->forget();
    harness->close(PageCode::keyboard);
    // Closing the page sends one note-off for each of the two held notes, from 'g' and from key 9.
    const auto sent = harness->sent(2);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_FALSE(key(7).isPressed());
    EXPECT_FALSE(key(9).isPressed());
}

TEST_F(Keyboard, DraggingTheTopEdgeMovesThePanelAndReportsTheRelease)
{
    Mouse m(*panel);
    m.down(60, 20).drag(60, 120).up(60, 120);
    // The 100-pixel drag down from y 315 moves the panel to 415, and the release reports request
    // 126.
    EXPECT_EQ(panel->getY(), 415);
    const auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 126);

    // A press on the octave strip's part of the top edge is the strip's.
    Mouse(*panel).down(panel->getOctaveStrip().getX() + 5.0f, 20).drag(400, 200).up(400, 200);
    EXPECT_EQ(panel->getY(), 415);
    EXPECT_TRUE(harness->requests().empty());
}
