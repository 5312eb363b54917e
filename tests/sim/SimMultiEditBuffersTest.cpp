// The simulated instrument's multi edit buffer and master blocks against the
// editor's parser and the multi's readers.

#include "core/ArpParameterEdit.h"
#include "core/EditBufferDumps.h"
#include "core/LiveParameterMessages.h"
#include "core/StoreCommand.h"
#include "model/ArpSettings.h"
#include "model/ObjMultiClass.h"
#include "model/ObjectKinds.h"
#include "model/ZP8Class.h"
#include "sim/SimProgramWire.h"
#include "sim/TorenSimulator.h"
#include "support/ModelBuilders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
Bytes multiRecord(int zones, bool extended = true)
{
    modeltest::MultiPlan plan;
    plan.name = "Sim Multi";
    plan.extended = extended;
    plan.zones.clear();
    for (int i = 0; i < zones; ++i)
    {
        modeltest::ZonePlan z;
        z.program = 20 + i;
        z.lowKey = 10 * i;
        z.controllers[4] = true;
        z.switches[5] = true;
        plan.zones.push_back(z);
    }
    return modeltest::multiRecord(plan);
}

Bytes request(int type, int selector, int index)
{
    return {0xF0,
            0x07,
            0x41,
            0x01,
            0x00,
            static_cast<juce::uint8>(type),
            0x00,
            0x00,
            0x00,
            static_cast<juce::uint8>(selector),
            static_cast<juce::uint8>(index),
            0x00,
            0xF7};
}

// The simulator's answer as the editor's parser takes it.
EditBufferDumps::Dump parsed(const Bytes& message)
{
    return EditBufferDumps::parse(message.data() + 1, message.size() - 1);
}

void sendRun(TorenSimulator& sim, const LiveParameterMessages::Address& a, int value)
{
    juce::MidiBuffer buffer;
    LiveParameterMessages::appendAddressedRun(buffer, 0, a, value);
    for (const auto m : buffer)
        sim.handleMessage(bytesOf(m.getMessage()));
}
} // namespace

TEST(SimMultiEditBuffers, AnswersEveryRequestWithADumpTheEditorTakes)
{
    TorenSimulator sim;
    const auto record = multiRecord(3);
    sim.multiEditBuffers().load(record);

    ZP8Class model;
    auto& multi = model.multi();
    multi.setRecord(modeltest::toBlock(multiRecord(3)));
    for (const auto& r : {request(11, 0, 0), request(11, 1, 0), request(11, 2, 0), request(11, 2, 2),
                          request(4, 0, 0), request(4, 1, 0), request(4, 2, 0), request(4, 3, 0)})
    {
        const auto answers = sim.handleMessage(r);
        ASSERT_EQ(answers.size(), 1u) << toHex(r);
        const auto d = parsed(answers[0]);
        EXPECT_TRUE(d.accepted) << toHex(r) << " length " << answers[0].size();
        EXPECT_TRUE(EditBufferDumps::apply(d, model)) << toHex(r);
    }
    EXPECT_EQ(parsed(sim.handleMessage(request(11, 0, 0))[0]).data.getSize(), 45u);
    EXPECT_EQ(sim.handleMessage(request(11, 0, 0))[0].size(), 85u); // n = 84 without the F0
    EXPECT_EQ(sim.handleMessage(request(11, 1, 0))[0].size(), 464u);
    EXPECT_EQ(modeltest::fromBlock(multi.zoneBytes(2)), sim.multiEditBuffers().zone(2));
    EXPECT_EQ(multi.readParameter(2, 43, 93), 22);

    // A zone the multi does not have, and selectors it does not know: no answer.
    for (const auto& r : {request(11, 2, 3), request(11, 2, 15), request(11, 3, 0), request(4, 4, 0)})
        EXPECT_TRUE(sim.handleMessage(r).empty()) << toHex(r);
}

TEST(SimMultiEditBuffers, AddressedParametersChangeTheBuffer)
{
    TorenSimulator sim;
    sim.multiEditBuffers().load(multiRecord(2));
    struct Case
    {
        LiveParameterMessages::Address address;
        int value;
        int zone, group, number;
    };
    const Case cases[] = {
        {{5, 1, 0, 0, 15}, 60, 1, 43, 17},   // key zone low of zone 2
        {{5, 0, 0, 0, 23}, 101, 0, 43, 26},  // volume
        {{5, 0, 0, 0, 14}, 1234, 0, 43, 93}, // program assign
        {{5, 0, 1, 0, 2}, 33, 0, 43, 34},    // velocity low
        {{5, 1, 2, 4, 0}, 150, 1, 37, 40},   // slider A destination
        {{5, 0, 2, 4, 7}, 2, 0, 37, 46},     // slider A curve
        {{5, 0, 3, 5, 0}, 77, 0, 39, 500},   // pedal switch 1 destination
        {{5, 0, 3, 5, 1}, 78, 0, 39, 500},   // ... and its alternate address
        {{5, 0, 3, 5, 21}, 64, 0, 39, 510},  // its key 1
        {{4, 0, 0, 0, 9}, 5, 0, 3, 22},      // AUX FX channel
        {{6, 0, 1, 3, 2}, 90, 0, 17, 3},     // AUX 1 send of column 4
        {{6, 0, 0, 0, 0}, 4001, 0, 272, 0},  // AUX 1 chain
    };
    for (const auto& c : cases)
    {
        sendRun(sim, c.address, c.value);
        ObjMultiClass multi;
        multi.setRecord(modeltest::toBlock(sim.multiEditBuffers().record()));
        EXPECT_EQ(multi.readParameter(c.zone, c.group, c.number), c.value)
            << c.address.a1 << " " << c.address.a3 << " " << c.address.a4 << " " << c.address.a5;
    }
    // A zone the multi lacks, and an entry turned off (its length would
    // change), change nothing.
    const auto before = sim.multiEditBuffers().record();
    sendRun(sim, {5, 7, 0, 0, 15}, 3);
    sendRun(sim, {5, 0, 2, 4, 14}, -1);
    EXPECT_EQ(sim.multiEditBuffers().record(), before);
}

TEST(SimMultiEditBuffers, ZoneDataSelectAndStore)
{
    TorenSimulator sim;
    const auto two = multiRecord(2);
    sim.setObject(toren::kind::multi, 1700, two);
    // A multi select loads the multi into the edit buffer.
    sim.handleMessage({0xF0, 0x07, 0x41, 0x01, 0x00, 0x11, 0x0D, 0x24, 0xF7});
    EXPECT_EQ(sim.multiEditBuffers().record(), two);

    // A zone data message of another length replaces the zone; the walk of
    // the record still lands on its end.
    auto longer = multiRecord(3);
    ObjMultiClass other;
    other.setRecord(modeltest::toBlock(longer));
    const auto zone = modeltest::fromBlock(other.zoneBytes(2));
    const auto message =
        modeltest::fromBlock(EditBufferDumps::dataMessage(11, 0, 2, 1, 1, modeltest::toBlock(zone), 0));
    sim.handleMessage(message);
    EXPECT_EQ(sim.multiEditBuffers().zone(1), zone);
    ObjMultiClass after;
    after.setRecord(modeltest::toBlock(sim.multiEditBuffers().record()));
    EXPECT_EQ(after.recordWalk().end, static_cast<long long>(sim.multiEditBuffers().record().size()));
    EXPECT_EQ(after.readParameter(1, 43, 93), 22);

    // The store command stores the edit buffer under the new name.
    sim.handleMessage(
        modeltest::fromBlock(StoreCommand::build(StoreCommand::multiType, 1800, 0, "Stored Multi")));
    const auto stored = sim.objectRecord(toren::kind::multi, 1800);
    ASSERT_EQ(stored.size(), after.record().getSize());
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(stored.data()), 16), "Stored Multi    ");
    EXPECT_TRUE(std::equal(stored.begin() + 20, stored.end(), sim.multiEditBuffers().record().begin() + 20));
}

// A zone's arpeggiator: settings and steps land in the zone's sequence
// block, a preset of the zone's mode loads its settings, and whatever would
// lay the block out anew (mode, step count, a preset of the other mode) or
// names a zone the multi lacks leaves the record as it was.
TEST(SimMultiEditBuffers, ZoneArpeggiatorRunsChangeTheSequenceBlock)
{
    using F = ArpSettings::Field;
    modeltest::MultiPlan plan;
    plan.zones = {modeltest::ZonePlan{}, modeltest::ZonePlan{}};
    plan.zones[1].stepSequencer = true;
    TorenSimulator sim;
    sim.multiEditBuffers().load(modeltest::multiRecord(plan));
    const auto zoneArp = [&sim](int zone)
    {
        ObjMultiClass multi;
        multi.setRecord(modeltest::toBlock(sim.multiEditBuffers().record()));
        return ArpSettings::read(multi.zone(zone).arpSettings());
    };

    sendRun(sim, {5, 0, 5, 0, ArpParameterEdit::settingNumber(F::latch)}, 1);
    sendRun(sim, {5, 0, 5, 0, ArpParameterEdit::settingNumber(F::beats)}, 6);
    sendRun(sim, {5, 1, 5, 2, ArpParameterEdit::laneNumber(ArpSettings::note)}, -5);
    sendRun(sim, {5, 1, 5, 3, ArpParameterEdit::laneNumber(ArpSettings::beat)}, 9);
    EXPECT_EQ(zoneArp(0)[F::latch], 1);
    EXPECT_EQ(zoneArp(0)[F::beats], 6);
    ASSERT_TRUE(zoneArp(1).hasSteps);
    EXPECT_EQ(zoneArp(1).lanes[ArpSettings::note][2], -5);
    EXPECT_EQ(zoneArp(1).lanes[ArpSettings::beat][3], 9);

    const auto before = sim.multiEditBuffers().record();
    sendRun(sim, {5, 0, 5, 0, ArpParameterEdit::settingNumber(F::mode)}, 1);
    sendRun(sim, {5, 1, 5, 0, ArpParameterEdit::settingNumber(F::stepCount)}, 8);
    sendRun(sim, {5, 2, 5, 0, ArpParameterEdit::settingNumber(F::latch)}, 1);
    EXPECT_EQ(sim.multiEditBuffers().record(), before);

    // Presets from the simulator's arpeggiator objects, one of each mode.
    int classic = 0, stepMode = 0;
    for (int id = 1; id < 200 && (classic == 0 || stepMode == 0); ++id)
    {
        const auto record = sim.objectRecord(toren::kind::arpeggiator, id);
        if (record.size() <= 20)
            continue;
        const auto preset = ArpSettings::read(toren::RecordView(record.data() + 20, record.size() - 20));
        if (preset[F::mode] == 0 && preset[F::beats] != 6 && classic == 0)
            classic = id;
        if (preset[F::mode] == 1 && stepMode == 0)
            stepMode = id;
    }
    ASSERT_GT(classic, 0);
    sendRun(sim, {5, 0, 0, 0, 37}, classic);
    const auto record = sim.objectRecord(toren::kind::arpeggiator, classic);
    const auto preset = ArpSettings::read(toren::RecordView(record.data() + 20, record.size() - 20));
    for (const auto f : {F::beats, F::duration, F::playOrder, F::latch, F::shiftLimit})
        EXPECT_EQ(zoneArp(0)[f], preset[f]) << "field " << f;
    if (stepMode > 0)
    {
        const auto loaded = sim.multiEditBuffers().record();
        sendRun(sim, {5, 0, 0, 0, 37}, stepMode);
        EXPECT_EQ(sim.multiEditBuffers().record(), loaded);
    }
}
