// The .syx importer: it never reads outside the file, and whatever objects it
// takes from a file come out the same when written again and read back.
//
// Input: the bytes of a .syx file.

#include "FuzzSupport.h"

#include "core/SysExFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is caught.
    std::vector<uint8_t> file(data, data + size);
    const auto first = SysExFile::decode(file.data(), file.size());
    FUZZ_CHECK(first.objects.size() <= static_cast<size_t>(first.messages));

    const auto again = SysExFile::encode(first.objects);
    const auto second = SysExFile::decode(static_cast<const uint8_t*>(again.getData()), again.getSize());
    FUZZ_CHECK(second.objects.size() == first.objects.size());
    FUZZ_CHECK(second.damagedMessages == 0 && second.foreignMessages == 0 && second.incompleteObjects == 0);
    for (size_t i = 0; i < first.objects.size(); ++i)
    {
        const auto& a = first.objects[i];
        const auto& b = second.objects[i];
        FUZZ_CHECK(a.kind == b.kind && a.id == b.id && a.body == b.body);
    }
    return 0;
}
