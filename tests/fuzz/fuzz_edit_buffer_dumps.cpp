// Edit-buffer and master dumps: the parser takes only dumps of the exact
// length its table asks for (or of the types that take any), never reads
// outside the message, and an accepted dump is routed into the device
// model's holders without harm.
//
// Input: a message as the dispatcher hands it on (without 0xF0).

#include "FuzzSupport.h"

#include "core/EditBufferDumps.h"
#include "model/ZP8Class.h"

#include <juce_gui_basics/juce_gui_basics.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    static auto* model = new ZP8Class(); // edits accumulate across inputs, as they would in a session
    (void)gui;

    std::vector<uint8_t> message(data, data + size);
    const auto d = EditBufferDumps::parse(message.data(), message.size());
    if (!d.accepted)
        return 0;
    FUZZ_CHECK(size > 12 && message.back() == 0xF7);
    const int required = EditBufferDumps::requiredLength(d.type, d.selector);
    FUZZ_CHECK(required != EditBufferDumps::notInTable);
    FUZZ_CHECK(required == EditBufferDumps::anyLength || static_cast<size_t>(required) == size);
    FUZZ_CHECK(d.type != 2 || d.part < 16);
    FUZZ_CHECK(d.name20.getSize() == (EditBufferDumps::hasName(d.type, d.selector) ? 20u : 0u));
    EditBufferDumps::apply(d, *model);
    return 0;
}
