/*
 * Builds the instrument's SysEx messages byte by byte, each starting with the five bytes
 * writeHeader lays down: F0, manufacturer, family, 01, device ID.
 */
#include "core/SysExMessages.h"

namespace
{
void writeHeader(juce::uint8* bytes, juce::uint8 deviceId)
{
    bytes[0] = 0xF0;
    bytes[1] = SysExMessages::manufacturerId;
    bytes[2] = SysExMessages::familyCode;
    bytes[3] = 0x01;
    bytes[4] = deviceId;
}
} // namespace

juce::MemoryBlock SysExMessages::frame(const juce::MemoryBlock& payload, juce::uint8 deviceId)
{
    // At least five bytes so the header fits: a 10-byte payload gives an 11-byte block, a 2-byte
    // payload a 5-byte block the header fills completely.
    const auto size = juce::jmax<size_t>(payload.getSize() + 1, 5);
    juce::MemoryBlock block(size, true);
    auto* bytes = static_cast<juce::uint8*>(block.getData());
    if (payload.getSize() > 0)
        std::memcpy(bytes + 1, payload.getData(), payload.getSize());
    // The header goes in after the copy, so it overwrites payload bytes 0 to 3 and byte 0 becomes
    // F0; no F7 is added here.
    writeHeader(bytes, deviceId);
    return block;
}

juce::MemoryBlock SysExMessages::frameTerminated(const juce::MemoryBlock& body, juce::uint8 deviceId)
{
    juce::MemoryBlock block(5 + body.getSize() + 1, true);
    auto* bytes = static_cast<juce::uint8*>(block.getData());
    writeHeader(bytes, deviceId);
    if (body.getSize() > 0)
        std::memcpy(bytes + 5, body.getData(), body.getSize());
    bytes[block.getSize() - 1] = 0xF7;
    return block;
}

juce::MemoryBlock SysExMessages::dumpRequest(int type, int part, int selector, int index,
                                             juce::uint8 deviceId)
{
    juce::uint8 bytes[13];
    writeHeader(bytes, deviceId);
    // Values are masked to seven bits so none reads as a status byte: an index of 130 goes out as
    // 2.
    bytes[5] = static_cast<juce::uint8>(type & 0x7F);
    bytes[6] = 0;
    bytes[7] = 0;
    bytes[8] = static_cast<juce::uint8>(part & 0x7F);
    bytes[9] = static_cast<juce::uint8>(selector & 0x7F);
    bytes[10] = static_cast<juce::uint8>(index & 0x7F);
    bytes[11] = 0;
    bytes[12] = 0xF7;
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

juce::MemoryBlock SysExMessages::channelSelect(int channel, juce::uint8 deviceId)
{
    juce::uint8 bytes[8];
    writeHeader(bytes, deviceId);
    bytes[5] = 0x40;
    bytes[6] = static_cast<juce::uint8>(channel & 0x7F);
    bytes[7] = 0xF7;
    return juce::MemoryBlock(bytes, sizeof(bytes));
}
