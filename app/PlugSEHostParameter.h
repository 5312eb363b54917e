#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class MidiCntrState;

// One row of the host parameter table as a plug-in host sees it. The host
// reads the value, name and text; it cannot set the value (setValue does
// nothing): every change comes from the user interface or the instrument and
// is reported to the host by the central state.
//
// Each carries the ID "p<index>": LV2 names parameters by their ID, and IDs
// made of digits alone lose their first digit there, so that rows would
// collide.
class PlugSEHostParameter : public juce::AudioProcessorParameterWithID
{
public:
    PlugSEHostParameter(MidiCntrState& state, int index);

    float getValue() const override;
    void setValue(float) override {}
    float getDefaultValue() const override;
    juce::String getName(int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    juce::String getText(float normalisedValue, int maximumStringLength) const override;
    float getValueForText(const juce::String& text) const override;
    bool isAutomatable() const override { return false; }

private:
    MidiCntrState& central;
    const int row;
    float defaultValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugSEHostParameter)
};
