// Edit-buffer and master dumps: the parser takes only dumps of the exact
// length its table asks for (or of the types that take any), never reads
// outside the message, and an accepted dump is routed into the device
// model's holders without harm. A program dump never changes the length of
// the channel's record, and the editor's parameters written into whatever
// the dumps left there stay inside it.
//
// Input: a message as the dispatcher hands it on (without 0xF0).

#include "FuzzSupport.h"

#include "core/EditBufferDumps.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramParameters.h"
#include "model/ZP8Class.h"

#include <juce_gui_basics/juce_gui_basics.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    static auto* model = []
    {
        auto* m = new ZP8Class(); // edits accumulate across inputs, as they would in a session
        // Records of many lengths: whole programs, and ones cut short anywhere.
        for (int c = 0; c < 16; ++c)
            m->programEdit(c).setRecord(juce::MemoryBlock(static_cast<size_t>(c * 700), true));
        return m;
    }();
    (void)gui;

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
    EditBufferDumps::apply(d, *model);
    if (d.type == 11)
    {
        // A zone dump for a zone the multi does not have is not taken; the
        // multi editor's writes on whatever the dumps left stay inside the
        // zone copies and the common part, whose lengths they never change.
        auto& multi = model->multi();
        if (d.selector == 2 && d.index >= zonesBefore)
            FUZZ_CHECK(multi.zoneBytes(d.index) == zoneBefore);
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
