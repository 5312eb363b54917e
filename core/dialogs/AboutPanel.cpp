/*
 * Shows the about picture, version label, support link and credits, and doubles as a timed splash.
 * A press, dismiss() or the deadline all lead to reportClosing, which marks the panel closing and
 * posts aboutClosed. Hiding the panel cancels the deadline.
 */
#include "core/dialogs/AboutPanel.h"

#include "core/dialogs/PageCode.h"

#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/TorenLookAndFeel.h"

const char* AboutPanel::supportAddress = "https://support.quellmar.example/toren";
const char* const AboutPanel::creditLines[3] = {"Toren Editor: editor, librarian and remote control",
                                                "for the Quellmar Toren stage piano and synthesizer.",
                                                "Made with care by the Toren Editor team."};

AboutPanel::AboutPanel(int durationMs, const juce::String& version)
    : Page(PageCode::about), picture(ArtworkStore::get(ArtId::about)),
      link("Visit Webpage", juce::URL(supportAddress))
{
    setOpaque(true);
    versionLabel.setText("Version: " + version, juce::dontSendNotification);
    versionLabel.setFont(TorenLookAndFeel::arial(15.0f));
    versionLabel.setColour(juce::Label::textColourId, juce::Colour(0xffdddddd));
    versionLabel.setBorderSize({});
    versionLabel.setBounds(50, 32, 150, 24);
    // Clicks pass through the label to the panel, so pressing the version text closes it like any
    // other spot.
    versionLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(versionLabel);

    link.setFont(TorenLookAndFeel::arial(20.0f), false, juce::Justification::centredLeft);
    link.setColour(juce::HyperlinkButton::textColourId, juce::Colour(0xbbffffff));
    link.setBounds(50, 50, 150, 30);
    addAndMakeVisible(link);

    // Zero or less starts no deadline: the panel stays until it is pressed or dismissed.
    if (durationMs >= 1)
        startDeadline(durationMs);
}

AboutPanel::~AboutPanel()
{
    // Cancels any pending deadline so deadlineReached cannot run during destruction.
    stopDeadline();
}

void AboutPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    if (picture.isValid())
        g.drawImage(picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    g.setColour(juce::Colour(0xffdddddd));
    g.setFont(TorenLookAndFeel::arial(14.0f));
    const int baselines[3] = {720, 736, 752};
    for (int i = 0; i < 3; ++i)
        g.drawSingleLineText(creditLines[i], 570, baselines[i], juce::Justification::left);
}

void AboutPanel::visibilityChanged()
{
    // A hidden splash no longer reports closing when its time runs out.
    if (!isVisible())
        stopDeadline();
}

void AboutPanel::deadlineReached()
{
    reportClosing();
}

void AboutPanel::reportClosing()
{
    // Set before posting, so a later dismiss() does not post again.
    closing = true;
    postRequest(PageRequest::aboutClosed, 0, 0, 0);
}
