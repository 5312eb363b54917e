#pragma once

#include "ui/widgets/InputFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The general value cell: a label, a graphic (value box, knob, fader, lamp,
// switch) and a value text. Its gestures only propose values: it queues an
// event word (see EventWord) and sends a change message; the owner decides
// and calls setValue. Event types: 1 dragged, 2 mouse entered, 3 mouse left
// (only with hoverEvents), 4 value box clicked, 6 toggled, 7 stepped or
// wheeled. Styles:
//   0 value box        1 lamp with caption   3 knob          4 fader
//   5 invisible toggle 8 step box            10 tall fader   11 switch lamp
//   77 small fader     101 lamp over caption 200/201 icons   202 plate
//   203 small two-state step button
//
// Beyond these, the kit's shared gestures (InputFeel): Shift while dragging
// gives fine steps, a double click on a knob or fader proposes its neutral
// value (event 1), and hovering shows hintName (else the label) with the
// value text.
class StsCont : public juce::Component, public juce::ChangeBroadcaster, public juce::TooltipClient
{
public:
    StsCont() = default;

    void setup(int id, const juce::String& label, float x, float y, float width, float height, int min,
               int max, int style);
    void setIds(int id, int kind, int subNumber);
    void setValue(int newValue, const juce::String& text);
    void setBoundsScaled(int dx, int dy);
    void setColours(int code);
    void setBackdrop(const juce::Image& ownerBackground);

    int getValue() const { return value; }
    int getMin() const { return min; }
    int getMax() const { return max; }
    int getStyle() const { return style; }
    int getId() const { return id; }
    int getKnobFrame() const { return knobFrame; }
    int getCapPosition() const { return capPosition; }
    bool isSet() const { return value >= min; }
    // The last setValue was outside min..max (shown clamped, with a mark).
    bool isOutOfRange() const { return outOfRange; }
    bool isRepaintPending() const { return repaintPending; }
    const juce::String& getLabel() const { return label; }
    const juce::String& getValueText() const { return valueText; }

    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    juce::String getTooltip() override;

protected:
    // The out-of-range mark, for subclasses that paint on their own.
    void paintRangeMark(juce::Graphics& g) const;

public:
    juce::Array<juce::int64> eventQueue;
    // The parameter's name for the hover hint; the label when empty.
    juce::String hintName;
    bool hoverEvents = false;
    float dragDivisor = 1.0f;
    float displayScale = 1.0f;
    int switchColourSet = 0; // style 11: 0 amber, 1 cyan, 2 green
    juce::Colour labelColour{0xddffffff};
    juce::Colour valueColour{0xffffffff};

private:
    void queue(int type, int eventValue);
    void prepareRange();
    void updateGraphic();
    void applyStyleColours();
    void requestRepaint();
    bool isFader() const { return style == 4 || style == 10 || style == 77; }
    bool isContinuous() const { return style == 3 || isFader(); }
    float faderTop() const;
    int nextValue() const { return value >= max ? min : value + 1; }

    void drawValueBox(juce::Graphics& g, float w, float h) const;
    void drawKnob(juce::Graphics& g, float w) const;
    void drawFader(juce::Graphics& g, float w, float h) const;
    void drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size,
                  juce::Colour colour, juce::Justification j, bool bold = false) const;

    int id = 0, kind = 0, subNumber = 0;
    int value = -1, pendingValue = 0, min = 0, max = 0;
    int arrived = 0;
    bool outOfRange = false;
    int style = 0;
    float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    int boxXi = 0, boxYi = 0, boxWi = 0, boxHi = 0;
    juce::String label, valueText;
    bool hasLabel = false;
    bool pressed = false, dragging = false;
    int pressX = 0, pressY = 0, valueAtPress = 0;
    InputFeel::FineDrag fineDrag;
    int knobFrame = 0;
    int capPosition = 0;
    int trackTop = 41;
    double k = 0;
    float range = 0;
    bool repaintPending = false;
    juce::Image backdrop;
    juce::Image art[6];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsCont)
};
