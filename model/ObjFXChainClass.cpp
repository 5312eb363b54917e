#include "model/ObjFXChainClass.h"

#include "model/EffectTypes.h"
#include "model/ObjectKinds.h"

using namespace toren;

ObjFXChainClass::ObjFXChainClass() : ObjBankHolder(kind::fxChain) {}

ObjFXChainClass::~ObjFXChainClass() = default;

void ObjFXChainClass::setEffectTypeTable(const juce::MemoryBlock& table)
{
    typeTable = table;
}

juce::String ObjFXChainClass::fxAbbreviation(int code) const
{
    if (code < 0 || code > fx::maxEffectType || typeTable.getSize() < static_cast<size_t>(4 * code + 4))
        return "    ";
    return juce::String(static_cast<const char*>(typeTable.getData()) + 4 * code, 4);
}

void ObjFXChainClass::categoriesOfType(int code, juce::Array<int>& out) const
{
    const auto abbreviation = fxAbbreviation(code).trimEnd();
    for (const auto& entry : fx::abbreviationCategories)
    {
        if (abbreviation == entry.abbreviation)
        {
            for (int c : entry.categories)
                if (c != 0)
                    out.add(c);
            return;
        }
    }
}

FxChainWalk ObjFXChainClass::walkRecord(int id) const
{
    // Reads follow the bank's byte rule: a record of 49 bytes or fewer reads
    // as zeros, so it has no marker.
    if (bank().recordLength(id) <= 49)
        return {};
    return walkFxChainRecord(bank().view(id));
}

int ObjFXChainClass::walkFxChain(int id)
{
    walk = walkRecord(id);
    if (walk.marker < 0)
        return -1;
    return walk.effectCount;
}

void ObjFXChainClass::buildFxCategories()
{
    // Built once per run, from the bank as loaded at start-up; an unloaded
    // bank does not count as built.
    if (built || bank().slots() <= 0)
        return;
    built = true;
    for (auto& list : categoryLists)
        list.clearQuick();

    juce::Array<int> categories;
    const int last = juce::jmin(lastCategorisedChain, bank().slots());
    for (int id = 0; id <= last; ++id)
    {
        if (!bank().isOccupied(id))
            continue;
        const auto w = walkRecord(id);
        if (w.marker < 0 || w.effectCount >= categoryEffectLimit)
            continue;
        for (int e = 0; e < w.stored; ++e)
        {
            categories.clearQuick();
            categoriesOfType(w.type[e], categories);
            for (int c : categories)
                categoryLists[static_cast<size_t>(c - 1)].add(id);
        }
    }
}

juce::Array<int> ObjFXChainClass::chainsInCategory(const juce::String& categoryText)
{
    buildFxCategories();
    const int c = fxCategoryForText(categoryText);
    if (c < 1 || c > fx::categoryCount)
        return {};
    return categoryLists[static_cast<size_t>(c - 1)];
}

juce::MemoryBlock ObjFXChainClass::exportParameterList(int id) const
{
    // Read straight from the bank: walking the chain would replace the walk
    // the FX editor shows.
    if (bank().recordLength(id) <= 49)
        return {};
    return fxParameterList(bank().view(id));
}
