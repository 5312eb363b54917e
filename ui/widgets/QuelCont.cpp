/*
 * Implements a value cell that shows one parameter in a look picked by style and edits it by
 * clicks, drags and the wheel. setup sets the value range and layout sets style, box and scale.
 * Both call prepareRange, which derives the drag factor k and the divisor, then updateGraphic,
 * which turns the value into a knob frame or a fader cap offset. setValue clamps the value,
 * records an out-of-range arrival and invalidates the cached picture. setValueAndSend also queues
 * an event word, announced by a change message, and sends the value out through the ParameterLink.
 * paint copies a cached image that render draws at displayScale.
 */
#include "ui/widgets/QuelCont.h"

#include "model/ObjMultiClass.h"
#include "model/ParDes.h"
#include "model/ZP8Class.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/ParameterLink.h"
#include "ui/widgets/RangeMark.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int knobSize = 48;

// Truncation toward zero that is not thrown off by the rounding of
// quotients meant to be exact, such as 120 / (120 / 109).
int exactTrunc(double v)
{
    // A quotient such as 108.9999999999 becomes 109, while 108.5 still truncates to 108.
    return static_cast<int>(v + (v >= 0 ? 1e-9 : -1e-9));
}

} // namespace

QuelCont::QuelCont(ParameterLink& parameterLink) : link(parameterLink) {}

void QuelCont::setup(int newIndex, const juce::String& newLabel, int newMax, int newDescriptorId, int newMin)
{
    // Only the low 8 bits are kept, so 0x1FF becomes 0xFF and 256 becomes 0.
    index = newIndex & 0xFF;
    label = newLabel;
    max = newMax;
    min = newMin;
    descriptorId = newDescriptorId;
    // A new setup starts at min without queuing or sending anything.
    value = min;
    prepareRange();
    invalidate();
}

void QuelCont::layout(int newStyle, float x, float y, float width, float height)
{
    style = newStyle;
    boxX = x;
    boxY = y;
    boxW = width;
    boxH = height;
    applyStyleColours();
    prepareRange();
    setScale(displayScale);
}

void QuelCont::setScale(float s)
{
    displayScale = s;
    setBounds(juce::roundToInt(boxX * s), juce::roundToInt(boxY * s), juce::roundToInt(boxW * s),
              juce::roundToInt(boxH * s));
    invalidate();
}

void QuelCont::setAddress(int newSendType, int group, int sub1, int sub2, int a, int b, int c)
{
    sendType = newSendType;
    paramGroup = group;
    subNumber1 = sub1;
    subNumber2 = sub2;
    addrA = a;
    addrB = b;
    addrC = c;
}

void QuelCont::applyStyleColours()
{
    labelColour = juce::Colour(0xddffffff);
    switch (style)
    {
        case 0:
        case 54:
        case 55:
            valueColour = juce::Colour(0xfffcfcfc);
            break;
        case 8:
            valueColour = juce::Colour(0xffdadada);
            break;
        case 50:
            // Style 50 with fewer than four steps gets a brighter value colour.
            valueColour = juce::Colour(max - min < 4 ? 0xffeeeeee : 0xffdadada);
            break;
        case 51:
        case 52:
            valueColour = juce::Colour(0xffc5c5c5);
            break;
        case 53:
            valueColour = juce::Colour(0xffdddddd);
            valueJustification = 33;
            break;
        default:
            valueColour = juce::Colour(0xffffffff);
            break;
    }
}

void QuelCont::prepareRange()
{
    // For faders k is the number of values per pixel over 109 pixels of travel. With 0..127, k is
    // about 1.165.
    range = static_cast<float>(max - min);
    trackTop = 41;
    if (style == 4 || style == 40)
        k = static_cast<double>(max - min) / 109.0;
    // Small ranges use divisor 15; otherwise dragDivisor keeps its previous value.
    if (max < 15)
        dragDivisor = 15.0f;
    updateGraphic();
}

void QuelCont::updateGraphic()
{
    if (style == 3 || style == 50)
    {
        // The value maps to 0..300 degrees and then to one of 65 frames at 4.68 degrees each.
        // Mid-range gives 150 / 4.68, about 32, and the maximum gives 64.
        const double angle =
            max != min ? static_cast<double>(value - min) * 300.0 / static_cast<double>(max - min) : 0;
        knobFrame = juce::roundToInt(juce::jlimit(0.0, 64.0, angle / 4.68));
    }
    else if (style == 4)
        capPosition = k > 0 ? exactTrunc(static_cast<double>(max - value) / k + 1.0) : 1;
    else if (style == 40)
        capPosition = k > 0 ? exactTrunc(static_cast<double>(value - min) / k + 10.0) : 10;
}

void QuelCont::invalidate()
{
    cache = {};
    repaint();
}

// ---- Values -------------------------------------------------------------------------------

void QuelCont::setValue(int v)
{
    const int clamped = juce::jlimit(min, juce::jmax(min, max), v);
    // The mark is refreshed when the cell enters or leaves the out-of-range state, or when a
    // different outside value arrives. With 0..127, 140 gives value 127, outOfRange true and
    // arrived 140.
    if (outOfRange != (clamped != v) || (outOfRange && arrived != v))
    {
        outOfRange = clamped != v;
        arrived = v;
        invalidate();
    }
    // If clamping leaves the value unchanged, only the mark may have been refreshed; the graphic
    // is untouched.
    if (clamped == value)
        return;
    value = clamped;
    updateGraphic();
    invalidate();
}

void QuelCont::setValueAndSend(int v)
{
    const int clamped = juce::jlimit(min, juce::jmax(min, max), v);
    // A value that clamping leaves unchanged queues and sends nothing. This keeps drags and wheel
    // moves at the ends of the range silent.
    if (clamped == value)
        return;
    setValue(clamped);
    // The value queued is the clamped one stored by setValue.
    queue(17, value);
    sendToInstrument();
}

void QuelCont::setValueWith(int v, bool queueEvent, bool send)
{
    // Unlike setValueAndSend, this queues and sends whenever asked, even if the value did not
    // change.
    setValue(v);
    if (queueEvent)
        queue(17, value);
    if (send)
        sendToInstrument();
}

void QuelCont::readFromMulti(int zone)
{
    // The multi edit buffer is read through the link's device model, using the zone, the cell's
    // group and its index.
    setValue(link.deviceModel().multi().readParameter(zone, paramGroup, index));
}

void QuelCont::queue(int type, int eventValue)
{
    // Every queued word is followed by a change message, so the owner can drain eventQueue in its
    // callback.
    eventQueue.add(EventWord::encode(type, index, paramGroup, subNumber1, eventValue));
    sendChangeMessage();
}

void QuelCont::sendToInstrument()
{
    // A cell with sendType 0 only displays its value and never reaches the instrument.
    if (sendType == 0)
        return;
    // translate is passed as the variant and subNumber1 as the channel. The address is sendType,
    // subNumber2 and addrA..addrC.
    link.sendAddressed(translate, subNumber1, sendType, subNumber2, addrA, addrB, addrC, value);
    if (alsoSendAlternate)
    {
        link.sendAddressed(translate, subNumber1, sendType, subNumber2, addrA, addrB,
                           alternateAddrC(addrA, addrB, addrC), value);
    }
}

int QuelCont::alternateAddrC(int addrA, int addrB, int addrC)
{
    // The second address differs only for addrA 3, addrC 0 and the listed addrB values. For
    // example, addrB 5 also sends to addrC 1; in every other case the same address is sent twice.
    if (addrA != 3 || addrC != 0)
        return addrC;
    switch (addrB)
    {
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
            return 1;
        default:
            return addrC;
    }
}

juce::String QuelCont::valueText() const
{
    return toren::formatValue(value, descriptorId, &link.deviceModel());
}

void QuelCont::valueNames(juce::StringArray& names, juce::Array<int>& values) const
{
    names.clear();
    values.clear();
    // Codes from 2000 upward read their list names from the next code; 2004 uses 2005. Values
    // whose text is empty are skipped, so names and values stay paired.
    const int code = descriptorId >= 2000 ? descriptorId + 1 : descriptorId;
    for (int v = min; v <= max; ++v)
    {
        const auto text = toren::formatValue(v, code, &link.deviceModel());
        if (text.isNotEmpty())
        {
            names.add(text);
            values.add(v);
        }
    }
}

// ---- Mouse --------------------------------------------------------------------------------

bool QuelCont::isStepStyle() const
{
    switch (style)
    {
        case 1:
        case 5:
        case 8:
        case 11:
        case 51:
        case 52:
        case 101:
        case 203:
            return true;
        default:
            return false;
    }
}

void QuelCont::step()
{
    // Repeated presses bounce between the ends. With 0..2 the value goes 0, 1, 2, 1, 0, 1, and so
    // on. When min equals max, clamping keeps the value still.
    if (value == min)
    {
        setValueAndSend(min + 1);
        stepUp = true;
    }
    else if (value == max)
    {
        setValueAndSend(max - 1);
        stepUp = false;
    }
    else
    {
        setValueAndSend(stepUp ? value + 1 : value - 1);
        repaint();
    }
}

void QuelCont::mouseDown(const juce::MouseEvent& e)
{
    if (locked)
    {
        // A locked cell only reports the press; it queues nothing and starts no drag.
        sendChangeMessage();
        return;
    }
    pressX = e.x;
    pressY = e.y;
    // fineDrag is restarted on every press, before the style decides what the press does.
    fineDrag.start();
    switch (style)
    {
        case 0:
        case 53:
        case 54:
        case 55:
            if (opensList())
                queue(19, 0);
            else
                step();
            break;
        case 3:
            valueAtPress = value;
            dragging = true;
            break;
        case 4:
            valueAtPress = value;
            dragging = true;
            repaint();
            break;
        case 40:
            // For the horizontal fader, pressX is measured from the start of the track.
            pressX = e.x - trackOffset;
            valueAtPress = value;
            dragging = true;
            repaint();
            break;
        case 50:
            if (opensList())
            {
                valueAtPress = value;
                dragging = true;
                repaint();
            }
            else
                step();
            break;
        default:
            if (isStepStyle())
                step();
            break;
    }
}

void QuelCont::mouseDrag(const juce::MouseEvent& e)
{
    if (locked || !dragging)
        return;
    const int dx = e.x - pressX, dy = e.y - pressY;
    int raw;
    switch (style)
    {
        case 3:
        case 50:
            // Right and up both raise the value. With divisor 15, dx 30 and dy -15 give +2 and +1,
            // so +3 from the value at the press.
            raw = valueAtPress + static_cast<int>(static_cast<float>(dx) / dragDivisor) -
                  static_cast<int>(static_cast<float>(dy) / dragDivisor);
            break;
        case 4:
            // The vertical fader follows the pointer absolutely, in unscaled units measured from
            // 20. With 0..127, y 20 gives 127 and y 129 gives 127 - 127 = 0.
            raw = max - exactTrunc(k * (static_cast<double>(e.y) / displayScale - 20.0));
            break;
        case 40:
            // The horizontal fader likewise maps the pointer's unscaled x, minus 20 and the track
            // offset, through k from min upward.
            raw = exactTrunc((static_cast<double>(e.x) / displayScale - 20.0 - trackOffset) * k +
                             static_cast<double>(min));
            break;
        default:
            return;
    }
    // The raw value passes through fineDrag.propose, and the result goes through setValueAndSend,
    // so an unchanged value sends nothing.
    setValueAndSend(fineDrag.propose(raw, InputFeel::isFineDrag(e.mods), value));
}

void QuelCont::mouseUp(const juce::MouseEvent&)
{
    if (locked)
        return;
    if (dragging)
    {
        dragging = false;
        repaint();
    }
}

void QuelCont::mouseDoubleClick(const juce::MouseEvent&)
{
    if (!locked)
        queue(19, 0);
}

void QuelCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves the value by one, upward raising it, and sends it if it changed.
    if (wheel.deltaY > 0)
        setValueAndSend(value + 1);
    else if (wheel.deltaY < 0)
        setValueAndSend(value - 1);
}

// ---- Drawing ------------------------------------------------------------------------------

void QuelCont::drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size,
                        juce::Colour colour, int justification) const
{
    if (text.isEmpty() || box.isEmpty())
        return;
    g.setColour(colour);
    g.setFont(TorenLookAndFeel::arial(size));
    g.drawText(text, box, juce::Justification(justification), true);
}

void QuelCont::paint(juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    // Drawn once per change, then copied: a page of cells repaints fast.
    if (!cache.isValid())
    {
        cache = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics cg(cache);
        render(cg);
    }
    g.drawImageAt(cache, 0, 0);
    // The range mark is drawn on top of the cached image on each paint and never stored in it.
    if (outOfRange)
        RangeMark::draw(g, static_cast<float>(getWidth()));
}

juce::String QuelCont::getTooltip()
{
    const auto text = InputFeel::hint(label, valueText());
    // When the cell is out of range, the tooltip also names the value that actually arrived.
    return outOfRange ? RangeMark::hint(text, arrived) : text;
}

void QuelCont::render(juce::Graphics& g) const
{
    const float s = displayScale;
    const float w = boxW, h = boxH;
    // Everything below is drawn in unscaled box units.
    g.addTransform(juce::AffineTransform::scale(s));
    // The label takes the top 16 units unless it is hidden.
    const float top = labelHidden ? 0.0f : 16.0f;
    if (!labelHidden)
        drawText(g, label, {0, 0, w, 14.0f}, labelFontSize, labelColour, labelJustification);
    const juce::String text = valueText();

    auto drawBox = [&](ArtId left, ArtId body, ArtId right, float bodyH, float endW)
    {
        const auto l = ArtworkStore::get(left), b = ArtworkStore::get(body), r = ArtworkStore::get(right);
        // The body is centred in the space below the label. If the space is too small, the body
        // sits right under the label.
        const float y = top + juce::jmax(0.0f, (h - top - bodyH) * 0.5f);
        if (l.isValid())
            g.drawImage(l, juce::Rectangle<float>(0, y, endW, bodyH));
        if (b.isValid())
            g.drawImage(b, juce::Rectangle<float>(endW, y, w - 2 * endW, bodyH));
        if (r.isValid())
            g.drawImage(r, juce::Rectangle<float>(w - endW, y, endW, bodyH));
        return juce::Rectangle<float>(0, y, w, bodyH);
    };

    switch (style)
    {
        case 0:
        case 55:
        case 50:
        {
            const auto body =
                drawBox(ArtId::valueBoxLeft, ArtId::valueBoxBody, ArtId::valueBoxRight, 24.0f, 10.0f);
            drawText(g, text, body.reduced(6.0f, 0), valueFontSize, valueColour, valueJustification);
            break;
        }
        case 8:
        {
            const auto b = ArtworkStore::get(ArtId::listBoxBody), d = ArtworkStore::get(ArtId::listBoxDrop);
            const float y = top + juce::jmax(0.0f, (h - top - 22.0f) * 0.5f);
            if (b.isValid())
                g.drawImage(b, juce::Rectangle<float>(0, y, w - 14.0f, 22.0f));
            if (d.isValid())
                g.drawImage(d, juce::Rectangle<float>(w - 14.0f, y, 14.0f, 22.0f));
            drawText(g, text, {4.0f, y, w - 22.0f, 22.0f}, valueFontSize, valueColour, valueJustification);
            break;
        }
        case 54:
        {
            const auto box = ArtworkStore::get(ArtId::box180);
            const auto area = juce::Rectangle<float>(0, top, 180.0f, 24.0f);
            if (box.isValid())
                g.drawImage(box, area);
            drawText(g, label, area.withTrimmedLeft(8.0f).withWidth(90.0f), labelFontSize, labelColour, 33);
            drawText(g, text, area.withTrimmedLeft(90.0f).withTrimmedRight(8.0f), valueFontSize, valueColour,
                     34);
            break;
        }
        case 51:
        case 52:
        {
            const auto area = juce::Rectangle<float>(0, top, w, h - top);
            const auto b = ArtworkStore::get(ArtId::buttonBody20), e = ArtworkStore::get(ArtId::buttonEnd20);
            if (b.isValid())
                g.drawImage(b, area.withWidth(w - 5.0f));
            if (e.isValid())
                g.drawImage(e, area.withX(w - 5.0f).withWidth(5.0f));
            // Style 51 shows MAIN for 0 and SEC. otherwise; style 52 shows PRE for 0 and POST
            // otherwise.
            const char* word = style == 51 ? (value == 0 ? "MAIN" : "SEC.") : (value == 0 ? "PRE" : "POST");
            drawText(g, word, area, 10.0f, valueColour, 36);
            break;
        }
        case 53:
            drawText(g, text, {0, top, w, h - top}, 12.0f, valueColour, valueJustification);
            break;
        case 1:
        case 101:
        {
            // The lamp is lit whenever the value is not min.
            const auto lamp = ArtworkStore::get(value != min ? ArtId::lamp19On : ArtId::lamp19Off);
            const float y = top + juce::jmax(0.0f, (h - top - 12.0f) * 0.5f);
            if (lamp.isValid())
                g.drawImageAt(lamp, 2, juce::roundToInt(y));
            drawText(g, text, {25.0f, top, w - 25.0f, h - top}, valueFontSize, valueColour, 33);
            break;
        }
        case 3:
        {
            const auto strip = ArtworkStore::get(ArtId::knobStrip);
            // The knob is square: the smaller of the width and the height left after the label and
            // 14 units of value text.
            const float size = juce::jmin(w, h - top - 14.0f);
            if (strip.isValid() && size > 0)
            {
                // The 48 x 48 frame chosen by knobFrame is cut from the strip and scaled to the
                // knob size.
                const auto src = toren::filmstripFrame(strip, knobSize, knobSize, knobFrame);
                g.drawImage(strip, juce::roundToInt((w - size) * 0.5f), juce::roundToInt(top),
                            juce::roundToInt(size), juce::roundToInt(size), src.getX(), src.getY(),
                            src.getWidth(), src.getHeight());
            }
            drawText(g, text, {0, top + juce::jmax(0.0f, size), w, 14.0f}, valueFontSize, valueColour,
                     valueJustification);
            break;
        }
        case 4:
        {
            const auto track = ArtworkStore::get(ArtId::faderTrack), cap = ArtworkStore::get(ArtId::faderCap);
            const float x = (w - 28.0f) * 0.5f;
            if (track.isValid())
                g.drawImage(track, juce::Rectangle<float>(x, top, 28.0f, 154.0f));
            if (cap.isValid())
                g.drawImage(cap, juce::Rectangle<float>(x + 4.5f, top + static_cast<float>(capPosition),
                                                        19.0f, 41.0f));
            drawText(g, text, {0, top + 156.0f, w, 14.0f}, valueFontSize, valueColour, valueJustification);
            break;
        }
        case 40:
        {
            const auto track = ArtworkStore::get(ArtId::hFaderTrack),
                       cap = ArtworkStore::get(ArtId::hFaderCap);
            const float y = top + juce::jmax(0.0f, (h - top - 28.0f - 14.0f) * 0.5f);
            if (track.isValid())
                g.drawImage(track, juce::Rectangle<float>(static_cast<float>(trackOffset), y, 154.0f, 28.0f));
            if (cap.isValid())
                g.drawImage(cap, juce::Rectangle<float>(static_cast<float>(trackOffset + capPosition),
                                                        y - 1.0f, 20.0f, 30.0f));
            drawText(g, text, {0, y + 28.0f, w, 14.0f}, valueFontSize, valueColour, valueJustification);
            break;
        }
        default:
            break; // 5, 11, 203 and unknown styles: invisible step areas
    }
}
