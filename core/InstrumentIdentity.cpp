/*
 * Builds the identity request and recognises and decodes replies. The family-high byte selects a
 * name by the member-high byte, the family-low byte can then override it by the member-low byte,
 * and the version flag follows the member-low byte alone.
 */
#include "core/InstrumentIdentity.h"

juce::MemoryBlock InstrumentIdentity::request()
{
    const juce::uint8 bytes[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

bool InstrumentIdentity::isReply(const juce::uint8* message, int size)
{
    // size > 4 is the least that makes byte 4 readable; bytes 0 and 2 are not checked.
    return message != nullptr && size > 4 && message[1] == 0x7E && message[3] == 0x06 && message[4] == 0x02;
}

InstrumentIdentity::Result InstrumentIdentity::parseReply(const juce::uint8* message, int size)
{
    // Missing bytes read as 0, so a short reply names nothing and reports a version mismatch.
    auto at = [&](int i) -> int { return (message != nullptr && i < size) ? message[i] : 0; };
    const int familyLow = at(6), familyHigh = at(7), memberLow = at(8), memberHigh = at(9);

    Result r;
    if (familyHigh == 0x40)
    {
        r.nameKnown = true;
        switch (memberHigh)
        {
            case 10:
                r.deviceName = "QUELLMAR ZP8LE";
                break;
            case 11:
                r.deviceName = "QUELLMAR RL4";
                break;
            case 15:
                r.deviceName = "QUELLMAR ZP8K";
                break;
            case 16:
                r.deviceName = "QUELLMAR RL5";
                break;
            case 19:
                r.deviceName = "QUELLMAR ORVAN";
                break;
            case 64:
                r.deviceName = "QUELLMAR ZP8";
                break;
            default:
                r.deviceName = "Connected - Device Unknown";
                break;
        }
    }
    // The family-low rows are evaluated after the family-high ones, so a reply
    // matching both ends with the family-low name.
    if (familyLow == 0x41)
    {
        r.nameKnown = true;
        r.deviceName = memberLow == 1 ? "QUELLMAR TOREN" : "Connected - Device Unknown";
    }
    else if (familyLow == 0x42)
    {
        r.nameKnown = true;
        r.deviceName = memberLow == 1 ? "QUELLMAR TOREN SE" : "Connected - Device Unknown";
    }
    // Set whether or not any row matched. An unnamed reply with member low 1 keeps the old name
    // yet reports no mismatch.
    r.versionMismatch = memberLow != 1;
    return r;
}
