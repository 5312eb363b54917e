/*
 * Looks for the instrument by stepping through every pair of input and output ports on a timer.
 * start takes the port counts, restores the saved candidate ports and sends an identity request.
 * Each tick first checks whether an answer has arrived; if not, it opens the next pair and asks
 * again, so each pair gets one tick to answer. Success ends in finish. Running out of pairs shows
 * the not-connected panel unless holdBack keeps it hidden, and a click or Esc on the panel posts
 * scanEnded through dismiss.
 */
#include "core/dialogs/MIDI_scan.h"

#include "core/MidiCntrState.h"
#include "core/MidiPortRegistry.h"
#include "core/dialogs/PageCode.h"

const char* MIDI_scan::supportAddress()
{
    return "https://www.quellmar.com/support/toren";
}

MIDI_scan::MIDI_scan(MidiCntrState& s)
    : Page(PageCode::connectionPanel), state(s), link("Host settings", juce::URL(supportAddress()))
{
    link.setColour(juce::HyperlinkButton::textColourId, juce::Colour(0xCC8ED3FF));
    link.setBounds(350, 10, 150, 24);
    addAndMakeVisible(link);
    setInterceptsMouseClicks(true, true);
}

MIDI_scan::~MIDI_scan()
{
    stopTimer();
}

void MIDI_scan::start()
{
    inputNames = MidiPortRegistry::inputNames();
    outputNames = MidiPortRegistry::outputNames();
    inputCount = inputNames.size();
    outputCount = outputNames.size();
    // The saved port numbers are tried first, on the ports already open, before the pair-by-pair
    // scan begins.
    state.setCandidatePorts(state.settings().getInt(SettingsList::Entry::midiInput),
                            state.settings().getInt(SettingsList::Entry::midiOutput));
    // Ask on the ports that are open now; the first tick looks at the answer.
    state.requestIdentity();
    inputCursor = 0;
    outputCursor = 0;
    notConnected = false;
    finished = false;
    startTimer(tickMs);
}

void MIDI_scan::tick()
{
    // The answer to the request sent on the previous tick, or by start, is checked before any port
    // is changed.
    if (state.isIdentified())
    {
        stopTimer();
        finish();
        return;
    }
    if (inputCursor < inputCount)
    {
        if (outputCursor < outputCount)
        {
            scanning = true;
            // The cursors count from 0, but the port numbers passed on are cursor + 1.
            state.setCandidatePorts(inputCursor + 1, outputCursor + 1);
            state.openInput(inputCursor + 1);
            state.getOutput().open(outputCursor + 1);
            state.requestIdentity();
            ++outputCursor;
        }
        else
        {
            // Moving to the next input costs a tick of its own. With 2 inputs and 3 outputs, ticks
            // 1 to 3 and 5 to 7 try pairs, ticks 4 and 8 advance the input, and tick 9, about 900
            // ms after start, gives up.
            outputCursor = 0;
            ++inputCursor;
        }
        return;
    }

    stopTimer();
    scanning = false;
    notConnected = true;
    // While held back the panel stays hidden; holdBack(false) shows it later because notConnected
    // is already set.
    if (heldBack)
        setVisible(false);
    else
        showPanel();
}

void MIDI_scan::showPanel()
{
    setBounds(panelX, panelY, panelWidth, panelHeight);
    setVisible(true);
    toFront(false);
    repaint();
}

void MIDI_scan::holdBack(bool hold)
{
    heldBack = hold;
    // Before the scan has failed, or once the panel has been dismissed, only the flag is stored.
    if (!notConnected || dismissed)
        return;
    if (hold)
        setVisible(false);
    else
        showPanel();
}

void MIDI_scan::finish()
{
    scanning = false;
    finished = true;
    postRequest(PageRequest::scanEnded, 0, 0, 0);
}

void MIDI_scan::paint(juce::Graphics& g)
{
    if (!notConnected)
        return;
    const auto area = getLocalBounds().toFloat().reduced(1.0f);
    g.setColour(juce::Colour(0xEE15222A));
    g.fillRoundedRectangle(area, 10.0f);
    g.setColour(juce::Colour(0xDDFFFFFF));
    g.drawRoundedRectangle(area, 10.0f, 3.0f);

    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
    g.drawSingleLineText("NOT CONNECTED!", 10, 30);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    g.drawSingleLineText("- Check USB/MIDI cables.", 30, 55);
    g.drawSingleLineText("- Check Toren global setting: Destination should be set to USB.", 30, 75);
}

void MIDI_scan::mouseDown(const juce::MouseEvent&)
{
    dismiss();
}

bool MIDI_scan::dismiss()
{
    // Only the failed-scan panel can be dismissed; during a scan or after success, Esc and clicks
    // are left to other handlers.
    if (!notConnected || dismissed)
        return false;
    stopTimer();
    dismissed = true;
    postRequest(PageRequest::scanEnded, 0, 0, 0);
    return true;
}
