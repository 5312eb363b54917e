#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZP8Class;

// Owner of the value display service inside the device model. It holds no
// data: every widget keeps its own minimum, maximum and display format code,
// and the display itself is the free function toren::formatValue.
class ParDes : public juce::Component
{
public:
    ParDes() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParDes)
};

namespace toren
{

// The text a parameter shows for a value under a display format code. The
// device model is needed only for the object-name formats (2001 and above);
// without it those show the ID alone.
juce::String formatValue(int value, int formatCode, ZP8Class* model);

// MIDI note name with octave, middle C (60) being "C4".
juce::String noteName(int value);
// The kind code of the bank whose names a display format shows (2100 programs
// to 2900 arpeggiators), or 0 for formats that show no object names.
int objectKindForFormat(int formatCode);

} // namespace toren
