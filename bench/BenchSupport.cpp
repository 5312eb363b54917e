/*
 * Timing and reporting helpers for the benchmark programs: each measurement is a wall-clock span
 * on the steady clock, and results print as aligned rows.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace bench
{
double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double bestOf(int runs, const std::function<void()>& work)
{
    // Starting at the largest double lets any measured run replace it; with zero runs that value
    // is returned.
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i)
        best = std::min(best, secondsOf(work));
    return best;
}

void keep(long long value)
{
    // A relaxed atomic sum is enough, since only the write matters and not its order.
    static std::atomic<long long> sink{0};
    sink.fetch_add(value, std::memory_order_relaxed);
}

void printRow(const std::string& what, double seconds, const std::string& extra)
{
    // Below a millisecond, times print in microseconds, so 0.00042 s shows as 420.000 us.
    if (seconds < 1.0e-3)
        std::printf("  %-60s %10.3f us  %s\n", what.c_str(), seconds * 1.0e6, extra.c_str());
    else
        std::printf("  %-60s %10.3f ms  %s\n", what.c_str(), seconds * 1000.0, extra.c_str());
}

std::string megabytesPerSecond(double bytes, double seconds)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.0f MB/s", bytes / seconds / 1.0e6);
    return text;
}
} // namespace bench
