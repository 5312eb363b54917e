/*
 * Builds every row's fixed columns once in the constructor, from the channel and global row tables
 * and the 128-controller pattern, then answers lookups by flat index. The ranges tile the table
 * exactly: channel rows 0 to 255, controller rows 256 to 2303 and global rows 2304 to 2311.
 * Integer columns are read without locking, values go through relaxed atomics, and only the name
 * column takes nameLock. Names, normalised positions and display text are derived from these
 * columns on each call.
 */
#include "core/HostParameterTable.h"

#include "model/ParDes.h"

#include <cmath>

namespace
{
// One per-channel parameter k: name ID, send type, instrument number, value range and display
// code. The constructor copies it into all sixteen channels.
struct ChannelRow
{
    int nameId;
    int sendType;
    int number;
    int min;
    int max;
    int displayCode;
};

// k = 0 to 15 of every channel's block.
const ChannelRow channelRows[HostParameterTable::perChannel] = {
    {200, 12, 84, 0, 8192, 2200},  {201, 1, 83, 0, 1, 778},    {202, 1, 100, 0, 1, 778},
    {203, 13, 96, 0, 8192, 2200},  {204, 1, 86, 0, 100, 782},  {205, 1, 95, 0, 1, 778},
    {206, 14, 108, 0, 8192, 2200}, {207, 1, 87, 0, 120, 118},  {208, 1, 187, 0, 1, 778},
    {209, 1, 58, -64, 64, 107},    {210, 1, 55, -96, 24, 108}, {211, 2, 0, 1, 4095, 2100},
    {212, 0, 0, 0, 1, 778},        {213, 0, 0, 0, 1, 778},     {214, 0, 0, 0, 127, 0},
    {214, 0, 0, 0, 127, 0},
};

struct GlobalRow
{
    int nameId;
    int sendType;
    int min;
    int max;
    int initial;
    int displayCode;
};

// Listed in the order of the global index constants, so row g lands at globalBase + g. Row 0 (name
// 401, send type 3) is Multi at 2304.
const GlobalRow globalRows[8] = {
    {401, 3, 1, 5000, 1, 2800}, {400, 5, 1, 3, 1, 400},  {402, 6, 1, 2048, 1, 2200},
    {403, 8, 0, 1, 0, 778},     {404, 10, 0, 255, 0, 0}, {405, 7, 1, 2048, 1, 2200},
    {406, 9, 0, 1, 0, 778},     {407, 11, 0, 255, 0, 0},
};

const char* const channelNames[] = {"Insert",    "Insert Out", "FX Alloc",    "AUX 1 FXC", "Aux 1 Level",
                                    "AUX 1 Out", "AUX 2 FXC",  "Aux 2 Level", "AUX 2 Out", "Pan",
                                    "Level",     "Program",    "Solo",        "Mute"};
const char* const globalNames[] = {"Playing Mode",  "Multi",          "AUX 1 Override",   "AUX 1 Ovr On/Off",
                                   "AUX 1 Ovr Mod", "AUX 2 Override", "AUX 2 Ovr On/Off", "AUX 2 Ovr Mod"};
} // namespace

HostParameterTable::HostParameterTable()
{
    // Every slot is filled first so that setRow can place a name at its own index;
    // StringArray::set on a slot past the end would append instead.
    nameIds.ensureStorageAllocated(rowCount);
    for (int i = 0; i < rowCount; ++i)
        nameIds.add({});

    for (int ch = 0; ch < channelCount; ++ch)
        for (int k = 0; k < perChannel; ++k)
        {
            const auto& r = channelRows[k];
            // Every channel row starts at value 0 and is listed. Channel 2, k 10 lands at 2 * 16 +
            // 10 = 42.
            setRow(channelIndex(ch, k), k, r.sendType, r.number, groupChannel, ch, r.min, r.max, 0,
                   r.displayCode, juce::String(r.nameId), 1);
        }

    for (int ch = 0; ch < channelCount; ++ch)
        for (int cc = 0; cc < 128; ++cc)
            setRow(controllerIndex(ch, cc), cc, sendController, cc, groupController, ch, 0, 127, 0, 0, {}, 0);

    for (int g = 0; g < 8; ++g)
    {
        const auto& r = globalRows[g];
        // Globals all carry number 84 and channel 0, and unlike channel rows they start at their
        // table's initial value.
        setRow(globalBase + g, g, r.sendType, 84, groupGlobal, 0, r.min, r.max, r.initial, r.displayCode,
               juce::String(r.nameId), 1);
    }
}

void HostParameterTable::setRow(int index, int position, int sendType, int number, int group, int channel,
                                int min, int max, int initial, int displayCode, const juce::String& nameId,
                                int listed)
{
    const auto i = (size_t)index;
    positions[i] = position;
    sendTypes[i] = sendType;
    numbers[i] = number;
    groups[i] = group;
    channels[i] = channel;
    minimums[i] = min;
    maximums[i] = max;
    values[i].store(initial);
    displayCodes[i] = displayCode;
    // Written without nameLock, which holds only because setRow is called from the constructor
    // alone.
    nameIds.set(index, nameId);
    listedFlags[i] = listed;
}

int HostParameterTable::value(int index) const
{
    return isValidIndex(index) ? values[(size_t)index].load(std::memory_order_relaxed) : 0;
}

void HostParameterTable::setValue(int index, int newValue)
{
    if (isValidIndex(index))
        values[(size_t)index].store(newValue, std::memory_order_relaxed);
}

juce::String HostParameterTable::nameId(int index) const
{
    if (!isValidIndex(index))
        return {};
    // Serialises this copy against setNameId replacing the same string.
    const juce::ScopedLock sl(nameLock);
    return nameIds[index];
}

void HostParameterTable::setNameId(int index, const juce::String& text)
{
    if (!isValidIndex(index))
        return;
    const juce::ScopedLock sl(nameLock);
    nameIds.set(index, text);
}

juce::String HostParameterTable::nameForId(const juce::String& nameId)
{
    // A non-numeric ID reads as 0. Like 214 or any other number outside both ranges, it falls
    // through to the Index text, while "207" gives channelNames[7], "Aux 2 Level".
    const int id = nameId.getIntValue();
    if (id >= 200 && id <= 213)
        return channelNames[id - 200];
    if (id >= 400 && id <= 407)
        return globalNames[id - 400];
    // Rows without a name of their own (the two spare channel rows) are shown
    // by their number.
    return "Index " + juce::String(id);
}

juce::String HostParameterTable::parameterName(int index) const
{
    if (!isValidIndex(index))
        return {};
    // Channels are shown 1-based, so channel 9, k 15 reads "Index 214 Ch.10". Global rows leave
    // this suffix off in the default branch.
    const auto channelText = " Ch." + juce::String(channel(index) + 1);
    switch (group(index))
    {
        case groupChannel:
            return nameForId(nameId(index)) + channelText;
        case groupController:
        {
            const auto assigned = nameId(index);
            // An unassigned controller is named by its controller number.
            if (assigned.isEmpty())
                return "MIDI " + juce::String(number(index)) + channelText;
            return assigned + channelText;
        }
        default:
            return nameForId(nameId(index));
    }
}

float HostParameterTable::normalised(int index) const
{
    if (!isValidIndex(index))
        return 0.0f;
    // A zero span would divide by zero, so it answers 0. Pan (-64 to 64) at value 0 gives 64 / 128
    // = 0.5.
    const int span = maximum(index) - minimum(index);
    if (span == 0)
        return 0.0f;
    return (float)(value(index) - minimum(index)) / (float)span;
}

int HostParameterTable::valueForNormalised(int index, float normalisedValue) const
{
    if (!isValidIndex(index))
        return 0;
    const int span = maximum(index) - minimum(index);
    // Rounds to the nearest step: pan at 0.5 gives -64 + lround(64) = 0. A zero span always gives
    // the minimum, and positions outside 0 to 1 give values outside the range.
    return minimum(index) + (int)std::lround((double)normalisedValue * span);
}

juce::String HostParameterTable::valueText(int index, ZP8Class* model) const
{
    if (!isValidIndex(index))
        return {};
    // The row's display code chooses the format; the model pointer is passed on unchanged.
    return toren::formatValue(value(index), displayCode(index), model);
}
