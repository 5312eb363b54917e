/*
 * Tests of the plugin processor as a host sees it: its parameter table and value texts, which
 * changes reach host listeners and when, the 64 host programs, the bank and current-program
 * chunks, the sample-rate codes, the host-side events processBlock posts, the state file written
 * at teardown and the editor's size limits. Each test gets the Processor fixture, a fresh
 * processor whose port-list guard outlives it. chunkOf builds chunks in the layout the processor
 * writes, and drainHostEvents collects what processBlock queued. Waits go through runPosted and
 * waitFor, because announcements and dialog updates arrive on posted messages.
 */
#include "app/PlugSEAudioProcessor.h"
#include "app/PlugSEAudioProcessorEditor.h"
#include "model/FactoryData.h"
#include "model/ObjProgramEditClass.h"
#include "model/UserFiles.h"
#include "ui/MainComp.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace toren::test;

namespace
{
// The chunk is the tag, then the version text, then the body, with no separators. For example,
// "TorenPluginSettings" (19 bytes) plus "Version100" (10) gives the 29-byte header that
// CurrentProgramChunk expects before its 300-byte program.
juce::MemoryBlock chunkOf(const char* tag, const juce::MemoryBlock& body, const char* version = "Version100")
{
    juce::MemoryBlock chunk(tag, std::strlen(tag));
    chunk.append(version, std::strlen(version));
    chunk.append(body.getData(), body.getSize());
    return chunk;
}

// The host-event queue is drained before the central state's events are taken, so the codes
// include what processBlock queued. The change values taken with them are dropped; only the codes
// are compared.
std::vector<int> drainHostEvents(PlugSEAudioProcessor& p)
{
    p.getHostEventQueue().drain();
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    p.getCentralState().takeEvents(codes, changes);
    return std::vector<int>(codes.begin(), codes.end());
}

// Members are built in declaration order and destroyed in reverse, so the guard exists before the
// processor and is still there while the processor is torn down.
struct Processor : ::testing::Test
{
    PortListGuard guard;
    std::unique_ptr<PlugSEAudioProcessor> processor = std::make_unique<PlugSEAudioProcessor>();
    MidiCntrState& state() { return processor->getCentralState(); }
};
} // namespace

TEST_F(Processor, HostSeesTheParameterTable)
{
    auto& p = *processor;
    EXPECT_EQ(p.getName(), "Quellmar VST");
    const auto& parameters = p.getParameters();
    ASSERT_EQ(parameters.size(), 2312);

    // Indices 0 to 255 are sixteen slots for each channel (250 = 15 × 16 + 10, Level of channel
    // 16). Then come 128 MIDI controllers for each channel: 256 + 2 × 128 + 7 is controller 7 of
    // channel 3. The globals follow from 2304. getName with a short limit cuts the channel suffix
    // off, as the check on 250 with 5 shows.
    const std::pair<int, const char*> names[] = {{250, "Level Ch.16"},
                                                 {256 + 2 * 128 + 7, "MIDI 7 Ch.3"},
                                                 {2305, "Playing Mode"},
                                                 {14, "Index 214 Ch.1"},
                                                 {2311, "AUX 2 Ovr Mod"}};
    for (auto [index, name] : names)
        EXPECT_EQ(parameters[index]->getName(1024), juce::String(name)) << index;
    EXPECT_EQ(parameters[250]->getName(5), "Level");

    // Level runs from -96 to 24 dB, so 24 is 1.0 and "-96" reads back as 0.0. A pan of 0 is the
    // centre, 0.5, and normalized 0.0 reads as "L: 64".
    state().setHostParameter(9, 0, false);    // Pan centre
    state().setHostParameter(10, 24, false);  // Level top
    state().setHostParameter(2305, 2, false); // multi mode
    EXPECT_FLOAT_EQ(parameters[9]->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(parameters[10]->getValue(), 1.0f);
    EXPECT_EQ(parameters[2305]->getText(parameters[2305]->getValue(), 1024), "MULTI");
    EXPECT_EQ(parameters[10]->getText(parameters[10]->getValue(), 1024), "24 dB");
    EXPECT_EQ(parameters[9]->getText(0.0f, 1024), "L: 64");
    EXPECT_FLOAT_EQ(parameters[10]->getValueForText("-96"), 0.0f);

    // The host cannot set a value.
    parameters[10]->setValueNotifyingHost(0.0f);
    EXPECT_EQ(state().getHostParameter(10), 24);
    EXPECT_FALSE(parameters[10]->isAutomatable());
    for (auto* parameter : parameters)
    {
        EXPECT_GE(parameter->getDefaultValue(), 0.0f);
        EXPECT_LE(parameter->getDefaultValue(), 1.0f);
    }
}

TEST_F(Processor, UserChangesAreReportedToTheHost)
{
    struct Listener : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> changes;
        // Only calls made with the notify flag set reach audioProcessorParameterChanged at once.
        // Level -36 is (-36 + 96) / 120 = 0.5 of the range.
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
        {
            changes.emplace_back(index, value);
        }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    } listener;
    processor->addListener(&listener);
    state().setHostParameter(10, -36, true);
    state().setHostParameter(9, 32, false); // not told on the spot
    processor->removeListener(&listener);
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].first, 10);
    EXPECT_FLOAT_EQ(listener.changes[0].second, 0.5f);
}

// Values that change without telling the host on the spot (a host program
// applied, the instrument's own change) are announced on the central state's
// next notice, each changed one once, and nothing else.
TEST_F(Processor, ValuesChangedBehindTheHostsBackAreAnnounced)
{
    struct Listener : juce::AudioProcessorListener
    {
        std::map<int, std::vector<float>> changes;
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
        {
            changes[index].push_back(value);
        }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    } listener;
    auto& p = *processor;
    const auto& parameters = p.getParameters();
    // Runs the posted messages, then waits until the processor has finished announcing. The first
    // call absorbs what start-up changed before the listener is added, so that none of it is
    // counted below.
    const auto announced = [&] { return runPosted() && waitFor([&] { return !p.isAnnouncing(); }); };
    ASSERT_TRUE(announced()); // what start-up changed
    p.addListener(&listener);

    p.setCurrentProgram(1); // "Hip Hop": multi mode
    ASSERT_TRUE(announced());
    ASSERT_EQ(listener.changes.count(2305), 1u) << "the playing mode";
    EXPECT_EQ(listener.changes[2305], std::vector<float>{parameters[2305]->getValue()});
    // Each value is announced once, and only values that differ from their default are, so a host
    // program that leaves a parameter at its default adds no entry.
    for (const auto& [index, values] : listener.changes)
    {
        EXPECT_EQ(values.size(), 1u) << index;
        EXPECT_NE(values.back(), parameters[index]->getDefaultValue())
            << "unchanged values are not told " << index;
    }

    listener.changes.clear();
    // A quiet set reports nothing at once; the next notice carries it, and nothing else.
    state().setHostParameterQuiet(10, -12, false); // the instrument moved channel 1's level
    ASSERT_TRUE(announced());
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[10], std::vector<float>{parameters[10]->getValue()});

    listener.changes.clear();
    // A value already told on the spot is not announced again by the next notice: exactly one call
    // arrives for 11.
    state().setHostParameter(11, 5, true); // told on the spot, and only then
    ASSERT_TRUE(announced());
    EXPECT_EQ(listener.changes[11].size(), 1u);
    p.removeListener(&listener);
}

// Renamed controller rows reach the host on the central state's notice of the
// change, whether or not the host has prepared the processor to play.
TEST_F(Processor, RenamedControllerRowsAreAnnouncedToTheHost)
{
    struct Listener : juce::AudioProcessorListener
    {
        int infoChanges = 0;
        void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
        {
            infoChanges += details.parameterInfoChanged ? 1 : 0;
        }
    } listener;
    // The predicate is never true, so this is a 50 ms pause that lets notices still pending pass
    // before the listener is added.
    waitFor([] { return false; }, 50);
    processor->addListener(&listener);
    const int before = state().getParameterNamesVersion();
    // Tries channel 1's program IDs from 2 upward until one changes the parameter names version,
    // which shows that a row was renamed.
    for (int id = 2; id < 200 && state().getParameterNamesVersion() == before; ++id)
        state().setHostParameter(11, id, false);
    ASSERT_NE(state().getParameterNamesVersion(), before) << "some factory program renames a row";
    EXPECT_TRUE(waitFor([&] { return listener.infoChanges > 0; }, 2000));
    // The announcement arrives without the host-event queue running: the processor was never
    // prepared.
    EXPECT_FALSE(processor->getHostEventQueue().isRunning()) << "no ticking needed for it";

    // A change that renames nothing is not announced.
    waitFor([] { return false; }, 50);
    listener.infoChanges = 0;
    state().setHostParameter(10, -12, false);
    waitFor([] { return false; }, 50);
    EXPECT_EQ(listener.infoChanges, 0);
    processor->removeListener(&listener);
}

// The host-event queue ticks only while an audio thread can fill it.
TEST_F(Processor, HostEventQueueRunsOnlyWhilePrepared)
{
    auto& queue = processor->getHostEventQueue();
    EXPECT_FALSE(queue.isRunning());
    processor->prepareToPlay(48000.0, 256);
    EXPECT_TRUE(queue.isRunning());
    // Codes are status, channel, first data byte and second data byte, one byte each. 0x90012040
    // is a note-on on channel 1, note 0x20, velocity 0x40.
    ASSERT_TRUE(queue.push(0x90012040));
    EXPECT_TRUE(waitFor([&] { return queue.pending() == 0; }, 2000)) << "drained by its timer";
    processor->releaseResources();
    EXPECT_FALSE(queue.isRunning());
}

TEST_F(Processor, HostPrograms)
{
    auto& p = *processor;
    // Each name is 24 characters, padded with spaces. A slot with no program shows 24 dashes.
    EXPECT_EQ(p.getNumPrograms(), 64);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_EQ(p.getProgramName(0).trimEnd(), "EDM");
    EXPECT_EQ(p.getProgramName(1).trimEnd(), "Hip Hop");
    EXPECT_EQ(p.getProgramName(2).trimEnd(), "Rock");
    EXPECT_EQ(p.getProgramName(40), "------------------------");

    // Names are cut to 24 characters, and an empty name becomes 24 spaces.
    p.changeProgramName(5, "An Arrangement With Thirty Chars");
    EXPECT_EQ(p.getProgramName(5), "An Arrangement With Thir");
    p.changeProgramName(6, "");
    EXPECT_EQ(p.getProgramName(6), juce::String::repeatedString(" ", 24));

    // Choosing a host program applies its channel programs and globals.
    const auto preset = FactoryData::hostPreset(1);
    const auto* b = static_cast<const juce::uint8*>(preset.getData());
    p.setCurrentProgram(1);
    EXPECT_EQ(p.getCurrentProgram(), 1);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(state().getHostParameter(c * 16 + 11), b[24 + 2 * c] * 256 + b[25 + 2 * c]) << c;
    EXPECT_EQ(state().getHostParameter(2304), b[56] * 256 + b[57]);
    // Numbers outside 0 to 63 are ignored and leave program 1 current.
    p.setCurrentProgram(64);
    p.setCurrentProgram(-1);
    EXPECT_EQ(p.getCurrentProgram(), 1);
}

TEST_F(Processor, HostProgramChoiceGoesToTheOpenSlotDialog)
{
    PlugSEAudioProcessorEditor editor(*processor);
    std::vector<std::pair<int, juce::String>> shown;
    // While the host-program dialog is open, a program choice is only shown in the dialog, through
    // this updater, on a posted message. It is neither applied nor queued as a pending host
    // action.
    processor->hostProgramSlotUpdater = [&](int index, const juce::String& name)
    { shown.emplace_back(index, name); };
    processor->getUiSession().hostProgramDialogOpen = true;
    state().setHostParameter(11, 77, false);

    processor->setCurrentProgram(2);
    EXPECT_EQ(state().getHostParameter(11), 77) << "not applied while the dialog is open";
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }));
    EXPECT_EQ(shown[0].first, 2);
    EXPECT_EQ(shown[0].second.trimEnd(), "Rock");
    EXPECT_TRUE(processor->takePendingHostActions().isEmpty());
    processor->getUiSession().hostProgramDialogOpen = false;
}

TEST_F(Processor, BankChunkRoundTrip)
{
    auto& p = *processor;
    for (int i = 0; i < 64; ++i)
        p.changeProgramName(i, "Slot " + juce::String(i));
    juce::MemoryBlock chunk;
    p.getStateInformation(chunk);
    // A 25-byte header ("TorenPluginBank" and "Version100") plus 64 programs of 300 bytes each
    // makes 19,225 bytes.
    ASSERT_EQ(chunk.getSize(), 25u + 64u * 300u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(chunk.getData()), 25),
              "TorenPluginBankVersion100");

    PlugSEAudioProcessor other;
    other.setStateInformation(chunk.getData(), (int)chunk.getSize());
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(other.getProgramName(i).trimEnd(), "Slot " + juce::String(i));
    juce::MemoryBlock again;
    other.getStateInformation(again);
    EXPECT_EQ(again, chunk);

    // A shorter chunk changes only the programs it covers; a wrong header nothing.
    PlugSEAudioProcessor third;
    // 25 + 300 + 3 bytes cover program 0 fully and only the first three bytes of program 1. "Slo"
    // overwrites the start of "Hip Hop", giving "Slo Hop".
    third.setStateInformation(chunk.getData(), 25 + 300 + 3);
    EXPECT_EQ(third.getProgramName(0).trimEnd(), "Slot 0");
    EXPECT_EQ(third.getProgramName(1).trimEnd(), "Slo Hop");
    auto wrong = chunk;
    // With byte 3 of the header changed, the whole chunk is refused. So are a header alone, a null
    // pointer and a negative size: program 2 keeps "Rock".
    static_cast<char*>(wrong.getData())[3] = 'X';
    third.setStateInformation(wrong.getData(), (int)wrong.getSize());
    EXPECT_EQ(third.getProgramName(2).trimEnd(), "Rock");
    third.setStateInformation(chunk.getData(), 15); // header only
    third.setStateInformation(nullptr, 100);
    third.setStateInformation(chunk.getData(), -5);
    EXPECT_EQ(third.getProgramName(2).trimEnd(), "Rock");
}

TEST_F(Processor, CurrentProgramChunk)
{
    auto& p = *processor;
    p.changeProgramName(0, "Tonight");
    state().hostParameters().setValue(2 * 16 + 11, 1234);
    state().hostParameters().setValue(2304, 300);
    state().hostParameters().setValue(2305, 2);
    state().hostParameters().setValue(2306, 1500);
    state().hostParameters().setValue(2311, 255);

    juce::MemoryBlock chunk;
    p.getCurrentProgramStateInformation(chunk);
    // 29 header bytes plus one 300-byte program. In the program, the name is at 0 to 23 and
    // channel 2's program at 24 + 2 × 2 = 28. Parameter 2304 is at 56 and 57, the playing mode at
    // 58, parameter 2306 at 59 and 60, and parameter 2311 at 66.
    ASSERT_EQ(chunk.getSize(), 329u);
    const auto* b = static_cast<const juce::uint8*>(chunk.getData());
    EXPECT_EQ(juce::String::fromUTF8((const char*)b, 29), "TorenPluginSettingsVersion100");
    EXPECT_EQ(juce::String::fromUTF8((const char*)b + 29, 24).trimEnd(), "Tonight");
    EXPECT_EQ(b[29 + 24 + 4] * 256 + b[29 + 25 + 4], 1234);
    EXPECT_EQ(b[29 + 56] * 256 + b[29 + 57], 300);
    EXPECT_EQ(b[29 + 58], 2);
    EXPECT_EQ(b[29 + 59] * 256 + b[29 + 60], 1500);
    EXPECT_EQ(b[29 + 66], 255);
    // Bytes 67 to 299 come from the stored host program.
    const auto stored = FactoryData::hostPreset(0);
    EXPECT_EQ(std::memcmp(b + 29 + 67, static_cast<const juce::uint8*>(stored.getData()) + 67, 233), 0);
    EXPECT_EQ(p.getProgramName(0).trimEnd(), "Tonight") << "the bank itself is not changed";

    PlugSEAudioProcessor other;
    other.setCurrentProgramStateInformation(chunk.getData(), (int)chunk.getSize());
    auto& o = other.getCentralState();
    EXPECT_EQ(o.getHostParameter(2 * 16 + 11), 1234);
    EXPECT_EQ(o.getHostParameter(2304), 300);
    EXPECT_EQ(o.getHostParameter(2305), 2);
    EXPECT_EQ(o.getHostParameter(2311), 255);
    // Loading the chunk fills the bank's scratch program with the 300 bytes; the bank's own slots
    // keep their names.
    EXPECT_EQ(o.hostProgramBank().scratch(), juce::MemoryBlock(b + 29, 300));
    EXPECT_NE(other.getProgramName(0).trimEnd(), "Tonight") << "not stored into the bank";

    // Too short or a wrong header: ignored.
    PlugSEAudioProcessor third;
    // One byte short of 329, or a header with byte 0 lowercased: both are ignored, so parameter
    // 2304 never becomes 300.
    third.setCurrentProgramStateInformation(chunk.getData(), 328);
    auto wrong = chunk;
    static_cast<char*>(wrong.getData())[0] = 't';
    third.setCurrentProgramStateInformation(wrong.getData(), (int)wrong.getSize());
    EXPECT_NE(third.getCentralState().getHostParameter(2304), 300);
}

TEST_F(Processor, CurrentProgramChunkIsSentToTheInstrument)
{
    // The fixture's processor is dropped first, so that only one processor runs against the link.
    // connected is declared before link, so the link is destroyed first.
    processor.reset();
    SimulatedLink link;
    PlugSEAudioProcessor connected; // goes before the link
    auto& state = connected.getCentralState();
    link.connect(state);

    // The block starts zeroed. Channel c's program is c + 1 in the low byte at 25 + 2c, the multi
    // is 1 × 256 + 44 = 300, and byte 58 sets playing mode 2. That makes 18 changes for the
    // instrument: 16 channel programs, the multi and the playing mode.
    juce::MemoryBlock block(300, true);
    auto* b = static_cast<juce::uint8*>(block.getData());
    PlugBank::writeName(b, "Gig");
    for (int c = 0; c < 16; ++c)
        b[25 + 2 * c] = (juce::uint8)(c + 1);
    b[56] = 1;
    b[57] = 44; // multi 300
    b[58] = 2;
    const auto chunk = chunkOf("TorenPluginSettings", block);
    connected.setCurrentProgramStateInformation(chunk.getData(), (int)chunk.getSize());

    ASSERT_TRUE(waitFor([&] { return link.instrument().live().changes().size() >= 18; }));
    // Nothing more is on its way once a marker sent behind it all has arrived.
    ASSERT_TRUE(link.flush(state.getOutput()));
    link.settle();
    auto& live = link.instrument().live();
    EXPECT_EQ(live.multi(), 300);
    EXPECT_EQ(live.parameter({0, 12, 0, 0, 0, 11}), 2);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(live.channelProgram(c), c + 1) << c;
    EXPECT_EQ(live.changes().size(), 18u);
}

TEST_F(Processor, SampleRateCodes)
{
    // Each rate has its own code, and a rate not in the list (22050, or 0) falls back to code 0.
    // The rate and block size are stored as given either way.
    const std::pair<double, int> codes[] = {{44100.0, 0},  {48000.0, 1},  {88200.0, 2}, {96000.0, 3},
                                            {176400.0, 4}, {192000.0, 5}, {22050.0, 0}, {0.0, 0}};
    for (auto [rate, code] : codes)
    {
        processor->prepareToPlay(rate, 256);
        EXPECT_EQ(state().getSampleRateCode(), code) << rate;
        EXPECT_EQ(state().getSampleRate(), rate);
        EXPECT_EQ(state().getBlockSize(), 256);
    }
}

TEST_F(Processor, ProcessBlockPostsHostSideEvents)
{
    auto& p = *processor;
    juce::AudioBuffer<float> audio(2, 64);
    audio.clear();
    audio.setSample(0, 3, 0.25f);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(3, 60, (juce::uint8)100), 0);
    midi.addEvent(juce::MidiMessage::noteOff(3, 60), 1);
    // A note-on with velocity 0 is posted as a note-off (0x80), with no velocity byte.
    midi.addEvent(juce::MidiMessage::noteOn(3, 61, (juce::uint8)0), 2); // a note-off
    midi.addEvent(juce::MidiMessage::controllerEvent(16, 7, 99), 3);
    // Controller 0 posts nothing. Controller 32 on MIDI channel 2 posts its event and also records
    // bank LSB 3 for channel index 1, as does the program change that follows.
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 0, 5), 4); // posts nothing
    midi.addEvent(juce::MidiMessage::controllerEvent(2, 32, 3), 5);
    midi.addEvent(juce::MidiMessage::programChange(2, 9), 6);
    midi.addEvent(juce::MidiMessage::pitchWheel(4, 16383), 7);
    midi.addEvent(juce::MidiMessage::allNotesOff(5), 8);
    // A long SysEx and a clock from the host post nothing.
    const juce::uint8 sysex[] = {0xF0, 0x07, 0x41, 0x01, 0x00, 0x20, 0x00, 0x00, 0x01, 0xF7, 0, 0};
    midi.addEvent(juce::MidiMessage(sysex, 10), 9);
    midi.addEvent(juce::MidiMessage::midiClock(), 10);
    p.processBlock(audio, midi);

    // processBlock takes every MIDI event out of the buffer and leaves the audio untouched.
    EXPECT_TRUE(midi.isEmpty());
    EXPECT_EQ(audio.getSample(0, 3), 0.25f);
    std::vector<int> expected = {
        (int)(0x90000000u + 3 * 0x10000u + 60 * 256 + 100),
        (int)(0x80000000u + 3 * 0x10000u + 60),
        (int)(0x80000000u + 3 * 0x10000u + 61),
        (int)(0xB0000000u + 16 * 0x10000u + 7 * 256 + 99),
        (int)(0xB0000000u + 2 * 0x10000u + 32 * 256 + 3),
        (int)(0xC0000000u + 2 * 0x10000u + 9),
        (int)(0xE0000000u + 4 * 0x10000u + 16383),
    };
    // All-notes-off on channel 5 is expanded into one note-off for each of the 128 notes.
    for (int note = 0; note < 128; ++note)
        expected.push_back((int)(0x80000000u + 5 * 0x10000u + (unsigned)note));
    EXPECT_EQ(drainHostEvents(p), expected);
    EXPECT_EQ(state().getHostSideBankLsb(1), 3);
    EXPECT_EQ(state().getHostSideProgram(1), 9);

    // A changed host rate is noticed in the block.
    p.setRateAndBufferSizeDetails(96000.0, 64);
    p.processBlock(audio, midi);
    EXPECT_EQ(state().getSampleRateCode(), 3);
}

TEST_F(Processor, StateFileIsWrittenAtTeardown)
{
    // The file is deleted first, so the check can only pass if the processor's destructor writes
    // it. Its contents must equal the 329-byte current-program chunk taken just before teardown.
    const auto file = PlugSEAudioProcessor::stateFile();
    file.deleteFile();
    EXPECT_EQ(file.getFileName(), "preset.torenarr");
    EXPECT_EQ(file.getParentDirectory(), UserFiles::libraryFolder());
    state().hostParameters().setValue(3 * 16 + 11, 77);
    const auto expected = processor->currentProgramChunk();
    processor.reset();
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.getSize(), 329u);
}

TEST_F(Processor, EditorSizeAndLimits)
{
    // The editor opens at the size stored in the processor. After the editor is destroyed, the
    // processor holds the last size the editor had.
    processor->editorWidth = 900;
    processor->editorHeight = 600;
    {
        PlugSEAudioProcessorEditor editor(*processor);
        EXPECT_EQ(editor.getWidth(), 900);
        EXPECT_EQ(editor.getHeight(), 600);
        auto* constrainer = editor.getConstrainer();
        ASSERT_NE(constrainer, nullptr);
        EXPECT_EQ(constrainer->getMinimumWidth(), 150);
        EXPECT_EQ(constrainer->getMinimumHeight(), 452);
        EXPECT_EQ(constrainer->getMaximumWidth(), 1233);
        EXPECT_EQ(constrainer->getMaximumHeight(), 1070);
        editor.setSize(1000, 700);
        EXPECT_EQ(editor.getMainComp().getBounds(), juce::Rectangle<int>(0, 0, 1000, 700));
        juce::ResizableCornerComponent* corner = nullptr;
        for (auto* child : editor.getChildren())
            if (auto* c = dynamic_cast<juce::ResizableCornerComponent*>(child))
                corner = c;
        ASSERT_NE(corner, nullptr);
        // The resize corner is 16 by 16 at the bottom right: 1000 − 16 = 984 and 700 − 16 = 684.
        EXPECT_EQ(corner->getBounds(), juce::Rectangle<int>(984, 684, 16, 16));
    }
    EXPECT_EQ(processor->editorWidth, 1000);
    EXPECT_EQ(processor->editorHeight, 700);
}
