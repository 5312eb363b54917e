/*
 * Tests MidiCntrState's live parameter handling end to end, with a simulated instrument on its
 * ports and test banks loaded into the device model. Setting a host parameter stores it, posts a
 * change and sends the matching run, SysEx select or plain controller, unless the output is closed
 * or the version mismatches. A program change loads the edit buffer and derives mixing parameters
 * and controller lists. Instrument input updates the table without echo. Master data and host
 * program blocks are reconciled, applied and resent.
 */
#include "core/MidiCntrState.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMasterClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;
using Live = InstrumentLiveState;

namespace
{
// Program fields the channel parameters are derived from.
struct ProgramFields
{
    int level = 0; // byte 80, signed
    int pan = 0;   // byte 83, signed
    int flags108 = 0;
    int insert = 0; // 16-bit at 109
    int send1 = 0;  // byte 111
    int send2 = 0;  // byte 112
    int aux1 = 0;   // 16-bit at 121
    int aux2 = 0;   // 16-bit at 133
    // Virtual parameters and controller assignments handed to the program builder.
    std::vector<modeltest::VirtualParameter> parameters;
    std::vector<modeltest::Assignment> assignments;
};

// Builds a program record with the name, parameters and assignments, then writes each field over
// it at its offset. Level and pan go in as their low byte, so -20 is stored as 0xEC.
modeltest::Bytes program(const std::string& name, const ProgramFields& f)
{
    modeltest::ProgramPlan shape;
    shape.name = name;
    shape.parameters = f.parameters;
    shape.assignments = f.assignments;
    auto r = modeltest::programRecord(shape);
    modeltest::put(r, 80, {f.level & 0xFF});
    modeltest::put(r, 83, {f.pan & 0xFF});
    modeltest::put(r, 108, {f.flags108});
    modeltest::putU16(r, 109, f.insert);
    modeltest::put(r, 111, {f.send1, f.send2});
    modeltest::putU16(r, 121, f.aux1);
    modeltest::putU16(r, 133, f.aux2);
    return r;
}

// The system with the simulated instrument on its ports and test banks in
// its device model.
struct LiveLink : ::testing::Test
{
    std::unique_ptr<LinkedState> link;
    MidiCntrState* state = nullptr;

    // link->forget() runs here and between test steps, so that each check sees only the messages,
    // changes and events of its own step.
    void SetUp() override
    {
        link = std::make_unique<LinkedState>();
        state = &link->state();
        link->forget();
    }

    void TearDown() override { link.reset(); }

    ZP8Class& model() { return state->deviceModel(); }
    TorenSimulator& instrument() { return link->instrument(); }

    void loadPrograms(const std::map<int, modeltest::Bytes>& programs)
    {
        // Programs go into a bank of 4095 slots filled only at the given IDs; chains below use
        // 8192 slots.
        const int kind = toren::kind::program;
        model().programBank().bank().load(
            kind, modeltest::toBlock(modeltest::bankImage(kind, 4095, programs)), 4095);
    }

    void loadChains(const std::map<int, modeltest::Bytes>& chains)
    {
        const int kind = toren::kind::fxChain;
        model().fxChains().bank().load(kind, modeltest::toBlock(modeltest::bankImage(kind, 8192, chains)),
                                       8192);
    }
};

using Sent = std::vector<juce::String>;

// Expected texts of an addressed run: the address on controllers 110 onward, then the value's high
// and low halves on 118 and 119.
Sent addressedRun(int status, std::initializer_list<int> address, int high, int low)
{
    Sent out;
    int cc = 110;
    for (int a : address)
        out.push_back(toHex({(juce::uint8)status, (juce::uint8)cc++, (juce::uint8)a}));
    out.push_back(toHex({(juce::uint8)status, 118, (juce::uint8)high}));
    out.push_back(toHex({(juce::uint8)status, 119, (juce::uint8)low}));
    return out;
}
} // namespace

TEST_F(LiveLink, LevelAndPanReachTheInstrumentAsAddressedParameters)
{
    // "Level" of channel 3 at -12.
    state->setHostParameter(2 * 16 + 10, -12, false);
    // Index 2 * 16 + 10 is channel index 2, position 10, and is also the 42 in the posted change.
    // -12 + 8192 = 63 * 128 + 116 gives 63 and 116.
    EXPECT_EQ(link->sent(7), addressedRun(0xB2, {1, 0, 1, 0, 20}, 63, 116));
    EXPECT_EQ(instrument().live().parameter({2, 1, 0, 1, 0, 20}), -12);
    EXPECT_EQ(state->getHostParameter(2 * 16 + 10), -12);
    EXPECT_EQ(link->changes(), (std::vector<std::pair<int, int>>{{42, -12}}));
    link->forget();

    // "Pan" of channel 1 at -64: controller 10 first, then the run.
    state->setHostParameter(9, -64, false);
    // Pan also sends controller 10 ahead of the run, with -64 mapped to 0 there. The run carries
    // -64 + 8192 = 63 * 128 + 64.
    auto expected = addressedRun(0xB0, {1, 0, 1, 0, 22}, 63, 64);
    expected.insert(expected.begin(), "B0 0A 00");
    EXPECT_EQ(link->sent(8), expected);
    EXPECT_EQ(instrument().live().controller(0, 10), 0);
    EXPECT_EQ(instrument().live().parameter({0, 1, 0, 1, 0, 22}), -64);
    link->forget();

    state->setHostParameter(9, 30, false);
    EXPECT_EQ(link->sent(8)[0], "B0 0A 5D");
}

TEST_F(LiveLink, EveryChannelParameterByItsAddress)
{
    struct Case
    {
        int k, value;
        Live::Address address;
    } cases[] = {
        {0, 77, {4, 1, 0, 5, 0, 1}},  {1, 1, {4, 1, 0, 5, 0, 0}},  {3, 78, {4, 1, 0, 5, 1, 1}},
        {4, 50, {4, 1, 0, 5, 0, 2}},  {6, 79, {4, 1, 0, 5, 2, 1}}, {7, 100, {4, 1, 0, 5, 0, 3}},
        {10, 6, {4, 1, 0, 1, 0, 20}},
    };
    for (const auto& c : cases)
    {
        // Channel index 4 comes first in the instrument's address. Each position here sends one
        // seven-message run; pan is left out because it sends eight.
        state->setHostParameter(4 * 16 + c.k, c.value, false);
        const auto sent = link->sent(7);
        EXPECT_EQ(instrument().live().parameter(c.address), c.value) << c.k;
        EXPECT_EQ(sent.size(), 7u) << c.k;
        link->forget();
    }
}

TEST_F(LiveLink, SelectsAndGlobals)
{
    loadPrograms({{1234, program("Twelve Thirty Four", {})}});

    // Program 1234 on channel index 4 goes out as a SysEx select and loads the bank's program into
    // channel 4's edit buffer.
    state->setHostParameter(4 * 16 + 11, 1234, false);
    EXPECT_EQ(link->sent(1), (Sent{"F0 07 41 01 00 20 04 09 52 F7"}));
    EXPECT_EQ(instrument().getChannelProgram(4), 1234);
    EXPECT_EQ(state->getChannelProgram(4), 1234);
    EXPECT_EQ(model().programEdit(4).name().trimEnd(), "Twelve Thirty Four");
    link->forget();

    state->setHostParameter(2304, 300, false);
    EXPECT_EQ(link->sent(1), (Sent{"F0 07 41 01 00 11 02 2C F7"}));
    EXPECT_EQ(instrument().live().multi(), 300);
    link->forget();

    state->setHostParameter(2305, 2, false);
    // Playing mode 2 goes as a run to {12,0,0,0,11}: 2 + 8192 = 64 * 128 + 2.
    EXPECT_EQ(link->sent(7), addressedRun(0xB0, {12, 0, 0, 0, 11}, 64, 2));
    link->forget();
    state->setHostParameter(2305, 3, false); // no message for other modes
    state->setHostParameter(2306, 5, false); // the overrides send nothing
    state->setHostParameter(2307, 1, false);
    state->setHostParameter(2311, 9, false);

    // The argument is 0-based. The SysEx carries it clamped to 15, and getCurrentChannel then
    // gives the clamped channel plus one (16 for 16).
    state->selectInstrumentChannel(9);
    EXPECT_EQ(link->sent(1), (Sent{"F0 07 41 01 00 40 09 F7"}));
    EXPECT_EQ(instrument().live().currentChannel(), 9);
    link->forget();
    state->selectInstrumentChannel(16); // out of range: the channel kept is the one sent
    EXPECT_EQ(link->sent(1), (Sent{"F0 07 41 01 00 40 0F F7"}));
    EXPECT_EQ(state->getCurrentChannel(), 16);
    link->forget();

    // A controller row is a plain controller on its channel.
    state->setHostParameter(256 + 3 * 128 + 74, 99, false);
    // The row for channel 3, controller 74 goes out as B3 4A 63 (74 = 0x4A, 99 = 0x63).
    EXPECT_EQ(link->sent(1), (Sent{"B3 4A 63"}));
    EXPECT_EQ(instrument().live().controller(3, 74), 99);
    // Override values set above are stored though nothing was sent for them.
    EXPECT_EQ(state->getHostParameter(2311), 9);
}

TEST_F(LiveLink, ParametersThatSendNothingAreStillStoredAndPosted)
{
    // These positions have no address, so nothing goes out, yet all seven are stored and each
    // posts one change.
    for (int k : {2, 5, 8, 12, 13, 14, 15})
        state->setHostParameter(6 * 16 + k, 1, false);
    EXPECT_TRUE(link->sent().empty());
    for (int k : {2, 5, 8, 12, 13, 14, 15})
        EXPECT_EQ(state->getHostParameter(6 * 16 + k), 1) << k;
    EXPECT_EQ(link->changes().size(), 7u);
}

TEST_F(LiveLink, NothingIsSentWhileTheOutputIsClosedOrTheVersionMismatches)
{
    // With the output closed, sets still store their values; only the sending is skipped.
    state->getOutput().close();
    state->setHostParameter(2 * 16 + 10, -12, false);
    state->setHostParameter(4 * 16 + 11, 1234, false);
    state->sendAddressed(0, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(state->getHostParameter(2 * 16 + 10), -12);

    state->getOutput().open(1);
    // This reply parses as a version mismatch, after which every send below is suppressed.
    link->port().sendFromInstrument(hex("F0 7E 00 06 02 07 41 00 02 00 F7")); // another member code
    ASSERT_TRUE(waitFor([&] { return state->isVersionMismatch(); }));
    link->forget();
    state->setHostParameter(2 * 16 + 10, -20, false);
    state->setHostParameter(2304, 300, false);
    state->setHostParameter(256, 5, false);
    state->sendAddressedComposed(3, 0, 1, 0, 1, 0, 2, 1);
    state->selectInstrumentChannel(6);
    // The channel select still updates the current channel (6 becomes 7) though nothing is sent.
    EXPECT_EQ(state->getCurrentChannel(), 7);
    EXPECT_TRUE(link->sent().empty());
    EXPECT_EQ(state->getHostParameter(2304), 300);
}

TEST_F(LiveLink, ChannelProgramDerivesTheMixingParameters)
{
    ProgramFields f;
    f.level = -20;
    f.pan = -30;
    f.flags108 = 0b101;
    f.insert = 301;
    f.send1 = 0x80 | 90;
    f.send2 = 45;
    f.aux1 = 302;
    f.aux2 = 303;
    loadPrograms({{7, program("Derived", f)}, {8, program("Plain", {})}});

    state->setHostParameter(3 * 16 + 12, 1, false); // "Solo" keeps its value
    state->setHostParameter(3 * 16 + 2, 1, false);  // as does "FX Alloc"
    link->forget();
    // Selecting program 7 reloads channel 3's edit buffer and overwrites the positions derived
    // from it.
    state->setHostParameter(3 * 16 + 11, 7, false);
    // Insert 301 and aux chains 302 and 303 land at 0, 3 and 6. Send 1 without its top bit (90)
    // lands at 4, send 2 (45) at 7, pan -30 at 9 and level -20 at 10. Positions 2 and 12 keep the
    // values set before.
    const int expected[16] = {301, 1, 1, 302, 90, 1, 303, 45, 0, -30, -20, 7, 1, 0, 0, 0};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(state->getHostParameter(3 * 16 + k), expected[k]) << k;
    // Only the program change is posted and sent; the derived values are not.
    EXPECT_EQ(link->changes(), (std::vector<std::pair<int, int>>{{3 * 16 + 11, 7}}));
    EXPECT_EQ(link->sent(1), (Sent{"F0 07 41 01 00 20 03 00 07 F7"}));
    link->forget();

    // The same program again: nothing reloads, the select is still sent.
    model().programEdit(3).setByte(80, 5);
    // Byte 80 was marked first, so a reload here would have overwritten the 5.
    state->setHostParameter(3 * 16 + 11, 7, false);
    EXPECT_EQ(model().programEdit(3).view().s8(80), 5);
    EXPECT_EQ(link->sent(1).size(), 1u);
    link->forget();

    // A program missing from the bank: the buffer stays, the ID is recorded and sent.
    state->setHostParameter(3 * 16 + 11, 99, false);
    EXPECT_EQ(state->getChannelProgram(3), 99);
    EXPECT_EQ(model().programEdit(3).name().trimEnd(), "Derived");
    EXPECT_EQ(link->sent(1), (Sent{"F0 07 41 01 00 20 03 00 63 F7"}));
}

TEST_F(LiveLink, ControllerListsTakeEachControllerOnce)
{
    using A = modeltest::Assignment;
    ProgramFields f;
    f.insert = 40;
    f.aux1 = 41;
    f.parameters = {{1, 20, "Cutoff"}, {2, 21, "Drive"}, {3, 22, "Attack"}};
    // As the checks read them, the fields are group, parameter ID, the value the controller row
    // takes, and controller number. The ID matches a parameter of the program or of the chain in
    // that group.
    f.assignments = {
        A{1, 1, 64, 20},  // Synth takes 20
        A{2, 11, 30, 20}, // Aux 1 on 20: already taken
        A{4, 10, 50, 21}, // Prg Insert
        A{2, 11, 70, 25}, // Aux 1
        A{3, 3, 10, 26},  // Aux 2
        A{1, 2, 5, 1},    // controller 1 is never listed
        A{1, 2, 5, 0},    // nor 0
        A{1, 2, 5, 32},   // nor 32
        A{0, 3, 5, 40},   // Global is not listed
        A{5, 3, 5, 41},   // nor a layer insert
        A{1, 3, 5, 200},  // nor a byte above 127
    };
    modeltest::FxPlan insert;
    insert.types = {330};
    insert.parameters = {{10, 21, "Chain Drive"}};
    modeltest::FxPlan aux1;
    aux1.types = {1};
    aux1.parameters = {{11, 25, "Reverb Mix"}};
    loadChains({{40, modeltest::fxChainRecord(insert)}, {41, modeltest::fxChainRecord(aux1)}});
    loadPrograms({{12, program("Assigned", f)}, {13, program("Nothing", {})}});

    const int ch = 5;
    // Loading program 12 on channel 5 builds four lists (Synth, Prg Insert, Aux 1, Aux 2). The
    // first assignment of a controller wins, and each listed row is named after the parameter with
    // the assignment's ID.
    state->setHostParameter(ch * 16 + 11, 12, false);
    EXPECT_EQ(state->getControllerList(ch, 0), juce::Array<int>({20}));
    EXPECT_EQ(state->getControllerList(ch, 1), juce::Array<int>({21}));
    EXPECT_EQ(state->getControllerList(ch, 2), juce::Array<int>({25}));
    EXPECT_EQ(state->getControllerList(ch, 3), juce::Array<int>({26}));
    const auto& table = state->hostParameters();
    const auto row = [&](int cc) { return HostParameterTable::controllerIndex(ch, cc); };
    EXPECT_EQ(table.parameterName(row(20)), "Cutoff Ch.6");
    // A row's value comes from its assignment: 64 for controller 20, 70 for 25.
    EXPECT_EQ(state->getHostParameter(row(20)), 64);
    EXPECT_EQ(table.parameterName(row(21)), "Chain Drive Ch.6");
    EXPECT_EQ(table.parameterName(row(25)), "Reverb Mix Ch.6");
    EXPECT_EQ(state->getHostParameter(row(25)), 70);
    EXPECT_EQ(table.parameterName(row(26)), "Attack Ch.6");
    // Excluded controllers keep the generic "MIDI" name.
    for (int cc : {0, 1, 32, 40, 41})
        EXPECT_EQ(table.parameterName(row(cc)), "MIDI " + juce::String(cc) + " Ch.6");
    EXPECT_EQ(table.parameterName(HostParameterTable::controllerIndex(ch + 1, 0)), "MIDI 0 Ch.7");
    // All 11 assignments stay in both the edit buffer and the bank's channel table, whether listed
    // or not.
    EXPECT_EQ(model().programEdit(ch).virtualParameters().assignmentCount(), 11);
    EXPECT_EQ(model().programBank().channelTable(ch).assignmentCount(), 11);

    // Changing the insert chain rebuilds the lists with the new chain's names.
    modeltest::FxPlan other;
    other.types = {1};
    other.parameters = {{10, 21, "Other Drive"}};
    loadChains({{40, modeltest::fxChainRecord(insert)},
                {41, modeltest::fxChainRecord(aux1)},
                {42, modeltest::fxChainRecord(other)}});
    // Position 0 is the insert chain, and switching it renames controller 21 after the new chain's
    // parameter.
    state->setHostParameter(ch * 16 + 0, 42, false);
    EXPECT_EQ(table.parameterName(row(21)), "Other Drive Ch.6");
    state->setHostParameter(ch * 16 + 0, 999, false); // no such chain
    EXPECT_EQ(table.parameterName(row(21)), "MIDI 21 Ch.6") << "the assignment stays, its name is gone";
    EXPECT_EQ(state->getControllerList(ch, 1), juce::Array<int>({21}));

    // A program without assignments empties the lists; the rows keep their names.
    state->setHostParameter(ch * 16 + 11, 13, false);
    for (int list = 0; list < 4; ++list)
        EXPECT_TRUE(state->getControllerList(ch, list).isEmpty());
    EXPECT_EQ(table.parameterName(row(20)), "Cutoff Ch.6");
}

TEST_F(LiveLink, ComposedSendsEditTheBufferAndSendTheComposedValue)
{
    loadPrograms({{20, program("Composed", {})}});
    // Puts program 20 into channel 0's edit buffer so that bytes 61 and 111 can be set below.
    state->setHostParameter(11, 20, false);
    link->forget();
    auto& edit = model().programEdit(0);
    edit.setByte(61, 0b00001);
    edit.setByte(111, 0x80 | 30);

    // "Globals" on: bit 2 of byte 61; the whole byte goes out.
    state->sendAddressedComposed(3, 0, 1, 0, 1, 0, 2, 1);
    // Byte 61 becomes 0b00101 = 5, and 5 + 8192 = 64 * 128 + 5.
    EXPECT_EQ(link->sent(7), addressedRun(0xB0, {1, 0, 1, 0, 2}, 64, 5));
    EXPECT_EQ(edit.view().u8(61), 0b00101);
    link->forget();
    // ...and off again.
    state->sendAddressedComposed(3, 0, 1, 0, 1, 0, 2, 0);
    EXPECT_EQ(link->sent(7), addressedRun(0xB0, {1, 0, 1, 0, 2}, 64, 1));
    EXPECT_EQ(edit.view().u8(61), 0b00001);
    link->forget();

    // Aux 1 send level keeps the post flag.
    state->sendAddressedComposed(1, 0, 1, 0, 5, 0, 2, 100);
    // 0x80 | 100 = 228, and 228 + 8192 = 65 * 128 + 100.
    EXPECT_EQ(link->sent(7), addressedRun(0xB0, {1, 0, 5, 0, 2}, 65, 100));
    EXPECT_EQ(edit.view().u8(111), 0x80 | 100);
    EXPECT_EQ(instrument().live().parameter({0, 1, 0, 5, 0, 2}), 0x80 | 100);
    link->forget();

    // Pitch bend range down is sent negated; variant 0 sends the value as it is.
    state->sendAddressedComposed(6, 2, 1, 0, 1, 0, 19, 2);
    // The run itself is not compared here; the check is on the value the instrument stored.
    link->sent(7);
    EXPECT_EQ(instrument().live().parameter({2, 1, 0, 1, 0, 19}), -2);
    link->forget();
    state->sendAddressedComposed(0, 2, 1, 0, 1, 0, 19, 2);
    link->sent(7);
    EXPECT_EQ(instrument().live().parameter({2, 1, 0, 1, 0, 19}), 2);
}

TEST_F(LiveLink, InstrumentControllersAndProgramChangesUpdateTheHostParametersWithoutEcho)
{
    loadPrograms({{135, program("One Three Five", {})}, {3, program("Three", {})}});

    // Controller 74 on channel 2 updates its row to 90 and posts one change and one event built
    // from channel, controller and value.
    link->port().userMovesSlider(2, 74, 90);
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(256 + 2 * 128 + 74) == 90; }));
    EXPECT_EQ(link->changes(), (std::vector<std::pair<int, int>>{{256 + 2 * 128 + 74, 90}}));
    EXPECT_EQ(link->events(), (std::vector<int>{0x0B000000 + 2 * 0x100000 + 74 * 128 + 90}));

    // A program change 7 on channel 2 after bank select LSB 1 loads program 135.
    link->port().userSelectsProgram(1, 135);
    // Program 135 lands at channel 1, position 11 and loads the bank's program.
    ASSERT_TRUE(waitFor([&] { return state->getHostParameter(16 + 11) == 135; }));
    EXPECT_EQ(model().programEdit(1).name().trimEnd(), "One Three Five");
    EXPECT_EQ(state->getChannelProgram(1), 135);
    EXPECT_EQ(link->events(), (std::vector<int>{0x0C000000 + 1 * 0x100000 + 135}));

    // The modulation wheel only posts its event.
    link->port().userMovesSlider(0, 1, 64);
    ASSERT_TRUE(waitFor([&] { return !link->events().empty(); }));
    // The controller 1 row stays 0, because the modulation wheel is not stored.
    EXPECT_EQ(state->getHostParameter(256 + 1), 0);

    EXPECT_TRUE(link->sent().empty()) << "nothing is echoed to the instrument";
}

TEST_F(LiveLink, ReconcileReloadsChannelsWhoseMasterProgramDiffers)
{
    loadPrograms({{1, program("One", {})}, {40, program("Forty", {})}, {41, program("Forty One", {})}});
    state->setHostParameter(2 * 16 + 11, 40, false);
    state->setHostParameter(3 * 16 + 11, 0, false); // counts as 1
    link->forget();

    // Master block 3 as the instrument reports it: entry i's program at 8 * i + 2.
    juce::MemoryBlock block3(200, true);
    auto* b = static_cast<juce::uint8*>(block3.getData());
    // Every channel gets program 1, so the channels whose host parameter is 0 (counted as 1) match
    // and are not reloaded. This keeps the change list to channel 5.
    for (int i = 0; i < 16; ++i)
        b[8 * i + 3] = 1;
    b[8 * 2 + 3] = 40; // as the host parameter: untouched
    b[8 * 5 + 3] = 41; // differs: reloaded
    model().master().replaceBlock(3, block3);
    // Marks channel 2's edit buffer to prove it is not reloaded.
    model().programEdit(2).setByte(80, 9);

    state->reconcileChannelPrograms();
    EXPECT_EQ(state->getHostParameter(5 * 16 + 11), 41);
    EXPECT_EQ(model().programEdit(5).name().trimEnd(), "Forty One");
    EXPECT_EQ(model().programEdit(2).view().s8(80), 9) << "an equal channel is not reloaded";
    EXPECT_EQ(state->getHostParameter(3 * 16 + 11), 0) << "0 counts as 1";
    EXPECT_EQ(link->changes(), (std::vector<std::pair<int, int>>{{5 * 16 + 11, 41}}));
    EXPECT_TRUE(link->sent().empty()) << "nothing is sent back";

    // A block too short to name a channel's program leaves that channel alone.
    model().master().replaceBlock(3, juce::MemoryBlock(20, true));
    // Channel 5's entry at 8 * 5 + 3 = 43 lies outside 20 bytes, so its 41 stays.
    state->reconcileChannelPrograms();
    EXPECT_EQ(state->getHostParameter(5 * 16 + 11), 41);
}

TEST_F(LiveLink, AppliedHostProgramBlockIsSentAgain)
{
    loadPrograms({{2, program("Two", {})}, {500, program("Five Hundred", {})}});
    juce::MemoryBlock block(300, true);
    auto* b = static_cast<juce::uint8*>(block.getData());
    // Each channel's program goes as high and low bytes at 24 + 2 * c, the multi at 56-57, the
    // mode at 58 and override values at 60 to 66. Byte 299 only shows that the whole block is
    // kept.
    for (int c = 0; c < 16; ++c)
        b[24 + 2 * c + 1] = 2;
    b[24 + 2 * 4] = 500 / 256;
    b[24 + 2 * 4 + 1] = 500 % 256;
    b[56] = 300 / 256;
    b[57] = 300 % 256;
    b[58] = 2; // multi mode
    b[59] = 0;
    b[60] = 7;
    b[61] = 1;
    b[62] = 200;
    b[64] = 9;
    b[65] = 1;
    b[66] = 100;
    b[299] = 0x42;

    state->applyHostProgramBlock(block.getData(), block.getSize());
    EXPECT_EQ(state->hostProgramBank().scratch(), block);
    const std::pair<int, int> values[] = {{4 * 16 + 11, 500}, {11, 2},    {2304, 300}, {2305, 2},
                                          {2306, 7},          {2307, 1},  {2308, 200}, {2309, 9},
                                          {2310, 1},          {2311, 100}};
    for (auto [index, value] : values)
        EXPECT_EQ(state->getHostParameter(index), value) << index;
    EXPECT_TRUE(link->sent().empty()) << "applying sends nothing";

    // Resending gives the playing mode run, the multi select and one program select per channel: 7
    // + 1 + 16 = 24 messages.
    state->resendAppliedState();
    auto sent = link->sent(7 + 1 + 16);
    ASSERT_EQ(sent.size(), 24u);
    EXPECT_EQ(Sent(sent.begin(), sent.begin() + 7), addressedRun(0xB0, {12, 0, 0, 0, 11}, 64, 2));
    EXPECT_EQ(sent[7], "F0 07 41 01 00 11 02 2C F7");
    EXPECT_EQ(sent[8], "F0 07 41 01 00 20 00 00 02 F7");
    // Channel 4's 500 = 3 * 128 + 116 goes out as 03 74 and loads program 500.
    EXPECT_EQ(sent[8 + 4], "F0 07 41 01 00 20 04 03 74 F7");
    EXPECT_EQ(model().programEdit(4).name().trimEnd(), "Five Hundred");
    const auto events = link->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), 0x0B000000);

    // Program mode: no multi select; a zero mode counts as program mode.
    b[58] = 0;
    // With mode 0, the multi select is left out (23 messages) and the mode reads back as 1.
    state->applyHostProgramBlock(block.getData(), block.getSize());
    link->forget();
    state->resendAppliedState();
    sent = link->sent(7 + 16);
    EXPECT_EQ(sent.size(), 23u);
    EXPECT_EQ(state->getHostParameter(2305), 1);

    // A short block supplies what it holds.
    state->hostParameters().setValue(11, 77);
    state->hostParameters().setValue(16 + 11, 77);
    // 26 bytes hold only channel 0's program at 24-25, so channel 1 keeps 77.
    state->applyHostProgramBlock(block.getData(), 26);
    EXPECT_EQ(state->getHostParameter(11), 2);
    EXPECT_EQ(state->getHostParameter(16 + 11), 77);
}
