#pragma once

// Shared helpers of the timing programs.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace bench
{
// Wall-clock seconds of one call.
double secondsOf(const std::function<void()>& work);

// The best of `runs` calls, in seconds: the figure least disturbed by other
// work on a shared machine.
double bestOf(int runs, const std::function<void()>& work);

// Keeps a value alive so the optimiser cannot drop the work that made it.
void keep(long long value);

void printRow(const std::string& what, double seconds, const std::string& extra = {});
std::string megabytesPerSecond(double bytes, double seconds);
} // namespace bench
