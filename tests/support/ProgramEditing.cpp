/*
 * Programs for editing tests: a builder plan, a record placed in both the local bank and the
 * simulated instrument, selection through the channel's program host parameter, and an addressed
 * controller run as hex lines with a search for it.
 */
#include "support/ProgramEditing.h"

#include "core/HostParameterTable.h"
#include "core/LiveParameterMessages.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"

namespace toren::test
{
modeltest::ProgramPlan programPlan(const std::string& name, int layers, bool organ)
{
    modeltest::ProgramPlan plan;
    plan.name = name;
    plan.layers = layers;
    plan.organ = organ;
    plan.category = organ ? 4 : 6;
    plan.parameters = {{1, 12, "Cutoff"}, {2, 13, "Resonance"}, {3, 64, "Hold"}};
    // Four assignments: a table of fewer than four entries is too short to be read at all.
    plan.assignments = {{1, 1, 64, 12}, {1, 2, 20, 13}, {4, 3, 0, 64}, {4, 3, 127, 66}};
    return plan;
}

void storeProgram(MidiCntrState& state, TorenSimulator& instrument, int id, const Bytes& record)
{
    auto& bank = state.deviceModel().programBank().bank();
    // The first 20 bytes are the name and the rest the body, so the record must hold at least 20
    // bytes; a failed replace fails the test and reports the ID.
    const Bytes name(record.begin(), record.begin() + 20);
    const Bytes body(record.begin() + 20, record.end());
    EXPECT_TRUE(bank.replaceRecord(id, modeltest::toBlock(name), modeltest::toBlock(body))) << id;
    instrument.setObject(138, id, record);
}

void selectProgram(MidiCntrState& state, int channel, int id)
{
    state.setHostParameter(HostParameterTable::programIndex(channel), id, false);
}

std::vector<juce::String> addressedRun(int channel, std::initializer_list<int> address, int value)
{
    const std::vector<int> a(address);
    juce::MidiBuffer buffer;
    // Only the first five address entries are read, so the list must hold at least five.
    LiveParameterMessages::appendAddressedRun(buffer, channel, {a[0], a[1], a[2], a[3], a[4]}, value);
    std::vector<juce::String> out;
    for (const auto m : buffer)
        out.push_back(toHex(bytesOf(m.getMessage())));
    return out;
}

int find(const std::vector<juce::String>& lines, const std::vector<juce::String>& run)
{
    int found = -1;
    // Each match overwrites found, so the last one wins: a run matching at 2 and at 7 gives 7.
    for (size_t i = 0; i + run.size() <= lines.size(); ++i)
        if (std::equal(run.begin(), run.end(), lines.begin() + static_cast<std::ptrdiff_t>(i)))
            found = static_cast<int>(i);
    return found;
}
} // namespace toren::test
