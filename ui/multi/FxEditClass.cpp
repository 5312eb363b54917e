/*
 * Shows a read-only summary of one FX chain: its name and effect list on an LCD and in painted
 * text, plus a CLOSE button. pageShown takes the slot kind from args.kind, the channel from
 * args.index and the chain number from args.value. It walks that chain in the device's FX-chain
 * model to build the effect lines, which paint then lists. Both CLOSE and dismiss post a close
 * request.
 */
#include "ui/multi/FxEditClass.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjectBank.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"

FxEditClass::FxEditClass(MidiCntrState& s) : Page(PageCode::fxEditor), state(s)
{
    display = std::make_unique<LCD_Comp>(-1, 216, 48);
    display->place(0, 0, 1.0f);
    display->locked = true;
    addAndMakeVisible(*display);

    closeButton = std::make_unique<StsBut>("CLOSE", 0, 7, 12.0f);
    closeButton->textColour = juce::Colours::white;
    closeButton->setSize(60, 20);
    closeButton->addChangeListener(this);
    addAndMakeVisible(*closeButton);
}

FxEditClass::~FxEditClass()
{
    // The button is created in the constructor and never reset, so it still exists here.
    closeButton->removeChangeListener(this);
}

void FxEditClass::pageShown(const Args& args)
{
    selectionKind = args.kind;
    channel = juce::jlimit(0, 15, args.index);
    chain = args.value;

    auto& chains = state.deviceModel().fxChains();
    effects.clear();
    // A chain number below 1 means the slot has none. effectCount and effectType are read only
    // after walkFxChain reports a non-zero result for this chain.
    if (chain >= 1 && chains.walkFxChain(chain) > 0)
        for (int i = 0; i < chains.effectCount(); ++i)
            effects.add(juce::String(i + 1) + "  " + chains.fxAbbreviation(chains.effectType(i)));

    // Any kind other than the two aux chains is labelled Insert.
    const char* slot = selectionKind == PageRequest::aux1Chain   ? "AUX 1"
                       : selectionKind == PageRequest::aux2Chain ? "AUX 2"
                                                                 : "Insert";
    juce::StringArray texts;
    texts.add(chain >= 1 ? chains.bank().name(chain).trimEnd() : juce::String("NONE"));
    texts.add({});
    // The channel is shown 1-based, so channel 0 reads "Ch. 1".
    texts.add("Ch. " + juce::String(channel + 1) + "   " + slot);
    display->setContent(chain, 0, 0, texts);
    resized();
    repaint();
}

juce::StringArray FxEditClass::effectLines() const
{
    return effects;
}

bool FxEditClass::dismiss()
{
    closePressed();
    return true;
}

void FxEditClass::closePressed()
{
    // Every argument after the code is 0.
    postRequest(PageRequest::close, 0, 0, 0, 0);
}

void FxEditClass::resized()
{
    display->place(20, 20, 1.0f);
    // Anchors the button 70 px from the right edge and 50 px from the bottom.
    closeButton->setBounds(getWidth() - 70, getHeight() - 50, 60, 36);
}

void FxEditClass::paint(juce::Graphics& g)
{
    if (!isShown())
        return;
    g.fillAll(juce::Colour(0xFF191919));
    g.setColour(juce::Colour(0xFFE6C86C));
    g.setFont(TorenLookAndFeel::arial(16.0f, juce::Font::bold));
    g.drawText("FX Chain " + juce::String(chain), 260, 20, 400, 24, juce::Justification::centredLeft);
    g.setFont(TorenLookAndFeel::arial(14.0f));
    g.setColour(juce::Colour(0xFFDADADA));
    // An empty list reads differently for a real chain whose walk produced no effects than for a
    // slot with no chain.
    if (effects.isEmpty())
        g.drawText(chain >= 1 ? "This chain holds no effects." : "No chain in this slot.", 260, 50, 500, 20,
                   juce::Justification::centredLeft);
    // Each effect gets its own row, 22 px apart from y 50.
    for (int i = 0; i < effects.size(); ++i)
        g.drawText(effects[i], 260, 50 + i * 22, 300, 20, juce::Justification::centredLeft);
}

void FxEditClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == closeButton.get())
        closePressed();
}
