#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The kit's button. The look and the mouse behaviour depend on `style`:
//   1        check box: 15 x 11 lamp at (2, 5), caption from x = 25; shows the
//            inverted state only while held
//   2, 5     caption only
//   6        labelled field: caption in the top 14 pixels over a 20-pixel body
//   7, 9     page and tab button: 20- or 24-pixel body, caption centred
//   130, 135 framework button in orange, caption drawn over it
//   140      framework button in dark grey, caption in `textColour`
// Any other style draws only its caption and behaves like style 2. The owner
// listens for change messages and reads `on` and `id`.
class StsBut : public juce::Component, public juce::ChangeBroadcaster, private juce::Button::Listener
{
public:
    StsBut(const juce::String& caption, int id, int style, float fontSize);
    ~StsBut() override;

    void setOn(bool newOn);
    void setCaption(const juce::String& newCaption);

    // Drawn by the owning page while it paints its own background; (x, y) is
    // the page's origin offset. Nothing is drawn unless `shadow` is set.
    void drawShadow(juce::Graphics& g, int xOffset, int yOffset) const;

    juce::TextButton* getInnerButton() const { return inner.get(); }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    bool on = false;
    juce::String caption;
    int id = 0;
    juce::Colour textColour{0xffffffff};
    int style = 2;
    float fontSize = 13.0f;
    bool triggerOnRelease = false;
    bool hasLamp = false;
    bool shadow = false;

private:
    void buttonClicked(juce::Button*) override;
    bool isFrameworkStyle() const { return style == 130 || style == 135 || style == 140; }
    int bodyHeight() const;
    juce::Rectangle<int> bodyArea() const;
    juce::Rectangle<int> captionArea() const;
    void drawCaption(juce::Graphics& g, juce::Rectangle<int> area, juce::Justification justification) const;

    // A square-edged framework button in two plain colours, up and held.
    class InnerButton : public juce::TextButton
    {
    public:
        InnerButton(juce::Colour upColour, juce::Colour downColour) : up(upColour), down(downColour) {}
        void paintButton(juce::Graphics& g, bool highlighted, bool isDown) override;

    private:
        juce::Colour up, down;
    };

    std::unique_ptr<InnerButton> inner;
    juce::Image body, rightEnd, lampOff, lampOn, checkPair[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsBut)
};
