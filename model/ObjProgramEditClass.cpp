/*
 * Holds the program edit buffer: the whole record in program, plus one byte copy per layer. The
 * copies are filled from the record by setRecord and replaced by live layer dumps. Accessors read
 * fixed offsets through view(). Setters write through writable, which refuses any range outside
 * the record. Layer edits go to the layer copy and also, for layers the record holds, into the
 * record. Block A and block B positions come from the layout functions. Live dumps broadcast the
 * layer index or a named change code.
 */
#include "model/ObjProgramEditClass.h"

#include "model/ObjProgramBankClass.h"
#include "model/ProgramLayout.h"

#include <cstring>

using namespace toren;

namespace
{
int clampToInt(long long v)
{
    // Layout offsets are long long. Clamping to ±2^30 keeps them in int: 5000000000 becomes
    // 1073741824.
    return static_cast<int>(juce::jlimit<long long>(-(1LL << 30), 1LL << 30, v));
}
} // namespace

ObjProgramEditClass::ObjProgramEditClass() = default;

ObjProgramEditClass::~ObjProgramEditClass() = default;

bool ObjProgramEditClass::loadFromBank(const ObjProgramBankClass& programs, int id)
{
    // Both the occupancy check and the byte check return before setRecord, so false leaves the
    // buffer unchanged.
    if (!programs.isOccupied(id))
        return false;
    const auto bytes = programs.bank().recordBytes(id);
    if (bytes.isEmpty())
        return false;
    setRecord(bytes);
    return true;
}

void ObjProgramEditClass::setRecord(const juce::MemoryBlock& record)
{
    program = record;
    // setRecord broadcasts nothing. Only the layer copies are refreshed here.
    copyLayersFromRecord();
}

void ObjProgramEditClass::copyLayersFromRecord()
{
    // Layers beyond the layer count keep their previous contents.
    const auto v = view();
    // The count byte is signed. A negative count copies no layer, and counts above maxLayers are
    // capped.
    const int n = juce::jlimit(0, program::maxLayers, layerCount());
    for (int i = 0; i < n; ++i)
    {
        const long long start = program::firstLayerOffset + static_cast<long long>(program::layerLength) * i;
        // Copying stops at the first layer the record does not hold in full. That layer and later
        // ones keep their old copies.
        if (!v.contains(start, program::layerLength))
            break;
        layers[static_cast<size_t>(i)].setBytes(v.data + start, program::layerLength);
    }
}

void ObjProgramEditClass::ensureLayerCopy(int i)
{
    // A layer the buffer never held still takes edits into its copy (the
    // instrument may fill it by a live dump later), so it starts as a blank
    // block of full length.
    auto& copy = layers[static_cast<size_t>(i)];
    // A short copy is padded with zeros to full length, keeping its existing bytes at the front.
    if (copy.bytes().getSize() < static_cast<size_t>(program::layerLength))
    {
        juce::MemoryBlock blank(static_cast<size_t>(program::layerLength), true);
        copy.bytes().copyTo(blank.getData(), 0, copy.bytes().getSize());
        copy.setBytes(blank.getData(), blank.getSize());
    }
}

int ObjProgramEditClass::layersPresent() const
{
    return toren::layersPresent(view());
}

void ObjProgramEditClass::setLayerByte(int i, int k, int value)
{
    if (i < 0 || i >= program::maxLayers || k < 0 || k >= program::layerLength)
        return;
    ensureLayerCopy(i);
    // The copy always takes the edit. The record takes it only for layers it actually holds.
    layers[static_cast<size_t>(i)].setByte(k, value);
    // Beyond the layers the record holds lie block A and block B.
    if (i < layersPresent())
        setByte(static_cast<int>(toren::layerOffset(i)) + k, value);
}

void ObjProgramEditClass::setLayerU16(int i, int k, int value)
{
    // A 16-bit value needs k + 1 inside the layer too, so the last byte cannot start one.
    if (i < 0 || i >= program::maxLayers || k < 0 || k + 1 >= program::layerLength)
        return;
    ensureLayerCopy(i);
    layers[static_cast<size_t>(i)].setU16(k, value);
    if (i < layersPresent())
        setU16(static_cast<int>(toren::layerOffset(i)) + k, value);
}

juce::String ObjProgramEditClass::name() const
{
    // A record shorter than the name field gives an empty name.
    if (program.getSize() < static_cast<size_t>(program::nameLength))
        return {};
    return displayName(static_cast<const uint8_t*>(program.getData()), program::nameLength);
}

juce::String ObjProgramEditClass::engineLabel() const
{
    return toren::engineLabel(view());
}

bool ObjProgramEditClass::isOrgan() const
{
    return view().u8(program::engineMarkerOffset) == 'x';
}

int ObjProgramEditClass::category() const
{
    return view().u8(30);
}
int ObjProgramEditClass::subcategory() const
{
    return view().u8(31);
}
int ObjProgramEditClass::song() const
{
    return view().s16(32);
}
int ObjProgramEditClass::layerCount() const
{
    return view().s8(60);
}
int ObjProgramEditClass::pitchBendRangeUp() const
{
    return view().u8(62);
}
int ObjProgramEditClass::portamentoRate() const
{
    return view().u8(63);
}
int ObjProgramEditClass::drumRemap() const
{
    return view().u8(65);
}
int ObjProgramEditClass::pitchBendRangeDown() const
{
    // The range is stored as a negative signed byte and read back negated: a stored -12 gives 12.
    return -view().s8(78);
}
int ObjProgramEditClass::outGain() const
{
    return view().s8(toren::program::outGainOffset);
}
int ObjProgramEditClass::outPanMode() const
{
    return view().u8(toren::program::outPanModeOffset);
}
int ObjProgramEditClass::outPan() const
{
    return view().s8(toren::program::outPanOffset);
}
int ObjProgramEditClass::insertFx() const
{
    return view().s16(toren::program::insertChainOffset);
}
int ObjProgramEditClass::send1Level() const
{
    // Only the low seven bits are the level. setLevel keeps bit 7 unchanged.
    return view().u8(toren::program::aux1SendOffset) & 127;
}
int ObjProgramEditClass::send2Level() const
{
    return view().u8(toren::program::aux2SendOffset) & 127;
}
int ObjProgramEditClass::mod1Amount() const
{
    return view().u8(115);
}
int ObjProgramEditClass::mod2Amount() const
{
    return view().u8(116);
}
int ObjProgramEditClass::aux1Fx() const
{
    return view().s16(toren::program::aux1ChainOffset);
}
int ObjProgramEditClass::aux2Fx() const
{
    return view().s16(toren::program::aux2ChainOffset);
}

bool ObjProgramEditClass::flag(int k, int bit) const
{
    return ((view().u8(k) >> bit) & 1) != 0;
}

uint8_t* ObjProgramEditClass::writable(long long k, long long width)
{
    // Out-of-record ranges give null, so every setter using it does nothing there.
    if (!view().contains(k, width))
        return nullptr;
    return static_cast<uint8_t*>(program.getData()) + k;
}

void ObjProgramEditClass::setFlag(int k, int bit, bool on)
{
    if (bit < 0 || bit > 7)
        return;
    if (auto* b = writable(k, 1))
    {
        const int old = *b;
        const int low = old & ((1 << bit) - 1);
        // low keeps the bits below bit and high the bits above it. For old 0xB5, bit 2 off: low
        // 0b01, high 0b10110000, result 0b10110001.
        const int high = (old >> (bit + 1)) << (bit + 1);
        *b = static_cast<uint8_t>(((on ? 1 : 0) << bit) + low + high);
    }
}

void ObjProgramEditClass::setLevel(int k, int level)
{
    if (auto* b = writable(k, 1))
        *b = static_cast<uint8_t>((level & 127) + (*b & 128));
}

void ObjProgramEditClass::setByte(int k, int value)
{
    if (auto* b = writable(k, 1))
        *b = static_cast<uint8_t>(value);
}

void ObjProgramEditClass::setU16(int k, int value)
{
    if (auto* b = writable(k, 2))
    {
        // High byte first: 0x1234 is stored as 0x12, 0x34.
        b[0] = static_cast<uint8_t>(value >> 8);
        b[1] = static_cast<uint8_t>(value);
    }
}

int ObjProgramEditClass::blockAOffset() const
{
    return clampToInt(toren::blockAOffset(view()));
}
int ObjProgramEditClass::blockASize() const
{
    return clampToInt(toren::blockASize(view()));
}

int ObjProgramEditClass::blockAEntryCount() const
{
    // The entry count is the 16-bit value two bytes into block A, or 0 when block A is not
    // readable.
    return blockAReadable() ? view().u16(toren::blockAOffset(view()) + 2) : 0;
}

int ObjProgramEditClass::blockAEntryOffset(int j) const
{
    if (!blockAReadable())
        return 0;
    // A negative entry offset becomes 0 here. The entry readers below test the raw offset first,
    // so such an entry reads 0.
    return clampToInt(juce::jmax(0LL, toren::blockAEntryOffset(view(), j)));
}

int ObjProgramEditClass::blockAEntryTextLength(int j) const
{
    if (!blockAReadable() || toren::blockAEntryOffset(view(), j) < 0)
        return 0;
    // An entry's text length is at entry offset + 11, and its text follows from + 12.
    return view().u8(toren::blockAOffset(view()) + 11 + blockAEntryOffset(j));
}

juce::String ObjProgramEditClass::blockAEntryText(int j) const
{
    const int t = blockAEntryTextLength(j);
    if (t <= 0)
        return {};
    const auto v = view();
    const long long start = toren::blockAOffset(v) + 12 + blockAEntryOffset(j);
    // Text running past the record gives "" rather than a partial string.
    if (!v.contains(start, t))
        return {};
    return displayName(v.data + start, static_cast<size_t>(t));
}

int ObjProgramEditClass::blockAEntryId(int j) const
{
    if (!blockAReadable() || toren::blockAEntryOffset(view(), j) < 0)
        return 0;
    // The ID is the 16-bit value at entry offset + 6. The controller is at + 8.
    return view().u16(toren::blockAOffset(view()) + 6 + blockAEntryOffset(j));
}

int ObjProgramEditClass::blockAEntryController(int j) const
{
    if (!blockAReadable() || toren::blockAEntryOffset(view(), j) < 0)
        return 0;
    return view().u16(toren::blockAOffset(view()) + 8 + blockAEntryOffset(j));
}

int ObjProgramEditClass::blockBOffset() const
{
    return clampToInt(toren::blockBOffset(view()));
}
int ObjProgramEditClass::blockBSize() const
{
    return clampToInt(toren::blockBSize(view()));
}

int ObjProgramEditClass::blockBEntryCount() const
{
    return blockBReadable() ? view().u16(toren::blockBOffset(view()) + 2) : 0;
}

int ObjProgramEditClass::blockBByte(int index) const
{
    if (!blockBReadable() || index < 0)
        return 0;
    return view().u8(toren::blockBOffset(view()) + index);
}

void ObjProgramEditClass::setBlockBByte(int index, int value)
{
    if (index < 0)
        return;
    // No readability test here. The write is bounded only by the record through writable.
    if (auto* b = writable(toren::blockBOffset(view()) + index, 1))
        *b = static_cast<uint8_t>(value);
}

int ObjProgramEditClass::blockBEntryValue(int j) const
{
    if (!blockBReadable() || j < 0)
        return 0;
    // Entries take 4 bytes from block B offset 6: entry 2's value is at + 14 and its controller at
    // + 15.
    return view().u8(toren::blockBOffset(view()) + 6 + 4LL * j);
}

int ObjProgramEditClass::blockBEntryController(int j) const
{
    if (!blockBReadable() || j < 0)
        return 0;
    return view().u8(toren::blockBOffset(view()) + 7 + 4LL * j);
}

void ObjProgramEditClass::setBlockBEntryValue(int j, int value)
{
    // The cap keeps 6 + 4 * j inside int.
    if (j >= 0 && j < (1 << 20))
        setBlockBByte(6 + 4 * j, value);
}

void ObjProgramEditClass::setBlockBEntryController(int j, int controller)
{
    if (j >= 0 && j < (1 << 20))
        setBlockBByte(7 + 4 * j, controller);
}

juce::MemoryBlock ObjProgramEditClass::exportBlockA() const
{
    return toren::exportBlockA(view());
}
juce::MemoryBlock ObjProgramEditClass::exportBlockB() const
{
    return toren::exportBlockB(view());
}
juce::MemoryBlock ObjProgramEditClass::commonExport() const
{
    return toren::commonExport(view());
}

void ObjProgramEditClass::updateLayer(int i, const juce::MemoryBlock& block)
{
    // Only blocks of exactly one layer's length are taken, and only the layer copy changes, not
    // the record.
    if (i < 0 || i >= program::maxLayers || block.getSize() != static_cast<size_t>(program::layerLength))
        return;
    layers[static_cast<size_t>(i)].setBytes(block.getData(), block.getSize());
    notifyChange(i);
}

void ObjProgramEditClass::updateCommon(const juce::MemoryBlock& name20, const juce::MemoryBlock& common)
{
    const auto copyInto = [this](long long at, const juce::MemoryBlock& bytes, long long width)
    {
        // Copies the least of the field width, the dump's size and the room left in the record.
        // Nothing is copied when the record ends before at.
        const long long n = juce::jmin<long long>(width, static_cast<long long>(bytes.getSize()),
                                                  static_cast<long long>(program.getSize()) - at);
        if (n > 0)
            std::memcpy(static_cast<uint8_t*>(program.getData()) + at, bytes.getData(),
                        static_cast<size_t>(n));
    };
    copyInto(0, name20, program::nameLength);
    copyInto(program::commonStart, common, program::commonLength);
    // The code is broadcast even when nothing could be copied. Layer copies are not touched.
    notifyChange(changeCommon);
}

void ObjProgramEditClass::notifyProgramDump()
{
    // Only broadcasts. The buffer's bytes are not changed here.
    notifyChange(changeProgramDump);
}

void ObjProgramEditClass::notifySelector2Dump()
{
    notifyChange(changeSelector2Dump);
}

void ObjProgramEditClass::replaceAuxiliary(const juce::MemoryBlock& block)
{
    // The auxiliary block is replaced whole before listeners hear the code.
    auxiliaryBlock = block;
    notifyChange(changeAuxiliary);
}
