#include "core/SysExJoiner.h"

SysExJoiner::Result SysExJoiner::add(const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return Result::passOn;
    const bool endsMessage = data[size - 1] == 0xF7;

    if (data[0] == 0xF0)
    {
        // A new message drops an unfinished one: its start is gone for good.
        holding = false;
        if (endsMessage)
            return Result::passOn;
        whole.replaceAll(data, static_cast<size_t>(size));
        holding = true;
        return Result::held;
    }

    // A last piece may be the closing F7 alone.
    if (!holding || (data[0] >= 0x80 && data[0] != 0xF7))
    {
        // A status byte breaks off whatever was held, as it would on the wire.
        holding = false;
        return Result::passOn;
    }

    if (whole.getSize() + static_cast<size_t>(size) > maxMessageSize)
    {
        holding = false;
        whole.reset();
        return Result::held;
    }
    whole.append(data, static_cast<size_t>(size));
    if (!endsMessage)
        return Result::held;
    holding = false;
    return Result::joined;
}
