/*
 * Reads and writes the instrument's edit-buffer and master dumps. parse checks a received message
 * against the requiredLength table, cuts out the name and unpacks the block into a Dump; apply
 * then hands an accepted Dump to the matching holder. dataMessage and dumpMessage both go through
 * build, which writes the shared head, the optional name and the packed block.
 */
#include "core/EditBufferDumps.h"

#include "core/Packing.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ZP8Class.h"

namespace
{
constexpr int headLength = 12; // wire bytes 0 to 11
constexpr int nameLength = 20;

juce::MemoryBlock build(int type, int part, int selector, int index, int flag, const juce::MemoryBlock& block,
                        const juce::uint8* name20, juce::uint8 deviceId)
{
    // Type, part, selector, index and flag are masked to seven bits, as MIDI data bytes must be.
    const juce::uint8 head[headLength] = {0xF0,
                                          0x07,
                                          0x41,
                                          0x01,
                                          deviceId,
                                          static_cast<juce::uint8>(type & 0x7F),
                                          0,
                                          0,
                                          static_cast<juce::uint8>(part & 0x7F),
                                          static_cast<juce::uint8>(selector & 0x7F),
                                          static_cast<juce::uint8>(index & 0x7F),
                                          static_cast<juce::uint8>(flag & 0x7F)};
    juce::MemoryBlock out(head, sizeof(head));
    if (name20 != nullptr)
        for (int i = 0; i < nameLength; ++i)
        {
            // Name characters are also cut to seven bits; exactly twenty are read, so name20 must
            // hold at least that many.
            const auto c = static_cast<juce::uint8>(name20[i] & 0x7F);
            out.append(&c, 1);
        }
    const auto packed = Packing::pack(static_cast<const juce::uint8*>(block.getData()), block.getSize());
    out.append(packed.data(), packed.size());
    return out;
}
} // namespace

int EditBufferDumps::requiredLength(int type, int selector)
{
    // Lengths count the message without its 0xF0 but with the closing 0xF7, the same size parse
    // receives. Example: a program common dump (2/0) is 184 bytes: 11 head bytes, a 20-byte name,
    // 152 packed bytes and the 0xF7.
    switch (type)
    {
        case 2:
            switch (selector)
            {
                case 0:
                    return 184;
                case 1:
                    return 376;
                case 2:
                    return 118;
                case 4:
                case 6:
                    return anyLength;
                default:
                    return notInTable;
            }
        case 4:
            // Type 4 is the master dump, whose selectors 0 to 3 are the four blocks, each of any
            // length.
            return selector >= 0 && selector <= 3 ? anyLength : notInTable;
        // Type 5 must be 40 bytes whatever its selector; type 13 takes any selector and any
        // length.
        case 5:
            return 40;
        case 11:
            switch (selector)
            {
                case 0:
                    return 84;
                case 1:
                    return 463;
                case 2:
                    return anyLength;
                default:
                    return notInTable;
            }
        case 13:
            return anyLength;
        default:
            return notInTable;
    }
}

bool EditBufferDumps::storesBlock(int type, int selector)
{
    // Of the any-length dumps, the program dump notice (2/4) and type 13 keep
    // nothing of their data.
    return !(type == 2 && selector == 4) && type != 13;
}

bool EditBufferDumps::hasName(int type, int selector)
{
    return selector == 0 && (type == 2 || type == 11);
}

EditBufferDumps::Dump EditBufferDumps::parse(const juce::uint8* body, size_t size)
{
    Dump d;
    // Index k of the body is wire byte k + 1.
    if (body == nullptr || size <= static_cast<size_t>(headLength) || body[size - 1] != 0xF7)
        return d;
    d.type = body[4];
    d.part = body[7];
    d.selector = body[8];
    d.index = body[9];
    const int flag = body[10];
    if (flag != 1 || d.part == 32)
        return d;

    const int required = requiredLength(d.type, d.selector);
    if (required == notInTable || (d.type == 2 && d.part >= 16))
        return d;
    // Only a fixed-length dump can have the wrong length. Its flag lets the caller report it,
    // while a dump of an unknown type and selector is dropped without any flag.
    if (required != anyLength && static_cast<size_t>(required) != size)
    {
        d.wrongLength = true;
        return d;
    }

    size_t dataStart = headLength - 1; // wire byte 12
    // For 2/0 and 11/0 the name occupies body bytes 11 to 30, and the packed block starts at body
    // byte 31.
    if (hasName(d.type, d.selector))
    {
        d.name20 = juce::MemoryBlock(body + dataStart, nameLength);
        dataStart += nameLength; // wire byte 32
    }
    // Eight bytes unpack from every seven packed ones (the 0xF7 is not data).
    const size_t packed = size - dataStart - 1;
    // Only any-length dumps are size-checked. The unpacked size is estimated as packed / 8 * 7:
    // 74904 packed bytes give 65541, over the 65536 limit, while 74903 give 65534 and pass.
    if (required == anyLength && packed / 8 * 7 > largestUsableBlock)
    {
        // Dumps whose data is not stored are still taken as the notice they
        // are, without unpacking what nobody reads.
        if (storesBlock(d.type, d.selector))
            d.tooLarge = true;
        else
            d.accepted = true;
        // A too-large stored dump leaves the holder's block untouched. A notice (2/4 or type 13)
        // is accepted with empty data, which apply never reads.
        return d;
    }
    const auto unpacked = Packing::unpack(body + dataStart, size - dataStart);
    d.data = juce::MemoryBlock(unpacked.data(), unpacked.size());
    d.accepted = true;
    return d;
}

bool EditBufferDumps::apply(const Dump& d, ZP8Class& model)
{
    // Only accepted dumps reach a holder, so wrong-length, too-large and unknown dumps change
    // nothing.
    if (!d.accepted)
        return false;
    switch (d.type)
    {
        case 2:
        {
            auto& edit = model.programEdit(d.part);
            switch (d.selector)
            {
                case 1:
                    edit.updateLayer(d.index, d.data);
                    return true;
                case 2:
                    edit.notifySelector2Dump();
                    return true;
                case 4:
                    edit.notifyProgramDump();
                    return true;
                case 6:
                    edit.replaceAuxiliary(d.data);
                    return true;
                case 0:
                    // The instrument's own common settings: the editor shows
                    // what the instrument holds, not what was loaded locally.
                    edit.updateCommon(d.name20, d.data);
                    return true;
                default:
                    return false;
            }
        }
        case 4:
            model.master().replaceBlock(d.selector, d.data);
            return true;
        case 11:
            switch (d.selector)
            {
                case 0:
                    model.multi().updateCommonA(d.name20, d.data);
                    return true;
                case 1:
                    model.multi().updateCommonB(d.data);
                    return true;
                case 2:
                    model.multi().updateZone(d.index, d.data);
                    return true;
                default:
                    return false;
            }
        default:
            return false; // types 5 and 13 are recognised and dropped
    }
}

juce::MemoryBlock EditBufferDumps::dataMessage(int type, int part, int selector, int index, int flag,
                                               const juce::MemoryBlock& block, juce::uint8 deviceId)
{
    // No name is ever written here, so a data message of a named kind carries only the block.
    return build(type, part, selector, index, flag, block, nullptr, deviceId);
}

juce::MemoryBlock EditBufferDumps::dumpMessage(int type, int part, int selector, int index,
                                               const juce::MemoryBlock& block, const juce::uint8* name20,
                                               juce::uint8 deviceId)
{
    juce::uint8 spaces[nameLength];
    std::fill(std::begin(spaces), std::end(spaces), static_cast<juce::uint8>(' '));
    // Named dumps (2/0, 11/0) always get twenty name bytes, filled with spaces when none are
    // given. A name passed for any other dump is ignored.
    const juce::uint8* name = hasName(type, selector) ? (name20 != nullptr ? name20 : spaces) : nullptr;
    return build(type, part, selector, index, 1, block, name, deviceId);
}
