// Program records: the layer count, the location and size of blocks A and B,
// their exports and the common export, on any bytes.
//
// Input: the record (the layer count byte is taken from the first input byte
// on half the inputs so that both small and 32-layer records are reached).

#include "FuzzSupport.h"

#include "model/ProgramLayout.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record(data, data + size);
    if (size > 60 && (data[0] & 0x80) != 0)
        record[60] = static_cast<uint8_t>(data[0] % 33);
    const toren::RecordView view(record.data(), record.size());

    const long long a = toren::blockAOffset(view);
    const long long aSize = toren::blockASize(view);
    FUZZ_CHECK(aSize >= 4);
    const long long b = toren::blockBOffset(view);
    FUZZ_CHECK(b == a + aSize);
    FUZZ_CHECK(toren::blockBSize(view) >= 4);

    const auto exportA = toren::exportBlockA(view);
    if (!exportA.isEmpty())
    {
        FUZZ_CHECK(static_cast<long long>(exportA.getSize()) == aSize + 4);
        FUZZ_CHECK(a >= 0 && a + aSize <= view.size);
    }
    const auto exportB = toren::exportBlockB(view);
    if (!exportB.isEmpty())
        FUZZ_CHECK(b >= 0 && b + toren::blockBSize(view) <= view.size);
    const auto common = toren::commonExport(view);
    FUZZ_CHECK(common.isEmpty() || common.getSize() == 153);

    for (int j = -1; j < 260; ++j)
    {
        const long long offset = toren::blockAEntryOffset(view, j);
        FUZZ_CHECK(offset >= -1);
    }
    toren::engineLabel(view);
    toren::programCategoryText(view.u8(30));
    toren::programSubcategoryText(view.u8(30), view.u8(31));
    toren::displayName(record.data(), std::min<size_t>(record.size(), 20));
    return 0;
}
