#pragma once

#include <juce_core/juce_core.h>

// The word in which widgets report to their owner and pages make requests of
// the main component: a signed 64-bit value holding
//   bits 48..63  type (a widget's event type or a page's request code)
//   bits 32..47  source (the id of a StsCont or StsGrid, the index of a QuelCont)
//   bits 20..31  kind (an object kind or group number)
//   bits 16..19  sub-number (channel, zone, column)
//   bits  0..15  value, 16-bit two's complement
// Every writer and reader goes through this one type, so that a negative
// value can never borrow from the fields above it.
struct EventWord
{
    int type = 0;
    int source = 0;
    int kind = 0;
    int subNumber = 0;
    int value = 0;

    static juce::int64 encode(int type, int source, int kind, int subNumber, int value);
    static EventWord decode(juce::int64 word);

    juce::int64 encode() const { return encode(type, source, kind, subNumber, value); }

    bool operator==(const EventWord& other) const
    {
        return type == other.type && source == other.source && kind == other.kind &&
               subNumber == other.subNumber && value == other.value;
    }
};
