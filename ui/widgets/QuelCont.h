#pragma once

#include "ui/widgets/InputFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ParameterLink;

// A value cell bound to one parameter of an instrument object: it shows its
// value through its display format code (descriptorId), reads it from the
// multi edit buffer, and sends every change to the instrument as a live
// parameter message, both through the ParameterLink its owner gives it.
// Reports through eventQueue (see EventWord):
//   17 value changed by the user (source index, kind paramGroup,
//      sub-number subNumber1, value the new value)
//   19 open the value list for this cell (value 0)
// Styles: 0/55 value box, 1 toggle lamp, 3 knob, 4 vertical fader, 8 list
// box, 40 horizontal fader, 50 value box with knob drag, 51 MAIN/SEC.,
// 52 PRE/POST, 53 text only, 54 labelled box, 101 toggle; 5, 11 and 203 are
// invisible step areas.
//
// The kit's shared gestures (InputFeel) hold too: Shift while dragging gives
// fine steps, and hovering shows the label with the value text. A double
// click keeps its own meaning here: it opens the value list.
class QuelCont : public juce::Component, public juce::ChangeBroadcaster, public juce::TooltipClient
{
public:
    explicit QuelCont(ParameterLink& link);

    void setup(int index, const juce::String& label, int max, int descriptorId, int min = 0);
    void layout(int style, float x, float y, float width, float height);
    void setScale(float s);
    void setAddress(int sendType, int paramGroup, int subNumber1, int subNumber2, int addrA, int addrB,
                    int addrC);

    void setValue(int v);
    void setValueAndSend(int v);
    void setValueWith(int v, bool queueEvent, bool send);
    void readFromMulti(int zone = 0);

    juce::String valueText() const;
    // Every value from min to max whose text is not empty, with the texts.
    void valueNames(juce::StringArray& names, juce::Array<int>& values) const;

    int getValue() const { return value; }
    int getMin() const { return min; }
    int getMax() const { return max; }
    int getIndex() const { return index; }
    int getStyle() const { return style; }
    int getDescriptorId() const { return descriptorId; }
    int getParamGroup() const { return paramGroup; }
    int getSubNumber1() const { return subNumber1; }
    int getKnobFrame() const { return knobFrame; }
    int getCapPosition() const { return capPosition; }
    const juce::String& getLabel() const { return label; }

    void paint(juce::Graphics& g) override;
    void resized() override { invalidate(); }
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    juce::String getTooltip() override;
    // The last value set was outside min..max (shown clamped, with a mark).
    bool isOutOfRange() const { return outOfRange; }

    juce::Array<juce::int64> eventQueue;
    float dragDivisor = 1.0f;
    float displayScale = 1.0f;
    bool locked = false;
    int translate = 0;
    bool alsoSendAlternate = false;
    // The third address byte of the second send of a cell that also sends
    // to an alternate address.
    static int alternateAddrC(int addrA, int addrB, int addrC);
    bool labelHidden = true;
    float labelFontSize = 13.0f;
    float valueFontSize = 13.0f;
    juce::Colour labelColour{0xddffffff};
    juce::Colour valueColour{0xffffffff};
    int labelJustification = 36;
    int valueJustification = 36;
    int trackOffset = 0; // style 40: where the horizontal track starts

private:
    void queue(int type, int eventValue);
    void sendToInstrument();
    void step();
    void prepareRange();
    void updateGraphic();
    void applyStyleColours();
    void invalidate();
    bool isStepStyle() const;
    bool opensList() const { return max - min >= 4; }
    void render(juce::Graphics& g) const;
    void drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size,
                  juce::Colour colour, int justification) const;

    ParameterLink& link;
    int index = 0;
    int sendType = 0, paramGroup = 0, subNumber1 = 0, subNumber2 = 0, addrA = 0, addrB = 0, addrC = 0;
    int value = 0, min = 0, max = 0;
    int descriptorId = 0;
    juce::String label;
    int style = 0;
    float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    bool stepUp = true;
    bool dragging = false;
    int valueAtPress = 0, pressX = 0, pressY = 0;
    int arrived = 0;
    bool outOfRange = false;
    InputFeel::FineDrag fineDrag;
    int knobFrame = 0;
    int capPosition = 0;
    int trackTop = 41;
    double k = 0;
    float range = 0;
    juce::Image cache; // the cell rendered once per change

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuelCont)
};
