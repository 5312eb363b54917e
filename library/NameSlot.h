#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small clickable box in which the mixer shows a channel's program: its
// ID over a name split into two lines (kind 0, 58 x 44), or the program's
// category alone (kind 1, 58 x 18). A click (on release) queues the request
// to choose a program for the slot's channel: type 12, source 0, kind 11,
// sub-number = the channel, value 0.
class NameSlot : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int programKind = 0;
    static constexpr int categoryKind = 1;
    static constexpr int slotWidth = 58;
    static constexpr int programHeight = 44;
    static constexpr int categoryHeight = 18;

    static constexpr int requestType = 12;
    static constexpr int requestKind = 11;

    NameSlot(int kind, int channel0to15);

    void setStripText(const juce::String& text);
    // The number text (the mixer passes the ID as four digits) and the raw
    // name field, split into the two name lines.
    void setProgram(const juce::String& numberText, const juce::String& name);

    struct NameLines
    {
        juce::String first, second;
    };
    // Short names and names without a space stay on one line. Otherwise the
    // name breaks at its first space when that leaves at least five
    // characters on line 1, else at the next space; line 2 stops before the
    // name's last character (the padding of the 20-character field).
    static NameLines splitName(const juce::String& name);

    int getKind() const { return kind; }
    int getChannel() const { return channel; }
    bool isPressed() const { return pressed; }
    const juce::String& getStripText() const { return stripText; }
    const juce::String& getNumberText() const { return numberText; }
    const juce::String& getNameLine1() const { return nameLine1; }
    const juce::String& getNameLine2() const { return nameLine2; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    juce::Colour numberColour{0xffffffff};
    juce::Colour nameColour{0xffd3ecf0};
    juce::Colour stripColour{0xffd3ecf0};

    juce::Array<juce::int64> eventQueue;

private:
    void drawLine(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, float size,
                  juce::Colour colour, juce::Justification justification) const;

    const int kind;
    const int channel;
    juce::String stripText{"---"};
    juce::String numberText{"----"};
    juce::String nameLine1{"---"};
    juce::String nameLine2;
    bool pressed = false;
    juce::Image artwork;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NameSlot)
};
