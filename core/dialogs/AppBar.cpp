/*
 * Builds the top bar's seven tabs from a table, plus the settings and window buttons, and funnels
 * every child's change message into one: the source's code is copied to `code` and the bar
 * rebroadcasts. Dragging the bar's own background reports windowMove with screen positions, so the
 * window can follow.
 */
#include "core/dialogs/AppBar.h"

#include "core/dialogs/FrameCode.h"

namespace
{
struct TabDef
{
    const char* label;
    int code;
    int x;
    int width;
};

// x and width are in bar pixels; all tabs share y 12 and height 44.
const TabDef tabDefs[] = {
    {"PROGRAM", FrameCode::tabProgram, 50, 96}, {"MULTI", FrameCode::tabMulti, 151, 96},
    {"MIXER", FrameCode::tabMixer, 272, 96},    {"CONTROLS", FrameCode::tabControls, 373, 96},
    {"MIDI", FrameCode::tabMidi, 494, 66},      {"KEYS", FrameCode::tabKeys, 565, 66},
    {"ABOUT", FrameCode::tabAbout, 636, 66}};
} // namespace

AppBar::AppBar()
{
    for (const auto& plan : tabDefs)
    {
        auto tab = std::make_unique<StsBut>(plan.label, plan.code, 9, 13.0f);
        tab->textColour = juce::Colour(0xffeeeeee);
        // Only the two mode tabs latch, so only they carry a lamp.
        tab->hasLamp = plan.code == FrameCode::tabProgram || plan.code == FrameCode::tabMulti;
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
    // Any code other than the two mode tabs unlights both, e.g. lightTab(FrameCode::tabMixer).
    if (auto* program = getTab(FrameCode::tabProgram))
        program->setOn(tabCode == FrameCode::tabProgram);
    if (auto* multi = getTab(FrameCode::tabMulti))
        multi->setOn(tabCode == FrameCode::tabMulti);
}

void AppBar::resized()
{
    // Keeps the window buttons 76 px from the right edge, whatever the bar's width.
    windowButtons.setTopLeftPosition(getWidth() - 76, 4);
}

void AppBar::paint(juce::Graphics& g)
{
    // Drawn in the bar's own paint, which runs before its children paint, so the shadows sit under
    // the tabs.
    for (const auto& tab : tabs)
        tab->drawShadow(g, 0, 0);
}

void AppBar::mouseDown(const juce::MouseEvent& e)
{
    // Both are set at the press, so the first drag's offset is measured from zero.
    dragStart = dragCurrent = e.getScreenPosition();
}

void AppBar::mouseDrag(const juce::MouseEvent& e)
{
    dragCurrent = e.getScreenPosition();
    code = FrameCode::windowMove;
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
