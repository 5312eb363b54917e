#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class ObjProgramEditClass;

// The parameters the program editors show and change: where each one lives in
// a program record, its range and display format, and the instrument address
// an edit of it is sent to. One table for the editor pages, the edit history
// and the tests.
class ProgramParameters
{
public:
    enum Id
    {
        // Common settings
        pitchBendUp,
        pitchBendDown,
        outGain,
        outPanMode,
        outPan,
        globals,
        song,
        drumRemap,
        monophonic,
        legatoPlay,
        monoSampleXfade,
        portamento,
        portamentoAttack,
        portamentoRate,
        // Program FX
        insertChain,
        send1,
        send2,
        mod1,
        mod2,
        aux1Chain,
        aux2Chain,
        send1Type,
        send2Type,
        insertOutput,
        aux1Output,
        aux2Output,
        aux1PrePost,
        aux2PrePost,
        // One layer
        layerLevel,
        layerKeyMap1,
        layerKeyMap2,
        layerZoneLow,
        layerZoneHigh,
        count
    };

    enum class Group
    {
        common,
        fx,
        layer
    };

    // How the value is kept in the record.
    enum class Field
    {
        u8,        // a byte
        s8,        // a signed byte
        negatedS8, // a signed byte holding minus the value
        s16,       // a 16-bit signed value, high byte first
        u16,       // a 16-bit value, high byte first
        flag,      // one bit of a shared flags byte
        level7     // bits 0 to 6 of a byte whose bit 7 is a flag
    };

    struct Info
    {
        Id id;
        Group group;
        const char* label;
        int index; // the editor's parameter number (the cell's index)
        int min, max;
        int format; // display format code
        // The live address: send type (0: nothing is sent), parameter group,
        // and the address bytes a, b, c. The cell's sub-numbers supply the
        // channel and, for layer parameters, the layer.
        int sendType, paramGroup, a, b, c;
        int translate; // the composition variant of the send
        Field field;
        int offset; // record offset, or the offset inside the layer block
        int bit;    // for flags
        // The per-channel host parameter (position 0 to 15) that mirrors this
        // field, or -1. hostSends: the edit is sent through that host
        // parameter (the cell itself carries no address).
        int hostPosition;
        bool hostSends;
    };

    static const Info& info(Id id);
    static const std::vector<Info>& all();
    static std::vector<Id> ofGroup(Group group);

    // The range and format a parameter shows now: the two sends run 0 to 100
    // and show a percentage while their type flag is set.
    struct Range
    {
        int min, max, format;
    };
    static Range range(const ObjProgramEditClass& edit, Id id);

    // The value in a channel's edit buffer (layer parameters read the
    // layer's copy); 0 where the buffer is too short.
    static int read(const ObjProgramEditClass& edit, Id id, int layer = 0);
    // Writes a value into the edit buffer (layer parameters into the layer's
    // copy and the record), clamped to the parameter's range. No message.
    static void write(ObjProgramEditClass& edit, Id id, int layer, int value);
};
