/*
 * Answers per-program questions by program ID, with each read going through the program bank's
 * record for that ID. Name and category lookups are passed to the bank. Layer fields are read
 * through layerView, a RecordView cut to one layer's slot in the record. Exports and the engine
 * label hand the record's view to the layout functions.
 */
#include "model/ObjProgramBankClass.h"

#include "model/ObjectKinds.h"
#include "model/ProgramLayout.h"
#include "model/SubObjLayerClass.h"

using namespace toren;

ObjProgramBankClass::ObjProgramBankClass() : ObjBankHolder(kind::program) {}

ObjProgramBankClass::~ObjProgramBankClass() = default;

int ObjProgramBankClass::category(int id) const
{
    return bank().category(id);
}

int ObjProgramBankClass::subcategory(int id) const
{
    return bank().subcategory(id);
}

juce::String ObjProgramBankClass::categoryText(int id) const
{
    return bank().categoryText(id);
}

juce::String ObjProgramBankClass::subcategoryText(int id) const
{
    // An empty slot gives "" without looking up the category pair.
    if (!bank().isOccupied(id))
        return {};
    return programSubcategoryText(category(id), subcategory(id));
}

int ObjProgramBankClass::layerCount(int id) const
{
    // Read as a signed byte, so callers may see a negative count.
    return bank().view(id).s8(program::layerCountOffset);
}

juce::String ObjProgramBankClass::engineLabel(int id) const
{
    return toren::engineLabel(bank().view(id));
}

bool ObjProgramBankClass::isOrgan(int id) const
{
    // The engine marker byte equal to 'x' marks an organ program.
    return bank().view(id).u8(program::engineMarkerOffset) == 'x';
}

juce::MemoryBlock ObjProgramBankClass::commonBlock(int id) const
{
    const auto v = bank().view(id);
    // The whole common block must be present. A partial one gives an empty block, not a cut one.
    if (!v.contains(program::commonStart, program::commonLength))
        return {};
    return juce::MemoryBlock(v.data + program::commonStart, program::commonLength);
}

juce::MemoryBlock ObjProgramBankClass::exportBlockA(int id) const
{
    return toren::exportBlockA(bank().view(id));
}

juce::MemoryBlock ObjProgramBankClass::exportBlockB(int id) const
{
    return toren::exportBlockB(bank().view(id));
}

juce::MemoryBlock ObjProgramBankClass::commonExport(int id) const
{
    return toren::commonExport(bank().view(id));
}

RecordView ObjProgramBankClass::layerView(int id, int layer) const
{
    if (layer < 0 || layer >= program::maxLayers)
        return {};
    const auto v = bank().view(id);
    // Layer i starts at firstLayerOffset + layerLength * i, computed in long long so the product
    // cannot overflow int.
    const long long start = program::firstLayerOffset + static_cast<long long>(program::layerLength) * layer;
    if (!v.contains(start, 1))
        return {};
    // The last layer a record reaches may be cut short, giving a view shorter than a full layer.
    const long long available = std::min<long long>(program::layerLength, v.size - start);
    return RecordView(v.data + start, static_cast<size_t>(available));
}

int ObjProgramBankClass::layerByte(int id, int layer, int k) const
{
    return layerView(id, layer).u8(k);
}

int ObjProgramBankClass::layerKeyMap1(int id, int layer) const
{
    // The first key map is the 16-bit value at layer offset 142.
    return layerView(id, layer).u16(142);
}

juce::String ObjProgramBankClass::layerName(int id, int layer) const
{
    return SubObjLayerClass::nameOf(layerView(id, layer));
}

bool ObjProgramBankClass::layerHasOwnName(int id, int layer) const
{
    return SubObjLayerClass::hasOwnNameOf(layerView(id, layer));
}

int ObjProgramBankClass::layerZoneLow(int id, int layer) const
{
    // Layer bytes 2 and 3 hold the low and high ends of the layer's zone.
    return layerView(id, layer).u8(2);
}

int ObjProgramBankClass::layerZoneHigh(int id, int layer) const
{
    return layerView(id, layer).u8(3);
}

int ObjProgramBankClass::layerLevel(int id, int layer) const
{
    // The level is a signed byte at layer offset 208.
    return layerView(id, layer).s8(208);
}
