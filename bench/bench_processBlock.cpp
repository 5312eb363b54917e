// processBlock on the audio thread: 1000 MIDI events per block. Prints the
// median and the worst block time, and counts heap allocations made inside
// processBlock (there must be none: the host-side events go into storage
// reserved in advance, and are dropped when it is full).

#include "BenchSupport.h"

#include "app/PlugSEAudioProcessor.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
thread_local bool counting = false;
std::atomic<long> allocations{0};
} // namespace

// Counted at the C allocator, beneath operator new: the framework's own
// containers allocate with malloc and realloc directly.
extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);

    void* malloc(std::size_t size)
    {
        if (counting)
            allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        if (counting)
            allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, std::size_t size)
    {
        if (counting)
            allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_realloc(p, size);
    }
}

namespace
{
constexpr int eventsPerBlock = 1000;
constexpr int blockSize = 256;
constexpr int blocks = 2000;

// A busy block: notes, controllers (bank selects among them), program
// changes and pitch bends on all channels.
void fillMixed(juce::MidiBuffer& midi, int seed)
{
    for (int i = 0; i < eventsPerBlock; ++i)
    {
        const int channel = 1 + (i + seed) % 16;
        const int position = i * blockSize / eventsPerBlock;
        switch (i % 6)
        {
            case 0:
                midi.addEvent(
                    juce::MidiMessage::noteOn(channel, (i + seed) % 128, (juce::uint8)(1 + i % 127)),
                    position);
                break;
            case 1:
                midi.addEvent(juce::MidiMessage::noteOff(channel, (i + seed) % 128), position);
                break;
            case 2:
                midi.addEvent(juce::MidiMessage::controllerEvent(channel, 1 + i % 100, i % 128), position);
                break;
            case 3:
                midi.addEvent(juce::MidiMessage::controllerEvent(channel, 32, i % 4), position);
                break;
            case 4:
                midi.addEvent(juce::MidiMessage::programChange(channel, i % 128), position);
                break;
            default:
                midi.addEvent(juce::MidiMessage::pitchWheel(channel, (i * 37) % 16384), position);
                break;
        }
    }
}

// The heaviest block: every event an all-notes-off, each of which posts 128
// note-offs, far more than the queue holds between two drains.
void fillAllNotesOff(juce::MidiBuffer& midi)
{
    for (int i = 0; i < eventsPerBlock; ++i)
        midi.addEvent(juce::MidiMessage::allNotesOff(1 + i % 16), i * blockSize / eventsPerBlock);
}

struct Result
{
    double median = 0, worst = 0;
    long allocations = 0;
    int dropped = 0;
};

Result run(PlugSEAudioProcessor& p, bool heavy)
{
    juce::AudioBuffer<float> audio(2, blockSize);
    audio.clear();
    juce::MidiBuffer midi, pattern;
    pattern.ensureSize(64 * eventsPerBlock);
    midi.ensureSize(64 * eventsPerBlock);
    auto& queue = p.getHostEventQueue();
    const int droppedBefore = queue.dropped();

    std::vector<double> times;
    times.reserve(blocks);
    Result r;
    for (int b = 0; b < blocks; ++b)
    {
        // Untimed: the host refills its buffer and the message thread drains
        // the queue (its timer does that every 10 ms in a running host).
        pattern.clear();
        if (heavy)
            fillAllNotesOff(pattern);
        else
            fillMixed(pattern, b);
        midi = pattern;
        queue.drain();
        juce::Array<int> codes;
        juce::Array<juce::int64> changes;
        p.getCentralState().takeEvents(codes, changes);

        allocations = 0;
        counting = true;
        const auto start = std::chrono::steady_clock::now();
        p.processBlock(audio, midi);
        const auto end = std::chrono::steady_clock::now();
        counting = false;
        r.allocations += allocations.load();
        times.push_back(std::chrono::duration<double>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    r.median = times[times.size() / 2];
    r.worst = times.back();
    r.dropped = queue.dropped() - droppedBefore;
    return r;
}

void print(const char* what, const Result& r)
{
    std::printf("%-44s median %8.1f us   worst %8.1f us   allocations %ld   dropped %d\n", what,
                r.median * 1e6, r.worst * 1e6, r.allocations, r.dropped);
}
} // namespace

int main()
{
    auto home = juce::File::createTempFile("toren-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    int status = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        PlugSEAudioProcessor processor;
        processor.prepareToPlay(48000.0, blockSize);

        // The counter must see the framework's own allocations, or its zero
        // below would prove nothing.
        {
            allocations = 0;
            counting = true;
            juce::Array<int> grown;
            grown.add(1);
            counting = false;
            if (allocations.load() == 0)
            {
                std::printf("the allocation counter missed a juce::Array allocation\n");
                return 1;
            }
        }
        std::printf("processBlock, %d MIDI events per block, %d blocks of %d samples\n", eventsPerBlock,
                    blocks, blockSize);
        const auto mixed = run(processor, false);
        print("mixed notes, controllers, programs, bends", mixed);
        const auto heavy = run(processor, true);
        print("all-notes-off (128 events each)", heavy);
        std::printf("block period at 48 kHz: %.1f us\n", 1e6 * blockSize / 48000.0);
        if (mixed.allocations != 0 || heavy.allocations != 0)
        {
            std::printf("FAIL: processBlock allocated\n");
            status = 1;
        }
    }
    home.deleteRecursively();
    return status;
}
