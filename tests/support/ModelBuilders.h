#pragma once

// Small builders of instrument object records and bank images for the model
// tests. They write the layouts independently of the factory-data generator,
// so a fault in either shows up as a disagreement.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace modeltest
{
using Bytes = std::vector<uint8_t>;

Bytes fromBlock(const juce::MemoryBlock& block);
juce::MemoryBlock toBlock(const Bytes& bytes);
void put(Bytes& b, size_t at, std::initializer_list<int> values);
void putU16(Bytes& b, size_t at, int value);
void putU32(Bytes& b, size_t at, uint32_t value);
void append(Bytes& b, const std::string& text);
Bytes name20(const std::string& name);

// A tagged bank image. Slots in `payloads` get that payload; other slots from
// 1 to slots + 1 are framed empty unless listed in `unframed`.
Bytes bankImage(int kind, int slots, const std::map<int, Bytes>& payloads,
                const std::vector<int>& unframed = {});
// One record frame (head tag, inner tags where the kind has them, tail tag).
Bytes frame(int kind, int slot, const Bytes& payload);

// Program records.
struct VirtualParameter
{
    int uniqueId;
    int controller;
    std::string text;
};

struct Assignment
{
    int subsystem;
    int uniqueId;
    int value;
    int controller;
};

struct ProgramPlan
{
    std::string name = "Test Program";
    int layers = 1;
    int category = 1;
    int subcategory = 1;
    bool organ = false;
    std::vector<VirtualParameter> parameters;
    std::vector<Assignment> assignments;
    Bytes trailer;
};

Bytes programRecord(const ProgramPlan& plan);

// Multi records: zones walk to exactly the record length.
struct ZonePlan
{
    int program = 1;
    int lowKey = 0;
    int highKey = 127;
    int channel = 1;
    std::vector<bool> controllers = std::vector<bool>(25, false); // true = a full entry
    std::vector<bool> switches = std::vector<bool>(30, false);
    int itemTypes[8] = {0, 1, 2, 3, 4, 0, 1, 2};
    bool stepSequencer = false;
    int tempoHundredths = 12000;
    std::vector<int> entryValues = {100, 64}; // entry messages; 0: volume, 1: pan
};

struct MultiPlan
{
    std::string name = "Test Multi";
    bool extended = true;
    std::vector<ZonePlan> zones = {ZonePlan{}};
    int versionMinor = -1; // default 11 (extended) or 10 (short)
};

Bytes zoneBytes(const ZonePlan& zone, bool extended, int zoneIndex);
Bytes multiRecord(const MultiPlan& plan);

// FX chain records: marker at P, effects of the given types with w words,
// then a parameter list in block-A form.
struct FxPlan
{
    std::string name = "Test Chain";
    int marker = 30;
    std::vector<int> types;
    int words = 6;
    std::vector<VirtualParameter> parameters;
};

Bytes fxChainRecord(const FxPlan& plan);

// The effect-type table as the application carries it.
juce::MemoryBlock effectTypeTable();
} // namespace modeltest
