/*
 * Stacks the four step-sequencer lanes vertically, with a scroll strip under them. The stops array
 * holds the y boundaries: for each lane, a 20 px caption gap followed by the lane itself.
 * Scrolling moves every lane to a negative x, so the part that is off to the left lies outside
 * this component. Lane callbacks are forwarded through this editor's own onStepChanged and
 * onStrokeEnded.
 */
#include "ui/multi/SeqArp_Cont.h"

#include "ui/multi/ArpSeq_Beat.h"
#include "ui/multi/ArpSeq_Dur.h"
#include "ui/multi/ArpSeq_Note.h"
#include "ui/multi/ArpSeq_Vel.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int allStepsWidth = ArpSettings::maxSteps * SeqArp_Cont::stepWidth; // 2592
} // namespace

SeqArp_Cont::SeqArp_Cont()
{
    lanes[ArpSettings::note] = std::make_unique<ArpSeq_Note>();
    lanes[ArpSettings::stepVelocity] = std::make_unique<ArpSeq_Vel>();
    lanes[ArpSettings::stepDuration] = std::make_unique<ArpSeq_Dur>();
    lanes[ArpSettings::beat] = std::make_unique<ArpSeq_Beat>();
    for (auto& l : lanes)
    {
        // The outer callbacks are checked when called, so they may be assigned after construction.
        l->onStepChanged = [this](ArpSettings::Lane which, int step, int before, int value)
        {
            if (onStepChanged)
                onStepChanged(which, step, before, value);
        };
        l->onStrokeEnded = [this]
        {
            if (onStrokeEnded)
                onStrokeEnded();
        };
        addAndMakeVisible(*l);
    }
    // expand computes the stops that setStepCount's placeLanes relies on, so it must come first.
    expand(ArpSettings::note);
    setStepCount(48);
}

SeqArp_Cont::~SeqArp_Cont() = default;

int SeqArp_Cont::laneHeight(ArpSettings::Lane l) const
{
    // Duration and beat lanes are 20 px taller than note and velocity lanes, whether collapsed or
    // expanded.
    const bool wide = l == ArpSettings::stepDuration || l == ArpSettings::beat;
    if (l == expanded)
        return wide ? 314 : 294;
    return wide ? 40 : 20;
}

void SeqArp_Cont::computeStops()
{
    // Stops 0 to 2 are unused. With the note lane expanded, the stops run 36, 330, 350, 370, 390,
    // 430, 450, 490 and 510, so totalHeight is 528.
    stops[0] = stops[1] = stops[2] = 0;
    stops[3] = 34;
    stops[4] = stops[3] + 2;
    stops[5] = stops[4] + laneHeight(ArpSettings::note);
    stops[6] = stops[5] + 20;
    stops[7] = stops[6] + laneHeight(ArpSettings::stepVelocity);
    stops[8] = stops[7] + 20;
    stops[9] = stops[8] + laneHeight(ArpSettings::stepDuration);
    stops[10] = stops[9] + 20;
    stops[11] = stops[10] + laneHeight(ArpSettings::beat);
    stops[12] = stops[11] + 20;
}

juce::Rectangle<int> SeqArp_Cont::laneArea(ArpSettings::Lane l) const
{
    // Assumes the lane enumerators run 0 to 3 in the order computeStops stacks them, so lane l
    // spans stops[4 + 2l] to stops[5 + 2l].
    const int i = 4 + 2 * static_cast<int>(l);
    return {0, stops[static_cast<size_t>(i)], getWidth(),
            stops[static_cast<size_t>(i + 1)] - stops[static_cast<size_t>(i)]};
}

void SeqArp_Cont::expand(ArpSettings::Lane l)
{
    expanded = l;
    for (int i = 0; i < ArpSettings::laneCount; ++i)
        lanes[static_cast<size_t>(i)]->setCollapsed(i != static_cast<int>(l));
    computeStops();
    placeLanes();
    repaint();
}

void SeqArp_Cont::placeLanes()
{
    for (int i = 0; i < ArpSettings::laneCount; ++i)
    {
        const auto area = laneArea(static_cast<ArpSettings::Lane>(i));
        // Each lane is as wide as all its steps and is shifted left by the scrolled steps.
        lanes[static_cast<size_t>(i)]->setBounds(-firstStep * stepWidth, area.getY(), steps * stepWidth,
                                                 area.getHeight());
    }
}

void SeqArp_Cont::setStepCount(int n)
{
    // Clamps the count to 1 to maxSteps, and any change of count returns the view to the first
    // step.
    steps = juce::jlimit(1, ArpSettings::maxSteps, n);
    firstStep = 0;
    for (auto& l : lanes)
        l->setStepCount(steps);
    placeLanes();
    repaint();
}

void SeqArp_Cont::setSteps(
    const std::array<std::array<int, ArpSettings::maxSteps>, ArpSettings::laneCount>& values, int n)
{
    const int count = juce::jlimit(1, ArpSettings::maxSteps, n);
    for (int i = 0; i < ArpSettings::laneCount; ++i)
        lanes[static_cast<size_t>(i)]->setValues(values[static_cast<size_t>(i)], count);
    // Scrolling resets only when the count actually changes.
    if (count != steps)
        setStepCount(count);
}

int SeqArp_Cont::maxFirstStep() const
{
    // Counts the steps that do not fit: 48 steps in a view 32 steps wide gives 16.
    return juce::jmax(0, steps - getWidth() / stepWidth);
}

void SeqArp_Cont::scrollTo(int first)
{
    const int clamped = juce::jlimit(0, maxFirstStep(), first);
    if (clamped == firstStep)
        return;
    firstStep = clamped;
    placeLanes();
    repaint();
}

void SeqArp_Cont::setWidth(int w)
{
    // Rounds the width down to whole steps, between one step and all maxSteps steps.
    const int visible = juce::jmax(stepWidth, juce::jmin(w, allStepsWidth) / stepWidth * stepWidth);
    setSize(visible, totalHeight());
}

void SeqArp_Cont::resized()
{
    // A wider view may lower maxFirstStep, so the current position is clamped again.
    firstStep = juce::jlimit(0, maxFirstStep(), firstStep);
    placeLanes();
}

int SeqArp_Cont::thumbWidth() const
{
    const int all = steps * stepWidth;
    // The thumb spans the whole strip when everything fits; otherwise it is proportional to the
    // visible share of the steps, and never narrower than 20 px.
    return all <= getWidth() ? getWidth() : juce::jmax(20, getWidth() * getWidth() / all);
}

int SeqArp_Cont::thumbX() const
{
    const int room = getWidth() - thumbWidth();
    return maxFirstStep() > 0 ? room * firstStep / maxFirstStep() : 0;
}

void SeqArp_Cont::mouseDown(const juce::MouseEvent& e)
{
    // A press anywhere in the strip, not just on the thumb, starts a drag, but only when there is
    // something to scroll.
    if (e.y >= stops[12])
    {
        scrolling = maxFirstStep() > 0;
        pressX = e.x;
        firstAtPress = firstStep;
        return;
    }
    for (int i = 0; i < ArpSettings::laneCount; ++i)
    {
        const auto l = static_cast<ArpSettings::Lane>(i);
        // Pressing the already expanded lane does nothing here.
        if (laneArea(l).contains(e.x, e.y) && l != expanded)
        {
            expand(l);
            return;
        }
    }
}

void SeqArp_Cont::mouseDrag(const juce::MouseEvent& e)
{
    if (!scrolling)
        return;
    // The thumb follows the pointer from where it was pressed.
    const int room = getWidth() - thumbWidth();
    if (room <= 0)
        return;
    // Converts drag pixels to steps: with 16 steps to scroll and 200 px of room, a 100 px drag
    // moves 8 steps.
    const double stepsPerPixel = static_cast<double>(maxFirstStep()) / room;
    scrollTo(firstAtPress + static_cast<int>((e.x - pressX) * stepsPerPixel));
}

void SeqArp_Cont::mouseUp(const juce::MouseEvent&)
{
    scrolling = false;
}

void SeqArp_Cont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF101214));
    g.setFont(TorenLookAndFeel::arial(14.0f));
    for (int i = 0; i < ArpSettings::laneCount; ++i)
    {
        const auto l = static_cast<ArpSettings::Lane>(i);
        g.setColour(l == expanded ? juce::Colour(0xFFFF8000) : juce::Colour(0xFFCCCCCC));
        // Captions sit in the 16 px just above each lane, inside its caption gap.
        g.drawText(lanes[static_cast<size_t>(i)]->getCaption(), 4, laneArea(l).getY() - 16, 80, 14,
                   juce::Justification::centredLeft, false);
        if (l == ArpSettings::note)
            g.drawText("Steps " + juce::String(firstStep + 1) + " to " +
                           juce::String(juce::jmin(steps, firstStep + getWidth() / stepWidth)) + " of " +
                           juce::String(steps),
                       getWidth() - 220, laneArea(l).getY() - 16, 216, 14, juce::Justification::centredRight,
                       false);
    }
    g.setColour(juce::Colour(0xFF2A2E33));
    g.fillRect(0, stops[12], getWidth(), stripHeight);
    g.setColour(juce::Colour(0xFF7A8088));
    g.fillRoundedRectangle(static_cast<float>(thumbX()), static_cast<float>(stops[12] + 3),
                           static_cast<float>(thumbWidth()), static_cast<float>(stripHeight - 6), 4.0f);
}
