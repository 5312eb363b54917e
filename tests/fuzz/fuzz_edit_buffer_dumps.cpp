// Edit-buffer and master dumps: the parser takes only dumps of the exact
// length its table asks for (or of the types that take any), never reads
// outside the message, and an accepted dump is routed into the device
// model's holders without harm. A program dump never changes the length of
// the channel's record, and the editor's parameters written into whatever
// the dumps left there stay inside it.
//
// The multi edit buffer holds a walked record with zones, so that zone dumps
// and the common part A and B dumps land on real bytes: a zone dump for a
// zone the multi has replaces exactly that zone, one for a zone it lacks
// changes nothing, and a part B block of the other layout's size is dropped.
// An auxiliary block (selector 6) is read and written as the arpeggiator
// settings it carries.
//
// Input: a message as the dispatcher hands it on (without 0xF0). Its device
// ID byte (which the parser does not look at) also picks the multi: from
// 0x40 up a fresh record (bit 0: the short layout, bits 1 to 3: one to eight
// zones) replaces what the earlier inputs left.

#include "FuzzSupport.h"

#include "core/EditBufferDumps.h"
#include "model/ArpSettings.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramParameters.h"
#include "model/ZP8Class.h"
#include "support/ModelBuilders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

namespace
{
juce::MemoryBlock freshMulti(int pick)
{
    modeltest::MultiPlan plan;
    plan.extended = (pick & 1) == 0;
    plan.zones.assign(static_cast<size_t>(1 + ((pick >> 1) & 7)), modeltest::ZonePlan{});
    for (size_t i = 0; i < plan.zones.size(); ++i)
    {
        plan.zones[i].controllers[i % 25] = true;
        plan.zones[i].switches[(i * 7) % 30] = true;
        plan.zones[i].stepSequencer = (i & 1) != 0;
    }
    return modeltest::toBlock(modeltest::multiRecord(plan));
}

bool sameBytes(const juce::MemoryBlock& block, size_t at, const juce::MemoryBlock& expected)
{
    return at + expected.getSize() <= block.getSize() &&
           std::memcmp(static_cast<const char*>(block.getData()) + at, expected.getData(),
                       expected.getSize()) == 0;
}

void readAndWriteArpeggiator(juce::MemoryBlock& block, const uint8_t* data, size_t size)
{
    const size_t before = block.getSize();
    const auto s = ArpSettings::read(block);
    if (s.hasSteps)
        FUZZ_CHECK(static_cast<long long>(before) >= ArpSettings::bytesForSteps(s.steps));
    for (size_t i = 12; i + 1 < size && i < 40; ++i)
    {
        ArpSettings::write(block, static_cast<ArpSettings::Field>(data[i] % ArpSettings::fieldCount),
                           static_cast<int8_t>(data[i + 1]) * 5);
        ArpSettings::writeStep(block, static_cast<ArpSettings::Lane>(data[i] % ArpSettings::laneCount),
                               data[i + 1] % 64 - 8, data[i]);
    }
    FUZZ_CHECK(block.getSize() == before);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    static auto* model = []
    {
        auto* m = new ZP8Class(); // edits accumulate across inputs, as they would in a session
        // Records of many lengths: whole programs, and ones cut short anywhere.
        for (int c = 0; c < 16; ++c)
            m->programEdit(c).setRecord(juce::MemoryBlock(static_cast<size_t>(c * 700), true));
        m->multi().setRecord(freshMulti(2));
        return m;
    }();
    (void)gui;
    if (size > 3 && data[3] >= 0x40)
        model->multi().setRecord(freshMulti(data[3]));

    std::vector<uint8_t> message(data, data + size);
    const auto d = EditBufferDumps::parse(message.data(), message.size());
    FUZZ_CHECK(!(d.accepted && d.wrongLength));
    if (!d.accepted)
        return 0;
    FUZZ_CHECK(size > 12 && message.back() == 0xF7);
    const int required = EditBufferDumps::requiredLength(d.type, d.selector);
    FUZZ_CHECK(required != EditBufferDumps::notInTable);
    FUZZ_CHECK(required == EditBufferDumps::anyLength || static_cast<size_t>(required) == size);
    FUZZ_CHECK(d.type != 2 || d.part < 16);
    FUZZ_CHECK(d.name20.getSize() == (EditBufferDumps::hasName(d.type, d.selector) ? 20u : 0u));
    const size_t before = d.type == 2 ? model->programEdit(d.part).record().getSize() : 0;
    const int zonesBefore = model->multi().zoneCount();
    const auto zoneBefore = model->multi().zoneBytes(d.index);
    const auto commonBytesBefore = model->multi().common().bytes();
    EditBufferDumps::apply(d, *model);
    if (d.type == 11)
    {
        // A zone dump for a zone the multi does not have is not taken; one
        // for a zone it has replaces that zone. Part A keeps the common
        // part's length; part B lands whole at its place or not at all. The
        // multi editor's writes on whatever the dumps left stay inside the
        // zone copies and the common part, whose lengths they never change.
        auto& multi = model->multi();
        if (d.selector == 2)
        {
            if (d.index < juce::jmin(16, zonesBefore))
                FUZZ_CHECK(multi.zoneBytes(d.index) == d.data);
            else
                FUZZ_CHECK(multi.zoneBytes(d.index) == zoneBefore);
        }
        if (d.selector == 0 || d.selector == 1)
            FUZZ_CHECK(multi.common().bytes().getSize() == commonBytesBefore.getSize());
        const size_t partB =
            static_cast<size_t>(multi.isExtended() ? toren::multi::partBExtended : toren::multi::partBShort);
        if (d.selector == 0 && commonBytesBefore.getSize() > partB)
            FUZZ_CHECK(
                sameBytes(multi.common().bytes(), partB,
                          juce::MemoryBlock(static_cast<const char*>(commonBytesBefore.getData()) + partB,
                                            commonBytesBefore.getSize() - partB)));
        if (d.selector == 1)
        {
            const size_t at = partB;
            const size_t expected =
                static_cast<size_t>(multi.isExtended() ? ObjMultiClass::commonBLengthExtended
                                                       : ObjMultiClass::commonBLengthShort);
            if (d.data.getSize() == expected && at + expected <= commonBytesBefore.getSize())
                FUZZ_CHECK(sameBytes(multi.common().bytes(), at, d.data));
            else if (d.data.getSize() != expected)
                FUZZ_CHECK(multi.common().bytes() == commonBytesBefore);
        }
        for (int z = 0; z < 16; ++z)
            for (int group : {35, 470})
                for (int number : {1, 17, 18, 257, 260, 276, 281, 292})
                    (void)multi.readParameter(z, group, number);
        const size_t commonBefore = multi.common().bytes().getSize();
        std::vector<size_t> zoneSizes;
        for (int z = 0; z < 16; ++z)
            zoneSizes.push_back(multi.zoneBytes(z).getSize());
        for (int group : {43, 37, 39, 111, 3, 13, 17, 19, 23, 25, 27, 31, 271, 272, 311, 312})
            for (size_t i = 12; i + 1 < size && i < 40; ++i)
            {
                const int zone = data[i] % 18 - 1;
                const int number = data[i + 1] * (group == 39 || group == 111 ? 11 : 1);
                multi.writeParameter(zone, group, number, static_cast<int8_t>(data[i]) * 91);
                (void)multi.readParameter(zone, group, number);
            }
        FUZZ_CHECK(multi.common().bytes().getSize() == commonBefore);
        for (int z = 0; z < 16; ++z)
            FUZZ_CHECK(multi.zoneBytes(z).getSize() == zoneSizes[static_cast<size_t>(z)]);
        return 0;
    }
    if (d.type != 2)
        return 0;
    auto& edit = model->programEdit(d.part);
    FUZZ_CHECK(edit.record().getSize() == before);
    if (d.selector == 6)
    {
        FUZZ_CHECK(edit.auxiliary() == d.data);
        readAndWriteArpeggiator(edit.editableAuxiliary(), data, size);
    }
    // Every parameter the editors change, at a value and layer the input gives.
    for (size_t i = 0; i < ProgramParameters::all().size() && i + 13 < size; ++i)
    {
        const auto id = ProgramParameters::all()[i].id;
        const int value = static_cast<int8_t>(data[i + 12]) * 37;
        ProgramParameters::write(edit, id, data[i + 13] % 40 - 4, value);
        (void)ProgramParameters::read(edit, id, data[i + 13] % 40 - 4);
    }
    FUZZ_CHECK(edit.record().getSize() == before);
    return 0;
}
