/*
 * Builds the receive dialog's kind buttons and runs one progress panel at a time over them. A kind
 * click creates the ProgBar on first use, hides the buttons, puts the central state into transfer
 * mode and passes the panel the kind and this dialog's mode. When the panel raises closeRequest, a
 * short timer calls closePanel, which finishes the transfer and brings the buttons back. The
 * destructor does the same finishing if the dialog goes while a panel is still up. Each button's
 * component ID is its identifier as text, which is how buttonFor finds it.
 */
#include "core/dialogs/RecTrn.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "core/dialogs/ProgBar.h"
#include "model/ObjectKinds.h"

namespace
{
// Pairs a caption with the number passed to chooseKind: ProgBar::allObjects for the first row, a
// kind code for each of the others.
struct KindButton
{
    const char* text;
    int identifier;
};

const KindButton kindButtonRows[] = {
    {"All Objects", ProgBar::allObjects}, {"Programs", toren::kind::program}, {"Multi", toren::kind::multi},
    {"FX Chains", toren::kind::fxChain},  {"Key Maps", toren::kind::keyMap},
};
} // namespace

RecTrn::RecTrn(MidiCntrState& s, int m) : Page(PageCode::transferDialog), state(s), mode(m)
{
    // Buttons stack 50 apart from y 40, so the five rows land at 40, 90, 140, 190 and 240.
    int y = 40;
    for (const auto& row : kindButtonRows)
    {
        auto* b = kindButtons.add(new juce::TextButton(row.text));
        b->setComponentID(juce::String(row.identifier));
        b->setBounds(120, y, 140, 30);
        const int identifier = row.identifier;
        b->onClick = [this, identifier] { chooseKind(identifier); };
        addAndMakeVisible(b);
        y += 50;
    }
    closeButton.setComponentID(juce::String(closeAction));
    closeButton.setBounds(660, 240, 100, 30);
    closeButton.onClick = [this] { postRequest(closeAction, 0, 0, 0); };
    addAndMakeVisible(closeButton);
}

bool RecTrn::dismiss()
{
    // Going through the button makes Esc take the same path as a click, a closeAction request
    // posted to the page's owner.
    closeButton.triggerClick();
    return true;
}

RecTrn::~RecTrn()
{
    // Stopped first so that no pending closePanel call can fire on a dialog that is being
    // destroyed.
    stopTimer();
    if (panel != nullptr)
    {
        // Closed with a transfer still up: keep what arrived, stop listening.
        panel->closeRequest.removeChangeListener(this);
        (void)panel->finishTransfer();
        panel.reset();
        state.setTransferMode(false);
    }
}

juce::Button* RecTrn::buttonFor(int identifier)
{
    if (identifier == closeAction)
        return &closeButton;
    for (auto* b : kindButtons)
        if (b->getComponentID() == juce::String(identifier))
            return b;
    return nullptr;
}

void RecTrn::chooseKind(int kindOr999)
{
    // The panel is made once and reused by later kind clicks until closePanel resets it.
    if (panel == nullptr)
    {
        panel = std::make_unique<ProgBar>(state);
        panel->setBounds(getLocalBounds());
        addChildComponent(*panel);
        panel->closeRequest.addChangeListener(this);
    }
    state.setTransferMode(true);
    showKindButtons(false);
    panel->setVisible(true);
    panel->toFront(false);
    panel->setUp(kindOr999, mode);
}

void RecTrn::showKindButtons(bool show)
{
    for (auto* b : kindButtons)
        b->setVisible(show);
    closeButton.setVisible(show);
}

void RecTrn::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Closing waits closeDelayMs instead of happening here, so the panel that owns the broadcaster
    // now calling is not destroyed inside its own notification.
    if (panel != nullptr && source == &panel->closeRequest)
        startTimer(closeDelayMs);
}

void RecTrn::timerCallback()
{
    stopTimer();
    closePanel();
}

void RecTrn::closePanel()
{
    if (panel != nullptr)
    {
        // A run stopped with CANCEL closes at once unless saving what it got
        // failed: the user must hear of that first.
        if (!panel->isShowingResult() && !panel->finishTransfer())
        {
            // The panel stays up showing what went wrong; its next closeRequest finds
            // isShowingResult true, skips finishTransfer and closes.
            panel->showResult();
            return;
        }
        panel->closeRequest.removeChangeListener(this);
    }
    state.setTransferMode(false);
    showKindButtons(true);
    panel.reset();
}

void RecTrn::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xEE15222A));
    g.setColour(juce::Colour(0xFFF3F3F3));
    g.setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
    g.drawText("RECEIVE DATA", 300, 40, 300, 30, juce::Justification::centredLeft);
}
