#include "model/ArpSettings.h"
#include "model/MultiLayout.h"
#include "model/ObjMultiClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
MultiPlan fourZones(bool extended)
{
    MultiPlan plan;
    plan.extended = extended;
    plan.zones.clear();
    for (int i = 0; i < 4; ++i)
    {
        ZonePlan z;
        z.program = 10 + i;
        z.lowKey = 12 * i;
        z.highKey = 12 * i + 30;
        z.stepSequencer = (i == 2);
        z.entryValues = {90 + i, 64, 1, 2, 3, 4, 5}; // up to seven entry messages
        z.entryValues.resize(static_cast<size_t>(2 + i));
        z.controllers[0] = z.controllers[2] = z.controllers[12] = true;
        z.controllers[24] = (i % 2 == 0);
        z.switches[5] = z.switches[8] = z.switches[29] = true;
        z.switches[0] = (i == 3);
        plan.zones.push_back(z);
    }
    return plan;
}

ObjMultiClass& loadedMulti(ObjMultiClass& multi, const Bytes& record)
{
    multi.setRecord(toBlock(record));
    return multi;
}

toren::RecordView viewOf(const Bytes& b)
{
    return toren::RecordView(b.data(), b.size());
}
} // namespace

TEST(MultiWalk, FactoryStyleMultiWalksToItsExactLength)
{
    for (bool extended : {true, false})
    {
        const auto record = multiRecord(fourZones(extended));
        ASSERT_GE(record.size(), 1000u);
        const auto walk = toren::walkMulti(viewOf(record));
        EXPECT_EQ(walk.extended, extended);
        EXPECT_EQ(walk.walkedZones, 4);
        EXPECT_EQ(walk.end, static_cast<long long>(record.size())) << extended;
        EXPECT_EQ(walk.zones[0].start, extended ? 462 : 369);
        EXPECT_EQ(walk.zones[0].controllerCount, 25u);
        EXPECT_EQ(walk.zones[0].switchCount, 30u);
    }
}

TEST(MultiWalk, VersionSelectsTheLayout)
{
    // The same bytes with version 3, 10 read with the short layout.
    struct Case
    {
        int major;
        int minor;
        bool extended;
    };
    for (const auto& c :
         {Case{3, 11, true}, Case{3, 12, true}, Case{3, 10, false}, Case{2, 11, false}, Case{4, 11, false}})
    {
        auto record = multiRecord(fourZones(true));
        record[23] = static_cast<uint8_t>(c.major);
        record[24] = static_cast<uint8_t>(c.minor);
        EXPECT_EQ(toren::isExtendedMultiLayout(viewOf(record)), c.extended) << c.major << "," << c.minor;
    }
    auto shortOne = multiRecord(fourZones(false));
    const auto walk = toren::walkMulti(viewOf(shortOne));
    EXPECT_EQ(walk.zones[0].start, 369);
}

TEST(MultiWalk, EmptyControllerEntryTakesThreeBytes)
{
    ZonePlan zone;
    zone.controllers = {true, false, true};
    zone.switches = {};
    const auto z = zoneBytes(zone, true, 0);
    const auto w = toren::walkZone(viewOf(z), 0, true);
    EXPECT_EQ(toren::controllerEntryPosition(viewOf(z), w, 0), 43);
    EXPECT_EQ(toren::controllerEntryPosition(viewOf(z), w, 1), 43 + 53);
    EXPECT_EQ(toren::controllerEntryPosition(viewOf(z), w, 2), 43 + 53 + 3);
    EXPECT_EQ(toren::controllerEntryPosition(viewOf(z), w, 3), -1);
    EXPECT_EQ(w.end + 3, static_cast<long long>(z.size()));
}

TEST(MultiWalk, ShortRecordsHaveNoZones)
{
    auto record = multiRecord(fourZones(true));
    record.resize(999);
    ObjMultiClass multi;
    loadedMulti(multi, record);
    EXPECT_EQ(multi.walkedZones(), 0);
    EXPECT_EQ(multi.readParameter(0, 43, 17), 0);
    EXPECT_EQ(multi.readParameter(0, 43, 93), 0);
    EXPECT_TRUE(multi.zoneBytes(0).isEmpty());
}

TEST(MultiWalk, CountsFarBeyondTheRecordStayBounded)
{
    // 32-bit counts of 0xFFFFFFFF in every list and absurd sizes: the walk
    // takes the steps beyond the record in one go and nothing reads outside.
    const auto sound = multiRecord(fourZones(true));
    const auto w = toren::walkMulti(viewOf(sound)).zones[1];
    const size_t places[] = {static_cast<size_t>(w.controllerHead + 5),
                             static_cast<size_t>(w.firstSwitch - 3), static_cast<size_t>(w.tail + 6)};
    for (size_t at : places)
    {
        auto record = sound;
        putU32(record, at, 0xFFFFFFFFu);
        ObjMultiClass multi;
        loadedMulti(multi, record);
        EXPECT_EQ(multi.walkedZones(), 4);
        EXPECT_GT(multi.recordWalk().end, static_cast<long long>(record.size()));
        EXPECT_EQ(fromBlock(multi.zoneBytes(0)),
                  fromBlock(juce::MemoryBlock(sound.data() + 462, static_cast<size_t>(w.start - 462))));
        EXPECT_LE(multi.zoneBytes(1).getSize(), record.size() - static_cast<size_t>(w.start));
        for (int zone = 0; zone < 16; ++zone)
            for (int group : {7, 35, 39, 43, 470})
                for (int number : {0, 7, 93, 257, 292, 2999, 250007, 0x7FFFFFFF, -5})
                    multi.readParameter(zone, group, number);
    }
    auto record = multiRecord(fourZones(true));
    record[67] = 255; // zone count beyond the sixteen holders
    ObjMultiClass multi;
    loadedMulti(multi, record);
    EXPECT_EQ(multi.walkedZones(), 16);
    EXPECT_EQ(multi.zoneCount(), 255);
}

TEST(ObjMulti, ZoneParametersTable)
{
    ObjMultiClass multi;
    loadedMulti(multi, multiRecord(fourZones(true)));
    struct Case
    {
        int zone;
        int group;
        int number;
        int value;
    };
    const Case cases[] = {
        {1, 43, 17, 12},                       // key zone low
        {1, 43, 18, 42},                       // key zone high
        {2, 43, 93, 12},                       // program assign
        {3, 43, 26, 93},                       // volume: first entry message
        {3, 43, 28, 64},                       // pan
        {0, 43, 95, 2},                        // pitch bend down
        {0, 43, 3, 1},                         // channel
        {0, 43, 21, -12},                      // transpose, signed
        {0, 43, 31, 100},                      // velocity scale
        {0, 43, 99, 0},                        // no such field
        {0, 37, 7, 0},                         // controller entry 0: mode 0
        {0, 37, 17, -1},                       // entry 1 empty: mode reads -1
        {0, 37, 120, 7 + 12},                  // entry 12: destination
        {0, 37, 247, 0},                       // entry 24 (zone 0 has it)
        {1, 37, 247, -1},                      // zone 1 does not
        {0, 37, 250, 0},                       // entry 25: beyond the list
        {0, 39, 507, 1},                       // switch 5: mode
        {0, 39, 500, 12},                      // switch 5: destination
        {0, 111, 2907, 1},                     // switch 29 through the key group
        {0, 39, 607, -1},                      // switch 6 empty
        {3, 39, 7, 1},                         // zone 3 has switch 0
        {0, 39, 3000, 0},                      // beyond the list
        {2, 470, 9, 1},                        // sequencer mode byte
        {0, 470, 9, 0},       {0, 470, 16, 1}, // state
        {0, 470, 17, 12000},  {0, 470, 18, 0}, // 12000 mod 100
        {0, 35, 276, 12000},  {0, 35, 292, 120}, {0, 35, 250, 0}, {16, 43, 17, 0}, // no such zone
        {-1, 43, 17, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multi.readParameter(c.zone, c.group, c.number), c.value)
            << "zone " << c.zone << " group " << c.group << " number " << c.number;
}

TEST(ObjMulti, TempoOfTheFortyFourByteBlock)
{
    struct Case
    {
        int stored;
        int shown;
    };
    for (const auto& c : {Case{19, 120}, Case{20, 0}, Case{12000, 120}, Case{40000, 400}, Case{0, 120}})
    {
        auto plan = fourZones(true);
        plan.zones[0].tempoHundredths = c.stored;
        ObjMultiClass multi;
        loadedMulti(multi, multiRecord(plan));
        EXPECT_EQ(multi.readParameter(0, 35, 292), c.shown) << c.stored;
    }
}

TEST(ObjMulti, SequenceFractionIsTheTempoModHundred)
{
    // Bytes 0x01 0x2C (300) give 0; 0x2E 0xE0 (12000) give 0; 12345 gives 45.
    for (auto [stored, fraction] : {std::pair{300, 0}, std::pair{12000, 0}, std::pair{12345, 45}})
    {
        auto plan = fourZones(true);
        plan.zones[1].tempoHundredths = stored;
        ObjMultiClass multi;
        loadedMulti(multi, multiRecord(plan));
        EXPECT_EQ(multi.readParameter(1, 470, 18), fraction) << stored;
    }
}

TEST(ObjMulti, CommonParametersInBothLayouts)
{
    for (bool extended : {true, false})
    {
        ObjMultiClass multi;
        loadedMulti(multi, multiRecord(fourZones(extended)));
        SCOPED_TRACE(extended);
        EXPECT_EQ(multi.readParameter(0, 3, 16), 5);
        EXPECT_EQ(multi.readParameter(0, 3, 22), 15);
        EXPECT_EQ(multi.readParameter(0, 3, 24), 16);
        EXPECT_EQ(multi.readParameter(0, 13, 0), 0); // first byte 0
        EXPECT_EQ(multi.readParameter(0, 13, 1), 2); // 1 + 1
        EXPECT_EQ(multi.readParameter(0, 13, 2), 3);
        EXPECT_EQ(multi.readParameter(0, 17, 0), -1);
        EXPECT_EQ(multi.readParameter(0, 17, 3), 30);
        EXPECT_EQ(multi.readParameter(0, 23, 4), 20);
        EXPECT_EQ(multi.readParameter(0, 19, 4), 1);
        EXPECT_EQ(multi.readParameter(0, 25, 4), 2);
        EXPECT_EQ(multi.readParameter(0, 17, 16), 0); // sixteen channels only
        EXPECT_EQ(multi.readParameter(0, 27, 0), 1);
        EXPECT_EQ(multi.readParameter(0, 271, 0), 200);
        EXPECT_EQ(multi.readParameter(0, 311, 0), 100);
        EXPECT_EQ(multi.readParameter(0, 272, 0), 1234);
        EXPECT_EQ(multi.readParameter(0, 312, 0), 2345);
        EXPECT_EQ(multi.readParameter(0, 15, 3162), 1234);
        EXPECT_EQ(multi.readParameter(0, 21, 3103), 30);
        EXPECT_EQ(multi.readParameter(0, 46, 3001), 2);
        EXPECT_EQ(multi.readParameter(0, 46, 3174), 200);
        EXPECT_EQ(multi.readParameter(0, 46, 3500), 0);
        EXPECT_EQ(multi.readParameter(0, 4, 100), 0);
    }
}

TEST(ObjMulti, LoadFromBankAndCopies)
{
    const auto record = multiRecord(fourZones(true));
    ObjectBank bank;
    const auto image = bankImage(toren::kind::multi, 4095, {{1, record}});
    bank.load(toren::kind::multi, image.data(), image.size(), 4095);
    ObjMultiClass multi;
    ASSERT_TRUE(multi.load(bank, 1));
    EXPECT_FALSE(multi.load(bank, 2)); // empty: unchanged
    EXPECT_EQ(fromBlock(multi.record()), record);
    EXPECT_EQ(multi.name().trimEnd(), "Test Multi");
    EXPECT_EQ(multi.zoneCount(), 4);
    EXPECT_EQ(fromBlock(multi.commonBytes()), Bytes(record.begin(), record.begin() + 462));
    for (int i = 0; i < 4; ++i)
    {
        const auto start = static_cast<size_t>(multi.zoneStart(i));
        const auto length = static_cast<size_t>(multi.zoneLength(i));
        EXPECT_EQ(fromBlock(multi.zoneBytes(i)), Bytes(record.begin() + static_cast<long>(start),
                                                       record.begin() + static_cast<long>(start + length)));
    }
    EXPECT_EQ(static_cast<size_t>(multi.zoneStart(3) + multi.zoneLength(3)), record.size());
    EXPECT_TRUE(multi.zoneBytes(4).isEmpty());
}

TEST(ObjMulti, LiveDumps)
{
    ObjMultiClass multi;
    loadedMulti(multi, multiRecord(fourZones(true)));
    const auto before = multi.record();

    // Part A: the name always, the data only with exactly 45 bytes.
    Bytes data(45, 0);
    data[44] = 2; // zone count at common offset 67
    multi.updateCommonA(toBlock(name20("Live Name")), toBlock(Bytes(44, 9)));
    EXPECT_EQ(multi.name().trimEnd(), "Live Name");
    EXPECT_EQ(multi.getChangeCode(), 16);
    EXPECT_EQ(multi.zoneCount(), 4);
    multi.updateCommonA(toBlock(name20("Live Name")), toBlock(data));
    EXPECT_EQ(multi.zoneCount(), 2);

    // Part B: only the length of the multi's layout.
    multi.updateCommonB(toBlock(Bytes(319, 7)));
    EXPECT_NE(multi.getChangeCode(), 17);
    Bytes partB(394, 0);
    putU16(partB, 294 - 68, 777);
    multi.updateCommonB(toBlock(partB));
    EXPECT_EQ(multi.getChangeCode(), 17);
    EXPECT_EQ(multi.readParameter(0, 272, 0), 777);

    // Zone i: only a zone the multi has (count 2 now). A dump for zone 2 or
    // 3 is one the multi does not have: dropped, the zone it names stays empty.
    ZonePlan z;
    z.program = 4000;
    multi.updateZone(1, toBlock(zoneBytes(z, true, 1)));
    EXPECT_EQ(multi.getChangeCode(), 1);
    EXPECT_EQ(multi.readParameter(1, 43, 93), 4000);
    const auto zone3 = fromBlock(multi.zoneBytes(3));
    for (const int beyond : {2, 3, 4, 16, -1})
    {
        multi.updateZone(beyond, toBlock(zoneBytes(z, true, 4)));
        EXPECT_EQ(multi.getChangeCode(), 1) << beyond;
    }
    EXPECT_EQ(fromBlock(multi.zoneBytes(3)), zone3);
    EXPECT_NE(multi.readParameter(3, 43, 93), 4000);
    EXPECT_EQ(multi.readParameter(4, 43, 93), 0);

    // Live updates never change the record.
    EXPECT_EQ(multi.record(), before);
}

// What a page writes is what it reads back, in both layouts, and a write
// lands on its own field only: every other byte of the zone and the common
// part stays as it was.
TEST(ObjMulti, WritesReadBackThroughTheSameField)
{
    struct Case
    {
        int zone, group, number, value;
    };
    const Case cases[] = {
        {1, 43, 17, 70},   {1, 43, 18, 71},    {2, 43, 93, 1234}, {3, 43, 26, 101},  {3, 43, 28, -3},
        {0, 43, 95, 7},    {0, 43, 21, -40},   {0, 43, 31, -250}, {0, 43, 37, 1},    {0, 43, 38, 99},
        {0, 37, 120, 150}, {0, 37, 122, -300}, {1, 37, 126, 3},   {0, 39, 500, 181}, {0, 39, 502, 127},
        {0, 39, 515, 60},  {0, 39, 518, 90},   {0, 111, 2907, 0}, {0, 3, 22, 5},     {0, 13, 4, 2},
        {0, 17, 3, -1},    {0, 19, 15, 2},     {0, 23, 0, 77},    {0, 25, 9, 1},     {0, 27, 0, 1},
        {0, 272, 0, 4000}, {0, 271, 0, 200},   {0, 312, 0, 17},
    };
    for (const bool extended : {true, false})
        for (const auto& c : cases)
        {
            ObjMultiClass multi;
            loadedMulti(multi, multiRecord(
                                   [&]
                                   {
                                       auto plan = fourZones(extended);
                                       return plan;
                                   }()));
            const auto zoneBefore = fromBlock(multi.zoneBytes(c.zone));
            const auto commonBefore = fromBlock(multi.common().bytes());
            ASSERT_TRUE(multi.writeParameter(c.zone, c.group, c.number, c.value))
                << extended << " group " << c.group << " number " << c.number;
            EXPECT_EQ(multi.readParameter(c.zone, c.group, c.number), c.value)
                << extended << " group " << c.group << " number " << c.number;
            const auto zoneAfter = fromBlock(multi.zoneBytes(c.zone));
            const auto commonAfter = fromBlock(multi.common().bytes());
            ASSERT_EQ(zoneAfter.size(), zoneBefore.size());
            ASSERT_EQ(commonAfter.size(), commonBefore.size());
            size_t changed = 0;
            for (size_t i = 0; i < zoneAfter.size(); ++i)
                changed += zoneAfter[i] != zoneBefore[i] ? 1 : 0;
            for (size_t i = 0; i < commonAfter.size(); ++i)
                changed += commonAfter[i] != commonBefore[i] ? 1 : 0;
            EXPECT_LE(changed, 2u) << "group " << c.group << " number " << c.number;
        }
}

struct Case2
{
    int zone, group, number;
};

TEST(ObjMulti, WritesWithNoPlaceChangeNothing)
{
    ObjMultiClass multi;
    loadedMulti(multi, multiRecord(fourZones(true)));
    const auto before = fromBlock(multi.zoneBytes(0));
    const Case2 none[] = {
        {4, 43, 17},                // a zone the multi does not have
        {16, 43, 17},               // beyond the sixteen holders
        {-1, 43, 17},  {0, 43, 99}, // no such field
        {0, 37, 250},               // beyond the controller list
        {0, 39, 3000},              // beyond the switch list
        {0, 35, 276},               // computed blocks are read only
        {0, 470, 17},  {0, 999, 0}, // no such group
    };
    for (const auto& c : none)
        EXPECT_FALSE(multi.writeParameter(c.zone, c.group, c.number, 5)) << c.zone << " " << c.group;
    EXPECT_EQ(fromBlock(multi.zoneBytes(0)), before);

    // A mode byte that would turn an entry on or off (it also sets the
    // entry's length) is left to the instrument; other modes are written.
    EXPECT_FALSE(multi.writeParameter(0, 37, 7, -1)); // entry 0 is full
    EXPECT_FALSE(multi.writeParameter(0, 37, 17, 0)); // entry 1 is empty
    EXPECT_FALSE(multi.writeParameter(0, 39, 507, -1));
    EXPECT_TRUE(multi.writeParameter(0, 39, 507, 0));
    EXPECT_EQ(multi.readParameter(0, 39, 507), 0);
    EXPECT_EQ(multi.readParameter(0, 37, 17), -1);

    // An empty buffer (a record too short to walk) takes no zone writes.
    ObjMultiClass empty;
    empty.setRecord(toBlock(Bytes(100, 0)));
    EXPECT_FALSE(empty.writeParameter(0, 43, 17, 5));
}

// A zone's arpeggiator reads as an arpeggiator record from its sequence
// block, and the editor's changes go back into the block without moving
// anything after it: fields that would lay the block out anew, changes past
// the block and records that no longer match the zone are refused whole.
TEST(ObjMulti, ZoneArpeggiatorSettingsStayInsideTheirBlock)
{
    using F = ArpSettings::Field;
    for (const bool extended : {true, false})
    {
        ObjMultiClass multi;
        loadedMulti(multi, multiRecord(fourZones(extended)));
        auto& zone = multi.zone(1);
        const auto zoneBefore = fromBlock(zone.bytes());
        const auto arp = zone.arpSettings();
        ASSERT_FALSE(arp.isEmpty());
        EXPECT_EQ(static_cast<long long>(arp.getSize()), zone.walk().length - zone.walk().sequence);
        EXPECT_EQ(ArpSettings::read(arp)[F::state], 1);
        EXPECT_EQ(ArpSettings::read(arp)[F::tempo], 120);
        EXPECT_EQ(ArpSettings::read(arp)[F::mode], 0);
        EXPECT_EQ(ArpSettings::read(multi.zone(2).arpSettings())[F::mode], 1);

        struct Case
        {
            F field;
            int value, sequenceNumber;
        };
        const Case kept[] = {{F::latch, 1, 7},      {F::beats, 6, 1},    {F::duration, 50, 2},
                             {F::keyLow, 40, 6},    {F::keyHigh, 90, 5}, {F::amount, -3, 12},
                             {F::shiftMode, 1, 14}, {F::tempo, 98, 17}};
        for (const auto& c : kept)
        {
            auto settings = zone.arpSettings();
            ASSERT_TRUE(ArpSettings::write(settings, c.field, c.value));
            EXPECT_TRUE(zone.keepArpSettings(settings)) << extended << " field " << c.field;
            const int read =
                c.field == F::tempo ? zone.sequence(c.sequenceNumber) / 100 : zone.sequence(c.sequenceNumber);
            EXPECT_EQ(read, c.value) << extended << " field " << c.field;
        }
        const auto zoneKept = fromBlock(zone.bytes());
        ASSERT_EQ(zoneKept.size(), zoneBefore.size());
        const auto first = static_cast<size_t>(zone.walk().sequence),
                   end = static_cast<size_t>(zone.walk().block44);
        for (size_t i = 0; i < zoneKept.size(); ++i)
        {
            if (i < first || i >= end)
            {
                ASSERT_EQ(zoneKept[i], zoneBefore[i]) << "byte " << i << " outside the block";
            }
        }

        // Refused, and nothing written.
        auto toStepMode = zone.arpSettings();
        ASSERT_TRUE(ArpSettings::write(toStepMode, F::mode, 1));
        EXPECT_FALSE(zone.keepArpSettings(toStepMode));
        auto pastTheBlock = zone.arpSettings();
        static_cast<juce::uint8*>(pastTheBlock.getData())[end - first] ^= 0x55;
        EXPECT_FALSE(zone.keepArpSettings(pastTheBlock));
        auto shorter = zone.arpSettings();
        shorter.setSize(shorter.getSize() - 1);
        EXPECT_FALSE(zone.keepArpSettings(shorter));
        EXPECT_EQ(fromBlock(zone.bytes()), zoneKept);
    }

    // A zone too short to reach its sequence block has no settings.
    ObjMultiClass multi;
    loadedMulti(multi, multiRecord(fourZones(true)));
    const auto whole = fromBlock(multi.zoneBytes(1));
    subObjZone cut;
    cut.setBytes(whole.data(), static_cast<size_t>(multi.zone(1).walk().sequence) - 5, true);
    EXPECT_TRUE(cut.arpSettings().isEmpty());
    EXPECT_FALSE(cut.keepArpSettings(juce::MemoryBlock(10)));
}
