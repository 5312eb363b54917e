/*
 * Holds one lane's step values and turns mouse strokes into per-step changes. A press fixes the
 * step and its starting value. The drag stays a relative edit of that step until the pointer
 * crosses to another bar, and from then on the stroke draws, filling skipped steps along a line.
 * Every real change goes through change(), which clamps the value, repaints the step and calls
 * onStepChanged with the old and new values. mouseUp calls onStrokeEnded once per stroke.
 */
#include "ui/multi/ArpSeqLane.h"

#include "ui/widgets/TorenLookAndFeel.h"

#include <cmath>

ArpSeqLane::ArpSeqLane(ArpSettings::Lane l, const juce::String& c, int factor)
    : lane(l), caption(c), dragFactor(juce::jmax(1, factor))
{
    setOpaque(true);
}

ArpSeqLane::~ArpSeqLane() = default;

void ArpSeqLane::setStepCount(int n)
{
    // A lit step beyond the new last step is dropped, so the highlight never points past the drawn
    // bars.
    steps = juce::jlimit(1, ArpSettings::maxSteps, n);
    if (highlighted >= steps)
        highlighted = -1;
    repaint();
}

void ArpSeqLane::setValues(const std::array<int, ArpSettings::maxSteps>& v, int n)
{
    const int count = juce::jlimit(1, ArpSettings::maxSteps, n);
    // Only the first count values are replaced. The rest keep their old values and show again if
    // the step count grows.
    for (int k = 0; k < count; ++k)
        values[static_cast<size_t>(k)] = juce::jlimit(getMin(), getMax(), v[static_cast<size_t>(k)]);
    setStepCount(count);
}

void ArpSeqLane::showValue(int step, int value)
{
    // The bound is the array size, not the step count, so a hidden step can still take a value.
    if (!juce::isPositiveAndBelow(step, valueCount))
        return;
    values[static_cast<size_t>(step)] = juce::jlimit(getMin(), getMax(), value);
    repaint(step * stepWidth, 0, stepWidth, getHeight());
}

int ArpSeqLane::getValue(int step) const
{
    return juce::isPositiveAndBelow(step, valueCount) ? values[static_cast<size_t>(step)] : 0;
}

void ArpSeqLane::setCollapsed(bool c)
{
    collapsed = c;
    // The owner takes presses on a collapsed lane (they expand it).
    setInterceptsMouseClicks(!collapsed, false);
    repaint();
}

// For example, x = 120 gives 120 / 54 = step 2, which is returned only if there are at least 3
// steps.
int ArpSeqLane::stepAt(int x) const
{
    if (x < 0)
        return -1;
    const int k = x / stepWidth;
    return k < steps ? k : -1;
}

int ArpSeqLane::valueAtHeight(int y) const
{
    const int barArea = getHeight() - textHeight;
    if (barArea <= 0)
        return getMin();
    // The share is measured up from the bottom of the bar area. For a 0..100 lane that is 120
    // pixels high, y = 70 gives (120 - 70) / 100 = 0.5, which is 50. A y inside the text strip
    // gives a share above 1 and is clamped to the maximum.
    const double share = static_cast<double>(getHeight() - y) / barArea;
    const int v = getMin() + static_cast<int>(std::lround(share * (getMax() - getMin())));
    return juce::jlimit(getMin(), getMax(), v);
}

void ArpSeqLane::highlight(int step)
{
    if (step == highlighted)
        return;
    const int previous = highlighted;
    highlighted = step;
    // -1 means no step is lit. Only the columns that change are repainted.
    if (previous >= 0)
        repaint(previous * stepWidth, 0, stepWidth, getHeight());
    if (step >= 0)
        repaint(step * stepWidth, 0, stepWidth, getHeight());
}

void ArpSeqLane::change(int step, int value)
{
    const int v = juce::jlimit(getMin(), getMax(), value);
    const int before = getValue(step);
    // Equal values report nothing, so the owner hears only of real changes, and before is always
    // the value that was shown.
    if (v == before)
        return;
    showValue(step, v);
    if (onStepChanged)
        onStepChanged(lane, step, before, v);
}

void ArpSeqLane::mouseDown(const juce::MouseEvent& e)
{
    if (collapsed)
        return;
    const int k = stepAt(e.x);
    // A press beyond the last step starts no stroke, so the later drag and up events are ignored.
    if (k < 0)
        return;
    pressStep = k;
    valueAtPress = getValue(k);
    pressX = e.x;
    pressY = e.y;
    lastStep = k;
    lastY = e.y;
    highlight(k);
    dragging = true;
    drawing = false;
}

void ArpSeqLane::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    // Clamping keeps a stroke on the bars even when the pointer leaves the lane.
    const int under = juce::jlimit(0, steps - 1, e.x < 0 ? 0 : e.x / stepWidth);
    // Once drawing starts, it stays on until mouseUp.
    if (!drawing && under != pressStep)
        drawing = true;

    if (!drawing)
    {
        const int barArea = getHeight() - textHeight;
        const double pixelsPerUnit =
            barArea > 0 ? static_cast<double>(barArea) / (getMax() - getMin()) * dragFactor : 0.0;
        const double vertical = pixelsPerUnit > 0.0 ? (pressY - e.y) / pixelsPerUnit : 0.0;
        const int horizontal = (e.x - pressX) / 4;
        // Example: with a bar area of 100 pixels, a 0..100 range and a factor of 2, pixelsPerUnit
        // is 2. Dragging 10 pixels up gives 5 units and 8 pixels right gives 2 more, so the step
        // becomes its value at the press plus 7. Moving down or left lowers it.
        change(pressStep, valueAtPress + static_cast<int>(vertical + horizontal));
        return;
    }

    // Every step between the last point of the stroke and this one takes the
    // height of the line between them, so a quick stroke leaves no gaps.
    const int from = lastStep, to = under;
    const int direction = to >= from ? 1 : -1;
    // Example: from lastStep 1 at y 100 to step 4 at y 40, steps 1 to 4 take the heights 100, 80,
    // 60 and 40. On the first drawing event lastStep is still the pressed step, so that step is
    // redrawn as well.
    for (int k = from;; k += direction)
    {
        const int span = std::abs(to - from);
        const int y = span == 0 ? e.y : lastY + (e.y - lastY) * std::abs(k - from) / span;
        highlight(k);
        change(k, valueAtHeight(y));
        if (k == to)
            break;
    }
    lastStep = under;
    lastY = e.y;
}

void ArpSeqLane::mouseUp(const juce::MouseEvent&)
{
    // Only a stroke started by a valid press ends here, so onStrokeEnded fires once per stroke.
    if (!dragging)
        return;
    dragging = false;
    drawing = false;
    if (onStrokeEnded)
        onStrokeEnded();
}

void ArpSeqLane::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF17191C));
    const int barArea = juce::jmax(0, getHeight() - textHeight);
    const int range = getMax() - getMin();
    const auto clip = g.getClipBounds();
    for (int k = 0; k < steps; ++k)
    {
        const int x = k * stepWidth;
        // Columns outside the clip are skipped, because showValue and highlight repaint a single
        // column.
        if (x + stepWidth < clip.getX() || x > clip.getRight())
            continue;
        const int v = getValue(k);
        const bool lit = k == highlighted;
        g.setColour(juce::Colour(k % 4 == 0 ? 0xFF24282D : 0xFF1E2125));
        g.fillRect(x + 1, 0, stepWidth - 2, getHeight());
        // A collapsed lane draws no bars, only its column and its value text.
        if (!collapsed && barArea > 0 && range > 0)
        {
            // Integer division truncates the height. For example, with a range of 100 and a bar
            // area of 100, a value 30 above the minimum gives 30 pixels, drawn up from the bottom.
            const int height = barArea * (v - getMin()) / range;
            g.setColour(lit ? juce::Colour(0xFFFF8000) : juce::Colour(0xFF5C89B8));
            g.fillRect(x + 6, getHeight() - height, stepWidth - 12, height);
        }
        g.setColour(lit ? juce::Colour(0xFFFFB060) : juce::Colour(0xFFDDDDDD));
        g.setFont(TorenLookAndFeel::arial(12.0f, juce::Font::plain));
        g.drawText(juce::String(v), x, 0, stepWidth, juce::jmin(textHeight, getHeight()),
                   juce::Justification::centred, false);
    }
}
