/*
 * Keeps, for each of 16 channels, the arpeggiator settings bytes up to the step count and four
 * step lanes of 48 values, all under one mutex. applyAddressed decodes an addressed run into a
 * preset load, a step value or a setting, and block() lays the current state out in the dump
 * layout for the channel's step count. Because the lanes live apart from the settings, steps
 * beyond the current count keep their values and come back when the count grows.
 */
#include "sim/SimArpEditBuffers.h"

#include "core/ArpParameterEdit.h"
#include "model/ArpSettings.h"

namespace
{
// The settings span every byte up to and including the step count byte.
constexpr size_t settingsSize = ArpSettings::stepCountOffset + 1;

int stepCountOf(const SimArpEditBuffers::Bytes& settings)
{
    // A stored count outside 1 to maxSteps (a zero byte, say) is clamped, so a dump holds at least
    // one step.
    return juce::jlimit(1, ArpSettings::maxSteps, static_cast<int>(settings[ArpSettings::stepCountOffset]));
}
} // namespace

SimArpEditBuffers::SimArpEditBuffers()
{
    arps.fill(initial());
}

SimArpEditBuffers::Arp SimArpEditBuffers::initial()
{
    // What a program without arpeggiator settings of its own plays: the
    // classic arpeggiator, off, over the whole keyboard at 120 beats per minute.
    Arp arp;
    arp.settings.assign(settingsSize, 0);
    // ArpSettings::write works on a MemoryBlock, so the settings are copied into one and copied
    // back after the writes.
    juce::MemoryBlock b(arp.settings.data(), arp.settings.size());
    ArpSettings::write(b, ArpSettings::keyLow, 0);
    ArpSettings::write(b, ArpSettings::keyHigh, 127);
    ArpSettings::write(b, ArpSettings::tempo, 120);
    ArpSettings::write(b, ArpSettings::beats, 4);
    ArpSettings::write(b, ArpSettings::duration, 50);
    ArpSettings::write(b, ArpSettings::fixedVelocity, 100);
    ArpSettings::write(b, ArpSettings::stepCount, 16);
    const auto* p = static_cast<const juce::uint8*>(b.getData());
    arp.settings.assign(p, p + b.getSize());
    // All 48 steps get defaults, not only the first 16, so raising the step count brings in these
    // values.
    for (size_t k = 0; k < 48; ++k)
    {
        arp.lanes[ArpSettings::stepVelocity][k] = 100;
        arp.lanes[ArpSettings::stepDuration][k] = 50;
        arp.lanes[ArpSettings::beat][k] = 1;
    }
    return arp;
}

void SimArpEditBuffers::loadBody(Arp& arp, const Bytes& body)
{
    // Copies the settings part of the body, padding a short body with zeros; the lanes change only
    // for the steps the body holds, so later steps keep their earlier values.
    for (size_t i = 0; i < settingsSize; ++i)
        arp.settings[i] = i < body.size() ? body[i] : 0;
    const auto read = ArpSettings::read(toren::RecordView(body.data(), body.size()));
    if (read.hasSteps)
        for (size_t l = 0; l < 4; ++l)
            for (size_t k = 0; k < static_cast<size_t>(read.steps); ++k)
                arp.lanes[l][k] = read.lanes[l][k];
}

SimArpEditBuffers::Bytes SimArpEditBuffers::block(int channel)
{
    std::lock_guard<std::mutex> l(lock);
    const auto& arp = arps[static_cast<size_t>(juce::jlimit(0, 15, channel))];
    const int n = stepCountOf(arp.settings);
    // The size and the step offsets follow n, so a change of count moves the lanes within the
    // dump; each lane value is stored as its low byte, so -1 becomes FF.
    Bytes out(static_cast<size_t>(ArpSettings::bytesForSteps(n)), 0);
    std::copy(arp.settings.begin(), arp.settings.end(), out.begin());
    out[ArpSettings::stepCountOffset] = static_cast<juce::uint8>(n);
    for (int lane = 0; lane < 4; ++lane)
        for (int k = 0; k < n; ++k)
            out[static_cast<size_t>(ArpSettings::stepOffset(static_cast<ArpSettings::Lane>(lane), n, k))] =
                static_cast<juce::uint8>(arp.lanes[static_cast<size_t>(lane)][static_cast<size_t>(k)] & 0xFF);
    return out;
}

int SimArpEditBuffers::presetOf(int channel)
{
    std::lock_guard<std::mutex> l(lock);
    return arps[static_cast<size_t>(juce::jlimit(0, 15, channel))].preset;
}

bool SimArpEditBuffers::applyAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    // Only runs beginning with address 1, 0 on channels 0 to 15 are handled; anything else returns
    // false and changes nothing.
    if (channel < 0 || channel > 15 || a1 != 1 || a2 != 0)
        return false;
    const auto target = ArpTarget::channel(channel);
    // The preset choice has its own address within the channel's target; the run's value is the
    // preset ID.
    if (a3 == target.presetAddrA() && a4 == 0 && a5 == target.presetAddrC())
    {
        // The preset's settings replace the channel's; one the instrument
        // does not hold changes nothing.
        const auto body = presetBody ? presetBody(value) : Bytes{};
        // With no presetBody set, or an empty body for that ID, the choice is refused and the
        // channel keeps its settings.
        if (body.empty())
            return false;
        // The lock is taken only after presetBody has returned, so the callback never runs while
        // it is held.
        std::lock_guard<std::mutex> l(lock);
        auto& arp = arps[static_cast<size_t>(channel)];
        loadBody(arp, body);
        arp.preset = value;
        return true;
    }
    if (a3 != target.addrA())
        return false;

    std::lock_guard<std::mutex> l(lock);
    auto& arp = arps[static_cast<size_t>(channel)];
    // A lane parameter is picked by a5 with a4 as the step index; its value is clamped to the
    // lane's range rather than refused.
    for (int lane = 0; lane < ArpSettings::laneCount; ++lane)
        if (a5 == ArpParameterEdit::laneNumber(static_cast<ArpSettings::Lane>(lane)))
        {
            if (a4 >= ArpSettings::maxSteps)
                return false;
            const auto l2 = static_cast<ArpSettings::Lane>(lane);
            arp.lanes[static_cast<size_t>(lane)][static_cast<size_t>(a4)] =
                juce::jlimit(ArpSettings::laneMin(l2), ArpSettings::laneMax(l2), value);
            return true;
        }
    // Settings are addressed with a4 zero and a5 as the setting number; a step count outside 1 to
    // maxSteps is refused, and other values go to ArpSettings::write, whose result is returned.
    if (a4 != 0)
        return false;
    for (int f = 0; f < ArpSettings::fieldCount; ++f)
    {
        const auto field = static_cast<ArpSettings::Field>(f);
        if (ArpParameterEdit::settingNumber(field) != a5)
            continue;
        if (field == ArpSettings::stepCount && (value < 1 || value > ArpSettings::maxSteps))
            return false;
        juce::MemoryBlock b(arp.settings.data(), arp.settings.size());
        const bool written = ArpSettings::write(b, field, value);
        const auto* p = static_cast<const juce::uint8*>(b.getData());
        arp.settings.assign(p, p + b.getSize());
        return written;
    }
    return false;
}
