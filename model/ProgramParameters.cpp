/*
 * Holds the single table of program parameters and the code that reads and writes them in an edit
 * buffer. Each row gives where a value lives (a record offset, or an offset inside a layer block,
 * plus a bit for flags), how it is encoded (Field), its range and display format, and its live
 * address columns. info indexes the table by Id, so the rows follow the enum's order. read decodes
 * the field from the buffer's view or a layer's view; write clamps the value to the current range,
 * rebuilds the byte so the bits that share it survive, and stores it through the buffer's setters.
 */
#include "model/ProgramParameters.h"

#include "model/ObjProgramEditClass.h"
#include "model/ProgramLayout.h"

namespace
{
using P = ProgramParameters;
using G = P::Group;
using F = P::Field;
namespace pl = toren::program;

// Per-channel host parameter positions mirrored by program fields.
constexpr int hostInsert = 0, hostInsertOut = 1, hostAux1Chain = 3, hostAux1Level = 4, hostAux1Out = 5,
              hostAux2Chain = 6, hostAux2Level = 7, hostAux2Out = 8, hostPan = 9, hostLevel = 10;

// The modulation sources are bytes in the record: their range is the byte's.
const std::vector<P::Info>& table()
{
    // Row k must describe Id k, because info picks rows by position: 33 rows for the 33 Ids before
    // count. aux2Chain is the only row with hostSends set.
    static const std::vector<P::Info> rows = {
        // id, group, label, index, min, max, format, type, group, a, b, c, translate, field, offset, bit,
        // host
        {P::pitchBendUp, G::common, "Pitch Bend Range Up", 37, -123, 123, 104, 1, 122, 1, 0, 3, 0, F::s8,
         pl::pitchBendUpOffset, 0, -1, false},
        {P::pitchBendDown, G::common, "Pitch Bend Range Dn", 53, -123, 123, 104, 1, 122, 1, 0, 19, 6,
         F::negatedS8, pl::pitchBendDownOffset, 0, -1, false},
        {P::outGain, G::common, "Out Gain", 55, -96, 24, 784, 1, 122, 1, 0, 20, 0, F::s8, pl::outGainOffset,
         0, hostLevel, false},
        {P::outPanMode, G::common, "Out Pan Mode", 57, 0, 1, 106, 1, 122, 1, 0, 21, 0, F::u8,
         pl::outPanModeOffset, 0, -1, false},
        {P::outPan, G::common, "Out Pan", 58, -64, 64, 107, 1, 122, 1, 0, 22, 0, F::s8, pl::outPanOffset, 0,
         hostPan, false},
        {P::globals, G::common, "Globals", 100, 0, 1, 778, 1, 100, 1, 0, 2, 3, F::flag, pl::playFlagsOffset,
         pl::globalsBit, -1, false},
        {P::song, G::common, "Song", 8, 1, 4095, 2300, 1, 122, 0, 0, 2, 0, F::s16, pl::songOffset, 0, -1,
         false},
        {P::drumRemap, G::common, "Drum Remap", 40, 0, 2, 109, 1, 110, 1, 0, 6, 0, F::u8, pl::drumRemapOffset,
         0, -1, false},
        {P::monophonic, G::common, "Monophonic", 102, 0, 1, 778, 1, 110, 1, 0, 24, 1, F::flag,
         pl::playFlagsOffset, pl::monophonicBit, -1, false},
        {P::legatoPlay, G::common, "Legato Play", 103, 0, 1, 778, 1, 110, 1, 0, 27, 5, F::flag,
         pl::playFlagsOffset, pl::legatoBit, -1, false},
        {P::monoSampleXfade, G::common, "Mono Sample Xfade", 103, 0, 1, 778, 1, 110, 1, 0, 28, 5, F::flag,
         pl::playFlagsOffset, pl::sampleXfadeBit, -1, false},
        {P::portamento, G::common, "Portamento", 104, 0, 1, 778, 1, 110, 1, 0, 25, 2, F::flag,
         pl::playFlagsOffset, pl::portamentoBit, -1, false},
        {P::portamentoAttack, G::common, "Attack", 105, 0, 1, 778, 1, 110, 1, 0, 26, 4, F::flag,
         pl::playFlagsOffset, pl::attackBit, -1, false},
        {P::portamentoRate, G::common, "Rate", 38, 0, 127, 103, 1, 110, 1, 0, 4, 0, F::u8,
         pl::portamentoRateOffset, 0, -1, false},

        {P::insertChain, G::fx, "Insert FX", 84, 0, 8192, 2200, 1, 122, 5, 0, 1, 0, F::s16,
         pl::insertChainOffset, 0, hostInsert, false},
        {P::send1, G::fx, "Send", 86, 0, 120, 119, 1, 122, 5, 0, 2, 0, F::level7, pl::aux1SendOffset, 0,
         hostAux1Level, false},
        {P::send2, G::fx, "Send", 87, 0, 120, 118, 1, 122, 5, 0, 3, 0, F::level7, pl::aux2SendOffset, 0,
         hostAux2Level, false},
        {P::mod1, G::fx, "Mod:", 90, 0, 255, 381, 1, 122, 5, 0, 6, 0, F::u8, pl::mod1Offset, 0, -1, false},
        {P::mod2, G::fx, "Mod:", 91, 0, 255, 381, 0, 122, 5, 0, 0, 0, F::u8, pl::mod2Offset, 0, -1, false},
        {P::aux1Chain, G::fx, "Aux 1", 96, 0, 8192, 2200, 1, 122, 5, 1, 1, 0, F::s16, pl::aux1ChainOffset, 0,
         hostAux1Chain, false},
        {P::aux2Chain, G::fx, "Aux 2", 108, 0, 8192, 2200, 0, 122, 5, 2, 1, 0, F::s16, pl::aux2ChainOffset, 0,
         hostAux2Chain, true},
        {P::send1Type, G::fx, "Type", 176, 0, 1, 126, 1, 122, 5, 0, 0, 2, F::flag, pl::sendFlagsOffset, 1, -1,
         false},
        {P::send2Type, G::fx, "Type", 177, 0, 1, 126, 1, 122, 5, 0, 0, 3, F::flag, pl::sendFlagsOffset, 2, -1,
         false},
        {P::insertOutput, G::fx, "Insert Output Main/Sec.", 83, 0, 1, 121, 1, 122, 5, 0, 0, 1, F::flag,
         pl::sendFlagsOffset, 0, hostInsertOut, false},
        {P::aux1Output, G::fx, "Aux 1 Output Main/Sec.", 95, 0, 1, 121, 1, 122, 5, 1, 0, 0, F::flag,
         pl::aux1FlagsOffset, 0, -1, false},
        {P::aux2Output, G::fx, "Aux 2 Output Main/Sec.", 107, 0, 1, 121, 1, 122, 5, 2, 0, 0, F::flag,
         pl::aux2FlagsOffset, 0, -1, false},
        // The pre/post flags have no address of their own: the one listed for
        // them elsewhere is the aux 2 output's, and the channel's own pre/post
        // parameters send nothing either. They change the buffer only.
        {P::aux1PrePost, G::fx, "Aux 1 Output Pre/Post", 186, 0, 1, 120, 0, 122, 5, 2, 0, 0, F::flag,
         pl::aux1SendOffset, 7, hostAux1Out, false},
        {P::aux2PrePost, G::fx, "Aux 2 Output Pre/Post", 187, 0, 1, 120, 0, 122, 5, 3, 0, 0, F::flag,
         pl::aux2SendOffset, 7, hostAux2Out, false},

        {P::layerLevel, G::layer, "Level", 76, -96, 24, 784, 2, 367, 11, 0, 1, 0, F::s8, pl::layerLevelOffset,
         0, -1, false},
        {P::layerKeyMap1, G::layer, "Key Map 1", 0, 0, 5120, 2700, 2, 355, 10, 0, 10, 0, F::u16,
         pl::layerKeyMap1Offset, 0, -1, false},
        {P::layerKeyMap2, G::layer, "Key Map 2", 1, 0, 5120, 2700, 2, 355, 10, 0, 7, 0, F::u16,
         pl::layerKeyMap2Offset, 0, -1, false},
        {P::layerZoneLow, G::layer, "Key Zone Low", 106, 0, 127, 777, 2, 367, 1, 0, 3, 0, F::u8,
         pl::layerZoneLowOffset, 0, -1, false},
        {P::layerZoneHigh, G::layer, "Key Zone High", 107, 1, 127, 777, 2, 367, 1, 0, 4, 0, F::u8,
         pl::layerZoneHighOffset, 0, -1, false},
    };
    return rows;
}

int readField(const toren::RecordView& v, const P::Info& i)
{
    // Worked reads: negatedS8 turns the byte 0xF4 (-12) into 12; flag with bit 2 turns 0x16 into
    // 1; level7 turns 0xA5 into 37. Offsets outside the view read as 0 through RecordView.
    switch (i.field)
    {
        case F::u8:
            return v.u8(i.offset);
        case F::s8:
            return v.s8(i.offset);
        case F::negatedS8:
            return -v.s8(i.offset);
        case F::s16:
            return v.s16(i.offset);
        case F::u16:
            return v.u16(i.offset);
        case F::flag:
            return (v.u8(i.offset) >> i.bit) & 1;
        case F::level7:
            return v.u8(i.offset) & 127;
    }
    // Reached only for a Field value outside the enum.
    return 0;
}

// The byte (or two) a value becomes, given the byte there now.
int encodeByte(const P::Info& i, int old, int value)
{
    // Wide fields never come here, because write checks isWide first. Examples: negatedS8 with
    // value 12 gives 0xF4; flag sets its bit for any nonzero value; level7 with old byte 0x80 and
    // value 100 gives 0xE4, keeping bit 7; s8 with value -96 gives 0xA0.
    switch (i.field)
    {
        case F::negatedS8:
            return (-value) & 0xFF;
        case F::flag:
            return (old & ~(1 << i.bit)) | ((value != 0 ? 1 : 0) << i.bit);
        case F::level7:
            return (value & 127) | (old & 128);
        default:
            return value & 0xFF;
    }
}

bool isWide(const P::Info& i)
{
    return i.field == F::s16 || i.field == F::u16;
}
} // namespace

const ProgramParameters::Info& ProgramParameters::info(Id id)
{
    const auto& rows = table();
    // An Id outside the table, such as count, is clamped and gets the last row (layerZoneHigh)
    // instead of an out-of-range index.
    return rows[static_cast<size_t>(
        juce::jlimit(0, static_cast<int>(rows.size()) - 1, static_cast<int>(id)))];
}

const std::vector<ProgramParameters::Info>& ProgramParameters::all()
{
    return table();
}

std::vector<ProgramParameters::Id> ProgramParameters::ofGroup(Group group)
{
    std::vector<Id> ids;
    // IDs come out in table order, which ProgramCompare uses as its row order.
    for (const auto& row : table())
        if (row.group == group)
            ids.push_back(row.id);
    return ids;
}

ProgramParameters::Range ProgramParameters::range(const ObjProgramEditClass& edit, Id id)
{
    const auto& i = info(id);
    // A send whose type flag is set is a percentage.
    if (id == send1 && edit.send1Type())
        return {0, 100, 782};
    if (id == send2 && edit.send2Type())
        return {0, 100, 782};
    return {i.min, i.max, i.format};
}

int ProgramParameters::read(const ObjProgramEditClass& edit, Id id, int layer)
{
    const auto& i = info(id);
    // Layer parameters read the chosen layer's copy; all other parameters ignore the layer
    // argument.
    if (i.group == Group::layer)
        return readField(edit.layer(layer).view(), i);
    return readField(edit.view(), i);
}

void ProgramParameters::write(ObjProgramEditClass& edit, Id id, int layer, int value)
{
    const auto& i = info(id);
    const auto r = range(edit, id);
    // The jmax keeps the clamp valid if max were below min. Examples: Key Zone High turns 0 into
    // 1, and a send with its type flag set turns 120 into 100.
    value = juce::jlimit(r.min, juce::jmax(r.min, r.max), value);
    if (i.group == Group::layer)
    {
        // Checked after clamping: a layer index outside 0 to 31 writes nothing and gives no sign
        // of it.
        if (layer < 0 || layer >= toren::program::maxLayers)
            return;
        // Every 16-bit row has a range with no negative values, so the clamped value goes to
        // setU16 unchanged.
        if (isWide(i))
            edit.setLayerU16(layer, i.offset, value);
        else
            edit.setLayerByte(layer, i.offset, encodeByte(i, edit.layer(layer).byteAt(i.offset), value));
        return;
    }
    if (isWide(i))
        edit.setU16(i.offset, value);
    else
        edit.setByte(i.offset, encodeByte(i, edit.view().u8(i.offset), value));
}
