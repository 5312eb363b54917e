/*
 * Builds the single-zone page from the zoneCells table, plus a keyboard strip that mirrors the
 * key-range cells and a bar that mirrors the velocity cells. readForZone clamps the zone, rebinds
 * and reads every cell, and then pushes both ranges to the widgets. It also applies the velocity
 * mode and redraws the heading. A user edit of a range cell goes through cellChanged, which keeps
 * the pair ordered on screen and updates its widget. A change made in a widget arrives in
 * changeListenerCallback and is written into the cells. All other sources fall through to
 * Setp_Base.
 */
#include "ui/multi/Setp_Zone.h"

#include "core/MidiCntrState.h"
#include "model/ObjMultiClass.h"
#include "model/ZP8Class.h"
#include "ui/widgets/LscrollClass.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/ZoneKeyClass.h"

namespace
{
using CellDef = Setp_Base::CellDef;

// All rows use sendType 5 with addrA other than 5, so setZone gives every cell the current zone as
// subNumber2. The unlabelled index-38 cell is the fixed velocity, shown only in fixed mode.
const CellDef zoneCells[] = {
    {"Status", 2, 1, 2, 327, 5, 43, 0, 0, 0, 0, 64, 392, 86, 40, true},
    {"Channel", 3, 1, 16, 323, 5, 43, 0, 0, 1, 0, 210, 146, 50, 24, false},
    {"Destination", 4, 1, 3, 328, 5, 43, 0, 0, 2, 0, 270, 130, 170, 40, true},
    {"MIDI Bank", 11, 0, 127, 325, 5, 43, 0, 0, 8, 0, 210, 230, 70, 40, true},
    {"MIDI Program", 12, 0, 127, 326, 5, 43, 0, 0, 9, 0, 320, 246, 70, 24, false},
    {"Entry Prog Change", 13, 0, 1, 778, 5, 43, 0, 0, 10, 0, 320, 296, 70, 34, false},
    {"Bank Mode", 14, 0, 4, 329, 5, 43, 0, 0, 11, 0, 210, 296, 70, 34, false},
    {"Key Zone Low", 17, 0, 127, 777, 5, 43, 0, 0, 15, 50, 210, 57, 46, 24, false},
    {"Key Zone High", 18, 0, 127, 777, 5, 43, 0, 0, 16, 50, 765, 57, 46, 24, false},
    {"Note Map", 19, 0, 12, 332, 5, 43, 0, 0, 17, 0, 530, 146, 120, 24, false},
    {"Transpose", 21, -128, 127, 331, 5, 43, 0, 0, 18, 0, 450, 146, 60, 24, false},
    {"Volume", 26, -1, 127, 330, 5, 43, 0, 0, 23, 4, 78, 112, 60, 189, true},
    {"Pan", 28, -1, 127, 330, 5, 43, 0, 0, 25, 3, 78, 307, 60, 80, true},
    {"Program Assign", 93, 1, 4095, 2100, 5, 43, 0, 0, 14, 54, 20, 40, 170, 38, false},
    {"Pitch Bend Up", 5, -1, 127, 352, 5, 43, 0, 0, 3, 0, 274, 346, 50, 24, false},
    {"Pitch Bend Down", 95, -1, 127, 352, 5, 43, 0, 0, 34, 0, 274, 396, 50, 24, false},
    {"Velocity Mode", 37, 0, 1, 385, 5, 43, 1, 0, 5, 0, 530, 246, 120, 24, false},
    {"", 38, 0, 127, 99, 5, 43, 1, 0, 6, 0, 650, 230, 50, 40, true},
    {"Scale", 31, -300, 300, 333, 5, 43, 1, 0, 0, 0, 530, 280, 50, 40, true},
    {"Offset", 33, -128, 127, 99, 5, 43, 1, 0, 1, 0, 600, 280, 50, 40, true},
    {"Velocity Curve", 36, 1, 9, 336, 5, 43, 1, 0, 4, 0, 530, 330, 120, 40, true},
    {"Low", 34, 0, 126, 99, 5, 43, 1, 0, 2, 50, 762, 338, 50, 24, false},
    {"Velocity High", 35, 1, 127, 99, 5, 43, 1, 0, 3, 50, 762, 146, 50, 24, false},
};
} // namespace

Setp_Zone::Setp_Zone(MidiCntrState& s, UiSession& u) : Setp_Base(s, u)
{
    // The cells' places are the page's own; the content origin places the
    // keyboard strip and the velocity window.
    for (const auto& def : zoneCells)
    {
        auto& cell = addCell(*this, def);
        if (def.index == 93)
            cell.valueFontSize = 13.0f;
        switch (def.index)
        {
            case 17:
                keyLow = &cell;
                cell.dragDivisor = 4.0f;
                break;
            case 18:
                keyHigh = &cell;
                cell.dragDivisor = 4.0f;
                break;
            case 34:
                velocityLow = &cell;
                cell.dragDivisor = 3.0f;
                break;
            case 35:
                velocityHigh = &cell;
                cell.dragDivisor = 3.0f;
                break;
            case 37:
                velocityMode = &cell;
                break;
            case 38:
                fixedVelocity = &cell;
                break;
            case 31:
                scale = &cell;
                break;
            case 33:
                offset = &cell;
                break;
            case 36:
                curve = &cell;
                break;
            default:
                break;
        }
    }

    // The page listens to the strip itself, and changeListenerCallback tells the strip's messages
    // apart from the cells' messages.
    keys = std::make_unique<ZoneKeyClass>(505, 2);
    keys->place(1.0f, 256, 50, 505, 60);
    keys->addChangeListener(this);
    addAndMakeVisible(*keys);

    velocity = std::make_unique<LscrollClass>();
    velocity->max = 127;
    // top is the upper edge of Velocity High (146) and bottom the lower edge of Low (338 + 24 =
    // 362). The bar therefore spans 216 pixels, placed 40 pixels left of those cells.
    const int top = 146, bottom = 338 + 24;
    velocity->setup(0, static_cast<float>(762 - 40), static_cast<float>(top), 32.0f,
                    static_cast<float>(bottom - top), 1);
    velocity->addChangeListener(this);
    addAndMakeVisible(*velocity);
}

Setp_Zone::~Setp_Zone()
{
    // Both widgets are still alive here, because they are destroyed only after this body ends.
    keys->removeChangeListener(this);
    velocity->removeChangeListener(this);
}

void Setp_Zone::drawStatic(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(TorenLookAndFeel::arial(14.0f, juce::Font::bold));
    // The heading depends on the zone, which is why readForZone clears the cache.
    g.drawText("Zone " + juce::String(zone + 1), 44, 16, 200, 18, juce::Justification::centredLeft, false);
    // The labels the cells do not draw themselves.
    g.setColour(juce::Colour(0xDDFFFFFF));
    g.setFont(TorenLookAndFeel::arial(11.0f));
    for (auto* cell : getCells())
        if (cell->labelHidden && cell->getLabel().isNotEmpty())
            g.drawText(cell->getLabel(), cell->getX() - 20, cell->getY() - 15, cell->getWidth() + 40, 14,
                       juce::Justification::centred, false);
}

void Setp_Zone::readForZone(int z)
{
    auto& multi = state.deviceModel().multi();
    multi.reparseZones();
    // The zone is clamped so that, for example, -1 reads zone 0 and 20 reads zone 15.
    zone = juce::jlimit(0, 15, z);
    for (auto* cell : getCells())
    {
        setZone(*cell, zone);
        readCell(*cell);
    }
    // These run after the reads, so the widgets and visibility follow the loaded values.
    showKeyRange();
    showVelocityRange();
    applyVelocityMode();
    invalidateStatic();
    repaint();
}

void Setp_Zone::applyVelocityMode()
{
    // A nonzero mode shows the fixed velocity and hides scale, offset and curve; 0 does the
    // reverse.
    const bool fixed = velocityMode->getValue() != 0;
    fixedVelocity->setVisible(fixed);
    scale->setVisible(!fixed);
    offset->setVisible(!fixed);
    curve->setVisible(!fixed);
}

void Setp_Zone::showKeyRange()
{
    keys->setRange(keyLow->getValue(), keyHigh->getValue());
}

void Setp_Zone::showVelocityRange()
{
    velocity->setWindow(velocityLow->getValue(), velocityHigh->getValue());
}

void Setp_Zone::cellChanged(QuelCont& cell)
{
    if (&cell == velocityMode)
        applyVelocityMode();
    else if (&cell == keyLow || &cell == keyHigh)
    {
        // The other end follows on screen only: the instrument keeps its own
        // rule and its echo brings the stored pair back.
        if (keyLow->getValue() >= keyHigh->getValue())
        {
            // For example, raising the low key to 60 while the high key is 55 shows 60 for both,
            // since equal ends are allowed.
            if (&cell == keyLow)
                keyHigh->setValue(keyLow->getValue());
            else
                keyLow->setValue(keyHigh->getValue());
        }
        showKeyRange();
    }
    else if (&cell == velocityLow || &cell == velocityHigh)
    {
        // Velocity ends must stay at least one apart. For example, lowering high to 40 while low
        // is 50 shows low as 39. Low's table maximum of 126 and high's minimum of 1 keep the ±1
        // inside 0..127.
        if (velocityLow->getValue() >= velocityHigh->getValue())
        {
            if (&cell == velocityHigh)
                velocityLow->setValue(velocityHigh->getValue() - 1);
            else
                velocityHigh->setValue(velocityLow->getValue() + 1);
        }
        showVelocityRange();
    }
}

void Setp_Zone::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == keys.get())
    {
        const int low = keys->getLow(), high = keys->getHigh();
        // Only an end that differs from its cell is written, so an unmoved end receives no call.
        if (low != keyLow->getValue())
            keyLow->setValueWith(low, true, true);
        if (high != keyHigh->getValue())
            keyHigh->setValueWith(high, true, true);
        return;
    }
    if (source == velocity.get())
    {
        const int low = velocity->getWindowLow(), high = velocity->getWindowHigh();
        if (low != velocityLow->getValue())
            velocityLow->setValueWith(low, true, true);
        if (high != velocityHigh->getValue())
            velocityHigh->setValueWith(high, true, true);
        return;
    }
    // Any source other than the two widgets (that is, a cell) goes through the shared cell
    // handling.
    Setp_Base::changeListenerCallback(source);
}
