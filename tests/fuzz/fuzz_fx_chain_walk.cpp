// FX chain records: the marker search, the effect walk with any effect count
// and word counts, and the parameter list export.
//
// Input: the record.

#include "FuzzSupport.h"

#include "model/FxChainLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const toren::RecordView view(data, size);
    const auto walk = toren::walkFxChainRecord(view);
    if (walk.marker < 0)
    {
        FUZZ_CHECK(toren::fxParameterList(view).isEmpty());
        return 0;
    }
    FUZZ_CHECK(walk.marker >= 20 && walk.marker < 60);
    FUZZ_CHECK(view.u8(walk.marker) == 20);
    FUZZ_CHECK(walk.effectCount >= 0 && walk.effectCount <= 127);
    FUZZ_CHECK(walk.stored == std::min(walk.effectCount, toren::FxChainWalk::maxStored));
    for (int i = 0; i < walk.stored; ++i)
        FUZZ_CHECK(walk.size[i] >= 8 && walk.type[i] >= 0 && walk.type[i] <= 65535);

    const auto list = toren::fxParameterList(view);
    if (!list.isEmpty())
    {
        FUZZ_CHECK(walk.parameterList + static_cast<long long>(list.getSize()) <= view.size);
        FUZZ_CHECK(static_cast<long long>(list.getSize()) ==
                   toren::parameterListSize(view, walk.parameterList));
    }
    for (int c = -1; c <= 22; ++c)
        toren::fxCategoryForText(toren::fxCategoryText(c));
    return 0;
}
