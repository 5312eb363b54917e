/*
 * Holds the four master parameter blocks. Each block starts as 200 zero bytes, and replaceBlock
 * swaps one whole and then broadcasts the change code for its selector. Tempo reads decode block 0
 * and entry reads decode block 3, each through a RecordView laid over the block.
 */
#include "model/ObjMasterClass.h"

#include "model/RecordView.h"

ObjMasterClass::ObjMasterClass()
{
    // The second argument zero-fills, so tempo and entry reads give 0 until a dump arrives.
    for (auto& b : blocks)
        b.setSize(initialBlockSize, true);
}

ObjMasterClass::~ObjMasterClass() = default;

int ObjMasterClass::changeCodeForSelector(int selector)
{
    // Indexed by selector: 0 gives 3, 1 gives 2, 2 gives 1 and 3 gives 4.
    static const int codes[blockCount] = {3, 2, 1, 4};
    return selector >= 0 && selector < blockCount ? codes[selector] : -1;
}

void ObjMasterClass::replaceBlock(int selector, const juce::MemoryBlock& data)
{
    if (selector < 0 || selector >= blockCount)
        return;
    blocks[static_cast<size_t>(selector)] = data;
    notifyChange(changeCodeForSelector(selector));
}

const juce::MemoryBlock& ObjMasterClass::block(int selector) const
{
    // Out-of-range selectors are clamped rather than rejected: -5 reads block 0 and 9 reads block
    // 3.
    return blocks[static_cast<size_t>(juce::jlimit(0, blockCount - 1, selector))];
}

int ObjMasterClass::tempoField() const
{
    const auto& b = blocks[0];
    return toren::RecordView(b.getData(), b.getSize()).u16(23);
}

int ObjMasterClass::tempo() const
{
    // Integer division drops the hundredths: a field of 12050 gives 120.
    return tempoField() / 100;
}

int ObjMasterClass::entryValue(int i) const
{
    // The cap keeps 8 * i + 2 well inside long long. Entry 3 reads offset 26.
    if (i < 0 || i > (1 << 26))
        return 0;
    const auto& b = blocks[3];
    return toren::RecordView(b.getData(), b.getSize()).u16(8LL * i + 2);
}
