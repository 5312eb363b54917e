#pragma once

#include "core/EditHistory.h"

class MidiCntrState;

// An edit of one parameter of the multi edit buffer, the one way the multi
// editor's cells and the edit history make it: the value goes into the edit
// buffer's zone or common part and the addressed parameter goes to the
// instrument (twice for a switch destination, the second time with its
// alternate address).
class MultiParameterEdit
{
public:
    struct Target
    {
        int zone = 0;   // the zone whose copy holds the parameter (0 for the common part)
        int group = 0;  // the parameter group of the multi's readers
        int number = 0; // the parameter number within the group
        // The cell's live-parameter address.
        int translate = 0, channel = 0, sendType = 0, subNumber2 = 0, addrA = 0, addrB = 0, addrC = 0;
        bool alsoSendAlternate = false;
    };

    // The buffer takes the value; the cell has already sent it. A value the
    // buffer cannot take as it is (an entry turned on or off changes the
    // zone's length) makes the editor ask the instrument for the zone again.
    static void afterCellSent(MidiCntrState& state, const Target& target, int value);
    // The edit in full: the buffer takes the value and the instrument is sent it.
    static void apply(MidiCntrState& state, const Target& target, int value);
    // The history's way to set the parameter again.
    static EditHistory::Send sender(MidiCntrState& state, const Target& target);
    // A key telling one parameter from every other, for the history's gestures.
    static juce::int64 gestureKey(const Target& target);
    // The addrC of the second message a switch destination sends.
    static int alternateAddrC(const Target& target);
};
