/*
 * Joins SysEx pieces in one buffer. A piece starting with 0xF0 replaces the buffer and a
 * continuation piece is appended to it. A buffer that starts with 0xF0 and ends with 0xF7 is
 * handed out and emptied.
 */
#include "core/SysExAssembler.h"

bool SysExAssembler::addPiece(const juce::uint8* data, int size, juce::MemoryBlock& complete)
{
    if (data == nullptr || size <= 0)
        return false;

    if (data[0] == 0xF0)
    {
        if (static_cast<size_t>(size) > maxMessageSize)
        {
            buffer.reset();
            return false;
        }
        // A new start drops any unfinished message still in the buffer.
        buffer.replaceAll(data, static_cast<size_t>(size));
    }
    else
    {
        // Only data bytes or the closing 0xF7 continue a message; real-time and
        // other status bytes never do.
        if ((data[0] >= 0x80 && data[0] != 0xF7) || buffer.getSize() == 0)
            return false;
        // An overflow drops the whole pending message, not just this piece.
        if (buffer.getSize() + static_cast<size_t>(size) > maxMessageSize)
        {
            buffer.reset();
            return false;
        }
        buffer.append(data, static_cast<size_t>(size));
    }

    const auto n = buffer.getSize();
    const auto* bytes = static_cast<const juce::uint8*>(buffer.getData());
    // A single piece F0 … F7 completes at once; a piece that ends mid-message waits for more.
    if (n > 0 && bytes[0] == 0xF0 && bytes[n - 1] == 0xF7)
    {
        complete = buffer;
        buffer.reset();
        return true;
    }
    return false;
}

bool SysExAssembler::takePending(juce::MemoryBlock& pending)
{
    if (buffer.getSize() == 0)
        return false;
    pending = buffer;
    buffer.reset();
    return true;
}
