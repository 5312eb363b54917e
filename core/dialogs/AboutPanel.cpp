#include "core/dialogs/AboutPanel.h"

#include <cmath>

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
    versionLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(versionLabel);

    link.setFont(TorenLookAndFeel::arial(20.0f), false, juce::Justification::centredLeft);
    link.setColour(juce::HyperlinkButton::textColourId, juce::Colour(0xbbffffff));
    link.setBounds(50, 50, 150, 30);
    addAndMakeVisible(link);

    if (durationMs >= 1)
    {
        closesAt = juce::Time::getMillisecondCounterHiRes() + durationMs;
        startTimer(durationMs);
    }
}

AboutPanel::~AboutPanel()
{
    stopTimer();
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
    if (!isVisible())
        stopTimer();
}

void AboutPanel::timerCallback()
{
    // The framework's first tick may come early (its count can start before
    // the timer was set): the splash keeps its full time.
    const auto left = closesAt - juce::Time::getMillisecondCounterHiRes();
    if (left >= 1.0)
    {
        startTimer(static_cast<int>(std::ceil(left)));
        return;
    }
    stopTimer();
    reportClosing();
}

void AboutPanel::reportClosing()
{
    closing = true;
    postRequest(PageRequest::aboutClosed, 0, 0, 0);
}
