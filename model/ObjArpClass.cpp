/*
 * Gives arpeggiator records a short text from their mode byte. description looks the record up in
 * the bank; describe reads the mode at offset 61 and, in mode 1, adds the signed sequence number
 * at offset 71.
 */
#include "model/ObjArpClass.h"

#include "model/ObjectKinds.h"

ObjArpClass::ObjArpClass() : ObjBankHolder(toren::kind::arpeggiator) {}

ObjArpClass::~ObjArpClass() = default;

juce::String ObjArpClass::description(int id) const
{
    return describe(bank().view(id));
}

juce::String ObjArpClass::describe(const toren::RecordView& record)
{
    if (record.size < 24)
        return {};
    switch (record.u8(modeOffset))
    {
        case 0:
            return "CLASSIC";
        case 1:
            return "STEP. SEQ: " + juce::String(record.s8(stepSequenceOffset));
        default:
            return {};
    }
}
