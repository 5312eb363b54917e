/*
 * Exposes one row of the central state's host parameter table to a host. Value, name and text are
 * read from that table on every call, so the parameter holds nothing of its own beyond the clamped
 * default taken at construction.
 */
#include "app/PlugSEHostParameter.h"

#include "core/MidiCntrState.h"
#include "model/ParDes.h"

PlugSEHostParameter::PlugSEHostParameter(MidiCntrState& state, int index)
    : juce::AudioProcessorParameterWithID(juce::ParameterID("p" + juce::String(index), 1),
                                          state.hostParameters().parameterName(index)),
      central(state), row(index)
{
    // Hosts expect a default inside 0 to 1; rows whose initial value lies
    // below their range ("Program" starts at 0) default to 0.
    defaultValue = juce::jlimit(0.0f, 1.0f, central.hostParameters().normalised(row));
}

float PlugSEHostParameter::getValue() const
{
    return central.hostParameters().normalised(row);
}

float PlugSEHostParameter::getDefaultValue() const
{
    return defaultValue;
}

juce::String PlugSEHostParameter::getName(int maximumStringLength) const
{
    return central.hostParameters().parameterName(row).substring(0, juce::jmax(0, maximumStringLength));
}

juce::String PlugSEHostParameter::getText(float normalisedValue, int maximumStringLength) const
{
    const auto& table = central.hostParameters();
    // The normalised value is mapped back to the row's integer value, then formatted with the
    // row's display code and the device model.
    const int value = table.valueForNormalised(row, normalisedValue);
    return toren::formatValue(value, table.displayCode(row), &central.deviceModel())
        .substring(0, juce::jmax(0, maximumStringLength));
}

float PlugSEHostParameter::getValueForText(const juce::String& text) const
{
    const auto& table = central.hostParameters();
    const int min = table.minimum(row);
    const int span = table.maximum(row) - min;
    // Text is read as an integer and mapped linearly: with minimum 0 and maximum 127, "64" gives
    // 64/127, about 0.504. A row whose range is a single value gives 0.
    return span != 0 ? (float)(text.getIntValue() - min) / (float)span : 0.0f;
}
