// Resident memory after the instrument and a host hand over blocks far larger
// than anything the editor uses: 15 MB master and auxiliary dumps, and a
// 100 MB host chunk followed by a normal one. Prints the resident size before
// and after, and their ratio (near 1 when nothing of them is kept).

#include "BenchSupport.h"

#include "core/EditBufferDumps.h"
#include "core/PlugBank.h"
#include "model/ZP8Class.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace
{
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

juce::MemoryBlock filled(size_t size, int seed)
{
    juce::MemoryBlock b(size);
    auto* bytes = static_cast<juce::uint8*>(b.getData());
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<juce::uint8>(i * 31 + static_cast<size_t>(seed));
    return b;
}

// What the dispatcher hands on: the dump without its 0xF0.
juce::MemoryBlock withoutStart(const juce::MemoryBlock& wire)
{
    return juce::MemoryBlock(static_cast<const char*>(wire.getData()) + 1, wire.getSize() - 1);
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI gui;
    constexpr size_t dumpSize = 15u * 1024u * 1024u;
    constexpr size_t chunkSize = 100u * 1024u * 1024u;

    ZP8Class model;
    PlugBank hostBank;
    const double before = residentMegabytes();

    int taken = 0;
    const double seconds = bench::secondsOf(
        [&]
        {
            for (int selector = 0; selector < 4; ++selector)
            {
                const auto d = EditBufferDumps::parse(withoutStart(
                    EditBufferDumps::dumpMessage(4, 0, selector, 0, filled(dumpSize, selector))));
                taken += EditBufferDumps::apply(d, model) ? 1 : 0;
            }
            for (int channel = 0; channel < 16; ++channel)
            {
                const auto d = EditBufferDumps::parse(
                    withoutStart(EditBufferDumps::dumpMessage(2, channel, 6, 0, filled(dumpSize, channel))));
                taken += EditBufferDumps::apply(d, model) ? 1 : 0;
            }
            {
                const auto huge = filled(chunkSize, 7);
                hostBank.overwriteFromStart(huge.getData(), huge.getSize());
            }
            const auto normal = filled(static_cast<size_t>(PlugBank::programCount) * PlugBank::blockSize, 3);
            hostBank.overwriteFromStart(normal.getData(), normal.getSize());
        });
    const double after = residentMegabytes();
    // What the allocator keeps cached for later requests is not held by the
    // editor: shown apart.
    malloc_trim(0);
    const double trimmed = residentMegabytes();

    std::printf("Oversized blocks: 20 dumps of 15 MB (%d taken), a 100 MB host chunk, then a normal one\n",
                taken);
    bench::printRow("feeding them", seconds);
    std::printf(
        "  resident before %8.1f MB, after %8.1f MB (ratio %.2f), after the allocator's trim %8.1f MB "
        "(ratio %.2f)\n",
        before, after, after / before, trimmed, trimmed / before);
    bench::keep(static_cast<long long>(hostBank.bankData().getSize()));
    return 0;
}
