/*
 * Keeps sixteen per-channel program records as byte vectors, each filled from the source callback
 * the first time the channel is used, or set directly by load. Every public method takes the mutex
 * and then reaches the record through buffer, so the first fill and the edit happen under one
 * lock. answer cuts the fixed regions (name, common block, layers) into dumps through
 * SimProgramWire. takeData and applyAddressed write into those regions in place, except selectors
 * 4 and 5, which splice in a block of variable length and so resize the record. The byte helpers
 * below read 0 past the end of a record and drop writes past it, so a short record is never
 * overrun.
 */
#include "sim/SimProgramEditBuffers.h"

#include "sim/SimProgramWire.h"

namespace
{
using Bytes = SimProgramEditBuffers::Bytes;

// The record layout: the name is 20 bytes at 0, the common block is 133 bytes from 25, and each
// layer is 318 bytes starting at 249.
constexpr size_t nameLength = 20, commonStart = 25, commonLength = 133, firstLayer = 249, layerLength = 318;

int u8(const Bytes& b, size_t at)
{
    // A read past the end gives 0, so callers can probe short or empty records without checking
    // first.
    return at < b.size() ? b[at] : 0;
}

int u16(const Bytes& b, size_t at)
{
    // High byte first: the bytes 0x01 0x2C give 256 + 44 = 300.
    return u8(b, at) * 256 + u8(b, at + 1);
}

void put(Bytes& b, size_t at, int value)
{
    // A write past the end is dropped; these helpers never grow the record.
    if (at < b.size())
        b[at] = static_cast<juce::uint8>(value);
}

void put16(Bytes& b, size_t at, int value)
{
    // Stored high byte first to match u16, so 300 is written as 0x01 then 0x2C.
    put(b, at, (value >> 8) & 0xFF);
    put(b, at + 1, value & 0xFF);
}

void putBit(Bytes& b, size_t at, int bit, int value)
{
    // Clears the one bit, then sets it if value is non-zero: bit 3 with value 5 on byte 0x00 gives
    // 0x08.
    if (at < b.size())
        b[at] = static_cast<juce::uint8>((b[at] & ~(1 << bit)) | ((value != 0 ? 1 : 0) << bit));
}

int layerCount(const Bytes& b)
{
    // Byte 60 is read as signed, so 0xFF counts as -1; callers clamp it or compare against it.
    return static_cast<juce::int8>(u8(b, 60));
}

// The block of an export: a 4-byte length (two zeros, then 16 bits), then
// that many bytes. Empty when the length does not match.
bool unwrapExport(const Bytes& block, Bytes& out)
{
    if (block.size() < 4)
        return false;
    // The length field is read high half first: 00 00 01 3E gives 318.
    const size_t size = static_cast<size_t>(u16(block, 2)) + static_cast<size_t>(u16(block, 0)) * 65536;
    // The field must equal the bytes that follow it, so a 322-byte block passes only with a length
    // of 318.
    if (size != block.size() - 4)
        return false;
    // Only the bytes after the 4-byte header are kept.
    out.assign(block.begin() + 4, block.end());
    return true;
}
} // namespace

size_t SimProgramEditBuffers::blockAOffset(const Bytes& b)
{
    const int n = layerCount(b);
    // With 32 layers the offset is fixed; otherwise it grows by 318 per layer, so 2 layers put
    // block A at 250 + 636 = 886.
    return n == 32 ? 10425 : 250 + layerLength * static_cast<size_t>(juce::jmax(0, n));
}

size_t SimProgramEditBuffers::blockASize(const Bytes& b)
{
    const size_t p = blockAOffset(b);
    // The byte at offset + 3 is the entry count; a count of zero means a bare 4-byte block.
    const int m = u8(b, p + 3);
    if (m == 0)
        return 4;
    size_t c = 3;
    // Each entry's length is 8 plus its byte at c + 8. One entry whose byte is 5 gives c = 3 + 13
    // = 16, so the size is 17.
    for (int j = 0; j < m; ++j)
        c += static_cast<size_t>(u8(b, p + c + 8)) + 8;
    return c + 1;
}

size_t SimProgramEditBuffers::blockBSize(const Bytes& b, size_t at)
{
    // A 16-bit count at at + 2 gives 4 bytes per entry plus a 4-byte head, so a count of 3 gives
    // 16.
    return 4 * static_cast<size_t>(u16(b, at + 2)) + 4;
}

Bytes& SimProgramEditBuffers::buffer(int channel)
{
    // Channels outside 0..15 are clamped, not rejected, so -1 reaches channel 0. The caller must
    // hold the lock.
    const auto c = static_cast<size_t>(juce::jlimit(0, 15, channel));
    // Fills from source once per channel. If source is unset, loaded stays false, so a source set
    // later is still asked.
    if (!loaded[c] && source)
    {
        buffers[c] = source(static_cast<int>(c));
        loaded[c] = true;
    }
    return buffers[c];
}

void SimProgramEditBuffers::load(int channel, const Bytes& record)
{
    std::lock_guard<std::mutex> l(lock);
    const auto c = static_cast<size_t>(juce::jlimit(0, 15, channel));
    // The record replaces any earlier fill, and source is no longer asked for this channel.
    buffers[c] = record;
    loaded[c] = true;
}

Bytes SimProgramEditBuffers::record(int channel)
{
    std::lock_guard<std::mutex> l(lock);
    // Returns a copy, so the caller can use it after the lock is released.
    return buffer(channel);
}

std::vector<Bytes> SimProgramEditBuffers::answer(int channel, int selector, int index)
{
    std::lock_guard<std::mutex> l(lock);
    const auto& b = buffer(channel);
    // Pads with zeros where the record ends early, so each dump has its full length.
    const auto slice = [&b](size_t start, size_t size)
    {
        Bytes out(size, 0);
        for (size_t i = 0; i < size && start + i < b.size(); ++i)
            out[i] = b[start + i];
        return out;
    };
    std::vector<Bytes> replies;
    if (selector == 0)
    {
        // The name goes in as the separate name argument, which dump places before the common
        // block.
        replies.push_back(
            SimProgramWire::dump(2, channel, 0, 0, slice(commonStart, commonLength), slice(0, nameLength)));
        // The layer count is clamped to 0..32, so a negative count gives no layer dumps.
        for (int i = 0; i < juce::jlimit(0, 32, layerCount(b)); ++i)
        {
            const size_t at = firstLayer + layerLength * static_cast<size_t>(i);
            // Stops at the first layer that is not wholly inside the record, so a short record
            // gets fewer layer dumps instead of padded ones.
            if (at + layerLength > b.size())
                break;
            replies.push_back(SimProgramWire::dump(2, channel, 1, i, slice(at, layerLength)));
        }
    }
    else if (selector == 1 && index >= 0 && index < layerCount(b))
    {
        // There is no size check here; slice fills any missing part of the layer with zeros.
        replies.push_back(SimProgramWire::dump(
            2, channel, 1, index, slice(firstLayer + layerLength * static_cast<size_t>(index), layerLength)));
    }
    return replies;
}

bool SimProgramEditBuffers::takeData(int channel, int selector, int index, const Bytes& block)
{
    // Unlike the other methods, an out-of-range channel is rejected here instead of clamped.
    if (channel < 0 || channel > 15)
        return false;
    std::lock_guard<std::mutex> l(lock);
    auto& b = buffer(channel);
    switch (selector)
    {
        case 0:
            // The common export: the common block, then the 20 name bytes.
            if (block.size() != commonLength + nameLength || b.size() < commonStart + commonLength)
                return false;
            // The first 133 bytes go to the common block and the last 20 go to the name at offset
            // 0.
            std::copy(block.begin(), block.begin() + commonLength, b.begin() + commonStart);
            std::copy(block.begin() + commonLength, block.end(), b.begin());
            return true;
        case 1:
        {
            const size_t at = firstLayer + layerLength * static_cast<size_t>(index);
            // The index is checked against the record's own layer count and against its length
            // before anything is written.
            if (block.size() != layerLength || index < 0 || index >= layerCount(b) ||
                at + layerLength > b.size())
                return false;
            std::copy(block.begin(), block.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
            return true;
        }
        case 4:
        case 5:
        {
            Bytes inner;
            // Blocks A and B come wrapped in the export's length header, which is stripped here.
            if (!unwrapExport(block, inner))
                return false;
            const size_t a = blockAOffset(b);
            // Block A's offset can lie past the end when the layer count claims more layers than
            // the record holds.
            if (a > b.size())
                return false;
            // Block B follows block A directly, so its start depends on block A's current size.
            const size_t start = selector == 4 ? a : a + blockASize(b);
            // The old size is read from the current record before that block is replaced.
            const size_t oldSize = selector == 4 ? blockASize(b) : blockBSize(b, start);
            if (start + oldSize > b.size())
                return false;
            // Builds prefix, new block and suffix, so everything after the block moves by
            // inner.size() - oldSize.
            Bytes next(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(start));
            next.insert(next.end(), inner.begin(), inner.end());
            next.insert(next.end(), b.begin() + static_cast<std::ptrdiff_t>(start + oldSize), b.end());
            b = std::move(next);
            return true;
        }
        default:
            return false;
    }
}

bool SimProgramEditBuffers::applyAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int v)
{
    if (channel < 0 || channel > 15)
        return false;
    std::lock_guard<std::mutex> l(lock);
    auto& b = buffer(channel);
    // Matches only the last three address parts; a1 and a2 are checked by the branches below.
    const auto is = [&](int x3, int x4, int x5) { return a3 == x3 && a4 == x4 && a5 == x5; };

    // Addresses 1/0 reach the common settings, which are looked up in the row table below.
    if (a1 == 1 && a2 == 0)
    {
        // Common settings and program FX.
        struct Row
        {
            int a3, a4, a5;
            size_t offset;
            int kind; // 0 byte, 1 16-bit, 2 bit (see bit), 3 level of 7 bits
            int bit;
        };
        // Each row maps an address (a3, a4, a5) to a record offset and a way of writing; the scan
        // takes the first match.
        static const Row rows[] = {
            {0, 0, 0, 30, 0, 0},  {0, 0, 1, 31, 0, 0},  {0, 0, 2, 32, 1, 0},  {1, 0, 2, 61, 0, 0},
            {1, 0, 3, 62, 0, 0},  {1, 0, 4, 63, 0, 0},  {1, 0, 6, 65, 0, 0},  {1, 0, 19, 78, 0, 0},
            {1, 0, 20, 80, 0, 0}, {1, 0, 21, 82, 0, 0}, {1, 0, 22, 83, 0, 0}, {1, 0, 24, 61, 2, 0},
            {1, 0, 25, 61, 2, 1}, {1, 0, 26, 61, 2, 3}, {1, 0, 27, 61, 2, 4}, {1, 0, 28, 61, 2, 5},
            {5, 0, 0, 108, 0, 0}, {5, 0, 1, 109, 1, 0}, {5, 0, 2, 111, 3, 0}, {5, 0, 3, 112, 3, 0},
            {5, 0, 6, 115, 0, 0}, {5, 1, 0, 120, 2, 0}, {5, 1, 1, 121, 1, 0}, {5, 2, 0, 132, 2, 0},
            {5, 2, 1, 133, 1, 0},
        };
        for (const auto& row : rows)
            if (is(row.a3, row.a4, row.a5))
            {
                switch (row.kind)
                {
                    case 1:
                        put16(b, row.offset, v);
                        break;
                    case 2:
                        putBit(b, row.offset, row.bit, v);
                        break;
                    case 3:
                        // A plain level keeps the pre/post flag; a whole byte
                        // (a level with its flag) replaces both.
                        if (v > 127 || v < 0)
                            put(b, row.offset, v);
                        else
                            put(b, row.offset, v | (u8(b, row.offset) & 0x80));
                        break;
                    default:
                        put(b, row.offset, v);
                        break;
                }
                // Returns true once the address matches, even if the write fell outside the
                // record.
                return true;
            }
        return false;
    }

    // a2 is the layer index, which must be below both 32 and the record's layer count.
    if (a1 == 2 && a2 >= 0 && a2 < juce::jmin(32, layerCount(b)))
    {
        const size_t layer = firstLayer + layerLength * static_cast<size_t>(a2);
        // Offsets below are relative to the start of this layer, which must lie wholly inside the
        // record.
        if (layer + layerLength > b.size())
            return false;
        if (is(11, 0, 1))
            put(b, layer + 208, v);
        else if (is(10, 0, 10))
            put16(b, layer + 142, v);
        else if (is(10, 0, 7))
            put16(b, layer + 138, v);
        else if (is(1, 0, 3))
            put(b, layer + 2, v);
        else if (is(1, 0, 4))
            put(b, layer + 3, v);
        else
            return false;
        return true;
    }
    return false;
}

Bytes SimProgramEditBuffers::storedRecord(int channel, const Bytes& name16)
{
    std::lock_guard<std::mutex> l(lock);
    // Works on a copy, so the stored name does not change the edit buffer.
    auto record = buffer(channel);
    // A record too short to hold a name gives an empty result, and the caller then stores nothing.
    if (record.size() < nameLength)
        return {};
    for (size_t i = 0; i < nameLength; ++i)
        record[i] = i < name16.size() ? name16[i] : ' ';
    return record;
}
