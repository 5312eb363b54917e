// The simulated instrument's program edit buffers against the editor's own
// encoders and parsers: each side is written from the message tables alone,
// so a layout fault on either shows as a disagreement here.

#include "core/EditBufferDumps.h"
#include "core/LiveParameterMessages.h"
#include "core/Packing.h"
#include "core/StoreCommand.h"
#include "core/SysExMessages.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramLayout.h"
#include "model/ZP8Class.h"
#include "sim/SimProgramWire.h"
#include "sim/TorenSimulator.h"
#include "support/ModelBuilders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
// Builds a program record with the given layer count and name, two parameters and two assignments.
// Callers vary the name so a test can tell whose record ended up in the buffer.
Bytes program(int layers, const std::string& name)
{
    modeltest::ProgramPlan plan;
    plan.name = name;
    plan.layers = layers;
    plan.parameters = {{1, 12, "Cutoff"}, {2, 13, "Resonance"}};
    plan.assignments = {{1, 1, 64, 12}, {1, 2, -1, 13}};
    return modeltest::programRecord(plan);
}

// Every controller message of an addressed run, one message at a time.
std::vector<Bytes> run(int channel, const LiveParameterMessages::Address& a, int value)
{
    // The run is built at time 0 on the given channel. It is then split into single messages
    // because the simulator takes one message per call.
    juce::MidiBuffer buffer;
    LiveParameterMessages::appendAddressedRun(buffer, channel, a, value);
    std::vector<Bytes> out;
    for (const auto m : buffer)
        out.push_back(bytesOf(m.getMessage()));
    return out;
}

juce::MemoryBlock withoutF0(const Bytes& m)
{
    // The editor's parsers expect a message without its leading F0, so the copy starts one byte
    // in; the message must not be empty.
    return juce::MemoryBlock(m.data() + 1, m.size() - 1);
}
} // namespace

TEST(SimProgramEditBuffers, PackingAgreesWithTheEditorsBothWays)
{
    // The sizes include an empty block, sizes either side of seven, and longer blocks.
    for (size_t n : {0u, 1u, 6u, 7u, 8u, 133u, 318u, 1000u})
    {
        Bytes data(n);
        for (size_t i = 0; i < n; ++i)
            data[i] = static_cast<juce::uint8>(i * 37 + 11);
        const auto ours = SimProgramWire::pack(data);
        // The editor's packing closes the message with F7; the block itself must agree.
        const auto theirs = Packing::pack(data.data(), data.size());
        ASSERT_FALSE(theirs.empty());
        EXPECT_EQ(theirs.back(), 0xF7);
        EXPECT_EQ(ours, Bytes(theirs.begin(), theirs.end() - 1)) << n;
        // Unpacking the simulator's own packing must give back the original bytes.
        EXPECT_EQ(SimProgramWire::unpack(ours.data(), ours.size()), data) << n;
    }
}

TEST(SimProgramEditBuffers, TheEditBufferRequestIsAnsweredWithTheCommonDumpAndEveryLayer)
{
    TorenSimulator sim;
    sim.setObject(138, 1030, program(3, "Sim Program"));
    // Selects program 1030 into edit buffer 1; the dump request below reads that buffer.
    sim.handleMessage(
        bytesOf(SysExMessages::frameTerminated(LiveParameterMessages::programSelectBody(1, 1030), 0)));

    const auto answers = sim.handleMessage(bytesOf(SysExMessages::dumpRequest(2, 1, 0, 0, 0)));
    // The simulator answers with one message for the common settings and one for each of the three
    // layers.
    ASSERT_EQ(answers.size(), 4u) << "the common settings and three layers";

    ZP8Class model;
    // The model starts with a different name and the same layer count, so the name check shows
    // that the dumps overwrote it.
    model.programEdit(1).setRecord(modeltest::toBlock(program(3, "Local")));
    for (const auto& a : answers)
    {
        const auto d = EditBufferDumps::parse(withoutF0(a));
        ASSERT_TRUE(d.accepted) << toHex(a).substring(0, 40);
        EXPECT_TRUE(EditBufferDumps::apply(d, model));
    }
    const auto& edit = model.programEdit(1);
    EXPECT_EQ(edit.name().trimEnd(), "Sim Program");
    const auto record = program(3, "Sim Program");
    EXPECT_EQ(modeltest::fromBlock(edit.record()).size(), record.size());
    // The second layer must equal the bytes of the source record between the starts of layers 2
    // and 3.
    EXPECT_EQ(modeltest::fromBlock(edit.layer(2).bytes()),
              Bytes(record.begin() + toren::layerOffset(2), record.begin() + toren::layerOffset(3)));
}

TEST(SimProgramEditBuffers, AddressedParametersAndDataMessagesChangeTheBuffer)
{
    TorenSimulator sim;
    sim.setObject(138, 1030, program(2, "Edited"));
    sim.handleMessage(
        bytesOf(SysExMessages::frameTerminated(LiveParameterMessages::programSelectBody(4, 1030), 0)));

    const struct
    {
        LiveParameterMessages::Address address;
        int value;
        // The offset is an absolute byte position in the edit buffer record. The listed bytes are
        // expected from there on, with negative values stored as two's complement: -12 becomes
        // 0xF4, and 1030 becomes 0x04 0x06, high byte first.
        size_t offset;
        std::vector<int> bytes;
    } cases[] = {
        {{1, 0, 1, 0, 20}, -12, 80, {0xF4}},                          // out gain
        {{1, 0, 1, 0, 19}, -7, 78, {0xF9}},                           // bend down, sent negated
        {{1, 0, 5, 0, 1}, 1030, 109, {0x04, 0x06}},                   // insert chain
        {{1, 0, 1, 0, 24}, 1, 61, {0x01}},                            // monophonic
        {{2, 1, 11, 0, 1}, -30, toren::layerOffset(1) + 208, {0xE2}}, // layer 2 level
        {{1, 0, 0, 0, 0}, 6, 30, {6}},                                // category
    };
    for (const auto& c : cases)
    {
        // Each run goes out on channel 4, the buffer selected above, and only the listed bytes are
        // checked.
        for (const auto& m : run(4, c.address, c.value))
            sim.handleMessage(m);
        const auto record = sim.programEditBuffers().record(4);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(record[c.offset + i], c.bytes[i]) << c.offset;
    }

    // Block B as the editor exports it replaces the assignment table.
    ObjProgramEditClass edit;
    edit.setRecord(modeltest::toBlock(sim.programEditBuffers().record(4)));
    // Changing entry 0's controller before the export makes the replaced table differ from what
    // the buffer held.
    edit.setBlockBEntryController(0, 22);
    sim.handleMessage(bytesOf(EditBufferDumps::dataMessage(2, 4, 5, 0, 3, edit.exportBlockB(), 0)));
    // The whole buffer must equal the editor's record, so nothing outside block B changed either.
    EXPECT_EQ(sim.programEditBuffers().record(4), modeltest::fromBlock(edit.record()));
    // So does the common export (common block and name).
    edit.setByte(80, 0x10);
    sim.handleMessage(bytesOf(EditBufferDumps::dataMessage(2, 4, 0, 0, 1, edit.commonExport(), 0)));
    EXPECT_EQ(sim.programEditBuffers().record(4)[80], 0x10);
    // A block whose length word disagrees with it is not taken.
    auto bad = edit.exportBlockA();
    // XOR with 1 always changes the byte, so the length word can never match by chance.
    static_cast<juce::uint8*>(bad.getData())[3] ^= 1;
    const auto before = sim.programEditBuffers().record(4);
    sim.handleMessage(bytesOf(EditBufferDumps::dataMessage(2, 4, 4, 0, 3, bad, 0)));
    // The rejected message leaves every byte of the buffer unchanged.
    EXPECT_EQ(sim.programEditBuffers().record(4), before);
}

TEST(SimProgramEditBuffers, TheStoreCommandStoresTheBufferUnlessStoresAreRefused)
{
    TorenSimulator sim;
    sim.setObject(138, 1030, program(1, "Source"));
    sim.handleMessage(
        bytesOf(SysExMessages::frameTerminated(LiveParameterMessages::programSelectBody(1, 1030), 0)));
    // Out gain -5 on buffer 1 should appear as 0xFB at byte 80 of the stored object.
    for (const auto& m : run(1, {1, 0, 1, 0, 20}, -5))
        sim.handleMessage(m);

    EXPECT_TRUE(sim.handleMessage(bytesOf(StoreCommand::build(2, 1050, 1, "Warm Pad"))).empty())
        << "the store command is not answered";
    auto stored = sim.objectRecord(138, 1050);
    ASSERT_FALSE(stored.empty());
    // The stored name fills the 20-byte name field, padded with spaces.
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(stored.data()), 20), "Warm Pad            ");
    EXPECT_EQ(stored[80], 0xFB) << "the edited gain went with it";
    const auto buffer = sim.programEditBuffers().record(1);
    ASSERT_GE(buffer.size(), 20u);
    // Past the name field, the stored object matches the edit buffer byte for byte.
    EXPECT_EQ(Bytes(stored.begin() + 20, stored.end()), Bytes(buffer.begin() + 20, buffer.end()));

    sim.setRefuseStores(true);
    // 1201 lies beyond the user objects the simulator holds from the start.
    ASSERT_FALSE(sim.hasObject(138, 1201));
    sim.handleMessage(bytesOf(StoreCommand::build(2, 1201, 1, "Refused")));
    EXPECT_FALSE(sim.hasObject(138, 1201));
    // Even an existing object is not overwritten while stores are refused.
    sim.handleMessage(bytesOf(StoreCommand::build(2, 1050, 1, "Other")));
    EXPECT_EQ(sim.objectRecord(138, 1050), stored) << "an old object stays as it was";
}
