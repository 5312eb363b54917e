#pragma once

#include <cstddef>
#include <cstdint>

namespace toren
{
// A read-only window on an object record (or any byte block) whose reads are
// bounds-checked: everything outside the block reads as 0. Offsets are 64-bit
// so that positions computed from damaged counts cannot overflow.
struct RecordView
{
    const uint8_t* data = nullptr;
    long long size = 0;

    RecordView() = default;
    RecordView(const void* bytes, size_t length)
        : data(static_cast<const uint8_t*>(bytes)),
          size(bytes == nullptr ? 0 : static_cast<long long>(length))
    {
    }

    bool contains(long long k, long long width = 1) const
    {
        return k >= 0 && width >= 0 && k <= size - width;
    }

    int u8(long long k) const { return contains(k) ? data[k] : 0; }
    int s8(long long k) const { return contains(k) ? static_cast<int8_t>(data[k]) : 0; }
    int u16(long long k) const { return contains(k, 2) ? data[k] * 256 + data[k + 1] : 0; }
    int s16(long long k) const { return static_cast<int16_t>(static_cast<uint16_t>(u16(k))); }
    // Beyond the block each byte reads as 0, so a value straddling the end
    // keeps its bytes that lie inside.
    uint32_t u32(long long k) const
    {
        return (static_cast<uint32_t>(u8(k)) << 24) | (static_cast<uint32_t>(u8(k + 1)) << 16) |
               (static_cast<uint32_t>(u8(k + 2)) << 8) | static_cast<uint32_t>(u8(k + 3));
    }
};
} // namespace toren
