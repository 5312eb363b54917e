#pragma once

#include "core/dialogs/Page.h"

#include <memory>

class MidiCntrState;
class LCD_Comp;
class StsBut;

// The FX editor page, opened from the FX chain selector's EDIT for one
// channel's slot: the chain it was opened for (its name and the effects it
// chains) and CLOSE, which posts close (13) for the selection it was opened
// with. It edits no effect parameters.
class FxEditClass : public Page, public juce::ChangeListener
{
public:
    explicit FxEditClass(MidiCntrState& state);
    ~FxEditClass() override;

    bool recordsItself() const override { return true; }
    bool dismiss() override;

    int getSelectionKind() const { return selectionKind; }
    int getChannel() const { return channel; }
    int getChain() const { return chain; }
    // The effects of the chain, as shown ("1  REVB" per line).
    juce::StringArray effectLines() const;
    LCD_Comp& getDisplay() { return *display; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void pageShown(const Args& args) override;
    void closePressed();

    MidiCntrState& state;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<StsBut> closeButton;
    int selectionKind = 0, channel = 0, chain = 0;
    juce::StringArray effects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxEditClass)
};
