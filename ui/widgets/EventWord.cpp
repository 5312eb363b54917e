/*
 * Packs five fields into one signed 64-bit word and unpacks them again, with all shifting and
 * masking done on an unsigned copy.
 */
#include "ui/widgets/EventWord.h"

juce::int64 EventWord::encode(int type, int source, int kind, int subNumber, int value)
{
    // Built in unsigned arithmetic: every field is masked to its width first.
    const auto word = (static_cast<juce::uint64>(static_cast<juce::uint16>(type)) << 48) |
                      (static_cast<juce::uint64>(static_cast<juce::uint16>(source)) << 32) |
                      (static_cast<juce::uint64>(kind & 0xFFF) << 20) |
                      (static_cast<juce::uint64>(subNumber & 0xF) << 16) |
                      static_cast<juce::uint64>(static_cast<juce::uint16>(value));
    return static_cast<juce::int64>(word);
}

EventWord EventWord::decode(juce::int64 word)
{
    const auto bits = static_cast<juce::uint64>(word);
    EventWord e;
    // type and value are sign-extended from 16 bits, while source, kind and subNumber are
    // zero-extended. So a value of -1, stored as 0xFFFF, decodes back to -1, but a source of
    // 0xFFFF decodes to 65535. A kind wider than 12 bits or a subNumber wider than 4 bits loses
    // its high bits in encode.
    e.type = static_cast<juce::int16>(static_cast<juce::uint16>(bits >> 48));
    e.source = static_cast<int>((bits >> 32) & 0xFFFF);
    e.kind = static_cast<int>((bits >> 20) & 0xFFF);
    e.subNumber = static_cast<int>((bits >> 16) & 0xF);
    e.value = static_cast<juce::int16>(static_cast<juce::uint16>(bits & 0xFFFF));
    return e;
}
