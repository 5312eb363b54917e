/*
 * Tests the central MIDI state against an instrument link that only answers when a test feeds it
 * bytes. LinkedState wraps a MidiCntrState: receive pushes incoming bytes through the state's
 * dispatch, sent returns what the state put on the output, and events returns the posted event
 * codes. The tests cover the identity exchange, routing of instrument SysEx to the mailbox,
 * reassembly of split SysEx, event codes for channel messages, and port scanning that writes
 * settings. They also cover bounded event lists, repair of the stored channel and reporting of a
 * settings file that cannot be saved. Some tests replace or delete the settings file in the
 * library folder and put it back or remove it at the end.
 */
#include "core/CentralEvent.h"
#include "core/MidiCntrState.h"
#include "model/FIFO_Class.h"
#include "model/UserFiles.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

// The central state on an instrument that answers nothing by itself: the
// tests play its part and hand over its messages.
namespace
{
// Reply the simulated instrument gives to an identity request; several tests reuse it to make the
// state identified.
const char* torenReply = "F0 7E 00 06 02 07 41 00 01 00 01 00 09 00 F7";
} // namespace

TEST(MidiCntrState, IdentityReplyNamesTheInstrumentAndAsksForItsPrograms)
{
    LinkedState link(SimulatedLink::silent());
    // Asking alone does not identify: the flag waits for a reply.
    link.state().requestIdentity();
    EXPECT_FALSE(link.state().isIdentified());
    const auto request = link.sent(1);
    ASSERT_FALSE(request.empty());
    EXPECT_EQ(request[0], "F0 7E 7F 06 01 F7");

    // The reply comes in only after the request has been checked, in the order a real exchange
    // has.
    link.receive(hex(torenReply));
    EXPECT_TRUE(link.state().isIdentified());
    EXPECT_EQ(link.state().getDeviceName(), "QUELLMAR TOREN");
    EXPECT_FALSE(link.state().isVersionMismatch());
    // Two codes, in this order, are posted by one matching reply.
    EXPECT_EQ(link.events(), (std::vector<int>{0x04000000, 0x03000000}));
    // "Level" of channel 16 at -1, then the request for master block 3.
    const auto sent = link.sent(8);
    // The checks index into the list, so the seven controller messages must come first and the
    // SysEx request eighth.
    ASSERT_GE(sent.size(), 8u);
    const char* level[] = {"BF 6E 01", "BF 6F 00", "BF 70 01", "BF 71 00",
                           "BF 72 14", "BF 76 3F", "BF 77 7F"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(sent[(size_t)i], level[i]);
    EXPECT_EQ(sent[7], "F0 07 41 01 00 04 00 00 00 03 00 00 F7");
}

TEST(MidiCntrState, VersionMismatchStaysAndSilencesLiveParameters)
{
    LinkedState link(SimulatedLink::silent());
    // This reply is accepted as an identity reply but not matched to a known instrument, so the
    // name falls back to a generic text and the mismatch flag is raised.
    link.receive(hex("F0 7E 00 06 02 07 41 00 02 00 F7"));
    EXPECT_EQ(link.state().getDeviceName(), "Connected - Device Unknown");
    EXPECT_TRUE(link.state().isVersionMismatch());
    link.receive(hex(torenReply));
    EXPECT_EQ(link.state().getDeviceName(), "QUELLMAR TOREN");
    EXPECT_TRUE(link.state().isVersionMismatch()) << "never cleared while running";

    link.forget();
    // After forget, sent is expected to be empty: with the mismatch flag set, this addressed
    // parameter change puts nothing on the link.
    link.state().sendAddressed(2, 1, 0, 1, 0, 20, -12);
    EXPECT_TRUE(link.sent().empty());
}

TEST(MidiCntrState, DispatchRoutesInstrumentMessages)
{
    LinkedState link(SimulatedLink::silent());
    auto& mailbox = link.state().deviceModel().mailbox();

    // Object messages from any device ID reach the mailbox without their 0xF0.
    link.receive(hex("F0 07 41 01 05 5A 05 00 0A 01 00 08 F7"));
    // The mailbox state number is compared as the code reports it after an object message arrives.
    EXPECT_EQ(mailbox.getState(), 2012);
    EXPECT_EQ(toHex(bytesOf(mailbox.takeMessage())), "07 41 01 05 5A 05 00 0A 01 00 08 F7");

    // Other manufacturers' and families' SysEx is dropped.
    link.receive(hex("F0 43 41 02 00 5A 01 F7"));
    link.receive(hex("F0 07 42 01 00 5A 01 F7"));
    // takeMessage still yields the first message, so neither foreign message replaced it in the
    // mailbox.
    EXPECT_EQ(toHex(bytesOf(mailbox.takeMessage())), "07 41 01 05 5A 05 00 0A 01 00 08 F7");

    // In transfer mode every instrument message goes to the mailbox.
    link.state().setTransferMode(true);
    // This message is not an object message; it reaches the mailbox only because transfer mode is
    // on.
    link.receive(hex("F0 07 41 01 00 02 00 00 03 01 05 01 00 F7"));
    EXPECT_EQ(toHex(bytesOf(mailbox.takeMessage())), "07 41 01 00 02 00 00 03 01 05 01 00 F7");
}

TEST(MidiCntrState, SysExInPiecesIsDispatchedOnce)
{
    LinkedState link(SimulatedLink::silent());
    link.receive(hex("F0 7E 00 06"));
    link.receive(hex("02 07 41 00"));
    // Two pieces without the closing 0xF7 leave the message pending and undispatched.
    EXPECT_FALSE(link.state().isIdentified());
    link.receive(hex("01 00 F7"));
    EXPECT_TRUE(link.state().isIdentified());
    // One code after the closing piece shows the joined message was dispatched once, not once per
    // piece.
    EXPECT_EQ(link.events(), (std::vector<int>{0x03000000}));

    // A continuation with nothing pending is ignored.
    link.receive(hex("01 02 03 F7"));
    // Bytes with no leading 0xF0 and nothing pending are dropped without an event.
    EXPECT_TRUE(link.events().empty());
}

TEST(MidiCntrState, IncomingChannelMessagesPostEvents)
{
    LinkedState link(SimulatedLink::silent());
    // Each case pairs a message with the codes it must post; the codes are built from the status,
    // channel and data bytes so each sum can be checked by hand.
    struct Case
    {
        const char* message;
        std::vector<int> events;
    } cases[] = {
        {"B2 07 64", {0x0B000000 + 2 * 0x100000 + 7 * 128 + 100}},
        {"B0 01 20", {0x0B000000 + 1 * 128 + 32}},
        {"B0 00 05", {}},
        {"B2 20 02", {}},                                     // bank select LSB only stored
        {"C2 05", {0x0C000000 + 2 * 0x100000 + 2 * 128 + 5}}, // uses the stored LSB
        {"C3 05", {0x0C000000 + 3 * 0x100000 + 5}},
        {"B0 7B 00", {}}, // all notes off
        {"80 3C 40", {}},
        {"90 3C 00", {}},
        {"93 3C 64", {static_cast<int>(0x90000000u + 4 * 0x10000 + 0x3C * 256 + 100)}},
        {"E0 00 40", {static_cast<int>(0xE0000000u + 1 * 0x10000 + 8192)}},
        {"D0 40", {}},
    };
    // One link serves all cases, so their order matters: the stored bank LSB from "B2 20 02" is
    // what "C2 05" reads.
    for (const auto& c : cases)
    {
        link.receive(hex(c.message));
        EXPECT_EQ(link.events(), c.events) << c.message;
    }
}

TEST(MidiCntrState, AnswerDuringScanStoresThePortsThatAnswered)
{
    LinkedState link(SimulatedLink::silent());
    link.state().setCandidatePorts(1, 1);
    link.receive(hex(torenReply));
    // Candidate ports alone change nothing; the input setting keeps its default.
    EXPECT_EQ(link.state().settings().get(SettingsList::Entry::midiInput), "-1")
        << "not scanning: settings untouched";

    link.state().setScanFlag(true);
    link.state().setCandidatePorts(3, 4);
    link.receive(hex(torenReply));
    // During a scan, the reply writes the answering candidate ports into the settings and saves
    // them to the file.
    EXPECT_EQ(link.state().settings().get(SettingsList::Entry::midiInput), "3");
    EXPECT_EQ(link.state().settings().get(SettingsList::Entry::midiOutput), "4");
    const auto saved =
        UserFiles::decodeSettings(UserFiles::libraryFile("queliptoren.dat").loadFileAsString());
    // In the decoded settings file, the input port is the item at index 1 and the output port the
    // item at index 2.
    EXPECT_EQ(saved[1], "3");
    EXPECT_EQ(saved[2], "4");
}

TEST(MidiCntrState, EventListsAreBounded)
{
    PortListGuard guard;
    MidiCntrState state;
    // More posts than the capacity, to show that excess posts are dropped.
    for (int i = 0; i < MidiCntrState::eventListCapacity + 1000; ++i)
    {
        state.postEvent(i);
        // Parameter indexes wrap at 2312, so entry 5 has index 5 and value 5.
        state.postParameterChange(i % 2312, i);
    }
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    state.takeEvents(codes, changes);
    EXPECT_EQ(codes.size(), MidiCntrState::eventListCapacity);
    EXPECT_EQ(changes.size(), MidiCntrState::eventListCapacity);
    // The last kept code is capacity - 1, so the earliest posts are kept and the later ones
    // dropped.
    EXPECT_EQ(codes.getLast(), MidiCntrState::eventListCapacity - 1);
    // Parameter-change item: high word 0x10000 + index, low word the value as 16 bits.
    EXPECT_EQ(changes[5], (static_cast<juce::int64>(0x10000 + 5) << 32) | 5);

    // takeEvents emptied the lists, so posting works again. The value -1 is kept as its low 16
    // bits, 0xFFFF.
    state.postParameterChange(10, -1);
    codes.clear();
    changes.clear();
    state.takeEvents(codes, changes);
    EXPECT_EQ(changes[0], (static_cast<juce::int64>(0x10000 + 10) << 32) | 0xFFFF);
}

TEST(MidiCntrState, StartUpRepairsTheChannelSetting)
{
    PortListGuard guard;
    // Stored channel texts that are out of the range 1 to 16, not numeric or empty become "1";
    // values in range stay as they are.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "1"}, {"17", "1"}, {"abc", "1"}, {"", "1"}, {"5", "5"}, {"16", "16"}, {"1", "1"}};
    for (const auto& [stored, expected] : cases)
    {
        auto items = UserFiles::defaultSettings();
        // Index 42 of the raw settings list is the item read back as Entry::channel.
        items.set(42, stored);
        ASSERT_TRUE(UserFiles::saveSettings(items));
        MidiCntrState state;
        EXPECT_EQ(state.settings().get(SettingsList::Entry::channel), expected) << stored;
        // The current channel starts at 1 whatever the stored setting is.
        EXPECT_EQ(state.getCurrentChannel(), 1) << stored;
        // Each start-up yields the same number of settings items, whatever the stored channel was.
        EXPECT_EQ(state.settings().size(), 50 + 32);
    }
    // Removes the settings file that the loop wrote.
    UserFiles::libraryFile("queliptoren.dat").deleteFile();
}

TEST(MidiCntrState, StartsOffLineWithoutAnyPort)
{
    PortListGuard guard;
    MidiCntrState state;
    EXPECT_FALSE(state.isInputOpen());
    EXPECT_FALSE(state.getOutput().isOpen());
    state.requestIdentity(); // dropped on the closed output
    state.openInput(1);
    // Opening port 1 with no ports listed fails, and the input number stays at -1.
    EXPECT_FALSE(state.isInputOpen());
    EXPECT_EQ(state.getInputNumber(), -1);
    EXPECT_FALSE(state.isIdentified());
}

TEST(MidiCntrState, SettingsThatCannotBeSavedAfterAnAnswerAreReportedWithTheReason)
{
    LinkedState link(SimulatedLink::silent());
    const auto settingsFile = UserFiles::libraryFile("queliptoren.dat");
    const auto before = settingsFile.loadFileAsString();
    // The file cannot be replaced: a folder has taken its name.
    ASSERT_TRUE(settingsFile.deleteFile());
    // A folder with a file inside now has the settings file's name, so a save must fail.
    ASSERT_TRUE(settingsFile.getChildFile("keep").create().wasOk());
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    // Drains codes posted so far, so the later check sees only what the reply posted.
    link.state().takeEvents(codes, changes);

    link.state().setScanFlag(true);
    link.state().setCandidatePorts(3, 4);
    link.receive(hex(torenReply));
    codes.clear();
    link.state().takeEvents(codes, changes);
    // The failed save after the scan answer is reported as an event and is not thrown.
    EXPECT_TRUE(codes.contains(CentralEvent::saveFailed()));
    const auto problem = link.state().getLastSaveProblem();
    EXPECT_EQ(problem.file, "queliptoren.dat");
    EXPECT_TRUE(problem.reason.startsWith("the file cannot be replaced: ")) << problem.reason;
    EXPECT_EQ(UserFiles::describe(problem), "Could not save queliptoren.dat: " + problem.reason + ".");

    // Everything saved as at quit: the same file is named, the banks saved.
    const auto problems = link.state().saveAll();
    // Only the settings file fails; the other files saved by saveAll add no problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "queliptoren.dat");
    // The failed save left the folder and its content in place.
    EXPECT_TRUE(settingsFile.getChildFile("keep").existsAsFile());
    settingsFile.deleteRecursively();
    // Removes the folder and writes back the settings text read at the start.
    ASSERT_TRUE(settingsFile.replaceWithText(before));
}
