#pragma once

// Shared bits of the fuzz targets: a check that stops the run with a message
// (libFuzzer then keeps the input as a crash), and a small reader of the
// input's leading control bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

struct FuzzInput
{
    const uint8_t* data;
    size_t size;

    // The next control byte, or 0 when the input is used up.
    int take()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};
