#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <mutex>
#include <vector>

// The simulated instrument's arpeggiator of each channel's program: the
// settings behind the auxiliary block (dump selector 6), changed by the
// addressed parameters the arpeggiator editor sends (settings, steps, the
// preset choice) and dumped on request. Thread-safe.
//
// The step lists are kept apart from the settings so that a change of the
// step count keeps the values of the steps, as the instrument does; the
// block is laid out afresh for every dump.
class SimArpEditBuffers
{
public:
    using Bytes = std::vector<juce::uint8>;

    SimArpEditBuffers();

    // Where a preset choice takes its settings from: the body of the
    // arpeggiator object (its record without the name), or empty.
    std::function<Bytes(int presetId)> presetBody;

    // The channel's block as the instrument dumps it.
    Bytes block(int channel);
    int presetOf(int channel);

    // A completed addressed run to a channel's arpeggiator changes it. True
    // when it did.
    bool applyAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value);

private:
    struct Arp
    {
        Bytes settings; // the bytes before the step lists
        std::array<std::array<int, 48>, 4> lanes{};
        int preset = 1;
    };
    static Arp initial();
    static void loadBody(Arp& arp, const Bytes& body);

    std::mutex lock;
    std::array<Arp, 16> arps;
};
