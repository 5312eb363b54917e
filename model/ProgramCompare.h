#pragma once

#include "model/ProgramParameters.h"

#include <juce_core/juce_core.h>

#include <vector>

class ObjProgramEditClass;
class ZP8Class;

// Two programs side by side: every parameter the program editors show whose
// value differs, by name and with the text each side shows for it, common
// settings and program FX first, then layer by layer.
class ProgramCompare
{
public:
    struct Difference
    {
        juce::String where; // "Program", "Common", "Program FX" or "Layer n"
        juce::String label; // the parameter's name as the editor shows it
        juce::String left, right;
    };

    // `model` gives object names (FX chains, key maps); without it IDs show alone.
    static std::vector<Difference> compare(const ObjProgramEditClass& left, const ObjProgramEditClass& right,
                                           ZP8Class* model = nullptr);

    // The text for a layer that one program does not have.
    static constexpr const char* noLayer = "(no layer)";
};
