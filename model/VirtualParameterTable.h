#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The channel table of virtual parameters: what a program (and its three FX
// chains) lets the player control, and which controller drives each
// assignment. Built from the channel's edit buffer whenever the channel's
// program or one of its FX chains changes; read by the channel parameters
// panel, the virtual parameter window and the controller-list rebuild.
class VirtualParameterTable
{
public:
    static constexpr int sourceCount = 4; // the program, then insert, aux 1, aux 2 chains
    static constexpr int entriesPerSource = 39;
    static constexpr int indexTableSize = 100;

    struct Parameter
    {
        int id = 0;
        int controller = -1; // -1: none (stored values of 128 and above)
        juce::String name;
    };

    struct Assignment
    {
        int subsystem = 0;  // byte 0
        int uniqueId = 0;   // byte 1
        int value = 0;      // byte 2, signed; below 0 means none
        int controller = 0; // byte 3
    };

    VirtualParameterTable();

    // blockA and blockB are the program's two blocks as they lie in its
    // record (no length prefix); fxLists the parameter lists of the insert,
    // aux 1 and aux 2 chains (empty for a chain that is not there).
    void build(const juce::MemoryBlock& blockA, const juce::MemoryBlock& blockB,
               const std::array<juce::MemoryBlock, 3>& fxLists);

    // Source 0 is the program's own list, 1 to 3 the chains'. Entries beyond
    // a list's count read as ID 0 with no controller and an empty name.
    const Parameter& parameter(int source, int entry) const;
    int parameterCount(int source) const;
    int listWord() const { return programListWord; }
    int assignmentWord() const { return assignmentListWord; }

    int assignmentCount() const { return assignments.size(); }
    Assignment assignment(int row) const;
    void setAssignmentValue(int row, int value);
    void setAssignmentController(int row, int controller);

    // The name of the first parameter, across the sources in order, whose ID
    // is the row's unique ID; empty when none matches or the row is beyond
    // the assignments.
    juce::String parameterName(int row) const;

    // The six columns of the virtual parameter window.
    static constexpr int columnCount = 6;
    static const char* columnHeading(int column);
    juce::String gridText(int row, int column) const;

    static juce::String subsystemText(int code);
    static juce::String controllerName(int controller);

    const std::array<juce::uint8, indexTableSize>& indexTable() const { return index; }

private:
    static int parseList(const juce::MemoryBlock& list, std::array<Parameter, entriesPerSource>& into,
                         int& parsed);
    void resetIndexTable();

    std::array<std::array<Parameter, entriesPerSource>, sourceCount> sources;
    std::array<int, sourceCount> counts{}; // entries parsed into each source
    int programListWord = 0;
    int assignmentListWord = 0;
    juce::Array<Assignment> assignments;
    std::array<juce::uint8, indexTableSize> index{};

    JUCE_LEAK_DETECTOR(VirtualParameterTable)
};
