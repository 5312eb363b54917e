/*
 * Runs the controls page for sixteen channels: nine slider cells and two wheels serve the selected
 * channel, sixteen buttons choose that channel, and sixteen miniatures follow every channel's
 * sliders and wheels. Host parameter changes come in through parameterChanged, which always moves
 * the channel's miniature and moves a cell only when that channel is selected. A slider drag is
 * queued in its cell, then drained here into setHostParameter. Wheel moves go out through
 * WheelMessages, and wheel messages that come in through wheelMoved set the wheel and the
 * miniature. The panel image is drawn once, after the cells and buttons are placed, and serves as
 * every cell's backdrop.
 */
#include "ui/kontrols.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "core/WheelMessages.h"
#include "ui/B3drawers.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/KontrolClass.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsCont.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/WheelCnt.h"

namespace
{
// Geometry in panel coordinates; resized adds the panel origin (x0, y0) to all of it.
constexpr int sliderY = 42, sliderWidth = 40, sliderHeight = 178;
constexpr int wheelY = 90, wheelWidth = 33, wheelHeight = 130;
constexpr int pitchWheelX = 60, modWheelX = 120;
constexpr int buttonGridX = 740, buttonGridY = 60;
// Top edge of each row of four miniatures; channel c sits in row c / 4.
constexpr int miniatureRows[4] = {260, 356, 452, 544};
constexpr const char* letters[kontrols::sliderCount] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

// Slider k's left edge: k = 0 gives 190 and k = 8 gives 670, so the 40-wide sliders have 20 pixels
// between them.
int sliderX(int k)
{
    return 190 + 60 * k;
}

// Offset inside the button grid, four channels to a row: channel 5 gives (46, 36). The 44-by-36
// buttons therefore leave 2 pixels between columns and none between rows.
juce::Point<int> buttonGridPosition(int channel)
{
    return {46 * (channel % 4), 36 * (channel / 4)};
}

// The housing the wheels sit in: a dark well with a bevelled rim.
juce::Image makeHousing()
{
    // Drawn at 81 by 206 and scaled down to 45 by 134 when renderPanel copies it behind each
    // wheel.
    juce::Image image(juce::Image::ARGB, 81, 206, true);
    juce::Graphics g(image);
    const auto box = image.getBounds().toFloat().reduced(1.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a3a3c), 0.0f, 0.0f, juce::Colour(0xff0c0c0d),
                                           0.0f, box.getBottom(), false));
    g.fillRoundedRectangle(box, 6.0f);
    g.setColour(juce::Colour(0xff050505));
    g.fillRoundedRectangle(box.reduced(8.0f, 10.0f), 4.0f);
    g.setColour(juce::Colour(0x50ffffff));
    g.drawRoundedRectangle(box, 6.0f, 1.0f);
    return image;
}
} // namespace

kontrols::kontrols(MidiCntrState& s) : Page(PageCode::controls), state(s)
{
    setOpaque(true);
    housing = makeHousing();

    // The pitch wheel starts at 64 and the modulation wheel at 0; place here uses panel
    // coordinates until resized adds the origin.
    pitchWheel = std::make_unique<WheelCnt>(64.0f, true, juce::MouseCursor::UpDownResizeCursor);
    modWheel = std::make_unique<WheelCnt>(0.0f, false, juce::MouseCursor::UpDownResizeCursor);
    pitchWheel->place(pitchWheelX, wheelY, wheelWidth, wheelHeight);
    modWheel->place(modWheelX, wheelY, wheelWidth, wheelHeight);
    addAndMakeVisible(*pitchWheel);
    addAndMakeVisible(*modWheel);

    // Each cell covers 0 to 127. setBoundsScaled(0, 0) puts it at panel coordinates for now;
    // resized shifts it once the origin is known.
    for (int k = 0; k < sliderCount; ++k)
    {
        auto cell = std::make_unique<StsCont>();
        cell->setup(k, {}, static_cast<float>(sliderX(k)), static_cast<float>(sliderY),
                    static_cast<float>(sliderWidth), static_cast<float>(sliderHeight), 0, 127, 4);
        cell->setBoundsScaled(0, 0);
        addAndMakeVisible(*cell);
        sliders[static_cast<size_t>(k)] = std::move(cell);
    }

    // Buttons are captioned 1 to 16 but carry the zero-based channel as their id. Their bounds
    // here are offsets inside the grid, which is where drawShadow expects them when it is given
    // the grid origin.
    for (int c = 0; c < 16; ++c)
    {
        auto button = std::make_unique<StsBut>(juce::String(c + 1), c, 7, 12.0f);
        button->textColour = juce::Colours::white;
        button->shadow = true;
        const auto at = buttonGridPosition(c);
        button->setBounds(at.x, at.y, 44, 36);
        addAndMakeVisible(*button);
        channelButtons[static_cast<size_t>(c)] = std::move(button);
    }

    // The panel is rendered once the cells and buttons stand where the
    // panel's own coordinates put them: each cell keeps the piece under it
    // as its opaque background.
    renderPanel();
    // Only valid after renderPanel; a cell given the panel earlier would hold an empty image.
    for (auto& cell : sliders)
        cell->setBackdrop(panel);

    // The miniatures get no bounds until resized lays them out.
    for (int c = 0; c < 16; ++c)
    {
        auto mini = std::make_unique<KontrolClass>();
        addAndMakeVisible(*mini);
        miniatures[static_cast<size_t>(c)] = std::move(mini);
    }

    pitchWheel->addChangeListener(this);
    modWheel->addChangeListener(this);
    for (auto& cell : sliders)
        cell->addChangeListener(this);
    for (auto& button : channelButtons)
        button->addChangeListener(this);
    for (auto& mini : miniatures)
        mini->addChangeListener(this);

    // Binds the cells to channel 0's rows. setSize then triggers resized, which places everything
    // around the centred panel.
    bindSliders();
    setSize(996, 684);
}

// Listeners are detached before the member components are destroyed, so none of them calls back
// into a page that is being torn down.
kontrols::~kontrols()
{
    pitchWheel->removeChangeListener(this);
    modWheel->removeChangeListener(this);
    for (auto& cell : sliders)
        cell->removeChangeListener(this);
    for (auto& button : channelButtons)
        button->removeChangeListener(this);
    for (auto& mini : miniatures)
        mini->removeChangeListener(this);
}

// The index is clamped rather than checked, so getSlider(12) returns slider 8.
StsCont& kontrols::getSlider(int k) const
{
    return *sliders[static_cast<size_t>(juce::jlimit(0, sliderCount - 1, k))];
}

StsBut& kontrols::getChannelButton(int c) const
{
    return *channelButtons[static_cast<size_t>(juce::jlimit(0, 15, c))];
}

KontrolClass& kontrols::getMiniature(int c) const
{
    return *miniatures[static_cast<size_t>(juce::jlimit(0, 15, c))];
}

// ---- Drawing and layout ----------------------------------------------------------------

void kontrols::renderPanel()
{
    // A transparent image of panel size; drawPanel fills in the frame before the captions are
    // drawn over it.
    panel = juce::Image(juce::Image::ARGB, panelWidth, panelHeight, true);
    juce::Graphics g(panel);
    state.getFeelAndLook().drawPanel(g, panelWidth, panelHeight, juce::Colour(0xff000000));

    g.setFont(TorenLookAndFeel::arial(13.0f));
    for (int k = 0; k < sliderCount; ++k)
    {
        // Each caption is centred in a 200-wide box that starts 72 pixels left of the slider. The
        // letter goes above the slider's top edge at 42 and the footage below its bottom edge at
        // 220.
        const int x = sliderX(k) - 72;
        g.setColour(juce::Colour(0xffbbbbbb));
        g.drawText(letters[k], x, 29, 200, 12, juce::Justification::centred);
        g.setColour(juce::Colour(0xff68c6e1));
        g.drawText(B3drawers::footages[k], x, 222, 200, 12, juce::Justification::centred);
    }

    // The wheels are 33 by 130, so the 45-by-134 housing overhangs each wheel's left edge by 1
    // pixel and its top by 2.
    g.drawImage(housing, pitchWheelX - 1, wheelY - 2, 45, 134, 0, 0, housing.getWidth(), housing.getHeight());
    g.drawImage(housing, modWheelX - 1, wheelY - 2, 45, 134, 0, 0, housing.getWidth(), housing.getHeight());

    for (auto& button : channelButtons)
        button->drawShadow(g, buttonGridX, buttonGridY);

    g.setColour(juce::Colour(0xffc0c0c0));
    g.setFont(TorenLookAndFeel::arial(12.0f, juce::Font::bold));
    g.drawText("Channels:", 740, 40, 90, 14, juce::Justification::centredLeft);
}

void kontrols::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff191919));
    g.drawImageAt(panel, x0, y0);
}

void kontrols::resized()
{
    // Centres the panel horizontally: at the page's 996-pixel width, x0 = (996 - 950) / 2 = 23.
    x0 = (getWidth() - panelWidth) / 2;
    y0 = 20;
    for (auto& cell : sliders)
        cell->setBoundsScaled(x0, y0);
    for (int c = 0; c < 16; ++c)
    {
        const auto at = buttonGridPosition(c);
        channelButtons[static_cast<size_t>(c)]->setBounds(x0 + buttonGridX + at.x, y0 + buttonGridY + at.y,
                                                          44, 36);
        // Miniatures stand 239 pixels apart: channel 6 goes to column 2 of row 1, that is (x0 +
        // 478, y0 + 356).
        miniatures[static_cast<size_t>(c)]->layout(1.0f, x0 + 239 * (c % 4), y0 + miniatureRows[c / 4]);
    }
    pitchWheel->place(static_cast<float>(x0 + pitchWheelX), static_cast<float>(y0 + wheelY), wheelWidth,
                      wheelHeight);
    modWheel->place(static_cast<float>(x0 + modWheelX), static_cast<float>(y0 + wheelY), wheelWidth,
                    wheelHeight);
}

// ---- Showing values ------------------------------------------------------------------------

void kontrols::pageShown(const Args&)
{
    // The page always opens on channel 1, whichever channel the rest of the
    // system works on.
    selectChannel(0);
    // Brings every channel's miniature up to date, not just the cells of channel 1.
    refreshAll();
}

void kontrols::bindSliders()
{
    const auto& table = state.hostParameters();
    for (int k = 0; k < sliderCount; ++k)
    {
        const int index = HostParameterTable::sliderIndex(channel, k);
        sliders[static_cast<size_t>(k)]->setIds(index, table.group(index), channel);
    }
}

// The old button is switched off before channel is reassigned; reversing the two steps would leave
// the old button lit. The cells show the raw numbers here, and the wheels take their positions
// from the channel's miniature.
void kontrols::selectChannel(int c)
{
    c = juce::jlimit(0, 15, c);
    getChannelButton(channel).setOn(false);
    channel = c;
    getChannelButton(channel).setOn(true);
    bindSliders();
    for (int k = 0; k < sliderCount; ++k)
    {
        const int value = state.getHostParameter(HostParameterTable::sliderIndex(channel, k));
        showSliderValue(k, value, juce::String(value));
    }
    const auto& mini = getMiniature(channel);
    pitchWheel->setValue(static_cast<float>(mini.getControl(pitchControl)), false);
    modWheel->setValue(static_cast<float>(mini.getControl(modulationControl)), false);
}

// Only controller-group rows that some slider plays pass the filter; k is found by a linear search
// over the nine slider indices.
void kontrols::parameterChanged(int index, int value)
{
    const auto& table = state.hostParameters();
    if (table.group(index) != HostParameterTable::groupController)
        return;
    const int ch = table.channel(index);
    int k = 0;
    while (k < sliderCount && HostParameterTable::sliderIndex(ch, k) != index)
        ++k;
    if (k == sliderCount)
        return; // a controller no slider plays
    getMiniature(ch).setControl(k, value);
    if (ch != channel)
        return;
    // Unlike selectChannel, this text comes from the table, formatted for the device model.
    const auto text = table.valueText(index, &state.deviceModel());
    // A burst of controller messages mostly repeats the value shown.
    if (valuesShown[static_cast<size_t>(k)] != value ||
        sliders[static_cast<size_t>(k)]->getValueText() != text)
        showSliderValue(k, value, text);
}

void kontrols::showSliderValue(int k, int value, const juce::String& text)
{
    // Recorded before the cell clamps the value, so the next comparison in parameterChanged sees
    // the value as it arrived.
    valuesShown[static_cast<size_t>(k)] = value;
    sliders[static_cast<size_t>(k)]->setValue(value, text);
}

// 16 × 9 = 144 calls, each going through the same filtering as an incoming change.
void kontrols::refreshAll()
{
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < sliderCount; ++k)
        {
            const int index = HostParameterTable::sliderIndex(c, k);
            parameterChanged(index, state.getHostParameter(index));
        }
}

// Out-of-range channels are ignored; the miniature always stores the value, while the wheel moves
// only for the selected channel.
void kontrols::pitchWheelChanged(int c, int v)
{
    if (c < 0 || c > 15)
        return;
    if (c == channel)
        pitchWheel->setValue(static_cast<float>(v), false);
    getMiniature(c).setControl(pitchControl, v);
}

void kontrols::modWheelChanged(int c, int v)
{
    if (c < 0 || c > 15)
        return;
    if (c == channel)
        modWheel->setValue(static_cast<float>(v), false);
    getMiniature(c).setControl(modulationControl, v);
}

// Converts to zero-based channels, so channel 0 becomes -1 and is dropped. Any wheel other than
// pitch is treated as modulation.
void kontrols::wheelMoved(Wheel wheel, int channel1to16, int value)
{
    if (wheel == Wheel::pitch)
        pitchWheelChanged(channel1to16 - 1, value);
    else
        modWheelChanged(channel1to16 - 1, value);
}

// ---- The user's moves --------------------------------------------------------------------------

void kontrols::drainSlider(StsCont& cell)
{
    // The queue is copied and emptied before processing, so the next notification sees only events
    // queued after this one.
    const auto queued = cell.eventQueue;
    cell.eventQueue.clearQuick();
    for (const auto word : queued)
    {
        const auto e = EventWord::decode(word);
        // Only a drag moves the controller; a wheel step on a slider is not
        // one of its gestures here.
        if (e.type != 1)
            continue;
        // The selected channel's cell is updated at once, and every drag event is written to its
        // host parameter row by index.
        if (e.subNumber == channel)
            parameterChanged(e.source, e.value);
        state.setHostParameter(e.source, e.value, false);
    }
}

void kontrols::wheelSent(bool pitch)
{
    // The channel is sent one-based and the wheel's float value is truncated to an int.
    auto& wheel = pitch ? *pitchWheel : *modWheel;
    WheelMessages::send(state, pitch ? WheelMessages::Wheel::pitch : WheelMessages::Wheel::modulation,
                        channel + 1, static_cast<int>(wheel.getValue()));
}

// A click on a miniature selects its channel just as its channel button does.
void kontrols::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == pitchWheel.get() || source == modWheel.get())
    {
        wheelSent(source == pitchWheel.get());
        return;
    }
    for (auto& cell : sliders)
        if (source == cell.get())
        {
            drainSlider(*cell);
            return;
        }
    for (int c = 0; c < 16; ++c)
        if (source == channelButtons[static_cast<size_t>(c)].get() ||
            source == miniatures[static_cast<size_t>(c)].get())
        {
            selectChannel(c);
            return;
        }
}
