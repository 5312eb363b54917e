/*
 * Tests the simulated instrument as the editor's MIDI port layer sees it, and the simulator's own
 * answers. Each SimLink registers a simulator's virtual port and opens a fresh central state's
 * input and output on it. A test then drives the state and checks both what the state learned and
 * what the simulator recorded as received. Other tests check the identity table for every model,
 * faults injected on the link, reassembly of split SysEx, slow DIN pacing, and the contents of
 * master block 3.
 */
#include "core/InstrumentIdentity.h"
#include "core/MidiCntrState.h"
#include "model/FIFO_Class.h"
#include "sim/SimulatedInstrumentPort.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
struct SimLink
{
    // Declared first so it is destroyed last, after the simulator and the state.
    PortListGuard guard;
    std::shared_ptr<SimulatedInstrumentPort> sim = SimulatedInstrumentPort::create();
    std::unique_ptr<MidiCntrState> state;

    // The faults are set before the port is registered, so even the first message crosses a faulty
    // link. The port is registered before the state opens input and output 1, so in these tests
    // the simulator is the only listed port.
    explicit SimLink(SimulatedInstrumentPort::Faults faults = {})
    {
        sim->setFaults(faults);
        MidiPortRegistry::addVirtualPort(sim->makePort());
        state = std::make_unique<MidiCntrState>();
        state->openInput(1);
        state->getOutput().open(1);
    }

    ~SimLink()
    {
        // The state is destroyed first so it closes its ports while the simulator still exists.
        // Waiting for idle then lets a reply still in flight finish before the members go; the
        // result of the wait is ignored.
        state.reset();
        sim->waitUntilIdle(2000);
    }
};
} // namespace

TEST(SimulatedInstrument, IsListedAndIdentifiesThroughThePortLayer)
{
    SimLink link;
    EXPECT_EQ(MidiPortRegistry::inputNames(), juce::StringArray("Toren Simulator"));
    EXPECT_EQ(MidiPortRegistry::outputNames(), juce::StringArray("Toren Simulator"));

    link.state->requestIdentity();
    ASSERT_TRUE(waitFor([&] { return link.state->isIdentified(); }));
    EXPECT_EQ(link.state->getDeviceName(), "QUELLMAR TOREN");

    // It recorded the identity request, "Level" of channel 16 as an addressed
    // parameter (seven controllers) and the request for master block 3.
    ASSERT_TRUE(waitFor([&] { return link.sim->instrument().received().size() >= 9; }));
    // The copy is indexed as follows: 0 is the universal identity request, 1 to 7 are the seven
    // control changes on channel 16 (status BF), and 8 is the master block request.
    const auto received = link.sim->instrument().received();
    EXPECT_EQ(toHex(received[0]), "F0 7E 7F 06 01 F7");
    EXPECT_EQ(toHex(received[1]), "BF 6E 01");
    EXPECT_EQ(toHex(received[7]), "BF 77 7F");
    EXPECT_EQ(toHex(received[8]), "F0 07 41 01 00 04 00 00 00 03 00 00 F7");
}

TEST(SimulatedInstrument, EveryModelOfTheTable)
{
    struct Case
    {
        const char* model;
        const char* name;
        bool mismatch;
    } cases[] = {
        {"toren", "QUELLMAR TOREN", false},
        {"se", "QUELLMAR TOREN SE", false},
        {"zp8", "QUELLMAR ZP8", true},
        {"zp8le", "QUELLMAR ZP8LE", true},
        {"zp8k", "QUELLMAR ZP8K", true},
        {"rl4", "QUELLMAR RL4", true},
        {"rl5", "QUELLMAR RL5", true},
        {"orvan", "QUELLMAR ORVAN", true},
        {"unknown", "Connected - Device Unknown", true},
        {"mismatch", "Connected - Device Unknown", true},
    };
    // Ties the table to the simulator's model list, so a model added there without a case here
    // fails.
    ASSERT_EQ(TorenSimulator::modelNames().size(), static_cast<int>(std::size(cases)));
    for (const auto& c : cases)
    {
        TorenSimulator sim;
        TorenSimulator::Identity identity;
        ASSERT_TRUE(TorenSimulator::identityForModel(c.model, identity)) << c.model;
        sim.setIdentity(identity);
        // The simulator is driven directly, with no port; every model must answer the identity
        // request with exactly one message.
        const auto reply = sim.handleMessage(hex("F0 7E 7F 06 01 F7"));
        ASSERT_EQ(reply.size(), 1u);
        const auto r = InstrumentIdentity::parseReply(reply[0].data(), static_cast<int>(reply[0].size()));
        EXPECT_EQ(r.deviceName, c.name) << c.model;
        EXPECT_EQ(r.versionMismatch, c.mismatch) << c.model;
    }
}

// Each fault runs in its own scope, so that link and its port are torn down before the next one is
// built.
TEST(SimulatedInstrument, FaultsOfTheLink)
{
    {
        SimulatedInstrumentPort::Faults f;
        f.silent = true;
        SimLink link(f);
        link.state->requestIdentity();
        EXPECT_FALSE(waitFor([&] { return link.state->isIdentified(); }, 400));
        // A silent link still records the request; only the reply is withheld.
        EXPECT_EQ(link.sim->instrument().received().size(), 1u) << "it still hears";
    }
    {
        SimulatedInstrumentPort::Faults f;
        f.replyDelayMs = 300;
        SimLink link(f);
        const auto start = juce::Time::getMillisecondCounter();
        link.state->requestIdentity();
        ASSERT_TRUE(waitFor([&] { return link.state->isIdentified(); }));
        // The 20 ms below the 300 ms delay allows for the millisecond counter's granularity.
        EXPECT_GE(juce::Time::getMillisecondCounter() - start, 280u);
    }
    {
        SimulatedInstrumentPort::Faults f;
        f.silentAfterMessages = 1;
        SimLink link(f);
        link.state->requestIdentity();
        ASSERT_TRUE(waitFor([&] { return link.state->isIdentified(); }));
        link.state->requestIdentity();
        // After one answered message the link goes silent, so the second request gets no reply.
        // This expectation relies on a new request clearing the identified state.
        EXPECT_FALSE(waitFor([&] { return link.state->isIdentified(); }, 300));
    }
}

TEST(SimulatedInstrument, SplitSysExIsReassembledOnce)
{
    SimulatedInstrumentPort::Faults f;
    f.splitSysEx = true;
    // A fixed seed makes the split points repeat from run to run.
    f.seed = 99;
    SimLink link(f);
    for (int round = 0; round < 20; ++round)
    {
        link.state->requestIdentity();
        ASSERT_TRUE(waitFor([&] { return link.state->isIdentified(); })) << round;
    }
    // A long object reply arrives in many pieces and reaches the mailbox whole.
    TorenSimulator::Bytes reply = {0xF0, 0x07, 0x41, 0x01, 0x00, 0x5A, 0x01};
    for (int i = 0; i < 2300; ++i)
        reply.push_back(static_cast<juce::uint8>(i & 0x7F));
    reply.push_back(0xF7);
    link.sim->sendFromInstrument(reply);
    auto& mailbox = link.state->deviceModel().mailbox();
    // Each poll takes one message from the mailbox. The message it expects is one byte shorter
    // than the wire message.
    ASSERT_TRUE(waitFor([&] { return mailbox.takeMessage().getSize() == reply.size() - 1; }));
}

TEST(SimulatedInstrument, SlowLinkPacesBytesLikeDinMidi)
{
    SimulatedInstrumentPort::Faults f;
    f.slowLink = true;
    SimLink link(f);
    TorenSimulator::Bytes reply = {0xF0, 0x07, 0x41, 0x01, 0x00, 0x5A, 0x01};
    // The message is padded with 0x10 up to 1249 bytes, so the closing F7 makes it 1250.
    reply.resize(1249, 0x10);
    reply.push_back(0xF7); // 1250 bytes: 400 ms on the wire
    auto& mailbox = link.state->deviceModel().mailbox();
    const auto start = juce::Time::getMillisecondCounter();
    link.sim->sendFromInstrument(reply);
    ASSERT_TRUE(waitFor([&] { return mailbox.takeMessage().getSize() == reply.size() - 1; }));
    // DIN MIDI carries 31250 baud at 10 bits per byte, which is 0.32 ms per byte. So 1250 bytes
    // need 400 ms; the check leaves 10 ms of slack.
    EXPECT_GE(juce::Time::getMillisecondCounter() - start, 390u);
}

TEST(SimulatedInstrument, MasterBlockThreeCarriesTheChannelPrograms)
{
    TorenSimulator sim;
    sim.setChannelProgram(4, 1234);
    const auto block = sim.masterBlock3();
    // Each channel entry in the block is 8 bytes, with the program in big-endian at entry bytes 2
    // and 3. 1234 is 0x04D2, so entry 4 holds 4 at byte 34 and 210 at byte 35. Entry 0 holds the
    // default program 1.
    EXPECT_EQ(block[8 * 4 + 2] * 256 + block[8 * 4 + 3], 1234);
    EXPECT_EQ(block[8 * 0 + 2] * 256 + block[8 * 0 + 3], 1);
    // This is the same request the state sent in the first test. The dump repeats its first eleven
    // bytes, differs from it only in the twelfth byte, and ends with F7.
    const auto dump = sim.handleMessage(hex("F0 07 41 01 00 04 00 00 00 03 00 00 F7"));
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(toHex(TorenSimulator::Bytes(dump[0].begin(), dump[0].begin() + 12)),
              "F0 07 41 01 00 04 00 00 00 03 00 01");
    EXPECT_EQ(dump[0].back(), 0xF7);
}
