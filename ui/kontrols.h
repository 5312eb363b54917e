#pragma once

#include "core/dialogs/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;
class StsCont;
class StsBut;
class WheelCnt;
class KontrolClass;

// The controls page: a remote panel for the performance controllers of the
// sixteen channels. For the selected channel it offers nine sliders (the
// channel's controllers 12, 13 and 22 to 28) and the pitch and modulation
// wheels; below, a miniature of every channel's controller panel follows
// what that channel's controllers, bend and modulation do. A slider sets the
// channel's controller row of the host parameters, which sends it; a wheel
// sends its bend or modulation itself. The page keeps no values: sliders
// live in the host parameter table, wheel positions in the miniatures.
class kontrols : public Page, public juce::ChangeListener
{
public:
    static constexpr int sliderCount = 9;
    static constexpr int panelWidth = 950, panelHeight = 250;
    // Miniature control numbers of the wheels.
    static constexpr int pitchControl = 11, modulationControl = 12;

    explicit kontrols(MidiCntrState& state);
    ~kontrols() override;

    bool recordsItself() const override { return true; }
    void refresh() override { refreshAll(); }
    // A host parameter changed: a slider row of any channel moves that
    // channel's miniature, and the cells when it is the selected channel.
    void parameterChanged(int index, int value) override;
    void wheelMoved(Wheel wheel, int channel1to16, int value) override;

    void selectChannel(int channel0to15);
    // Every slider of every channel from the host parameters.
    void refreshAll();
    void pitchWheelChanged(int channel0to15, int value);
    void modWheelChanged(int channel0to15, int value);

    int getChannel() const { return channel; }
    StsCont& getSlider(int k) const;
    StsBut& getChannelButton(int channel0to15) const;
    KontrolClass& getMiniature(int channel0to15) const;
    WheelCnt& getPitchWheel() const { return *pitchWheel; }
    WheelCnt& getModWheel() const { return *modWheel; }
    juce::Point<int> getPanelOrigin() const { return {x0, y0}; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void bindSliders();
    void drainSlider(StsCont& cell);
    void renderPanel();
    void wheelSent(bool pitch);

    MidiCntrState& state;
    int channel = 0;
    int x0 = 0, y0 = 20;
    juce::Image housing; // behind each wheel
    juce::Image panel;   // the framed panel with its captions, drawn at (x0, y0)
    std::unique_ptr<WheelCnt> pitchWheel, modWheel;
    std::array<std::unique_ptr<StsCont>, sliderCount> sliders;
    // The values the sliders were last given as they came: a value out of
    // range is shown clamped, so the slider's own value cannot tell whether
    // it changed, and every refresh would draw it again.
    std::array<int, sliderCount> valuesShown{};
    void showSliderValue(int k, int value, const juce::String& text);
    std::array<std::unique_ptr<StsBut>, 16> channelButtons;
    std::array<std::unique_ptr<KontrolClass>, 16> miniatures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(kontrols)
};
