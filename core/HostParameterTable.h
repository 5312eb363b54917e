#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

class ZP8Class;

// The flat table of host parameters: sixteen channels of sixteen mixing
// parameters, sixteen channels of 128 controllers, and eight globals. The
// mixer, the controls page and the plug-in host all read it; the setters of
// the central state write it.
//
// Stored column by column. Every column but the value and the name is fixed
// when the table is built. Values are atomics because plug-in hosts read them
// on threads of their own without a lock; names change only when a channel's
// program changes and are guarded by a lock of their own.
//
// Every read with an index outside the table answers 0 or empty text; writes
// outside it are dropped.
class HostParameterTable
{
public:
    static constexpr int channelCount = 16;
    static constexpr int perChannel = 16;
    static constexpr int controllerBase = 256;
    static constexpr int globalBase = 2304;
    static constexpr int rowCount = 2312;

    // Groups
    static constexpr int groupChannel = 15;
    static constexpr int groupController = 17;
    static constexpr int groupGlobal = 19;

    // Per-channel positions (index = channel * 16 + k)
    enum ChannelParameter
    {
        insert = 0,
        insertOut = 1,
        fxAlloc = 2,
        aux1Chain = 3,
        aux1Level = 4,
        aux1Out = 5,
        aux2Chain = 6,
        aux2Level = 7,
        aux2Out = 8,
        pan = 9,
        level = 10,
        program = 11,
        solo = 12,
        mute = 13
    };

    // Global indices
    static constexpr int multi = 2304;
    static constexpr int playingMode = 2305;
    static constexpr int aux1Override = 2306;
    static constexpr int aux1OverrideOn = 2307;
    static constexpr int aux1OverrideMod = 2308;
    static constexpr int aux2Override = 2309;
    static constexpr int aux2OverrideOn = 2310;
    static constexpr int aux2OverrideMod = 2311;

    // Send types
    static constexpr int sendNothing = 0;
    static constexpr int sendAddressed = 1;
    static constexpr int sendChannelProgram = 2;
    static constexpr int sendMulti = 3;
    static constexpr int sendPlayingMode = 5;
    static constexpr int sendInsertChain = 12;
    static constexpr int sendAux1Chain = 13;
    static constexpr int sendAux2Chain = 14;
    static constexpr int sendController = 18;

    HostParameterTable();

    static constexpr int channelIndex(int channel0to15, int k) { return channel0to15 * perChannel + k; }
    // The row of a channel's program.
    static constexpr int programIndex(int channel0to15) { return channelIndex(channel0to15, program); }
    static constexpr int controllerIndex(int channel0to15, int controller)
    {
        return controllerBase + channel0to15 * 128 + controller;
    }
    static bool isValidIndex(int index) { return index >= 0 && index < rowCount; }

    // The controllers of the nine performance sliders (the organ drawbars
    // play the same ones): slider k of a channel is that channel's
    // controller row of sliderControllers[k].
    static constexpr int sliderCount = 9;
    static constexpr int sliderControllers[sliderCount] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
    static constexpr int sliderIndex(int channel0to15, int k)
    {
        return controllerIndex(channel0to15,
                               sliderControllers[k < 0 ? 0 : (k >= sliderCount ? sliderCount - 1 : k)]);
    }

    int size() const { return rowCount; }

    int position(int index) const { return column(positions, index); }
    int sendType(int index) const { return column(sendTypes, index); }
    int number(int index) const { return column(numbers, index); }
    int group(int index) const { return column(groups, index); }
    int channel(int index) const { return column(channels, index); }
    int minimum(int index) const { return column(minimums, index); }
    int maximum(int index) const { return column(maximums, index); }
    int displayCode(int index) const { return column(displayCodes, index); }
    int listed(int index) const { return column(listedFlags, index); }

    int value(int index) const;
    void setValue(int index, int value);

    // The name ID text of a row: a decimal number naming the row for mixing
    // and global rows, the assigned virtual parameter's name (or empty) for
    // controller rows.
    juce::String nameId(int index) const;
    void setNameId(int index, const juce::String& text);

    // The text a name ID stands for: "Insert" ... "Mute" for 200 to 213,
    // "Playing Mode" ... for 400 to 407, "Index <n>" for any other number.
    static juce::String nameForId(const juce::String& nameId);

    // The name a plug-in host shows: "Level Ch.16", "MIDI 7 Ch.3" or the
    // assigned name with the channel, "Playing Mode".
    juce::String parameterName(int index) const;

    // (value - min) / (max - min); values outside the range give results
    // outside 0 to 1.
    float normalised(int index) const;
    // The value a normalised position stands for (rounded, not clamped).
    int valueForNormalised(int index, float normalisedValue) const;

    // The value as its display format shows it.
    juce::String valueText(int index, ZP8Class* model) const;

private:
    using IntColumn = std::array<int, rowCount>;

    static int column(const IntColumn& c, int index) { return isValidIndex(index) ? c[(size_t)index] : 0; }
    void setRow(int index, int position, int sendType, int number, int group, int channel, int min, int max,
                int initial, int displayCode, const juce::String& nameId, int listed);

    IntColumn positions{}, sendTypes{}, numbers{}, groups{}, channels{}, minimums{}, maximums{},
        displayCodes{}, listedFlags{};
    std::array<std::atomic<int>, rowCount> values;

    mutable juce::CriticalSection nameLock;
    juce::StringArray nameIds;

    JUCE_DECLARE_NON_COPYABLE(HostParameterTable)
};
