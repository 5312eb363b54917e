/*
 * Turns host parameter changes into instrument messages. Addressed runs and plain controllers are
 * appended to a buffer at sample 0, and select bodies are returned for framing by the caller.
 * compose() rewrites a value for the few addresses that need it, reading the edit buffer through
 * the caller's editByte and returning any byte to store back.
 */
#include "core/LiveParameterMessages.h"

#include "model/ProgramLayout.h"

namespace
{
juce::uint8 seven(int v)
{
    // Keeps the low seven bits, so 200 becomes 72 and negative values wrap as well.
    return (juce::uint8)(v & 0x7F);
}

// bit b of a shared flags byte set or cleared, the other bits unchanged
int withBit(int byte, int bit, bool on)
{
    // Rebuilds the byte from the new bit, the bits below it and the bits above it. Byte 13 with
    // bit 2 cleared is 0 + 1 + 8 = 9.
    return ((on ? 1 : 0) << bit) + (byte & ((1 << bit) - 1)) + ((byte >> (bit + 1)) << (bit + 1));
}
} // namespace

void LiveParameterMessages::appendAddressedRun(juce::MidiBuffer& buffer, int channel0to15, const Address& a,
                                               int value)
{
    const int ch = juce::jlimit(0, 15, channel0to15) + 1;
    // Offsets the signed value into 0 to 16383. -1 becomes 8191, sent as 63 and 127; 0 becomes
    // 8192, sent as 64 and 0.
    const int v = juce::jlimit(0, 16383, value + 8192);
    const int run[7][2] = {{110, a.a1}, {111, a.a2},    {112, a.a3},   {113, a.a4},
                           {114, a.a5}, {118, v / 128}, {119, v % 128}};
    // All seven go at sample 0 in this order, so the address precedes the value.
    for (const auto& c : run)
        buffer.addEvent(juce::MidiMessage::controllerEvent(ch, c[0], seven(c[1])), 0);
}

void LiveParameterMessages::appendController(juce::MidiBuffer& buffer, int channel0to15, int controller,
                                             int value)
{
    const int ch = juce::jlimit(0, 15, channel0to15) + 1;
    buffer.addEvent(juce::MidiMessage::controllerEvent(ch, seven(controller), juce::jlimit(0, 127, value)),
                    0);
}

juce::MemoryBlock LiveParameterMessages::programSelectBody(int channel0to15, int programId)
{
    // Program 300 on channel 3 gives body bytes 0x20, 3, 2, 44, since 300 / 128 = 2 and 300 % 128
    // = 44.
    const juce::uint8 body[] = {0x20, seven(channel0to15), seven(programId / 128), seven(programId % 128)};
    return juce::MemoryBlock(body, sizeof(body));
}

juce::MemoryBlock LiveParameterMessages::multiSelectBody(int multiId)
{
    const juce::uint8 body[] = {0x11, seven(multiId / 128), seven(multiId % 128)};
    return juce::MemoryBlock(body, sizeof(body));
}

bool LiveParameterMessages::channelParameterAddress(int k, Address& address)
{
    // k values 2, 5, 8 and 11 to 15 have no address and leave address unchanged.
    switch (k)
    {
        case 0:
            address = {1, 0, 5, 0, 1};
            return true;
        case 1:
            address = {1, 0, 5, 0, 0};
            return true;
        case 3:
            address = {1, 0, 5, 1, 1};
            return true;
        case 4:
            address = {1, 0, 5, 0, 2};
            return true;
        case 6:
            address = {1, 0, 5, 2, 1};
            return true;
        case 7:
            address = {1, 0, 5, 0, 3};
            return true;
        case 9:
            address = {1, 0, 1, 0, 22};
            return true;
        case 10:
            address = {1, 0, 1, 0, 20};
            return true;
        default:
            return false;
    }
}

LiveParameterMessages::Composition LiveParameterMessages::compose(int variant, const Address& a, int v,
                                                                  const std::function<int(int)>& editByte,
                                                                  int masterTempo)
{
    Composition result;
    result.value = v;
    // Variant 0, and any address without a rule, sends the value as given with no edit.
    if (variant == 0)
        return result;

    const auto is = [&](int a1, int a2, int a3, int a4, int a5) { return a == Address{a1, a2, a3, a4, a5}; };
    const auto edit = [&](int offset, int newByte)
    {
        result.editOffset = offset;
        // Both the stored byte and the sent value become the whole 8-bit byte.
        result.editByte = newByte & 0xFF;
        result.value = newByte & 0xFF;
    };

    if (is(1, 0, 1, 0, 19))
    {
        if (variant == 6)
            result.value = -v;
    }
    else if (is(1, 0, 1, 0, 2))
    {
        // A flag of the program's mono/portamento byte. The instrument takes
        // the whole byte, so switching a flag off must send the byte with that
        // bit cleared too (a bare 0 would clear every flag on the instrument,
        // and the edit buffer would keep showing the flag on).
        if (variant >= 1 && variant <= 5 && (v == 0 || v == 1))
            edit(toren::program::playFlagsOffset,
                 withBit(editByte(toren::program::playFlagsOffset), variant - 1, v == 1));
    }
    else if (is(1, 0, 5, 0, 0))
    {
        // The output and send-type flags of the program's FX byte; as above.
        if (variant >= 1 && variant <= 3 && (v == 0 || v == 1))
            edit(toren::program::sendFlagsOffset,
                 withBit(editByte(toren::program::sendFlagsOffset), variant - 1, v == 1));
    }
    else if (is(1, 0, 5, 0, 2) || is(1, 0, 5, 0, 3))
    {
        // Address a5 of 2 picks the first send byte, 3 the second.
        const int offset = a.a5 == 2 ? toren::program::aux1SendOffset : toren::program::aux2SendOffset;
        const int old = editByte(offset);
        // Variant 1 replaces the low seven bits and keeps bit 7; variant 2 sets bit 7 from the
        // value's low bit. With old 133, variant 1 and value 20 store 148, while variant 2 and
        // value 0 store 5.
        if (variant == 1)
            edit(offset, (v & 0x7F) + 128 * ((old >> 7) & 1));
        else if (variant == 2)
            edit(offset, (old & 127) + 128 * (v & 1));
    }
    else if (is(5, 0, 5, 0, 24))
    {
        // A nonzero value sends 0. Zero sends the master tempo divided by 100, or 120 when that
        // gives 0, so 12000 gives 120 and 9950 gives 99.
        if (v != 0)
            result.value = 0;
        else
        {
            const int tempo = masterTempo / 100;
            result.value = tempo != 0 ? tempo : 120;
        }
    }
    return result;
}
