#pragma once

#include <juce_core/juce_core.h>

// The codec of the central state's event codes and parameter-change items:
// every writer builds its word here and every reader takes it apart here, so
// the two channel layouts the words carry never leak into the code that
// posts or handles them.
//
// Event code: a 32-bit word, the top byte its kind.
//  - instrument side (controller, program change): channel - 1 in bits 20-23;
//  - everything else: channel 1 to 16 in bits 16-22, then two data bytes.
// Parameter-change item: a 64-bit word, low 32 bits the value truncated to 16
// bits, high 32 bits the notification (1 for a host parameter) and the index.
struct CentralEvent
{
    enum class Kind
    {
        none = 0,
        identityAnswered = 0x03,
        identityRequested = 0x04,
        instrumentController = 0x0B, // also "saved state applied" (see isStateReload)
        instrumentProgram = 0x0C,
        dumpRejected = 0x0E, // a dump from the instrument of the wrong length
        saveFailed = 0x0F,   // a file could not be saved (MidiCntrState::getLastSaveProblem)
        noteOff = 0x80,
        noteOn = 0x90,
        controller = 0xB0,
        programChange = 0xC0,
        pitchBend = 0xE0
    };

    Kind kind = Kind::none;
    int channel = 0; // 1 to 16; 0 where the kind carries none
    int data1 = 0;   // note, controller
    int data2 = 0;   // velocity, controller value
    int value = 0;   // program number, 14-bit bend, coarse wheel value

    // ---- Building ----------------------------------------------------------------
    static int identityAnswered();
    static int identityRequested();
    static int stateReloaded();
    static int saveFailed();
    // A controller (not 0 or 32) the instrument sent.
    static int instrumentController(int channel1to16, int controller, int value);
    // A program change the instrument sent: number = bank LSB * 128 + program.
    static int instrumentProgram(int channel1to16, int number);
    static int noteOn(int channel1to16, int note, int velocity);
    static int noteOff(int channel1to16, int note);
    static int controller(int channel1to16, int controller, int value);
    static int programChange(int channel1to16, int program);
    // A dump of a type and selector the system takes, but of the wrong
    // length: channel = part + 1 (type 2), data1 = type, data2 = selector.
    static int dumpRejected(int channel1to16, int type, int selector);
    // A 14-bit pitch bend (0 to 16383).
    static int pitchBend(int channel1to16, int bend);
    // The on-screen pitch wheel at a coarse (7-bit) position.
    static int screenPitchWheel(int channel1to16, int coarse);

    // ---- Reading -----------------------------------------------------------------
    static CentralEvent decode(int code);
    static Kind kindOf(int code) { return static_cast<Kind>((static_cast<juce::uint32>(code) >> 24) & 0xFF); }
    bool isStateReload() const { return kind == Kind::instrumentController && channel == 0; }
    // The pitch bend's coarse (7-bit) value, as the screen wheels show it.
    int coarseBend() const { return (value >> 7) & 0x7F; }

    // ---- Parameter-change items ----------------------------------------------------
    static constexpr int hostParameterNotification = 1;

    struct ParameterChange
    {
        int notification = 0;
        int index = 0;
        int value = 0; // the 16 stored bits read as signed (from 32770 up negative)
    };
    static juce::int64 parameterChange(int index, int value);
    static ParameterChange decodeParameterChange(juce::int64 item);
};
