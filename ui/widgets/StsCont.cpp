/*
 * Implements a configurable value cell whose style number chooses both its artwork and how it
 * reacts to the mouse. setup must come first: it stores the layout box, range and style, marks the
 * cell unset by putting value below min, and loads the art. Gestures never change value
 * themselves. They encode a proposal through queue and broadcast a change, and only the owner's
 * later setValue moves value, recomputes the knob frame or fader cap position and repaints.
 * Painting draws the backdrop in pixels, then scales so every style is drawn in unscaled layout
 * units from boxW and boxH.
 */
#include "ui/widgets/StsCont.h"

#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/RangeMark.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// Side of one square frame in the knob filmstrip, and the width and height the knob is drawn at in
// layout units.
constexpr int knobSize = 48;

// Truncation toward zero that is not thrown off by the rounding of
// quotients meant to be exact, such as 120 / (120 / 109).
int exactTrunc(double v)
{
    // The nudge away from zero comes before the cast truncates, so a quotient like 108.99999999999
    // becomes 109 while a real 108.7 still becomes 108.
    return static_cast<int>(v + (v >= 0 ? 1e-9 : -1e-9));
}

// Indexes into art, and a slot's meaning depends on the style: style 203 keeps its up face in
// offArt and its down face in onArt, and the icon styles use only onArt.
enum ArtSlot
{
    bodyArt,
    rightArt,
    onArt,
    offArt,
    capArt,
    trackArt
};

// Any set number other than 1 or 2, including 0 and negatives, takes the default colour.
juce::Colour switchColour(int set)
{
    switch (set)
    {
        case 1:
            return juce::Colour(0xff48d8ff);
        case 2:
            return juce::Colour(0xff6bea7a);
        default:
            return juce::Colour(0xffffa83c);
    }
}
} // namespace

// Sizes are in unscaled layout units and setBounds multiplies them by displayScale, so
// displayScale has to be set before this call for the bounds to match it. Example: width 60 at
// scale 1.5 gives a 90-pixel component.
void StsCont::setup(int newId, const juce::String& newLabel, float x, float y, float width, float height,
                    int newMin, int newMax, int newStyle)
{
    id = newId;
    label = newLabel;
    boxX = x;
    boxY = y;
    boxW = width;
    boxH = height;
    boxXi = static_cast<int>(x);
    boxYi = static_cast<int>(y);
    boxWi = static_cast<int>(width);
    boxHi = static_cast<int>(height);
    min = newMin;
    max = newMax;
    style = newStyle;
    // isSet tests value >= min, so until then the cell draws no fader cap, lit lamp, tooltip or
    // range mark.
    value = min - 1; // not set until the owner's first setValue
    hasLabel = label.isNotEmpty();
    // Colours are restored from the style here, so a setColours call made before setup is
    // overwritten.
    applyStyleColours();
    setBounds(juce::roundToInt(boxX * displayScale), juce::roundToInt(boxY * displayScale),
              juce::roundToInt(boxW * displayScale), juce::roundToInt(boxH * displayScale));
    // Runs after min, max, style and value are stored, because prepareRange derives k from the
    // range and recomputes the knob frame or cap position from the still-unset value.
    prepareRange();

    // Every slot is cleared first so art from an earlier style does not linger when setup is
    // called again with another style.
    for (auto& a : art)
        a = {};
    switch (style)
    {
        case 0:
        case 8:
            art[bodyArt] = ArtworkStore::get(ArtId::box18Body);
            art[rightArt] = ArtworkStore::get(ArtId::box18Right);
            break;
        case 1:
        case 101:
            art[onArt] = ArtworkStore::get(ArtId::lamp19On);
            art[offArt] = ArtworkStore::get(ArtId::lamp19Off);
            break;
        case 3:
            art[bodyArt] = ArtworkStore::get(ArtId::knobStrip);
            break;
        case 4:
        case 10:
        case 77:
            art[capArt] = ArtworkStore::get(ArtId::faderCap);
            art[trackArt] = ArtworkStore::get(ArtId::faderTrack);
            break;
        case 200:
            art[onArt] = ArtworkStore::get(ArtId::icon200);
            break;
        case 201:
            art[onArt] = ArtworkStore::get(ArtId::icon201);
            break;
        case 202:
            art[bodyArt] = ArtworkStore::get(ArtId::plate54);
            break;
        case 203:
            art[offArt] = ArtworkStore::get(ArtId::smallButtonUp);
            art[onArt] = ArtworkStore::get(ArtId::smallButtonDown);
            break;
        default:
            break;
    }
    // The icon and plate styles let clicks pass through to whatever lies beneath; the false also
    // keeps child components from receiving clicks.
    setInterceptsMouseClicks(!(style == 200 || style == 201 || style == 202), false);
    requestRepaint();
}

// kind and subNumber are carried into every event word that queue builds.
void StsCont::setIds(int newId, int newKind, int newSub)
{
    id = newId;
    kind = newKind;
    subNumber = newSub;
}

// For faders, k is value units per layout unit of cap travel, spread over the 109 units between 41
// and 150. Example: min 0, max 127 gives k = 127 / 109, about 1.165.
void StsCont::prepareRange()
{
    range = static_cast<float>(max - min);
    trackTop = 41;
    if (isFader())
        k = static_cast<double>(max - min) / (150.0 - 41.0);
    updateGraphic();
}

void StsCont::updateGraphic()
{
    if (style == 3)
    {
        const float angle =
            max != min ? static_cast<float>(value - min) * 300.0f / static_cast<float>(max - min) : 0;
        // The 300-degree sweep maps to frames 0 to 64 at 4.68 degrees a frame. Example: min 0, max
        // 127, value 64 gives 151.2 degrees, then 32.3, then frame 32. A value at max gives 64.1,
        // clamped to 64, and an unset value gives a negative angle and frame 0.
        knobFrame = juce::roundToInt(juce::jlimit(0.0f, 64.0f, angle / 4.68f));
    }
    else if (isFader())
    {
        // Cap offset from the top of the track: value at max gives 1, and value at min gives the
        // full travel plus 1. Example: min 0, max 120, value 0 gives k = 120 / 109, and 120 / k is
        // 109 up to rounding, plus 1 gives 110. When k is not positive, because max is not above
        // min, the cap stays at 1.
        capPosition = k > 0 ? exactTrunc(static_cast<double>(max - value) / k + 1.0) : 1;
    }
}

void StsCont::applyStyleColours()
{
    labelColour = juce::Colour(0xddffffff);
    // Value-box styles 0 and 8 get their own value colours; every other style uses opaque white
    // unless it is overridden below.
    valueColour = juce::Colour(style == 0 ? 0xfffcfcfc : style == 8 ? 0xffdadada : 0xffffffff);
    if (style == 203)
    {
        labelColour = juce::Colour(0xff555555);
        valueColour = juce::Colour(0xff6e6e6e);
    }
}

// Code 80 dims only the label. Any other code restores both colours from the style, undoing an
// earlier 80.
void StsCont::setColours(int code)
{
    if (code == 80)
        labelColour = juce::Colour(0xaacacaca);
    else
        applyStyleColours();
    requestRepaint();
}

void StsCont::setValue(int newValue, const juce::String& text)
{
    // jmax keeps the upper bound from falling below min when max < min, as jlimit requires.
    // Because of the clamp, a setValue below min still leaves the cell set, at min.
    value = juce::jlimit(min, juce::jmax(min, max), newValue);
    // The raw value is kept so the tooltip can show what actually arrived when it was clamped.
    arrived = newValue;
    outOfRange = value != newValue;
    updateGraphic();
    valueText = text;
    requestRepaint();
}

// Repaints asked for while the cell is hidden are remembered and carried out by visibilityChanged
// once it is shown again.
void StsCont::requestRepaint()
{
    if (isVisible())
    {
        repaintPending = false;
        repaint();
    }
    else
    {
        repaintPending = true;
    }
}

void StsCont::visibilityChanged()
{
    if (isVisible() && repaintPending)
    {
        repaintPending = false;
        repaint();
    }
}

void StsCont::setBoundsScaled(int dx, int dy)
{
    setBounds(juce::roundToInt(displayScale * (boxX + static_cast<float>(dx))),
              juce::roundToInt(displayScale * (boxY + static_cast<float>(dy))),
              juce::roundToInt(displayScale * boxW), juce::roundToInt(displayScale * boxH));
}

// ownerBackground is read in the parent's coordinate space, the same space as getBounds, and only
// the overlapping part is copied into a transparent image of this cell's size. Example: bounds at
// x 100 and 40 wide, over a background 120 wide, copies columns 100 to 119 to x 0 to 19 and leaves
// the rest transparent. Nothing happens when the cell has no size, the image is invalid or they do
// not overlap.
void StsCont::setBackdrop(const juce::Image& ownerBackground)
{
    if (getWidth() <= 0 || getHeight() <= 0 || !ownerBackground.isValid())
        return;
    const auto area = getBounds().getIntersection(ownerBackground.getBounds());
    if (area.isEmpty())
        return;
    backdrop = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::Graphics g(backdrop);
    g.drawImage(ownerBackground, area.getX() - getX(), area.getY() - getY(), area.getWidth(),
                area.getHeight(), area.getX(), area.getY(), area.getWidth(), area.getHeight());
    repaint();
}

// Each event is appended and the queue is not cleared here, so the owner has to drain eventQueue
// when the change message arrives. The broadcast is asynchronous, so several events can be waiting
// by then.
void StsCont::queue(int type, int eventValue)
{
    eventQueue.add(EventWord::encode(type, id, kind, subNumber, eventValue));
    sendChangeMessage();
}

// ---- Mouse ----------------------------------------------------------------------------

void StsCont::mouseDown(const juce::MouseEvent& e)
{
    pressX = e.x;
    pressY = e.y;
    // Drag proposals start from the displayed value and then follow pendingValue, since value
    // changes only when the owner answers.
    pendingValue = value;
    fineDrag.start();
    const float y = static_cast<float>(e.y);
    switch (style)
    {
        case 0:
            // The top 10 layout units hold the label, so a press there does not count. mouseUp
            // then needs the release below 13 units.
            pressed = y > 10.0f * displayScale;
            break;
        case 8:
            if (y > 10.0f * displayScale)
            {
                pressed = true;
                repaint();
            }
            break;
        case 1:
        case 101:
            // Proposes the opposite state: 0 becomes 1 and any non-zero value becomes 0. value
            // itself stays unchanged until setValue.
            queue(6, value == 0 ? 1 : 0);
            pressed = true;
            repaint();
            break;
        case 5:
            queue(6, value == 0 ? 1 : 0);
            break;
        case 11:
            // Flips between the ends of the range; any value other than min proposes min.
            queue(6, value == min ? max : min);
            pressed = true;
            repaint();
            break;
        case 3:
            valueAtPress = value;
            dragging = true;
            break;
        case 4:
        case 10:
        case 77:
            valueAtPress = value;
            dragging = true;
            // Faders repaint at once because style 10 draws its cap offset by one unit while
            // dragging.
            repaint();
            break;
        case 203:
            pressed = true;
            repaint();
            break;
        default:
            break;
    }
}

void StsCont::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    // Offsets are measured from the press point, so each drag event computes the total change
    // since the press, not since the last event.
    const int dx = e.x - pressX, dy = e.y - pressY;
    int proposed = value;
    if (style == 3)
    {
        // Short ranges need 15 pixels per step, and longer ranges step every dragDivisor pixels.
        // Moving right or up raises the value. Example: max 10, dx 31, dy -15 gives valueAtPress +
        // 2 + 1.
        if (max < 15)
            proposed = valueAtPress + dx / 15 - dy / 15;
        else
            proposed = valueAtPress + static_cast<int>(static_cast<float>(dx) / dragDivisor) -
                       static_cast<int>(static_cast<float>(dy) / dragDivisor);
    }
    else if (isFader())
    {
        // Pointer y is converted back to layout units so that k applies: y = 20 proposes max and y
        // = 129 proposes min. Example: min 0, max 127, y 74.5 gives 127 - trunc(63.5) = 64.
        const double y = static_cast<double>(e.y) / displayScale;
        proposed = max - exactTrunc(k * (y - 20.0));
        if (style == 4 && hasLabel)
            proposed = exactTrunc(static_cast<double>(proposed) + 14.0 * displayScale);
    }
    else
    {
        return;
    }
    // The owner takes a proposal later: the drag goes on from the last one.
    proposed = fineDrag.propose(proposed, InputFeel::isFineDrag(e.mods), pendingValue);
    // The clamp runs after fineDrag, so the stored pendingValue never leaves the range.
    proposed = juce::jlimit(min, juce::jmax(min, max), proposed);
    pendingValue = proposed;
    // The proposal is compared with the displayed value, so one equal to it is not sent. The same
    // proposal can be queued again on each move until the owner answers.
    if (proposed != value)
        queue(1, proposed);
}

void StsCont::mouseDoubleClick(const juce::MouseEvent&)
{
    // Only knobs and faders that have received a value react. neutralValue may give no value, and
    // nothing is sent when the cell already shows it.
    if (!isContinuous() || !isSet())
        return;
    const auto neutral = InputFeel::neutralValue(min, max);
    if (neutral.has_value() && *neutral != value)
        queue(1, *neutral);
}

juce::String StsCont::getTooltip()
{
    // An unset cell shows no tooltip.
    if (!isSet())
        return {};
    const auto text = InputFeel::hint(hintName.isNotEmpty() ? hintName : label, valueText);
    // When the last setValue was clamped, RangeMark adds the raw value that arrived.
    return outOfRange ? RangeMark::hint(text, arrived) : text;
}

void StsCont::paintRangeMark(juce::Graphics& g) const
{
    // Uses the same condition paint uses for its own mark.
    if (outOfRange && isSet())
        RangeMark::draw(g, static_cast<float>(getWidth()));
}

void StsCont::mouseUp(const juce::MouseEvent& e)
{
    const float y = static_cast<float>(e.y);
    switch (style)
    {
        case 0:
            // The release is tested at 13 units, lower than the 10 used at press, so a press
            // dragged back up near the label is dropped.
            if (pressed && y > 13.0f * displayScale)
                queue(4, value);
            break;
        case 8:
            if (pressed && y > 13.0f * displayScale)
            {
                // The step box advances by one and wraps: with min 0, max 3 and value 3 it
                // proposes 0.
                queue(7, nextValue());
                repaint();
            }
            break;
        case 203:
            if (pressed)
            {
                queue(7, nextValue());
                repaint();
            }
            break;
        default:
            break;
    }
    // The press and drag flags are cleared for every style only after the switch, so the cases
    // above still see them.
    const bool wasShowingPress = pressed || dragging;
    pressed = false;
    dragging = false;
    if (wasShowingPress)
        repaint();
}

void StsCont::mouseEnter(const juce::MouseEvent&)
{
    // Enter and exit are reported only when the owner has turned on hoverEvents.
    if (hoverEvents)
        queue(2, 0);
}

void StsCont::mouseExit(const juce::MouseEvent&)
{
    if (hoverEvents)
        queue(3, 0);
}

void StsCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Style 5 ignores the wheel. One step is proposed per wheel event whatever the size of deltaY,
    // and wheeling up raises the value.
    if (wheel.deltaY == 0.0f || style == 5)
        return;
    // The clamp means that wheeling at either end sends nothing.
    const int proposed = juce::jlimit(min, juce::jmax(min, max), wheel.deltaY > 0 ? value + 1 : value - 1);
    if (proposed != value)
        queue(7, proposed);
}

// ---- Drawing ----------------------------------------------------------------------------

void StsCont::drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size,
                       juce::Colour colour, juce::Justification j, bool bold) const
{
    // Empty text draws nothing. The final true passed to drawText shortens text that overflows its
    // box with ellipses.
    if (text.isEmpty())
        return;
    g.setColour(colour);
    g.setFont(TorenLookAndFeel::arial(size, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText(text, box, j, true);
}

void StsCont::drawValueBox(juce::Graphics& g, float w, float h) const
{
    // The 18-unit body sits at the bottom of the box, the label takes the band above it, and the
    // right-hand art piece covers the last 15 units.
    const float bodyY = h - 18.0f;
    if (art[bodyArt].isValid())
        g.drawImage(art[bodyArt], juce::Rectangle<float>(0, bodyY, w, 18.0f));
    if (art[rightArt].isValid())
        g.drawImage(art[rightArt], juce::Rectangle<float>(w - 15.0f, bodyY + 1.0f, 14.0f, 16.0f));
    // The press highlight leaves the right-hand piece uncovered.
    if (pressed)
    {
        g.setColour(juce::Colours::white.withAlpha(0.08f));
        g.fillRoundedRectangle(juce::Rectangle<float>(1.0f, bodyY + 1.0f, w - 16.0f, 15.0f), 2.0f);
    }
    drawText(g, label, {0, -1.0f, w, 11.0f}, 12.0f, labelColour, juce::Justification::centred);
    drawText(g, valueText, {2.0f, bodyY, w - 18.0f, 17.0f}, 12.0f, valueColour, juce::Justification::centred);
}

void StsCont::drawKnob(juce::Graphics& g, float w) const
{
    // With a label the knob sits under it; without, it moves up by 16.
    const float knobY = hasLabel ? 14.0f : -2.0f;
    const float textY = hasLabel ? 64.0f : 46.0f;
    drawText(g, label, {0, 0, w, 14.0f}, 12.0f, labelColour, juce::Justification::centred);
    const auto& strip = art[bodyArt];
    if (strip.isValid())
    {
        // The source rectangle comes from toren::filmstripFrame for knobFrame, and the frame is
        // centred across the width.
        const auto src = toren::filmstripFrame(strip, knobSize, knobSize, knobFrame);
        g.drawImage(strip, juce::roundToInt((w - knobSize) * 0.5f), juce::roundToInt(knobY), knobSize,
                    knobSize, src.getX(), src.getY(), src.getWidth(), src.getHeight());
    }
    drawText(g, valueText, {0, textY, w, 14.0f}, 11.0f, valueColour, juce::Justification::centred);
}

float StsCont::faderTop() const
{
    // Only style 4 reserves a 14-unit label row above the track.
    return (style == 4 && hasLabel) ? 14.0f : 0.0f;
}

void StsCont::drawFader(juce::Graphics& g, float w, float h) const
{
    // The 28-unit track is centred. Style 77 instead puts its label in a 54-unit column on the
    // left and centres the track in what remains.
    float trackX = (w - 28.0f) * 0.5f;
    if (style == 77)
    {
        drawText(g, label, {0, 0, 54.0f, h}, 11.0f, labelColour, juce::Justification::centred);
        trackX = 54.0f + (w - 54.0f - 28.0f) * 0.5f;
    }
    const float top = faderTop();
    if (style == 4)
        drawText(g, label, {0, 0, w, 14.0f}, 12.0f, labelColour, juce::Justification::centred);
    if (art[trackArt].isValid())
        g.drawImage(art[trackArt], juce::Rectangle<float>(trackX, top, 28.0f, 154.0f));
    // The cap appears only after the first setValue. capPosition is added to the track top, so the
    // cap runs from top + 1 at max downward as the value falls.
    if (art[capArt].isValid() && isSet())
    {
        const float shift = (style == 10 && dragging) ? 1.0f : 0.0f;
        g.drawImage(art[capArt],
                    juce::Rectangle<float>(trackX + 4.5f + shift,
                                           top + static_cast<float>(capPosition) + shift, 19.0f, 41.0f));
    }
    // Below the 154-unit track, style 10 shows its label and the other faders show their value
    // text.
    if (style == 10)
        drawText(g, label, {0, top + 156.0f, w, 14.0f}, 12.0f, labelColour, juce::Justification::centred);
    else
        drawText(g, valueText, {0, top + 156.0f, w, 14.0f}, 11.0f, valueColour, juce::Justification::centred);
}

void StsCont::paint(juce::Graphics& g)
{
    // The backdrop is drawn before the scale transform because it is already in pixels at
    // component size.
    if (backdrop.isValid())
        g.drawImageAt(backdrop, 0, 0);
    // From here on all drawing is in layout units, so w and h come from the unscaled box rather
    // than the component size.
    if (displayScale != 1.0f)
        g.addTransform(juce::AffineTransform::scale(displayScale));
    const float w = boxW, h = boxH;
    switch (style)
    {
        case 0:
        case 8:
            drawValueBox(g, w, h);
            break;
        case 1:
        {
            // A lamp is lit for any non-zero value, but only once the cell is set.
            const auto& lamp = art[value != 0 && isSet() ? onArt : offArt];
            if (lamp.isValid())
                g.drawImageAt(lamp, 8, juce::roundToInt((h - 12.0f) * 0.5f));
            drawText(g, label, {36.0f, 0, w - 36.0f, h}, 12.0f, labelColour,
                     juce::Justification::centredLeft);
            break;
        }
        case 101:
        {
            const auto& lamp = art[value != 0 && isSet() ? onArt : offArt];
            if (lamp.isValid())
                g.drawImageAt(lamp, juce::roundToInt((w - 19.0f) * 0.5f), 1);
            drawText(g, label, {0, 14.0f, w, h - 14.0f}, 11.0f, labelColour, juce::Justification::centredTop);
            break;
        }
        case 3:
            drawKnob(g, w);
            break;
        case 4:
        case 10:
        case 77:
            drawFader(g, w, h);
            break;
        case 11:
        {
            // Lit only at max, and never when min equals max, since then every value would count
            // as max.
            const bool lit = isSet() && value == max && max != min;
            const auto hue = switchColour(switchColourSet);
            auto lamp = juce::Rectangle<float>(0, 0, w, h).reduced(1.0f);
            g.setColour(juce::Colour(0xff060708));
            g.fillRoundedRectangle(lamp, 6.0f);
            g.setColour(lit ? hue : hue.withSaturation(0.45f).withBrightness(0.16f));
            g.fillRoundedRectangle(lamp.reduced(1.5f), 6.0f);
            if (lit)
            {
                g.setColour(juce::Colours::white.withAlpha(0.35f));
                g.fillRoundedRectangle(lamp.reduced(3.0f).withHeight(lamp.getHeight() * 0.3f), 4.0f);
            }
            if (pressed)
            {
                g.setColour(juce::Colours::black.withAlpha(0.2f));
                g.fillRoundedRectangle(lamp, 6.0f);
            }
            drawText(g, label, lamp, 11.0f, lit ? juce::Colours::black : labelColour,
                     juce::Justification::centred, true);
            break;
        }
        case 200:
        case 201:
            if (art[onArt].isValid())
            {
                // Icons are drawn at full opacity above min and dimmed to 0.3 at min or while
                // unset. Opacity is then reset so later drawing is unaffected.
                g.setOpacity(isSet() && value > min ? 1.0f : 0.3f);
                g.drawImageAt(art[onArt], juce::roundToInt((w - 17.0f) * 0.5f),
                              juce::roundToInt((h - 11.0f) * 0.5f));
                g.setOpacity(1.0f);
            }
            break;
        case 202:
            if (art[bodyArt].isValid())
                g.drawImageAt(art[bodyArt], 0, 0);
            drawText(g, label, {3.0f, 0, 27.0f, 13.0f}, 9.0f, labelColour, juce::Justification::centredLeft);
            drawText(g, valueText, {27.0f, 0, 24.0f, 13.0f}, 9.0f, valueColour,
                     juce::Justification::centredRight);
            break;
        case 203:
        {
            // The button face follows the press, not the value.
            const auto& face = art[pressed ? onArt : offArt];
            if (face.isValid())
                g.drawImageAt(face, 0, juce::roundToInt((h - 11.0f) * 0.5f));
            // Without a label, the value text takes its place.
            drawText(g, label.isNotEmpty() ? label : valueText, {38.0f, 0, w - 38.0f, h}, 11.0f, labelColour,
                     juce::Justification::centredLeft);
            break;
        }
        default:
            break;
    }
    // Drawn last so the mark lies over the graphic.
    if (outOfRange && isSet())
        RangeMark::draw(g, w);
}
