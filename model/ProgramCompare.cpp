/*
 * Builds the list of differences between two program edit buffers: the name and stated layer count
 * first, then every common and FX parameter, then the layers one by one. Parameters are compared
 * by raw value through ProgramParameters::read, and only those that differ are turned into text
 * through toren::formatValue with each side's current display format. A layer that only one
 * program holds gives one row with its name on that side and noLayer on the other, not one row per
 * parameter.
 */
#include "model/ProgramCompare.h"

#include "model/ObjProgramEditClass.h"
#include "model/ParDes.h"

namespace
{
using P = ProgramParameters;

// The format comes from range() for this side's buffer, so a send whose type flag is set on one
// side only shows a percentage there (format 782) and a level on the other.
juce::String shown(const ObjProgramEditClass& edit, P::Id id, int layer, ZP8Class* model)
{
    const auto value = P::read(edit, id, layer);
    return toren::formatValue(value, P::range(edit, id).format, model);
}

// The editor names some FX fields by their place on the page alone; in a
// list they need their aux.
juce::String labelOf(P::Id id)
{
    switch (id)
    {
        case P::send1:
            return "Aux 1 Send";
        case P::send2:
            return "Aux 2 Send";
        case P::send1Type:
            return "Aux 1 Send Type";
        case P::send2Type:
            return "Aux 2 Send Type";
        case P::mod1:
            return "Mod 1";
        case P::mod2:
            return "Mod 2";
        default:
            return P::info(id).label;
    }
}

juce::String groupName(P::Group group)
{
    // Only the common and FX groups are passed here, so every group that is not common is named
    // "Program FX".
    return group == P::Group::common ? "Common" : "Program FX";
}
} // namespace

std::vector<ProgramCompare::Difference>
ProgramCompare::compare(const ObjProgramEditClass& left, const ObjProgramEditClass& right, ZP8Class* model)
{
    std::vector<Difference> out;
    // Names are compared with their padding; trailing spaces are trimmed only in the text shown.
    if (left.name() != right.name())
        out.push_back({"Program", "Name", left.name().trimEnd(), right.name().trimEnd()});
    // The stated count is compared here, while the loop below goes by layersPresent, which can be
    // smaller.
    if (left.layerCount() != right.layerCount())
        out.push_back(
            {"Program", "Layers", juce::String(left.layerCount()), juce::String(right.layerCount())});

    for (auto group : {P::Group::common, P::Group::fx})
        for (const auto id : P::ofGroup(group))
        {
            // Values are compared, not texts: two values may show alike.
            if (P::read(left, id) == P::read(right, id))
                continue;
            out.push_back(
                {groupName(group), labelOf(id), shown(left, id, 0, model), shown(right, id, 0, model)});
        }

    // Walks up to the larger number of layers present: with 3 on the left and 1 on the right,
    // layer 1 is compared field by field and layers 2 and 3 give one row each.
    const int layers = juce::jmax(left.layersPresent(), right.layersPresent());
    for (int layer = 0; layer < layers; ++layer)
    {
        const bool inLeft = layer < left.layersPresent(), inRight = layer < right.layersPresent();
        const auto where = "Layer " + juce::String(layer + 1);
        if (inLeft != inRight)
        {
            const auto& present = inLeft ? left : right;
            const auto name = present.layer(layer).name();
            out.push_back({where, "Layer", inLeft ? name : noLayer, inRight ? name : noLayer});
            continue;
        }
        // Only layers held by both sides reach this point, so both reads and both shown() calls
        // use the same layer index.
        for (const auto id : P::ofGroup(P::Group::layer))
        {
            if (P::read(left, id, layer) == P::read(right, id, layer))
                continue;
            out.push_back(
                {where, labelOf(id), shown(left, id, layer, model), shown(right, id, layer, model)});
        }
    }
    return out;
}
