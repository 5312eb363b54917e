/*
 * Turns a program's parameter list (blockA), its assignment list (blockB) and the parameter lists
 * of its three FX chains into fixed arrays, and gives them out as the rows and columns of the
 * virtual parameter window. Each build call clears and refills everything. The parameter lists go
 * into four sources of 39 entries each, and the assignments into a growable array. Each assignment
 * row gets its name by matching its unique ID against the parsed sources. The index table is reset
 * to fixed values on construction and after every build, so it never depends on the lists.
 */
#include "model/VirtualParameterTable.h"

#include "model/RecordView.h"

#include <iterator>

namespace
{
toren::RecordView viewOf(const juce::MemoryBlock& block)
{
    return toren::RecordView(block.getData(), block.getSize());
}

// Indexed by an assignment's subsystem byte; codes 0 to 12 have a text, and any other code shows
// as empty.
const char* const subsystemTexts[] = {"Global",         "Synth",          "Aux 1",          "Aux 2",
                                      "Prg Insert",     "Layer Insert 1", "Layer Insert 2", "Layer Insert 3",
                                      "Layer Insert 4", "Layer Insert 5", "Layer Insert 6", "Layer Insert 7",
                                      "Layer Insert 8"};

// Column 4 has an empty heading; its cells show the raw controller number beside column 3's name.
const char* const headings[] = {
    "Unique ID#", "Virtual Parameter", "Sub System", "Assigned to:", "", "Entry Value"};
} // namespace

VirtualParameterTable::VirtualParameterTable()
{
    resetIndexTable();
}

void VirtualParameterTable::resetIndexTable()
{
    // The instrument's fixed index entries. Updating them from the assignment
    // entries would only touch entries beyond the assignment count, which real
    // tables never have, so they stay at these values.
    index.fill(0);
    // Pairs of (index position, value). Every position is below indexTableSize, and all other
    // positions stay 0.
    const std::pair<int, int> fixed[] = {{72, 1},  {73, 3}, {74, 25}, {75, 4},  {76, 5},  {77, 6},
                                         {78, 7},  {79, 8}, {80, 9},  {43, 17}, {46, 15}, {45, 14},
                                         {44, 16}, {9, 18}, {68, 23}, {69, 24}, {70, 22}, {12, 19}};
    for (auto [offset, value] : fixed)
        index[(size_t)offset] = (juce::uint8)value;
}

int VirtualParameterTable::parseList(const juce::MemoryBlock& list,
                                     std::array<Parameter, entriesPerSource>& into, int& parsed)
{
    // All 39 entries are cleared first, so entries beyond the parsed count read as defaults.
    for (auto& p : into)
        p = {};
    parsed = 0;
    const auto v = viewOf(list);
    // A list under 20 bytes yields no entries and a word of 0.
    if (v.size < 20)
        return 0;
    const int word = v.u16(0);
    // The entry count in bytes 2 to 3 is capped at 39.
    const int count = juce::jmin(v.u16(2), entriesPerSource);
    long long position = 4;
    // Each entry is an 8-byte header (ID at +2, controller at +4, name length t at +6) followed by
    // t name bytes. Parsing stops when a header no longer fits. Example: an entry at 4 with t = 5
    // has its name at 12 to 16, and the next entry starts at 17.
    for (int e = 0; e < count && v.contains(position, 8); ++e)
    {
        auto& p = into[(size_t)e];
        p.id = v.u16(position + 2);
        const int controller = v.u16(position + 4);
        p.controller = controller >= 128 ? -1 : controller;
        const int t = v.u16(position + 6);
        // A name that starts with a control character (a length byte of the
        // instrument's own) starts one character later. It still ends with its
        // entry: the byte after the entry belongs to the next one.
        long long start = position + 8;
        const long long end = start + t;
        // The end is not moved, so a name with a leading control byte yields one character fewer
        // than t.
        if (t > 0 && v.u8(start) < 15)
            ++start;
        for (long long k = start; k < end && v.contains(k); ++k)
            if (const int c = v.u8(k); c != 0)
                p.name += juce::String::charToString((juce::juce_wchar)c);
        position += t + 8;
        // Counts only entries whose header fitted, even when the stored count was larger.
        parsed = e + 1;
    }
    return word;
}

void VirtualParameterTable::build(const juce::MemoryBlock& blockA, const juce::MemoryBlock& blockB,
                                  const std::array<juce::MemoryBlock, 3>& fxLists)
{
    // Cleared first, so a blockB under 20 bytes leaves no assignments and a word of 0.
    programListWord = 0;
    assignmentListWord = 0;
    assignments.clearQuick();

    programListWord = parseList(blockA, sources[0], counts[0]);

    const auto b = viewOf(blockB);
    if (b.size >= 20)
    {
        assignmentListWord = b.u16(0);
        const int k = b.u16(2);
        // Assignments are 4-byte records from offset 4 (subsystem, unique ID, signed value,
        // controller). The count comes from bytes 2 to 3, and reading stops at the block's end.
        // Example: j = 2 reads bytes 12 to 15.
        for (int j = 0; j < k && b.contains(4 + 4LL * j, 4); ++j)
        {
            const long long at = 4 + 4LL * j;
            assignments.add({b.u8(at), b.u8(at + 1), b.s8(at + 2), b.u8(at + 3)});
        }
    }

    // A chain list too short to hold an entry (9 bytes or fewer, or an absent
    // chain) leaves its source empty, as does any list under 20 bytes.
    for (size_t s = 0; s < fxLists.size(); ++s)
        parseList(fxLists[s], sources[s + 1], counts[s + 1]);
    resetIndexTable();
}

const VirtualParameterTable::Parameter& VirtualParameterTable::parameter(int source, int entry) const
{
    // Out-of-range requests get this shared default entry: ID 0, controller -1, empty name.
    static const Parameter none;
    if (source < 0 || source >= sourceCount || entry < 0 || entry >= entriesPerSource)
        return none;
    return sources[(size_t)source][(size_t)entry];
}

int VirtualParameterTable::parameterCount(int source) const
{
    return juce::isPositiveAndBelow(source, sourceCount) ? counts[(size_t)source] : 0;
}

VirtualParameterTable::Assignment VirtualParameterTable::assignment(int row) const
{
    return juce::isPositiveAndBelow(row, assignments.size()) ? assignments.getReference(row) : Assignment{};
}

void VirtualParameterTable::setAssignmentValue(int row, int value)
{
    // Stored as a signed byte: 200 becomes -56, which the grid then shows as "---".
    if (juce::isPositiveAndBelow(row, assignments.size()))
        assignments.getReference(row).value = (juce::int8)(juce::uint8)value;
}

void VirtualParameterTable::setAssignmentController(int row, int controller)
{
    // Only the low byte is kept: 300 becomes 44.
    if (juce::isPositiveAndBelow(row, assignments.size()))
        assignments.getReference(row).controller = controller & 0xFF;
}

juce::String VirtualParameterTable::parameterName(int row) const
{
    if (!juce::isPositiveAndBelow(row, assignments.size()))
        return {};
    const int id = assignments.getReference(row).uniqueId;
    // Searches only the parsed entries of each source, in source order; the first match wins.
    for (size_t s = 0; s < sources.size(); ++s)
        for (int e = 0; e < counts[s]; ++e)
            if (sources[s][(size_t)e].id == id)
                return sources[s][(size_t)e].name;
    return {};
}

const char* VirtualParameterTable::columnHeading(int column)
{
    return juce::isPositiveAndBelow(column, columnCount) ? headings[column] : "";
}

juce::String VirtualParameterTable::gridText(int row, int column) const
{
    if (!juce::isPositiveAndBelow(row, assignments.size()))
        return {};
    const auto& a = assignments.getReference(row);
    switch (column)
    {
        case 0:
            return juce::String(a.uniqueId);
        case 1:
            return parameterName(row);
        case 2:
            return subsystemText(a.subsystem);
        case 3:
            return controllerName(a.controller);
        case 4:
            return "# " + juce::String(a.controller);
        case 5:
            // A negative value means none and shows as "---".
            return a.value < 0 ? juce::String("---") : juce::String(a.value);
        default:
            return {};
    }
}

juce::String VirtualParameterTable::subsystemText(int code)
{
    return juce::isPositiveAndBelow(code, (int)std::size(subsystemTexts)) ? subsystemTexts[code] : "";
}

juce::String VirtualParameterTable::controllerName(int v)
{
    // Numbers without a name of their own show as "CC# " followed by the number, e.g. 7 gives "CC#
    // 7".
    switch (v)
    {
        case 1:
            return "Modwheel";
        case 2:
            return "Breath";
        case 12:
            return "Slider A";
        case 13:
            return "Slider B";
        case 22:
            return "Slider C";
        case 23:
            return "Slider D";
        case 24:
            return "Slider E";
        case 25:
            return "Slider F";
        case 26:
            return "Slider G";
        case 27:
            return "Slider H";
        case 28:
            return "Slider I";
        case 29:
            return "Switch";
        case 64:
            return "Switch Pedal";
        case 128:
            return "Description";
        default:
            return "CC# " + juce::String(v);
    }
}
