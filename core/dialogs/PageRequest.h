#pragma once

#include "model/ObjectKinds.h"

#include <juce_core/juce_core.h>

// What a page asks of the main component, and the typed names of the numbers
// it carries. A request travels as an event word (type = code, source =
// extra, kind, sub-number = channel, value) wherever it is stored; pages and
// the main component only ever see this struct.
struct PageRequest
{
    // Request codes. The numbered ones are the instrument editor's own; the
    // rest (from 9000) name what the frame's dialogs report.
    enum Code
    {
        none = 0,
        pick = 7,          // an object picked by the user
        openSelector = 12, // the mixer asks for a selector for a channel
        close = 13,        // close the page
        pickedByPage = 14, // an object selected by the page itself
        openEditor = 15,   // open the editor (or the FX editor from a chain selector)
        openInfo = 16,     // parameter information page
        valuePopup = 19,   // the generic value popup for the clicked parameter
        write = 20,        // the write dialog, writing
        sendStored = 21,   // the write dialog, sending a stored object to the edit buffer
        copy = 22,         // layer or zone copy
        copyVariant = 23,
        switchMode = 24,   // program selection <-> multi selection
        channelPanel = 25, // the channel parameters panel
        written = 26,      // the write dialog stored an object and read it back (value = its ID)

        // MIDI page
        closeMidiPage = 203,
        selectInput = 300,
        selectOutput = 302,
        receiveData = 2012,

        // Frame dialogs
        transferClosed = 1111,
        aboutClosed = 9001,
        scanEnded = 9002,
        hostSlotConfirmed = 9003,
        hostSlotCancelled = 9004,

        // The arpeggiator editor: kind = its context (ArpContext), channel =
        // the channel (context 1) or the zone (context 13).
        openArpEditor = 9008,

        // The librarian: compare a program (value) with the channel's; export
        // the highlighted program (value) or the listed ones (extra = the
        // choice of program selection's EXPORT menu); import a file.
        compare = 9020,
        exportObjects = 9021,
        importObjects = 9022,
        // The librarian page changed the banks (an import): lists re-read them.
        banksChanged = 9023
    };

    // Selection kinds: which selector or list a request is about. 103 to 164
    // equal the object kinds of the same name.
    enum Kind
    {
        insertChain = 0,
        aux1Chain = 3,
        aux2Chain = 6,
        program = 11,
        multi = 14,
        intonationTable = toren::kind::intonation,
        song = toren::kind::song,
        keyMap = toren::kind::keyMap,
        shiftPattern = toren::kind::shiftPattern,
        velocityPattern = toren::kind::velocityPattern,
        algorithm = 787
    };

    int code = none;
    int kind = 0;
    int channel = 0; // channel index 0 to 15 (or zone, slot)
    int value = 0;   // signed 16 bits: an object ID, a layer, a parameter value
    int extra = 0;

    static juce::int64 encode(const PageRequest& request);
    static PageRequest decode(juce::int64 word);
    juce::int64 encode() const { return encode(*this); }

    bool operator==(const PageRequest& o) const
    {
        return code == o.code && kind == o.kind && channel == o.channel && value == o.value &&
               extra == o.extra;
    }
};
