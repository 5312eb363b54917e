#pragma once

#include "model/ObjBankHolder.h"

// Arpeggiator objects (kind 168): a mode byte and a step sequence number
// besides the carried settings.
class ObjArpClass : public ObjBankHolder
{
public:
    static constexpr int modeOffset = 61;
    static constexpr int stepSequenceOffset = 71;

    ObjArpClass();
    ~ObjArpClass() override;

    // "CLASSIC", "STEP. SEQ: " + sequence number, or "" (other modes, records
    // shorter than 24 bytes).
    juce::String description(int id) const;
    juce::String arpName(int id) const { return bank().name(id); }

    // The same text for a record held elsewhere (an edit buffer).
    static juce::String describe(const toren::RecordView& record);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjArpClass)
};
