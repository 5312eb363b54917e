#include "core/dialogs/AppBar.h"

namespace
{
struct TabSpec
{
    const char* label;
    int code;
    int x;
    int width;
};

const TabSpec tabSpecs[] = {{"PROGRAM", 301, 50, 96},   {"MULTI", 302, 151, 96}, {"MIXER", 816, 272, 96},
                            {"CONTROLS", 817, 373, 96}, {"MIDI", 77, 494, 66},   {"KEYS", 967, 565, 66},
                            {"ABOUT", 888, 636, 66}};
} // namespace

AppBar::AppBar()
{
    for (const auto& plan : tabSpecs)
    {
        auto tab = std::make_unique<StsBut>(plan.label, plan.code, 9, 13.0f);
        tab->textColour = juce::Colour(0xffeeeeee);
        // Only the two mode tabs latch, so only they carry a lamp.
        tab->hasLamp = plan.code == 301 || plan.code == 302;
        tab->shadow = true;
        tab->setBounds(plan.x, 12, plan.width, 44);
        tab->addChangeListener(this);
        addAndMakeVisible(*tab);
        tabs.push_back(std::move(tab));
    }
    settingsButton.setBounds(8, 18, 36, 36);
    settingsButton.addChangeListener(this);
    addAndMakeVisible(settingsButton);
    windowButtons.addChangeListener(this);
    addAndMakeVisible(windowButtons);
    setSize(1024, 64);
}

AppBar::~AppBar()
{
    for (auto& tab : tabs)
        tab->removeChangeListener(this);
    settingsButton.removeChangeListener(this);
    windowButtons.removeChangeListener(this);
}

StsBut* AppBar::getTab(int tabCode) const
{
    for (const auto& tab : tabs)
        if (tab->id == tabCode)
            return tab.get();
    return nullptr;
}

void AppBar::lightTab(int tabCode)
{
    if (auto* program = getTab(301))
        program->setOn(tabCode == 301);
    if (auto* multi = getTab(302))
        multi->setOn(tabCode == 302);
}

void AppBar::resized()
{
    windowButtons.setTopLeftPosition(getWidth() - 76, 4);
}

void AppBar::paint(juce::Graphics& g)
{
    for (const auto& tab : tabs)
        tab->drawShadow(g, 0, 0);
}

void AppBar::mouseDown(const juce::MouseEvent& e)
{
    dragStart = dragCurrent = e.getScreenPosition();
}

void AppBar::mouseDrag(const juce::MouseEvent& e)
{
    dragCurrent = e.getScreenPosition();
    code = 123;
    sendChangeMessage();
}

void AppBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &settingsButton)
        code = settingsButton.code;
    else if (source == &windowButtons)
        code = windowButtons.code;
    else if (auto* tab = dynamic_cast<StsBut*>(source))
        code = tab->id;
    else
        return;
    sendChangeMessage();
}
