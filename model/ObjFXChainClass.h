#pragma once

#include "model/FxChainLayout.h"
#include "model/ObjBankHolder.h"

#include <array>

// The FX chain bank (kind 156) with the effect-type table, the walk tables of
// the chain last walked and the seventeen effect category lists.
class ObjFXChainClass : public ObjBankHolder
{
public:
    // Chains from 0 to this ID are sorted into categories.
    static constexpr int lastCategorisedChain = 8119;
    // Chains with this many effects or more are left out of every category.
    static constexpr int categoryEffectLimit = 16;

    ObjFXChainClass();
    ~ObjFXChainClass() override;

    // The 6004-byte table of four-character abbreviations (4 bytes per type).
    void setEffectTypeTable(const juce::MemoryBlock& table);
    const juce::MemoryBlock& effectTypeTable() const { return typeTable; }
    juce::String fxAbbreviation(int code) const;

    // Fills the walk tables for one chain; the effect count, or -1 when the
    // chain is empty or has no marker.
    int walkFxChain(int id);
    const toren::FxChainWalk& lastWalk() const { return walk; }
    int effectCount() const { return walk.effectCount; }
    int effectType(int i) const { return i >= 0 && i < walk.stored ? walk.type[i] : 0; }

    // Once per run: sorts every chain into the categories of its effects (a
    // chain appears once per matching effect).
    void buildFxCategories();
    bool categoriesBuilt() const { return built; }
    juce::Array<int> chainsInCategory(const juce::String& categoryText);

    // The chain's parameter list (block-A form); empty without a marker.
    juce::MemoryBlock exportParameterList(int id) const;

    // The categories (1 to 17) a type code puts its chain into, appended to out.
    void categoriesOfType(int code, juce::Array<int>& out) const;

private:
    toren::FxChainWalk walkRecord(int id) const;

    juce::MemoryBlock typeTable;
    bool built = false;
    std::array<juce::Array<int>, 17> categoryLists;
    toren::FxChainWalk walk;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjFXChainClass)
};
