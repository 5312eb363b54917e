/*
 * Packs event codes into 32-bit words whose top byte is the kind, and unpacks them in decode,
 * which picks the channel layout from the kind alone. decode reads the word back as unsigned, so
 * the sign an int code takes for kinds from 0x80 up does not matter. Parameter-change items use a
 * separate 64-bit layout.
 */
#include "core/CentralEvent.h"

namespace
{
using Kind = CentralEvent::Kind;

juce::uint32 top(Kind kind)
{
    return static_cast<juce::uint32>(kind) << 24;
}

// Channel 1 to 16 in bits 16-22: the layout of every event but the
// instrument's controllers and program changes.
int hostWord(Kind kind, int channel, int rest)
{
    // Example: noteOn(10, 60, 100) gives 0x90000000 + (10 << 16) + (60 * 256 + 100) = 0x900A3C64.
    // decode reads channel 10 from bits 16-22, note 60 from bits 8-14 and velocity 100 from bits
    // 0-6.
    return static_cast<int>(top(kind) + (static_cast<juce::uint32>(channel & 0x7F) << 16) +
                            (static_cast<juce::uint32>(rest) & 0xFFFFu));
}

// Channel - 1 in bits 20-23: the instrument's controllers and program changes.
int instrumentWord(Kind kind, int channel, int rest)
{
    // Example: instrumentController(3, 7, 100) gives 0x0B000000 + (2 << 20) + (7 * 128 + 100) =
    // 0x0B2003E4. Here the controller sits in bits 7-13, not in bits 8-14 as in hostWord.
    return static_cast<int>(top(kind) + (static_cast<juce::uint32>((channel - 1) & 0x0F) << 20) +
                            (static_cast<juce::uint32>(rest) & 0xFFFFFu));
}
} // namespace

int CentralEvent::identityAnswered()
{
    return static_cast<int>(top(Kind::identityAnswered));
}

int CentralEvent::identityRequested()
{
    return static_cast<int>(top(Kind::identityRequested));
}

int CentralEvent::saveFailed()
{
    return static_cast<int>(top(Kind::saveFailed));
}

int CentralEvent::stateReloaded()
{
    // The reload is the controller kind with every lower bit zero. decode returns it with channel
    // 0, so isStateReload can tell it from a real controller.
    return static_cast<int>(top(Kind::instrumentController));
}

int CentralEvent::instrumentController(int channel, int controller, int value)
{
    return instrumentWord(Kind::instrumentController, channel, (controller & 0x7F) * 128 + (value & 0x7F));
}

int CentralEvent::instrumentProgram(int channel, int number)
{
    return instrumentWord(Kind::instrumentProgram, channel, number & 0x3FFF);
}

int CentralEvent::dumpRejected(int channel, int type, int selector)
{
    return hostWord(Kind::dumpRejected, channel, (type & 0x7F) * 256 + (selector & 0x7F));
}

int CentralEvent::noteOn(int channel, int note, int velocity)
{
    return hostWord(Kind::noteOn, channel, (note & 0x7F) * 256 + (velocity & 0x7F));
}

int CentralEvent::noteOff(int channel, int note)
{
    return hostWord(Kind::noteOff, channel, note & 0x7F);
}

int CentralEvent::controller(int channel, int controller, int value)
{
    return hostWord(Kind::controller, channel, (controller & 0x7F) * 256 + (value & 0x7F));
}

int CentralEvent::programChange(int channel, int program)
{
    return hostWord(Kind::programChange, channel, program & 0x7F);
}

int CentralEvent::pitchBend(int channel, int bend)
{
    return hostWord(Kind::pitchBend, channel, bend & 0x3FFF);
}

int CentralEvent::screenPitchWheel(int channel, int coarse)
{
    // The coarse position fills the upper seven of the 14 bits: coarse 64 gives 8192, and
    // coarseBend reads 8192 >> 7 back as 64.
    return pitchBend(channel, (coarse & 0x7F) * 128);
}

CentralEvent CentralEvent::decode(int code)
{
    const auto word = static_cast<juce::uint32>(code);
    CentralEvent e;
    e.kind = kindOf(code);
    switch (e.kind)
    {
        case Kind::instrumentController:
            if ((word & 0xFFFFFFu) == 0)
                return e; // the state reload carries nothing
            e.channel = static_cast<int>((word >> 20) & 0x0F) + 1;
            e.data1 = static_cast<int>((word >> 7) & 0x7F);
            e.data2 = static_cast<int>(word & 0x7F);
            e.value = e.data2;
            return e;
        case Kind::instrumentProgram:
            e.channel = static_cast<int>((word >> 20) & 0x0F) + 1;
            e.value = static_cast<int>(word & 0xFFFFF);
            return e;
        case Kind::dumpRejected:
        case Kind::noteOn:
        case Kind::noteOff:
        case Kind::controller:
        case Kind::programChange:
        case Kind::pitchBend:
            e.channel = static_cast<int>((word >> 16) & 0x7F);
            e.data1 = static_cast<int>((word >> 8) & 0x7F);
            e.data2 = static_cast<int>(word & 0x7F);
            e.value = static_cast<int>(word & 0xFFFF);
            // These two kinds carry their single data byte in the low byte, so it is copied into
            // data1, where notes and programs are read. value keeps the whole low 16 bits, which
            // is the 14-bit bend for pitchBend.
            if (e.kind == Kind::noteOff || e.kind == Kind::programChange)
                e.data1 = e.data2;
            return e;
        default:
            return e;
    }
}

juce::int64 CentralEvent::parameterChange(int index, int value)
{
    // Example: parameterChange(5, -1) puts 0x10005 in the high half and 0xFFFF in the low half.
    // decodeParameterChange reads notification 1, index 5 and value 65535 - 65536 = -1. Only 16
    // bits of the index are read back.
    return (static_cast<juce::int64>(0x10000 * hostParameterNotification + index) << 32) |
           static_cast<juce::int64>(static_cast<juce::uint32>(value) & 0xFFFFu);
}

CentralEvent::ParameterChange CentralEvent::decodeParameterChange(juce::int64 item)
{
    ParameterChange c;
    c.notification = static_cast<int>((item >> 48) & 0xFFFF);
    c.index = static_cast<int>((item >> 32) & 0xFFFF);
    // Values from 32770 up are negative; 32768 and 32769 stay positive.
    const int v = static_cast<int>(item & 0xFFFF);
    c.value = v >= 32770 ? v - 65536 : v;
    return c;
}
