#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The connection scan ("poll"): tries every pair of input and output ports,
// one pair per 100 ms tick, until the instrument answers the identity
// request. Draws nothing while it runs; when every pair has failed it shows
// the "NOT CONNECTED!" panel until clicked. Reports completion and dismissal
// with a request (scanEnded).
class MIDI_scan : public Page, private juce::Timer
{
public:
    static constexpr int panelX = 214, panelY = 79, panelWidth = 600, panelHeight = 100;
    static constexpr int tickMs = 100;

    explicit MIDI_scan(MidiCntrState& state);
    ~MIDI_scan() override;

    void start();

    bool isScanning() const { return scanning; }
    bool isNotConnected() const { return notConnected; }
    bool isFinished() const { return finished; }
    bool wasDismissed() const { return dismissed; }

    // One step of the poll; the timer calls it every 100 ms.
    void tick();

    // While held back (a transfer dialog is up) the "NOT CONNECTED!" panel
    // waits hidden instead of covering the dialog; it shows once let go.
    void holdBack(bool hold);
    bool isHeldBack() const { return heldBack; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    // Esc dismisses the "NOT CONNECTED!" panel as a click does; a scan that
    // still runs is not called off.
    bool dismiss() override;

    static const char* supportAddress();

private:
    void timerCallback() override { tick(); }
    void finish();
    void showPanel();

    MidiCntrState& state;
    juce::StringArray inputNames, outputNames;
    int inputCount = 0, outputCount = 0;
    int inputCursor = 0, outputCursor = 0;
    bool scanning = false;
    bool notConnected = false;
    bool finished = false;
    bool dismissed = false;
    bool heldBack = false;
    juce::HyperlinkButton link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_scan)
};
